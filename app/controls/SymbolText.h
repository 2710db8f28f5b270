#pragma once
// The text of the symbol edit, without Qt: raw text may hold control
// characters (codes 1 to 31 and 127); its display form shows each one as a
// token, the start mark, the character's name and the end mark
// (carriage return: U+00F2 "CR" U+00F3). Positions count UTF-16 units.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

inline constexpr char16_t kTokenStart = u'\u00F2';
inline constexpr char16_t kTokenEnd = u'\u00F3';

// True for the characters that the display form shows as tokens.
bool IsTokenCharacter(char16_t c);

// The display form of raw text: every control character of the table becomes
// its token, every other unit is copied.
std::u16string SymbolTextToDisplayForm(std::u16string_view raw);

// The raw form of display text. A start mark, a name of the table and an end
// mark become that character. Anything else stays as typed: a name that is
// not in the table keeps its marks, and a start mark that another start mark
// or the end of the text follows before any end mark is copied unchanged.
std::u16string DisplayFormToSymbols(std::u16string_view display);

// The raw form written into a buffer of `capacity` units that ends with a
// zero unit: at most capacity - 1 units, never half of a surrogate pair.
// Nothing is written when the display text is empty. Returns the units written
// before the terminator.
std::size_t DisplayFormToSymbols(std::u16string_view display, char16_t* buffer,
                                 std::size_t capacity);

// The token of a row of the control-character table, or nothing for an index
// outside 0 to 31.
std::optional<std::u16string> TokenOfIndex(long long index);

// The whole token [begin, end) that holds the units just before and at
// `pos` (pos lies strictly between its start mark and the unit after its end
// mark), or nothing. A token is a start mark, units that are no marks, and an
// end mark.
struct TokenSpan
{
    std::size_t begin;
    std::size_t end;
};
std::optional<TokenSpan> TokenAround(std::u16string_view text, std::size_t pos);

// Where the caret at `pos` belongs: inside a token it moves to the nearer edge
// of the token (a tie goes to the start); elsewhere it stays.
std::size_t SnapCaret(std::u16string_view text, std::size_t pos);

// What Backspace or Delete removes with the caret at `pos` and no selection:
// the whole token ending just before the caret (Backspace) or starting at the
// caret (Delete), or nothing when the key should act as usual.
std::optional<TokenSpan> TokenBeforeCaret(std::u16string_view text, std::size_t pos);
std::optional<TokenSpan> TokenAfterCaret(std::u16string_view text, std::size_t pos);

// A selection [begin, end) widened so that it cuts no token in two.
TokenSpan WidenToTokens(std::u16string_view text, std::size_t begin, std::size_t end);

} // namespace tk
