#pragma once
// Compressing the label text of an XML label file into the ".lzma"
// container that Lzma_Uncompress reads (see platform/lzma/Lzma.h): the same
// header (properties 0x5D, the dictionary size, the known text size) and a
// raw LZMA1 stream without an end marker.
//
// The label writer picks a faster setting than Lzma_Compress's default
// preset 6: a label text is a few megabytes of repetitive
// markup, for which preset 1 gives nearly the same size in a tenth of the
// time, and saving must not keep the user waiting. Any reader of the
// container reads either.

#include "platform/lzma/Lzma.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tk::files {

// The preset label texts are compressed with.
inline constexpr std::uint32_t kLabelTextPreset = 1;

// Compresses src into dst (replaced); the result must fit three times the
// text's length, as for Lzma_Compress. On failure dst is empty.
LzmaResult CompressLabelText(std::span<const std::uint8_t> src, std::vector<std::uint8_t>& dst,
                             std::uint32_t preset = kLabelTextPreset);

} // namespace tk::files
