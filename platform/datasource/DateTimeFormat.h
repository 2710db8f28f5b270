#pragma once
// The date and time format grammar of date and time sources, and the calendar
// arithmetic of their shifts (docs/variable-data.md, section 2).
//
// Formats come from label files: they are read by this grammar alone and are
// never handed to printf or strftime.

#include <cstdint>
#include <string>
#include <string_view>

namespace tk::ds {

// A local date and time as the clock gives it.
struct DateTime
{
    int year = 2000;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to 31
    int hour = 0;  // 0 to 23
    int minute = 0;
    int second = 0;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Shift units as stored in the records.
enum DateShiftUnit : std::int32_t { kShiftYear = 0, kShiftMonth = 1, kShiftDay = 2 };
enum TimeShiftUnit : std::int32_t { kShiftHour = 0, kShiftMinute = 1, kShiftSecond = 2 };

// The format part of a stored entry: the text after the first '|', or the
// whole text when it has none.
std::u16string_view formatOfEntry(std::u16string_view entry);

// Writes the date of `t` in the format of the entry.
std::u16string formatDate(std::u16string_view entry, const DateTime& t);
// Writes the time of `t` in the format of the entry.
std::u16string formatTime(std::u16string_view entry, const DateTime& t);

// Calendar shifts; the date stays between 0001-01-01 and 9999-12-31, the time
// of day wraps at midnight and leaves the date alone. An unknown unit does not
// shift.
DateTime shiftDate(const DateTime& t, std::int32_t amount, std::int32_t unit);
DateTime shiftTime(const DateTime& t, std::int32_t amount, std::int32_t unit);

int daysInMonth(int year, int month);

} // namespace tk::ds
