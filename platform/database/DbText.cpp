/*
 * Turns numbers, day counts and ASCII bytes into UTF-16 text without asking the locale, so a value
 * reads the same on every machine. formatExcelDate maps Excel's two calendars onto the day count
 * of formatSerialDate. That function splits the count into a day and whole seconds, which
 * appendCivilDate and appendTime write out. The functions share no state.
 */
#include "platform/database/DbText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace tk::db {

namespace {

void appendCivilDate(std::u16string& out, long long days)
{
    // Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
    days += 719468;
    // Division truncates toward zero, so negative days are shifted first to round down to the
    // right 400-year era.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Years start in March here, which puts the leap day last. Day 0 gives era 4, year of era 369,
    // day of year 306 and mp 10, hence January 1.
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, so 1969 becomes 1970 in that
    // example.
    if (m <= 2)
        ++y;
    auto put = [&out](long long v, int width) {
        std::u16string digits;
        for (int k = 0; k < width; ++k) {
            digits.insert(digits.begin(), char16_t(u'0' + v % 10));
            v /= 10;
        }
        out += digits;
    };
    put(y, 4);
    out += u'-';
    put(m, 2);
    out += u'-';
    put(d, 2);
}

// Expects 0 to 86399 seconds: 49500 gives 13:45:00.
void appendTime(std::u16string& out, long long seconds)
{
    const int h = int(seconds / 3600), m = int(seconds / 60 % 60), s = int(seconds % 60);
    const char16_t t[] = {char16_t(u'0' + h / 10), char16_t(u'0' + h % 10), u':',
                          char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u':',
                          char16_t(u'0' + s / 10), char16_t(u'0' + s % 10)};
    out.append(t, 8);
}

} // namespace

// Widens byte by byte without decoding, so the input must be plain ASCII.
std::u16string ascii(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}

std::u16string formatNumber(double value)
{
    if (std::isnan(value))
        return u"NaN";
    if (std::isinf(value))
        return value < 0 ? u"-Infinity" : u"Infinity";
    // Also catches negative zero, which would otherwise come out as -0.
    if (value == 0)
        return u"0";
    char buf[64];
    // Like %.15g, this switches to an exponent for large values: 1e15 becomes 1e+15.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return ascii(std::string_view(buf, std::size_t(r.ptr - buf)));
}

std::u16string formatNumber(long long value)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return ascii(std::string_view(buf, std::size_t(r.ptr - buf)));
}

std::string trimDecimalZeros(std::string text)
{
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos)
        return text;
    std::size_t end = text.size();
    while (end > dot + 1 && text[end - 1] == '0')
        --end;
    // With no fraction left the point goes too, so 5.000 becomes 5. A text without a point has
    // returned already, so 100 keeps its zeros.
    if (end == dot + 1)
        --end;
    text.resize(end);
    if (text == "-0")
        text = "0";
    return text;
}

std::u16string formatSerialDate(double serial)
{
    // Years 100 to 9999, the range of the date type of both Access and OLE.
    if (!std::isfinite(serial) || serial < -657434.0 || serial >= 2958466.0)
        return {};
    // A negative serial counts its days backwards but its time forwards:
    // -1.25 is 1899-12-29 06:00.
    double dayPart = std::trunc(serial);
    double fraction = std::fabs(serial - dayPart);
    // Rounding absorbs the error of the binary fraction: 0.572916667 of a day is 49500 seconds,
    // not a second less.
    long long seconds = std::llround(fraction * 86400.0);
    long long day = static_cast<long long>(dayPart);
    if (seconds >= 86400) {
        seconds -= 86400;
        day += serial < 0 ? -1 : 1;
    }
    std::u16string out;
    // Day 0 with a time is a time alone, so 0.5 gives 12:00:00, while exactly 0 gives 1899-12-30.
    if (day == 0 && seconds != 0) {
        appendTime(out, seconds);
        return out;
    }
    // Day 0 is 1899-12-30, which is day -25569 from 1970-01-01.
    appendCivilDate(out, day - 25569);
    if (seconds != 0) {
        out += u' ';
        appendTime(out, seconds);
    }
    return out;
}

std::u16string formatExcelDate(double serial, bool system1904)
{
    // 1904-01-01 is 1462 days after 1899-12-30.
    if (system1904)
        return formatSerialDate(serial + 1462.0);
    if (serial >= 60.0 && serial < 61.0) {
        // The day Excel counts that never was: shown as Excel shows it.
        std::u16string out = u"1900-02-29";
        const long long seconds = std::llround((serial - 60.0) * 86400.0);
        if (seconds > 0 && seconds < 86400) {
            out += u' ';
            appendTime(out, seconds);
        }
        return out;
    }
    // Below serial 60 Excel's count is one ahead of the real calendar's.
    if (serial >= 1.0 && serial < 60.0)
        serial += 1.0;
    // Serial 1 arrives here as 2 and gives 1900-01-01, 59 arrives as 60 and gives 1900-02-28, and
    // 61 is unshifted and gives 1900-03-01. Values from 0 up to 1 are not shifted either, so they
    // stay times without a day.
    return formatSerialDate(serial);
}

bool equalsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'A' && x <= u'Z')
            x = char16_t(x + 32);
        if (y >= u'A' && y <= u'Z')
            y = char16_t(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

} // namespace tk::db
