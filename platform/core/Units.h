#pragma once
// Printer resolution and the dot grid.

namespace tk {

// Dots per millimetre: the ceiling of dpi / 25.4, in integer arithmetic so that
// every caller gets the same dot grid (8 for 203 dpi, 12 for 300, 24 for 600).
// The constant 253 is deliberate: (dpi * 10 + 253) / 254 rounds up any
// fraction that 25.4 leaves without ever reaching a float.
constexpr int dotsPerMm(int dpi)
{
    // Worked in 64 bits: a resolution read from a file may be any int.
    return dpi <= 0 ? 0 : static_cast<int>((static_cast<long long>(dpi) * 10 + 253) / 254);
}

} // namespace tk
