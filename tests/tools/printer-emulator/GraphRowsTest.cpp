// Compressed rows worked out by hand, decoded.

#include "tools/printer-emulator/lib/GraphRows.h"

#include <gtest/gtest.h>

namespace tk::emu {
namespace {

using V = std::vector<uint8_t>;

// Feeds hand-packed bytes to decodeGraphRows and compares the result with plain rows, then checks
// graphWorstCaseBytes against the same layout. A packed row is a header byte marking groups of 64
// bytes, then for each marked group a mask of 8-byte blocks, and for each marked block a mask of
// bytes followed by those bytes. Masks run from the high bit down. The data bytes are XORed onto
// the row before, and the first row starts from white.
V zeros(std::size_t n)
{
    return V(n, 0);
}

V cat(std::initializer_list<V> parts)
{
    V out;
    for (const V& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Masks add up to a position: 0x01 0x01 0x01 is group 7, block 7, byte 7, so 7*64 + 7*8 + 7 = 511.
TEST(GraphRows, HandWorkedVectors)
{
    struct Case
    {
        const char* why;
        int bpr, rows;
        V packed, plain;
    } const cases[] = {
        {"a repeated row is one zero byte",
         2,
         2,
         {0x80, 0x80, 0x80, 0xFF, 0x00},
         {0xFF, 0x00, 0xFF, 0x00}},
        {"the white row after an inked one repeats its delta",
         9,
         2,
         {0x80, 0x40, 0x80, 0x01, 0x80, 0x40, 0x80, 0x01},
         cat({zeros(8), {0x01}, zeros(9)})},
        {"group 1 starts at byte 64",
         65,
         2,
         {0x40, 0x80, 0x80, 0x80, 0xC0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
         cat({zeros(64), {0x80}, {0x80}, zeros(64)})},
        {"white rows", 104, 3, {0x00, 0x00, 0x00}, zeros(312)},
        {"the last byte of a 512-byte row",
         512,
         1,
         {0x01, 0x01, 0x01, 0x5A},
         cat({zeros(511), {0x5A}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const GraphDecodeResult r =
            decodeGraphRows(c.bpr, c.rows, c.packed.data(), c.packed.size());
        ASSERT_EQ(r.status, GraphDecodeResult::Status::Ok) << r.message;
        EXPECT_EQ(r.consumed, c.packed.size());
        EXPECT_EQ(r.rows, c.plain);
        EXPECT_TRUE(r.nonCanonical.empty());
    }
}

TEST(GraphRows, WorstCaseIsEveryByteMarked)
{
    // 104 bytes: header, 2 block masks, 13 byte masks, 104 bytes.
    EXPECT_EQ(graphWorstCaseBytes(104, 1), 120u);
    EXPECT_EQ(graphWorstCaseBytes(104, 832), 120u * 832);
    EXPECT_EQ(graphWorstCaseBytes(512, 1), 1u + 8 + 64 + 512);
    // 104 is 64 + 40, so the header marks two groups and the second has only five blocks, mask
    // 0xF8.
    V row = {0xC0};
    for (int g = 0; g < 2; ++g) {
        row.push_back(g == 0 ? 0xFF : 0xF8);
        for (int b = 0; b < (g == 0 ? 8 : 5); ++b) {
            row.push_back(0xFF);
            for (int j = 0; j < 8; ++j)
                row.push_back(0xA5);
        }
    }
    ASSERT_EQ(row.size(), 120u);
    const GraphDecodeResult r = decodeGraphRows(104, 1, row.data(), row.size());
    ASSERT_EQ(r.status, GraphDecodeResult::Status::Ok) << r.message;
    EXPECT_EQ(r.rows, V(104, 0xA5));
}

} // namespace
} // namespace tk::emu
