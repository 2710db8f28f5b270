#include "platform/datasource/Counter.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace tk::ds {

namespace {

// Numbers are kept as their decimal digits, most significant first, without
// leading zeros ("0" for zero), so that a value of any width steps exactly.
using Digits = std::string;

Digits normalised(std::string_view digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? Digits("0") : Digits(digits.substr(first));
}

Digits fromUnsigned(std::uint64_t v)
{
    return std::to_string(v);
}

int compare(const Digits& a, const Digits& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

Digits add(const Digits& a, const Digits& b)
{
    Digits out;
    int carry = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        int s = carry;
        if (i < a.size())
            s += a[a.size() - 1 - i] - '0';
        if (i < b.size())
            s += b[b.size() - 1 - i] - '0';
        out.push_back(char('0' + s % 10));
        carry = s / 10;
    }
    std::reverse(out.begin(), out.end());
    return normalised(out);
}

// a - b for a >= b.
Digits subtract(const Digits& a, const Digits& b)
{
    Digits out;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int s = (a[a.size() - 1 - i] - '0') - borrow;
        if (i < b.size())
            s -= b[b.size() - 1 - i] - '0';
        borrow = s < 0;
        out.push_back(char('0' + (s + 10) % 10));
    }
    std::reverse(out.begin(), out.end());
    return normalised(out);
}

// Where the last run of ASCII digits of a text lies.
struct DigitRun
{
    std::size_t begin = 0;
    std::size_t length = 0;
};

std::optional<DigitRun> lastDigitRun(std::u16string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && !(text[end - 1] >= u'0' && text[end - 1] <= u'9'))
        --end;
    if (end == 0)
        return std::nullopt;
    std::size_t begin = end;
    while (begin > 0 && text[begin - 1] >= u'0' && text[begin - 1] <= u'9')
        --begin;
    return DigitRun{begin, end - begin};
}

std::optional<Digits> numberIn(std::u16string_view text)
{
    const auto run = lastDigitRun(text);
    if (!run)
        return std::nullopt;
    std::string digits;
    for (std::size_t i = 0; i < run->length; ++i)
        digits.push_back(char(text[run->begin + i]));
    return normalised(digits);
}

Digits fromInt(std::int32_t v)
{
    return v < 0 ? Digits("0") : fromUnsigned(std::uint64_t(v));
}

} // namespace

void stepCounter(SerialSourceRecord& counter)
{
    using R = SerialSourceRecord;
    const std::int32_t frequency = std::max<std::int32_t>(1, counter.get(R::ChangeFrequency));
    const std::int32_t count = std::clamp(counter.get(R::ChangeCount), 1, frequency);
    if (count < frequency) {
        counter.set(R::ChangeCount, count + 1);
        return;
    }
    counter.set(R::ChangeCount, 1);

    const std::u16string value = counter.get(R::CurrentValue);
    const auto run = lastDigitRun(value);
    const std::int64_t step = counter.get(R::Step);
    if (!run || step == 0)
        return;
    const bool up = (counter.get(R::Direction) != R::kDown) == (step > 0);
    const Digits amount = fromUnsigned(std::uint64_t(step < 0 ? -step : step));
    const Digits old = *numberIn(value);

    Digits next;
    bool below = false; // the step went under zero
    if (up) {
        next = add(old, amount);
    } else if (compare(old, amount) >= 0) {
        next = subtract(old, amount);
    } else {
        next = "0";
        below = true;
    }

    if (counter.get(R::AutoReset) != 0) {
        const Digits limit =
            numberIn(counter.get(R::ResetLimitText)).value_or(fromInt(counter.get(R::ResetLimit)));
        const bool passed = up ? compare(next, limit) > 0 : (below || compare(next, limit) < 0);
        if (passed)
            next = numberIn(counter.get(R::ResetValueText))
                       .value_or(fromInt(counter.get(R::ResetValue)));
    }

    const std::size_t width = run->length;
    std::u16string digits;
    if (next.size() < width)
        digits.assign(width - next.size(), u'0');
    const std::size_t skip =
        next.size() > width && counter.get(R::KeepLength) != 0 ? next.size() - width : 0;
    for (std::size_t i = skip; i < next.size(); ++i)
        digits.push_back(char16_t(next[i]));

    std::u16string stepped =
        value.substr(0, run->begin) + digits + value.substr(run->begin + run->length);
    counter.set(R::CurrentValue, stepped); // cut to the field
}

} // namespace tk::ds
