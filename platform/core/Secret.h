#pragma once
// Passwords and what proves them: compared in a time that does not tell where
// two texts differ, and overwritten before their memory is let go.

#include <cstddef>
#include <string_view>

namespace tk {

// True when a and b hold the same bytes, ASCII letters without regard to case
// (the same whatever the user's locale).
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

// Overwrites the n bytes at p with zeros, in a way the compiler keeps.
void WipeBytes(char* p, std::size_t n);

} // namespace tk
