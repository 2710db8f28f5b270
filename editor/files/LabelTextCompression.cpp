/*
 * Forwards to Lzma_Compress with the default capacity for the text's length, leaving the preset to
 * the caller.
 */
#include "editor/files/LabelTextCompression.h"

namespace tk::files {

LzmaResult CompressLabelText(std::span<const std::uint8_t> src, std::vector<std::uint8_t>& dst,
                             std::uint32_t preset)
{
    return Lzma_Compress(src, dst, lzmaDefaultCapacity(src.size()), preset);
}

} // namespace tk::files
