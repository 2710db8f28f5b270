#pragma once
// UTF-8 to and from UTF-16, for text that comes from or goes to files,
// drivers and the system in UTF-8. Neither direction fails: damaged input
// gives a deterministic result.

#include <cstddef>
#include <string>
#include <string_view>

namespace tk {

// Invalid or overlong sequences and encoded surrogates become U+FFFD, one per
// byte that cannot start a valid sequence.
std::u16string Utf8ToUtf16(std::string_view text);
// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
bool IsValidUtf8(std::string_view text);

// How many units of `text` fit in `maxUnits` without ending in the first half
// of a surrogate pair: a cut never leaves half a character behind.
std::size_t Utf16CutLength(std::u16string_view text, std::size_t maxUnits);

} // namespace tk
