#pragma once
// Decoding of the compressed rows of a GRAPH / GRAPHEX band.
//
// Each row is sent as the XOR of itself with the row before it in the same
// band (the first row of a band as it is). A row is a header byte whose bit
// 7-g says that group g (bytes 64g .. 64g+63) holds a non-zero delta byte;
// each such group is a block-mask byte (bit 7-b: block b, bytes 8b .. 8b+7 of
// the group) and, for each such block, a byte-mask byte (bit 7-j: byte j of
// the block) followed by the marked bytes in order. In the decoded rows a 1 bit
// is ink.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tk::emu {

// The header byte has eight group bits, so a row holds at most 8 x 64 bytes.
inline constexpr int kMaxGraphBytesPerRow = 512;

struct GraphDecodeResult
{
    enum class Status { Ok, OutOfData, BeyondRow };
    Status status = Status::Ok;
    std::size_t consumed = 0; // bytes of the input used
    int rowsDecoded = 0;
    std::string message;                   // why decoding stopped
    std::vector<std::string> nonCanonical; // decodable forms an encoder never needs
    std::vector<uint8_t> rows;             // rows x bytesPerRow, 1 = ink
};

// The most bytes `rows` compressed rows of `bytesPerRow` bytes can take.
std::size_t graphWorstCaseBytes(int bytesPerRow, int rows);

GraphDecodeResult decodeGraphRows(int bytesPerRow, int rows, const uint8_t* data, std::size_t size);

} // namespace tk::emu
