#pragma once
// Loading a picture file into a picture's source: whatever format the imaging
// kit reads, turned into PNG, the form in which pictures reach the engine.

#include "model/components/PictureSource.h"

#include <cstddef>
#include <string_view>

namespace tk {

enum PictureLoadResult : int {
    kPictureLoaded = 0,
    kPictureUnreadable = 1, // cannot be opened or read in full, or too large
    kPictureMissing = 2,    // no such file, or an empty one
    kPictureNotAnImage = 3, // read, but no image the imaging kit knows
};

// Files above this size are not read (no label picture comes near it).
constexpr std::size_t kMaxPictureFileBytes = 64u << 20;

// On success the source's image bytes and count are the PNG of the file's
// image; on any failure the source is unchanged.
int LoadPictureFileAsPng(std::u16string_view path, PictureSource& source);

} // namespace tk
