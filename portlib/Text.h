#pragma once
// Text conversions at the library's edge: wide text of the interface is
// UTF-16, keys and device texts are UTF-8.

#include <string>
#include <string_view>

#include "platform/core/Utf8.h"

namespace prentiq {

using tk::Utf16CutLength;
using tk::Utf16ToUtf8;
using tk::Utf8ToUtf16;

// The text of a NUL-terminated UTF-16 pointer, empty for null or for
// more than `max` units.
std::u16string fromWide(const char16_t* p, std::size_t max = 4096);
// The text cut to at most `max` units, never inside a surrogate pair.
std::u16string cutUnits(std::u16string s, std::size_t max);
// '_' and '^' replaced by '-' (separators of the port page's list entries).
std::u16string listSafe(std::u16string s);

} // namespace prentiq
