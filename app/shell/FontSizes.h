#pragma once
// The sizes the font-size box offers, in points.

#include <vector>

namespace tk::shell {

// 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48 and 72.
const std::vector<float>& StandardFontSizes();

// The ten sizes of a printer bitmap font whose cell is `baseHeight` dots high
// on a printer of `dpi` dots per inch: i times the cell's height in points,
// for i = 1 to 10, counting the dots per millimetre as the ceiling of
// dpi / 25.4. A base height or resolution of 0 or less gives the standard
// sizes, as there is no cell to count.
std::vector<float> BitmapFontSizes(int baseHeight, int dpi);

// The texts of the size box for a list: the integer part of each size, then
// 84 to 180 in steps of 12 and 182 to 200 in steps of 2.
std::vector<int> FontSizeBoxValues(const std::vector<float>& sizes);

} // namespace tk::shell
