#pragma once
// Pictures: decoding the image bytes, the processing the record asks for
// (brightness, contrast, hue, saturation, mirrors, colour or black and white)
// and the scale modes.

#include "platform/component/Component.h"

#include <QString>

#include <cstdint>
#include <span>

namespace tk::component {

// Images above this many pixels are refused rather than decoded.
constexpr std::int64_t kMaxPicturePixels = 64ll * 1024 * 1024;

// Decodes any format the imaging kit reads into ARGB32, with the bits per
// pixel of the image as stored; false with the reason.
bool decodePicture(std::span<const std::uint8_t> bytes, QImage* out, int* depth, QString* error);

// The source after the record's processing fields. Black and white gives only
// pure black, pure white and fully transparent pixels.
QImage processPicture(const QImage& source, const PictureAttributeRecord& rec);

// Makes the prepared image current with the record.
void ensurePrepared(Component& c);

// The scale mode applied to the component's size.
void applyScaleMode(Component& c);

} // namespace tk::component
