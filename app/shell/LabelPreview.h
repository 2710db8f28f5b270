#pragma once
// The preview image in front of a label file, read without the rest of the
// file, for the label browser.

#include <QImage>
#include <QString>

namespace tk::shell {

// The largest preview block the browser reads.
inline constexpr qint64 kMaxPreviewBytes = 16 * 1024 * 1024;

// The preview of a label file of ours, by the form its extension names
// (binary ZRF and ZRT, XML ZRX and ZTX). A file that is not a regular file,
// has no preview or a damaged one gives a null image.
QImage ReadLabelFilePreview(const QString& path);

} // namespace tk::shell
