/*
 * Writes and reads numbers without consulting the process locale. Writing goes through to_chars
 * into stack buffers. The readers take the longest usable prefix and report no errors, so text
 * without a number gives 0, just as a real zero does. ParseLeadingReal leaves the accepted forms
 * to strtod, while ParseDecimalPrefix finds the end of the number by hand before from_chars
 * computes the value.
 */
#include "platform/core/Numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace tk {

std::string FormatReal(double value)
{
    // to_chars with a precision gives exactly what "%f" gives in the C locale.
    char buf[400];
    // The largest finite double has 309 digits before the point; with sign, point and six decimals
    // that is 317 characters, so the buffer holds any finite value.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    if (r.ec != std::errc())
        return "0.000000";
    return std::string(buf, r.ptr);
}

std::string FormatReal(float value)
{
    return FormatReal(static_cast<double>(value));
}

std::string FormatInt(long long value)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

namespace {

bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isCDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int ParseLeadingInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    bool clamped = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (!clamped) {
            value = value * 10 + (text[i] - '0');
            // The limit is one past INT_MAX because 2147483648 is still exact after a minus sign.
            // Once clamped, further digits are skipped without being added, so value can't
            // overflow however long the run is.
            if (value > static_cast<long long>(INT_MAX) + 1)
                clamped = true;
        }
    }
    if (negative) {
        value = -value;
        return value < INT_MIN || clamped ? INT_MIN : static_cast<int>(value);
    }
    return value > INT_MAX || clamped ? INT_MAX : static_cast<int>(value);
}

double ParseLeadingReal(std::string_view text)
{
    // strtod in the C locale, whatever locale the program runs under.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    // strtod_l needs a terminated string, which a view does not promise.
    const std::string copy(text.substr(0, text.find('\0')));
    if (cLocale == static_cast<locale_t>(0)) {
        double value = 0;
        std::size_t i = 0;
        while (i < copy.size() && isCSpace(copy[i]))
            ++i;
        // from_chars accepts a minus sign but not a plus.
        if (i < copy.size() && copy[i] == '+')
            ++i;
        std::from_chars(copy.data() + i, copy.data() + copy.size(), value);
        return value;
    }
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

double ParseDecimalPrefix(std::string_view item, bool exponent)
{
    std::size_t i = 0;
    while (i < item.size() && isCSpace(item[i]))
        ++i;
    bool negative = false;
    if (i < item.size() && (item[i] == '+' || item[i] == '-'))
        negative = item[i++] == '-';
    const std::size_t start = i;
    // Where the first digit other than 0 lies, counted in powers of ten.
    long long magnitude = 0;
    bool nonZero = false;
    std::size_t digits = 0;
    // For "0012.5" magnitude ends as 2, for "0.05" as -1.
    for (; i < item.size() && isCDigit(item[i]); ++i, ++digits)
        if (nonZero || item[i] != '0') {
            nonZero = true;
            ++magnitude;
        }
    if (i < item.size() && item[i] == '.') {
        for (++i; i < item.size() && isCDigit(item[i]); ++i, ++digits)
            if (!nonZero && item[i] == '0')
                --magnitude;
            else
                nonZero = true;
    }
    if (digits == 0)
        return 0.0;
    // The end moves past the "e" only when a digit follows the power's sign, so "2e+" is read as
    // 2.
    std::size_t end = i;
    if (exponent && i < item.size() && (item[i] == 'e' || item[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativePower = false;
        if (j < item.size() && (item[j] == '+' || item[j] == '-'))
            negativePower = item[j++] == '-';
        long long power = 0;
        for (; j < item.size() && isCDigit(item[j]); ++j) {
            // The cap keeps a long run of exponent digits from overflowing power.
            power = std::min(power * 10 + (item[j] - '0'), 1000000LL);
            end = j + 1;
        }
        magnitude += negativePower ? -power : power;
    }
    double value = 0.0;
    const auto [ptr, ec] =
        std::from_chars(item.data() + start, item.data() + end, value, std::chars_format::general);
    // from_chars reports overflow and underflow with the same code and leaves value untouched, so
    // magnitude tells them apart: "1e400" gives 401 and becomes the largest double, "1e-400" gives
    // -399 and becomes 0.
    if (ec == std::errc::result_out_of_range)
        value = nonZero && magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
    else if (ec != std::errc() || ptr != item.data() + end)
        value = 0.0;
    return negative ? -value : value;
}

} // namespace tk
