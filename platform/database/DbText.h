#pragma once
// Text helpers of the database readers: values as text in one form for every
// kind of database, independent of the locale.

#include <string>
#include <string_view>

#include "platform/core/Utf8.h"

namespace tk::db {

std::u16string ascii(std::string_view text);

// Numbers in their shortest usual form: at most 15 significant digits
// (12 -> "12", 1.5 -> "1.5", 0.1 + 0.2 -> "0.3"), never in the user's locale.
std::u16string formatNumber(double value);
std::u16string formatNumber(long long value);

// A decimal text such as "1995.5000" without the zeros of its fraction: "1995.5".
std::string trimDecimalZeros(std::string text);

// A date as a day count since 1899-12-30 with the time as its fraction, the
// form of Access and of Excel's 1900 system past February 1900:
// "2024-02-29" for a whole day, "13:45:00" for a time without a day,
// "2024-02-29 13:45:00" otherwise. Empty for values outside the years 100..9999.
std::u16string formatSerialDate(double serial);

// Excel serial numbers: the 1900 system counts a 29 February 1900 that never
// was (serial 60); the 1904 system counts from 1904-01-01.
std::u16string formatExcelDate(double serial, bool system1904);

// ASCII letters folded, for names compared the way the drivers compare them.
bool equalsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

} // namespace tk::db
