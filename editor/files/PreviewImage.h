#pragma once
// The preview image that both label file forms carry in front: every label
// view's picture side by side, 10 pixels apart, top-aligned, on white.

#include "editor/files/LabelFileData.h"

#include <QImage>

#include <vector>

namespace tk::files {

inline constexpr int kPreviewGap = 10;

// As wide as the images together plus the gaps between neighbours, as high
// as the highest; 8 bits per pixel. A null image when there is none.
QImage ComposePreviewImage(const std::vector<QImage>& images);

// The image as a JPEG stream with its size. An image that cannot be encoded
// gives an empty stream, which every reader accepts.
PreviewData EncodePreview(const QImage& image);

} // namespace tk::files
