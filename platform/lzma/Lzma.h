#pragma once
// LZMA compression of one buffer in the classic ".lzma" container:
//
//   offset 0   properties byte ((pb * 5 + lp) * 9 + lc; we write 0x5D)
//   offset 1   dictionary size, little-endian 32 bits
//   offset 5   uncompressed size, little-endian 64 bits (always the known size
//              when we write; all ones means "unknown, ended by a marker")
//   offset 13  the LZMA1 range-coded stream
//
// The reader allocates the output from the size in the header, so that size
// is checked against a cap before anything is allocated, and the decoder runs
// under a memory limit so that a header claiming a huge dictionary is refused
// instead of reserving gigabytes. Only a stream that ends exactly at the size
// it announced is a success; every failure leaves the output empty.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tk {

enum class LzmaResult {
    Ok,
    // Reading.
    HeaderTooShort,     // fewer than the 13 header bytes
    BadProperties,      // properties byte or dictionary size out of range
    SizeTooLarge,       // announced (or, for an unknown size, produced) size above the cap
    MemoryLimit,        // decoding would need more memory than allowed
    Truncated,          // the stream ended before the announced size was produced
    SizeMismatch,       // the stream ended at another size than the announced one
    CorruptData,        // the stream is damaged
    // Writing.
    CompressedTooLarge, // the result would not fit the capacity (by default 3 x the input)
    // Either.
    OutOfMemory,
    InternalError,
};

inline constexpr std::size_t kLzmaHeaderSize = 13;
// Uncompressed-size field value meaning "unknown, the stream ends with a marker".
inline constexpr std::uint64_t kLzmaUnknownSize = ~std::uint64_t(0);
// Largest text Lzma_Uncompress gives back unless the caller says otherwise.
inline constexpr std::uint64_t kLzmaDefaultMaxSize = 256u * 1024 * 1024;
// Memory the decoder may use (dictionary and state); a dictionary of up to
// 64 MiB fits, while a header claiming a 4 GiB dictionary is refused.
inline constexpr std::uint64_t kLzmaMemoryLimit = 128u * 1024 * 1024;

struct LzmaHeader {
    std::uint8_t properties = 0;
    std::uint32_t dictionarySize = 0;
    std::uint64_t uncompressedSize = 0;
};

// The header fields of a container, or nothing when fewer than 13 bytes.
std::optional<LzmaHeader> lzmaReadHeader(std::span<const std::uint8_t> src);

// The compression level (liblzma preset, 0 to 9) unless the caller says otherwise.
inline constexpr std::uint32_t kLzmaDefaultPreset = 6;

// Three times the input length: the limit a saved label text is held to.
std::size_t lzmaDefaultCapacity(std::size_t inputSize);

// Compresses src into dst (replaced). The result must fit `capacity` bytes;
// the two-argument form uses lzmaDefaultCapacity. The dictionary is the
// smallest power of two that holds the input, within the preset's and the
// reader's limits. On failure dst is empty.
LzmaResult Lzma_Compress(std::span<const std::uint8_t> src, std::vector<std::uint8_t>& dst);
LzmaResult Lzma_Compress(std::span<const std::uint8_t> src, std::vector<std::uint8_t>& dst,
                         std::size_t capacity, std::uint32_t preset = kLzmaDefaultPreset);

// Uncompresses a container into dst (replaced), refusing any text larger than
// maxSize bytes before allocating it. On failure dst is empty.
LzmaResult Lzma_Uncompress(std::span<const std::uint8_t> src, std::vector<std::uint8_t>& dst,
                           std::uint64_t maxSize = kLzmaDefaultMaxSize);

// A short English description for logs and error messages.
const char* lzmaResultText(LzmaResult result);

} // namespace tk
