#include "app/controls/SymbolText.h"

#include "symbol/ControlChars.h"

#include <algorithm>

namespace tk {

namespace {

bool isMark(char16_t c)
{
    return c == kTokenStart || c == kTokenEnd;
}

} // namespace

bool IsTokenCharacter(char16_t c)
{
    return symbol::controlCharOfCode(c) != nullptr;
}

std::u16string SymbolTextToDisplayForm(std::u16string_view raw)
{
    std::u16string out;
    out.reserve(raw.size());
    for (char16_t c : raw) {
        if (const symbol::ControlChar* row = symbol::controlCharOfCode(c)) {
            out += kTokenStart;
            out += row->abbreviation;
            out += kTokenEnd;
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string DisplayFormToSymbols(std::u16string_view display)
{
    std::u16string out;
    out.reserve(display.size());
    std::size_t i = 0;
    while (i < display.size()) {
        if (display[i] != kTokenStart) {
            out += display[i++];
            continue;
        }
        std::size_t k = i + 1;
        while (k < display.size() && !isMark(display[k]))
            ++k;
        if (k < display.size() && display[k] == kTokenEnd) {
            if (const symbol::ControlChar* row =
                    symbol::controlCharNamed(display.substr(i + 1, k - i - 1))) {
                out += char16_t(row->code);
                i = k + 1;
                continue;
            }
        }
        // No name of the table, or no end mark: the units stay as they are;
        // an end mark after an unknown name is then copied as an ordinary unit.
        out.append(display.substr(i, k - i));
        i = k;
    }
    return out;
}

std::size_t DisplayFormToSymbols(std::u16string_view display, char16_t* buffer,
                                 std::size_t capacity)
{
    if (display.empty() || !buffer || capacity == 0)
        return 0;
    const std::u16string raw = DisplayFormToSymbols(display);
    std::size_t n = std::min(raw.size(), capacity - 1);
    // A lead surrogate whose trail does not fit is left out with it.
    if (n > 0 && n < raw.size() && raw[n - 1] >= 0xD800 && raw[n - 1] <= 0xDBFF)
        --n;
    std::copy_n(raw.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

std::optional<std::u16string> TokenOfIndex(long long index)
{
    const symbol::ControlChar* row = symbol::controlCharAt(index);
    if (!row)
        return std::nullopt;
    std::u16string token(1, kTokenStart);
    token += row->abbreviation;
    token += kTokenEnd;
    return token;
}

std::optional<TokenSpan> TokenAround(std::u16string_view text, std::size_t pos)
{
    if (pos == 0 || pos >= text.size())
        return std::nullopt;
    // The first mark at or after pos must be an end mark...
    std::size_t k = pos;
    while (k < text.size() && !isMark(text[k]))
        ++k;
    if (k == text.size() || text[k] != kTokenEnd)
        return std::nullopt;
    // ...and the first mark before pos a start mark.
    std::size_t j = pos;
    while (j > 0 && !isMark(text[j - 1]))
        --j;
    if (j == 0 || text[j - 1] != kTokenStart)
        return std::nullopt;
    return TokenSpan{j - 1, k + 1};
}

std::size_t SnapCaret(std::u16string_view text, std::size_t pos)
{
    const auto token = TokenAround(text, pos);
    if (!token)
        return pos;
    return pos - token->begin <= token->end - pos ? token->begin : token->end;
}

std::optional<TokenSpan> TokenBeforeCaret(std::u16string_view text, std::size_t pos)
{
    if (pos == 0 || pos > text.size() || text[pos - 1] != kTokenEnd)
        return std::nullopt;
    std::size_t j = pos - 1;
    while (j > 0 && !isMark(text[j - 1]))
        --j;
    if (j == 0 || text[j - 1] != kTokenStart)
        return std::nullopt;
    return TokenSpan{j - 1, pos};
}

std::optional<TokenSpan> TokenAfterCaret(std::u16string_view text, std::size_t pos)
{
    if (pos >= text.size() || text[pos] != kTokenStart)
        return std::nullopt;
    std::size_t k = pos + 1;
    while (k < text.size() && !isMark(text[k]))
        ++k;
    if (k == text.size() || text[k] != kTokenEnd)
        return std::nullopt;
    return TokenSpan{pos, k + 1};
}

TokenSpan WidenToTokens(std::u16string_view text, std::size_t begin, std::size_t end)
{
    if (begin > end)
        std::swap(begin, end);
    if (const auto t = TokenAround(text, begin))
        begin = t->begin;
    if (const auto t = TokenAround(text, end))
        end = t->end;
    return {begin, std::min(end, text.size())};
}

} // namespace tk
