#include "platform/lzma/Lzma.h"

#include <lzma.h>

#include <algorithm>
#include <limits>
#include <new>

namespace tk {

namespace {

// lc 3, lp 0, pb 2: the properties every ".lzma" reader knows.
constexpr std::uint32_t kMinDictionary = 4096;
constexpr std::uint32_t kMaxDictionary = 8u * 1024 * 1024;
// Largest valid properties byte: (pb 4 * 5 + lp 4) * 9 + lc 8.
constexpr std::uint8_t kMaxProperties = (4 * 5 + 4) * 9 + 8;

std::uint32_t loadLe32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// The smallest power of two that holds the whole input, within the limits:
// a larger dictionary gains nothing and costs the reader memory.
std::uint32_t dictionaryFor(std::size_t n)
{
    std::uint32_t dict = kMinDictionary;
    while (dict < n && dict < kMaxDictionary)
        dict <<= 1;
    return dict;
}

struct StreamGuard {
    lzma_stream* s;
    ~StreamGuard() { lzma_end(s); }
};

LzmaResult fail(std::vector<std::uint8_t>& dst, LzmaResult r)
{
    dst.clear();
    dst.shrink_to_fit();
    return r;
}

LzmaResult mapDecoderError(lzma_ret ret)
{
    switch (ret) {
    case LZMA_MEMLIMIT_ERROR:
        return LzmaResult::MemoryLimit;
    case LZMA_MEM_ERROR:
        return LzmaResult::OutOfMemory;
    case LZMA_OPTIONS_ERROR:
    case LZMA_FORMAT_ERROR:
        return LzmaResult::BadProperties;
    case LZMA_BUF_ERROR:
        return LzmaResult::Truncated;
    case LZMA_DATA_ERROR:
        return LzmaResult::CorruptData;
    default:
        return LzmaResult::InternalError;
    }
}

} // namespace

std::optional<LzmaHeader> lzmaReadHeader(std::span<const std::uint8_t> src)
{
    if (src.size() < kLzmaHeaderSize)
        return std::nullopt;
    LzmaHeader h;
    h.properties = src[0];
    h.dictionarySize = loadLe32(src.data() + 1);
    h.uncompressedSize =
        std::uint64_t(loadLe32(src.data() + 5)) | std::uint64_t(loadLe32(src.data() + 9)) << 32;
    return h;
}

std::size_t lzmaDefaultCapacity(std::size_t n)
{
    // A saved label text may grow to three times its length at most; anything
    // larger is reported as a failed save rather than written.
    return n > std::numeric_limits<std::size_t>::max() / 3 ? std::numeric_limits<std::size_t>::max()
                                                           : 3 * n;
}

LzmaResult Lzma_Compress(std::span<const std::uint8_t> src, std::vector<std::uint8_t>& dst)
{
    return Lzma_Compress(src, dst, lzmaDefaultCapacity(src.size()));
}

LzmaResult Lzma_Compress(std::span<const std::uint8_t> src, std::vector<std::uint8_t>& dst,
                         std::size_t capacity, std::uint32_t preset)
{
    dst.clear();
    if (capacity < kLzmaHeaderSize)
        return fail(dst, LzmaResult::CompressedTooLarge);

    lzma_options_lzma opt{};
    if (lzma_lzma_preset(&opt, preset))
        return fail(dst, LzmaResult::InternalError);
    opt.dict_size = std::min(opt.dict_size, dictionaryFor(src.size()));
    opt.lc = 3;
    opt.lp = 0;
    opt.pb = 2;
    // No end marker: the reader knows the size from the header.
    opt.ext_flags = 0;

    // Reserve what the stream usually needs rather than the whole capacity
    // (three times a large input); retry with more room up to the capacity.
    const std::size_t n = src.size();
    std::size_t room = std::min(capacity, kLzmaHeaderSize + n + n / 8 + 4096);

    const lzma_filter header[] = {{LZMA_FILTER_LZMA1, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    std::size_t pos = 0;
    for (;;) {
        try {
            dst.resize(room);
        } catch (const std::bad_alloc&) {
            return fail(dst, LzmaResult::OutOfMemory);
        }
        // Header: properties byte and dictionary size as the filter encodes
        // them, then the uncompressed size.
        if (lzma_properties_encode(&header[0], dst.data()) != LZMA_OK)
            return fail(dst, LzmaResult::InternalError);
        const std::uint64_t size = n;
        for (int i = 0; i < 8; ++i)
            dst[5 + i] = std::uint8_t(size >> (8 * i));

        pos = kLzmaHeaderSize;
        const lzma_ret ret =
            lzma_raw_buffer_encode(filters, nullptr, src.data(), n, dst.data(), &pos, dst.size());
        if (ret == LZMA_OK)
            break;
        if (ret == LZMA_MEM_ERROR)
            return fail(dst, LzmaResult::OutOfMemory);
        if (ret != LZMA_BUF_ERROR)
            return fail(dst, LzmaResult::InternalError);
        if (room >= capacity)
            return fail(dst, LzmaResult::CompressedTooLarge);
        room = room > capacity / 2 ? capacity : room * 2;
    }
    dst.resize(pos);
    dst.shrink_to_fit();
    return LzmaResult::Ok;
}

LzmaResult Lzma_Uncompress(std::span<const std::uint8_t> src, std::vector<std::uint8_t>& dst,
                           std::uint64_t maxSize)
{
    dst.clear();
    const std::optional<LzmaHeader> header = lzmaReadHeader(src);
    if (!header)
        return fail(dst, LzmaResult::HeaderTooShort);
    if (header->properties > kMaxProperties)
        return fail(dst, LzmaResult::BadProperties);

    maxSize = std::min<std::uint64_t>(maxSize, std::numeric_limits<std::size_t>::max() - 1);
    const bool known = header->uncompressedSize != kLzmaUnknownSize;
    // The size is checked before anything is allocated from it.
    if (known && header->uncompressedSize > maxSize)
        return fail(dst, LzmaResult::SizeTooLarge);

    std::size_t room;
    if (known) {
        // One byte more than announced: the decoder does no work while the
        // output is full, and it still has to read the last bytes of the
        // range coder (all of them, for an empty text) after the last byte
        // it writes. It never writes past the announced size itself.
        room = std::size_t(header->uncompressedSize) + 1;
    } else {
        // Grown as needed; start from a guess that fits typical label texts.
        const std::uint64_t guess =
            std::max<std::uint64_t>(64 * 1024, std::uint64_t(src.size()) * 4);
        // At least one byte, as for a known size: the end marker is read
        // only while there is room.
        room = std::size_t(std::max<std::uint64_t>(1, std::min(guess, maxSize)));
    }
    try {
        dst.resize(room);
    } catch (const std::bad_alloc&) {
        return fail(dst, LzmaResult::OutOfMemory);
    }

    lzma_stream s = LZMA_STREAM_INIT;
    // The memory limit refuses a dictionary the text cannot need.
    lzma_ret ret = lzma_alone_decoder(&s, kLzmaMemoryLimit);
    if (ret != LZMA_OK)
        return fail(dst, mapDecoderError(ret));
    StreamGuard guard{&s};

    s.next_in = src.data();
    s.avail_in = src.size();
    s.next_out = dst.data();
    s.avail_out = dst.size();

    for (;;) {
        const std::uint64_t inBefore = s.total_in;
        const std::uint64_t outBefore = s.total_out;
        ret = lzma_code(&s, LZMA_FINISH);
        if (ret == LZMA_STREAM_END)
            break;
        if (ret != LZMA_OK && ret != LZMA_BUF_ERROR)
            return fail(dst, mapDecoderError(ret));
        if (s.avail_out == 0 && !known) {
            if (dst.size() > maxSize)
                return fail(dst, LzmaResult::SizeTooLarge);
            const std::size_t used = dst.size();
            const std::size_t grown = std::size_t(std::min<std::uint64_t>(
                maxSize + 1, std::max<std::uint64_t>(std::uint64_t(used) * 2, used + 1)));
            try {
                dst.resize(grown);
            } catch (const std::bad_alloc&) {
                return fail(dst, LzmaResult::OutOfMemory);
            }
            s.next_out = dst.data() + used;
            s.avail_out = dst.size() - used;
            continue;
        }
        const bool progress = s.total_in != inBefore || s.total_out != outBefore;
        if (ret == LZMA_BUF_ERROR || !progress) {
            // Stuck: either every announced byte is out and the stream wants
            // to go on, or the input ran out first.
            return fail(dst, s.avail_out == 0 ? LzmaResult::SizeMismatch : LzmaResult::Truncated);
        }
    }

    if (s.total_out > maxSize)
        return fail(dst, LzmaResult::SizeTooLarge);
    if (known && s.total_out != header->uncompressedSize)
        return fail(dst, LzmaResult::SizeMismatch);
    // A stream that stops short of the bytes it was given has announced a
    // smaller size than it holds.
    if (s.avail_in != 0)
        return fail(dst, LzmaResult::SizeMismatch);
    dst.resize(std::size_t(s.total_out));
    return LzmaResult::Ok;
}

const char* lzmaResultText(LzmaResult result)
{
    switch (result) {
    case LzmaResult::Ok:
        return "ok";
    case LzmaResult::HeaderTooShort:
        return "compressed data shorter than its header";
    case LzmaResult::BadProperties:
        return "compressed data has invalid parameters";
    case LzmaResult::SizeTooLarge:
        return "uncompressed data larger than allowed";
    case LzmaResult::MemoryLimit:
        return "compressed data needs more memory than allowed";
    case LzmaResult::Truncated:
        return "compressed data is cut short";
    case LzmaResult::SizeMismatch:
        return "uncompressed size differs from the size in the header";
    case LzmaResult::CorruptData:
        return "compressed data is damaged";
    case LzmaResult::CompressedTooLarge:
        return "compressed result larger than allowed";
    case LzmaResult::OutOfMemory:
        return "out of memory";
    case LzmaResult::InternalError:
        return "compression library error";
    }
    return "unknown result";
}

} // namespace tk
