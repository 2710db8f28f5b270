#pragma once
// Reading a spin edit's number back, without Qt and without the process
// locale: the text always uses "." and is parsed and written as in the C
// locale, whatever the user's locale says (a decimal comma must never reach a
// record or a printer command).

#include <optional>
#include <string>
#include <string_view>

namespace tk {

// A value read from a spin edit and, when the edit must show something else,
// the text it is to show instead.
template <class T> struct SpinReading
{
    T value;
    std::optional<std::u16string> rewrite;
};

// The integer value: the text's leading integer (0 when there is none, clamped
// to the range of int), raised to `minimum`. The text "-" reads as 0 and stays,
// so that a negative number can be typed; otherwise the edit is rewritten
// when it does not show the value as "%d" would.
SpinReading<int> ReadSpinInt(std::u16string_view text, int minimum);

// The single-precision value of the text cut after `decimals` digits behind
// its point (the rest is dropped, not rounded into the last digit). When the
// cut changed the value, the edit is rewritten with two decimals when
// `decimals` is 2, else with one. Text without a number reads as 0; a value
// beyond the float range is clamped to it.
SpinReading<float> ReadSpinFloat(std::u16string_view text, int decimals);

// "%0.2f" (decimals 2) or "%0.1f" of the value, with a ".".
std::u16string FormatSpinFloat(float value, int decimals);

// The leading decimal number of the text as a float ("-12.5", ".5", "3.",
// leading blanks allowed, no exponent), or 0.
float ParseLeadingDecimal(std::u16string_view text);

} // namespace tk
