#pragma once
// Numbers in files and printer commands, independent of the process locale:
// the program runs under the user's locale, where "%f" may write "1,500000"
// and strtod may stop at the ".", which other readers of the same file would
// take for a different number.

#include <string>
#include <string_view>

namespace tk {

// "%f" of the float: fixed notation with six decimals, "72.000000", "-0.500000".
std::string FormatReal(float value);
std::string FormatReal(double value);

// "%d": decimal with a "-" for negative numbers.
std::string FormatInt(long long value);

// The leading integer of the text as atoi reads it: leading white space, an
// optional sign, then digits; 0 when there are none. A value beyond the range
// of int is clamped to INT_MIN or INT_MAX.
int ParseLeadingInt(std::string_view text);

// The leading real number of the text as strtod reads it in the C locale
// ("1.5e3", "inf", "0x1p3", leading white space allowed); 0 when there is none.
double ParseLeadingReal(std::string_view text);

// The leading decimal number of the text: white space, an optional sign,
// digits with an optional "." and fraction, and, with `exponent`, an optional
// "e" and a decimal power; 0 when the text does not start with one. Only that
// form is read, whatever the locale: "inf", "nan" and hexadecimal numbers are
// no decimal numbers ("0x10" gives the 0 before its "x"). A value beyond the
// range of double gives the largest double of its sign, one too small 0.
double ParseDecimalPrefix(std::string_view text, bool exponent = true);

} // namespace tk
