#pragma once
// Wide text (UTF-16) to and from the ANSI code page of the label files and the
// printer command text, which is GB18030 (a superset of code page 936 that is
// byte-identical for GBK text and has a mapping for every character).
//
// Both conversions take the whole text, embedded zero units included, and
// never fail: a unit or byte that cannot be converted is replaced, so damaged
// input gives a deterministic result instead of an error.
//   WideToAnsi: an unpaired surrogate becomes "?".
//   AnsiToWide: a byte sequence that is not GB18030 becomes U+FFFD, one per
//               byte that could not start a character, also at the end.

#include <string>
#include <string_view>

namespace tk {

std::string WideToAnsi(std::u16string_view text);
std::u16string AnsiToWide(std::string_view text);

} // namespace tk
