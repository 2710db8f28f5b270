/*
 * Applies a source record's settings to its text in a fixed sequence, each step working on what
 * the one before left. The text is held as a list of views, one per character, so that counts
 * never split a surrogate pair. The views point into a string that has to outlive them, which is
 * why the list is built anew after the case change.
 */
#include "platform/datasource/Processing.h"

#include <algorithm>
#include <vector>

namespace tk::ds {

namespace {

bool isHigh(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLow(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Counts are in characters, so the text is split into characters first: a
// surrogate pair is one character, anything else one unit.
using Chars = std::vector<std::u16string_view>;

Chars splitChars(std::u16string_view text)
{
    Chars out;
    std::size_t i = 0;
    while (i < text.size()) {
        // A surrogate without its partner counts as one character and is passed on unchanged.
        const std::size_t n = isHigh(text[i]) && i + 1 < text.size() && isLow(text[i + 1]) ? 2 : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::u16string join(const Chars& chars)
{
    std::u16string out;
    for (std::u16string_view c : chars)
        out += c;
    return out;
}

bool isSpace(std::u16string_view c)
{
    return c == u" " || c == u"\u3000";
}

std::size_t count(const DataSourceRecord& rec, I32Field f)
{
    // Negative stored counts act as 0 instead of turning into huge unsigned numbers.
    return std::size_t(std::max<std::int32_t>(0, rec.get(f)));
}

bool on(const DataSourceRecord& rec, I32Field f)
{
    return rec.get(f) != 0;
}

void dropLeft(Chars& c, std::size_t n)
{
    c.erase(c.begin(), c.begin() + std::ptrdiff_t(std::min(n, c.size())));
}
void dropRight(Chars& c, std::size_t n)
{
    c.resize(c.size() - std::min(n, c.size()));
}

} // namespace

std::u16string_view cutUnits(std::u16string_view text, std::size_t units)
{
    if (text.size() <= units)
        return text;
    // If the cut would fall between the two halves of a pair, the whole pair is left out, so the
    // result may be one unit shorter.
    if (units > 0 && isHigh(text[units - 1]) && isLow(text[units]))
        --units;
    return text.substr(0, units);
}

std::u16string processSourceText(const DataSourceRecord& rec, std::u16string_view text)
{
    using R = DataSourceRecord;
    const std::u16string input(cutUnits(text, kMaxSourceUnits));
    Chars c = splitChars(input);

    if (on(rec, R::TrimLeftSpaces))
        while (!c.empty() && isSpace(c.front()))
            c.erase(c.begin());
    if (on(rec, R::TrimRightSpaces))
        while (!c.empty() && isSpace(c.back()))
            c.pop_back();

    if (on(rec, R::CutLeft))
        dropLeft(c, count(rec, R::CutLeftCount));
    if (on(rec, R::CutRight))
        dropRight(c, count(rec, R::CutRightCount));

    if (on(rec, R::KeepLeft))
        c.resize(std::min(c.size(), count(rec, R::KeepLeftCount)));
    // This works on what KeepLeft left: "ABCDEF" with 4 kept left and 2 kept right gives "ABCD",
    // then "CD".
    if (on(rec, R::KeepRight))
        dropLeft(c, c.size() - std::min(c.size(), count(rec, R::KeepRightCount)));

    std::u16string s = join(c);
    // Upper case wins when both are set. Only the letters A to Z change, so the length stays the
    // same.
    if (on(rec, R::UpperCase)) {
        for (char16_t& ch : s)
            if (ch >= u'a' && ch <= u'z')
                ch = char16_t(ch - u'a' + u'A');
    } else if (on(rec, R::LowerCase)) {
        for (char16_t& ch : s)
            if (ch >= u'A' && ch <= u'Z')
                ch = char16_t(ch - u'A' + u'a');
    }
    c = splitChars(s);

    if (on(rec, R::MaxLengthOn)) {
        const std::size_t max = count(rec, R::MaxLength);
        if (c.size() > max) {
            if (rec.get(R::MaxKeepSide) == 1)
                dropLeft(c, c.size() - max);
            else
                c.resize(max);
        }
    }

    std::u16string body = join(c);
    if (on(rec, R::MinLengthOn)) {
        // The cap keeps a very large stored minimum from building an equally large padding.
        const std::size_t min = std::min(count(rec, R::MinLength), kMaxContentUnits);
        if (c.size() < min) {
            std::u16string fillText = rec.get(R::FillText);
            if (fillText.empty())
                fillText = u" ";
            const Chars fill = splitChars(fillText);
            std::u16string pad;
            // The fill text repeats from its start: "7" with minimum 4 and fill "ab" gets "aba",
            // giving "aba7", or "7aba" when the side is 1.
            for (std::size_t i = 0; i < min - c.size(); ++i)
                pad += fill[i % fill.size()];
            body = rec.get(R::MinFillSide) == 1 ? body + pad : pad + body;
        }
    }

    // Prefix and suffix come after the length limits and are not counted by them.
    return rec.get(R::Prefix) + body + rec.get(R::Suffix);
}

} // namespace tk::ds
