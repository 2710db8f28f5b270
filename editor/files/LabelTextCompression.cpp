#include "editor/files/LabelTextCompression.h"

#include <lzma.h>

#include <algorithm>
#include <limits>
#include <new>

namespace tk::files {

namespace {

constexpr std::uint32_t kMinDictionary = 4096;
constexpr std::uint32_t kMaxDictionary = 8u * 1024 * 1024;

// The smallest power of two that holds the whole text, within the limits
// the reader's memory limit is made for.
std::uint32_t dictionaryFor(std::size_t n)
{
    std::uint32_t dict = kMinDictionary;
    while (dict < n && dict < kMaxDictionary)
        dict <<= 1;
    return dict;
}

LzmaResult failed(std::vector<std::uint8_t>& dst, LzmaResult r)
{
    dst.clear();
    return r;
}

} // namespace

LzmaResult CompressLabelText(std::span<const std::uint8_t> src, std::vector<std::uint8_t>& dst,
                             std::uint32_t preset)
{
    dst.clear();
    const std::size_t n = src.size();
    const std::size_t capacity = n > std::numeric_limits<std::size_t>::max() / 3
                                     ? std::numeric_limits<std::size_t>::max()
                                     : 3 * n;
    if (capacity < kLzmaHeaderSize)
        return failed(dst, LzmaResult::CompressedTooLarge);

    lzma_options_lzma opt{};
    if (lzma_lzma_preset(&opt, preset))
        return failed(dst, LzmaResult::InternalError);
    opt.dict_size = std::min(opt.dict_size, dictionaryFor(n));
    opt.dict_size = std::max(opt.dict_size, kMinDictionary);
    opt.lc = 3;
    opt.lp = 0;
    opt.pb = 2;
    opt.ext_flags = 0; // no end marker: the header gives the size

    const lzma_filter header[] = {{LZMA_FILTER_LZMA1, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    std::size_t room = std::min(capacity, kLzmaHeaderSize + n + n / 8 + 4096);
    for (;;) {
        try {
            dst.resize(room);
        } catch (const std::bad_alloc&) {
            return failed(dst, LzmaResult::OutOfMemory);
        }
        if (lzma_properties_encode(&header[0], dst.data()) != LZMA_OK)
            return failed(dst, LzmaResult::InternalError);
        for (int i = 0; i < 8; ++i)
            dst[5 + i] = std::uint8_t(std::uint64_t(n) >> (8 * i));
        std::size_t pos = kLzmaHeaderSize;
        const lzma_ret ret =
            lzma_raw_buffer_encode(filters, nullptr, src.data(), n, dst.data(), &pos, dst.size());
        if (ret == LZMA_OK) {
            dst.resize(pos);
            return LzmaResult::Ok;
        }
        if (ret == LZMA_MEM_ERROR)
            return failed(dst, LzmaResult::OutOfMemory);
        if (ret != LZMA_BUF_ERROR)
            return failed(dst, LzmaResult::InternalError);
        if (room >= capacity)
            return failed(dst, LzmaResult::CompressedTooLarge);
        room = room > capacity / 2 ? capacity : room * 2;
    }
}

} // namespace tk::files
