/*
 * Turns a clock reading into text by a small letter-group grammar, and shifts dates and times by
 * whole units. Formatting strips the description from the entry, builds a table of groups with
 * their values and lets one shared expander write them out. Day shifts go through a running day
 * number and back, while year and month shifts work on the fields and then pull the day into the
 * month. Nothing here keeps state, so the calls need no order.
 */
#include "platform/datasource/DateTimeFormat.h"

#include <algorithm>

namespace tk::ds {

namespace {

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, int m, int d)
{
    // January and February count as the end of the previous year, so the leap day is the last day
    // of a counted year. For example, 2000-03-01 gives era 5 and day 0 in it, so 5 * 146097 -
    // 719468 = 11017.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d)
{
    // Undoes daysFromCivil step by step: 11017 becomes 730485, era 5, day 0, and comes out as
    // 2000-03-01.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

void appendNumber(std::u16string& out, int value, int minDigits)
{
    char digits[16];
    int n = 0;
    // A negative value is written as 0. The digits are gathered last first, then zeros fill up to
    // minDigits, so 7 with two digits gives "07". A longer number is never shortened.
    unsigned v = value < 0 ? 0u : unsigned(value);
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v != 0 && n < 15);
    for (int i = n; i < minDigits; ++i)
        out.push_back(u'0');
    while (n > 0)
        out.push_back(char16_t(digits[--n]));
}

bool startsWith(std::u16string_view s, std::size_t at, std::u16string_view token)
{
    // `at` must not lie past the end, or substr throws. A token longer than the rest compares
    // unequal.
    return s.substr(at, token.size()) == token;
}

bool endsWith(std::u16string_view s, std::u16string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// One replaceable group of a format: its letters and what it writes.
struct Group
{
    std::u16string_view letters;
    int value;
    int minDigits;
};

// Replaces the groups, longest first at each position; everything else is
// copied as it stands.
template <std::size_t N> std::u16string expand(std::u16string_view format, const Group (&groups)[N])
{
    std::u16string out;
    std::size_t i = 0;
    while (i < format.size()) {
        bool matched = false;
        // The first match wins, so callers must list longer groups before their own beginnings.
        // With "yy" ahead of "yyyy", the year 2024 would come out as "2424".
        for (const Group& g : groups) {
            if (startsWith(format, i, g.letters)) {
                appendNumber(out, g.value, g.minDigits);
                i += g.letters.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            out.push_back(format[i++]);
    }
    return out;
}

DateTime clampDate(DateTime t)
{
    if (t.year < kMinYear) {
        t.year = kMinYear;
    } else if (t.year > kMaxYear) {
        t.year = kMaxYear;
    }
    // Year and month are settled before the day, because the day's limit depends on both: 31 April
    // becomes 30 April.
    t.month = std::clamp(t.month, 1, 12);
    t.day = std::clamp(t.day, 1, daysInMonth(t.year, t.month));
    return t;
}

} // namespace

int daysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 31;
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

std::u16string_view formatOfEntry(std::u16string_view entry)
{
    const std::size_t bar = entry.find(u'|');
    return bar == std::u16string_view::npos ? entry : entry.substr(bar + 1);
}

std::u16string formatDate(std::u16string_view entry, const DateTime& t)
{
    const Group groups[] = {
        {u"yyyy", t.year, 4}, {u"yy", t.year % 100, 2}, {u"mm", t.month, 2},
        {u"m", t.month, 1},   {u"dd", t.day, 2},        {u"d", t.day, 1},
    };
    return expand(formatOfEntry(entry), groups);
}

std::u16string formatTime(std::u16string_view entry, const DateTime& t)
{
    std::u16string_view format = formatOfEntry(entry);
    // The words at the end are read right to left: " PM" first, then the clock.
    bool marker = false;
    // Example: "h:mm 12 PM" at 15:05 loses " PM", then " 12", leaving "h:mm" and the result "3:05
    // PM". These words have to go before expansion, or they would be copied into the text.
    if (endsWith(format, u" PM")) {
        marker = true;
        format.remove_suffix(3);
    }
    bool twelve = false;
    if (endsWith(format, u" 12")) {
        twelve = true;
        format.remove_suffix(3);
    } else if (endsWith(format, u" 24")) {
        format.remove_suffix(3);
    }
    int hour = t.hour;
    if (twelve) {
        // Midnight and noon both leave 0 here and are shown as 12.
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    const Group groups[] = {
        {u"hh", hour, 2},    {u"h", hour, 1},      {u"mm", t.minute, 2},
        {u"m", t.minute, 1}, {u"ss", t.second, 2}, {u"s", t.second, 1},
    };
    std::u16string out = expand(format, groups);
    // The test uses t.hour, since `hour` may already be folded to 12 hours and no longer tells
    // morning from afternoon.
    if (marker)
        out += t.hour < 12 ? u" AM" : u" PM";
    return out;
}

DateTime shiftDate(const DateTime& t, std::int32_t amount, std::int32_t unit)
{
    DateTime r = t;
    switch (unit) {
    case kShiftYear:
        // The sum is made in 64 bits, so a huge stored amount is clamped instead of overflowing.
        // 29 February 2024 plus one year ends as 28 February 2025.
        r.year = int(std::clamp<std::int64_t>(std::int64_t(t.year) + amount, kMinYear, kMaxYear));
        return clampDate(r);
    case kShiftMonth: {
        // Months are counted in one running number. 2024-01-31 plus 1 gives 24289, which is year
        // 2024 and month 2, and clampDate then makes the day 29.
        const std::int64_t months = std::int64_t(t.year) * 12 + (t.month - 1) + amount;
        // Division in C++ rounds towards zero, so negative totals are lowered first; this keeps
        // the month between 1 and 12.
        const std::int64_t y = months >= 0 ? months / 12 : (months - 11) / 12;
        // One year beyond each limit is enough to fit an int; the branches below then set the
        // first or last date outright.
        r.year = int(std::clamp<std::int64_t>(y, kMinYear - 1, kMaxYear + 1));
        r.month = int(months - y * 12) + 1;
        if (y < kMinYear) {
            r.year = kMinYear;
            r.month = 1;
            r.day = 1;
        } else if (y > kMaxYear) {
            r.year = kMaxYear;
            r.month = 12;
            r.day = 31;
        }
        return clampDate(r);
    }
    case kShiftDay: {
        // The day arithmetic expects a real date, so the fields are clamped first. The time of day
        // in `r` stays as it was.
        const DateTime c = clampDate(t);
        const std::int64_t lo = daysFromCivil(kMinYear, 1, 1);
        const std::int64_t hi = daysFromCivil(kMaxYear, 12, 31);
        const std::int64_t days =
            std::clamp(daysFromCivil(c.year, c.month, c.day) + amount, lo, hi);
        civilFromDays(days, r.year, r.month, r.day);
        return r;
    }
    default:
        return t;
    }
}

DateTime shiftTime(const DateTime& t, std::int32_t amount, std::int32_t unit)
{
    std::int64_t seconds;
    switch (unit) {
    case kShiftHour:
        seconds = std::int64_t(amount) * 3600;
        break;
    case kShiftMinute:
        seconds = std::int64_t(amount) * 60;
        break;
    case kShiftSecond:
        seconds = amount;
        break;
    default:
        return t;
    }
    constexpr std::int64_t kDay = 86400;
    // The remainder can be negative, hence the correction below: 00:10:00 minus one hour is -3000,
    // plus 86400 is 83400, or 23:10:00.
    std::int64_t s = (std::int64_t(t.hour) * 3600 + t.minute * 60 + t.second + seconds) % kDay;
    if (s < 0)
        s += kDay;
    DateTime r = t;
    r.hour = int(s / 3600);
    r.minute = int(s / 60 % 60);
    r.second = int(s % 60);
    return r;
}

} // namespace tk::ds
