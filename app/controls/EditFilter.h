#pragma once
// The input filter of our edits, without Qt: whether a typed character goes
// into the edit, given its input mode, its text and its selection.

#include <string_view>

namespace tk {

enum class InputMode : int {
    SignedDecimal = 1,
    UnsignedDecimal = 2,
    SignedInteger = 3,
    UnsignedInteger = 4,
    FreeText = 5, // also what any other value means
};

inline constexpr char16_t kBackspace = u'\b';

// True when the character passes into the edit. The selection is
// [selStart, selEnd), both equal for a plain caret. In the number modes only
// digits, Backspace and, where the mode and the text allow, one "-" and one
// "." pass; every control character but Backspace is dropped there, so the
// clipboard keys do nothing in them.
bool FilterChar(int mode, std::u16string_view text, int selStart, int selEnd, char16_t ch);

// True in the number modes (1 to 4), where only typed characters that pass
// the filter may change the text: pasting and dropping are refused there.
bool IsNumberMode(int mode);

} // namespace tk
