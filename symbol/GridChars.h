#pragma once
// The characters of the picker's grid: the double-byte special symbols and
// the hanzi of the GB2312 rows, decoded from our ANSI code page (GB18030,
// byte-identical with GBK there) in row and cell order. Rows and cells that
// hold no character are left out: those outside the kept ranges, and those
// that decode to nothing, to blanks or to a private-use character, which no
// font shows.

#include <cstddef>
#include <vector>

namespace tk::symbol {

// Built once, on first use.
const std::vector<char16_t>& GridCharacters();

// Whether the pair of bytes (lead, trail), both 0xA1 to 0xFE, lies in a kept
// range.
bool IsKeptGridCell(int lead, int trail);

// The grid shows 10 x 10 characters a page.
inline constexpr int kGridColumns = 10;
inline constexpr int kGridRows = 10;
inline constexpr int kGridPageSize = kGridColumns * kGridRows;

// The last page that holds a character (0 for none): an exact multiple of a
// page gives no empty page after it.
int LastGridPage(std::size_t count);

} // namespace tk::symbol
