#include "app/controls/SpinValue.h"

#include "platform/core/Numbers.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

namespace tk {

namespace {

// The text as ASCII for the number parsers; any other unit ends a number.
std::string narrow(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text)
        out += c < 0x80 ? char(c) : '\x7f';
    return out;
}

std::u16string widen(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}

} // namespace

float ParseLeadingDecimal(std::u16string_view text)
{
    // Too large for a float gives the largest float of its sign.
    const double value = ParseDecimalPrefix(narrow(text), false);
    return float(std::clamp(value, double(-FLT_MAX), double(FLT_MAX)));
}

std::u16string FormatSpinFloat(float value, int decimals)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed,
                                 decimals == 2 ? 2 : 1);
    return widen(std::string_view(buf, std::size_t(r.ptr - buf)));
}

SpinReading<int> ReadSpinInt(std::u16string_view text, int minimum)
{
    if (text == u"-")
        return {0, std::nullopt};
    int value = ParseLeadingInt(narrow(text));
    if (value < minimum)
        value = minimum;
    std::u16string shown = widen(FormatInt(value));
    if (shown == text)
        return {value, std::nullopt};
    return {value, std::move(shown)};
}

SpinReading<float> ReadSpinFloat(std::u16string_view text, int decimals)
{
    const float before = ParseLeadingDecimal(text);
    std::u16string_view cut = text;
    const auto point = text.find(u'.');
    const std::size_t keep = decimals > 0 ? std::size_t(decimals) : 0;
    if (point != std::u16string_view::npos && text.size() - point - 1 > keep)
        cut = text.substr(0, point + 1 + keep);
    const float value = ParseLeadingDecimal(cut);
    if (value == before)
        return {value, std::nullopt};
    return {value, FormatSpinFloat(value, decimals)};
}

} // namespace tk
