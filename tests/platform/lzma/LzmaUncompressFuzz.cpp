// Any bytes handed to the reader give a clear result: no crash, no overrun, and
// a success gives back exactly the size its header announced.
#include "platform/lzma/Lzma.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A small cap keeps the fuzzer from spending its memory on honest but
    // large size claims; the cap itself is what is being exercised.
    constexpr std::uint64_t kCap = 16u * 1024 * 1024;
    std::vector<std::uint8_t> out;
    const tk::LzmaResult r = tk::Lzma_Uncompress({data, size}, out, kCap);
    if (r == tk::LzmaResult::Ok) {
        const auto header = tk::lzmaReadHeader({data, size});
        if (!header || out.size() > kCap)
            std::abort();
        if (header->uncompressedSize != tk::kLzmaUnknownSize && out.size() != header->uncompressedSize)
            std::abort();
        // What came out goes back in and out again unchanged.
        std::vector<std::uint8_t> again, back;
        if (tk::Lzma_Compress(out, again, out.size() * 2 + 64) != tk::LzmaResult::Ok)
            std::abort();
        if (tk::Lzma_Uncompress(again, back, kCap) != tk::LzmaResult::Ok || back != out)
            std::abort();
    } else if (!out.empty()) {
        std::abort();
    }
    return 0;
}
