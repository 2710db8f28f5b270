/*
 * Compares whole texts without stopping at a mismatch, and zeroes buffers.
 */
#include "platform/core/Secret.h"

#include <cstdint>

namespace tk {

namespace {

std::uint8_t foldAscii(std::uint8_t c)
{
    return c >= 'A' && c <= 'Z' ? std::uint8_t(c + ('a' - 'A')) : c;
}

} // namespace

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // Gathers the differing bits of every pair; one mismatch leaves it nonzero.
    std::uint8_t diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= foldAscii(std::uint8_t(a[i])) ^ foldAscii(std::uint8_t(b[i]));
    return diff == 0;
}

void WipeBytes(char* p, std::size_t n)
{
    // Volatile stores can't be dropped as dead writes.
    volatile char* v = p;
    for (std::size_t i = 0; i < n; ++i)
        v[i] = 0;
}

} // namespace tk
