/*
 * Decides, without keeping any state, whether one typed character may enter an edit.
 */
#include "app/controls/EditFilter.h"

namespace tk {

bool IsNumberMode(int mode)
{
    return mode >= int(InputMode::SignedDecimal) && mode <= int(InputMode::UnsignedInteger);
}

bool FilterChar(int mode, std::u16string_view text, int selStart, int selEnd, char16_t ch)
{
    if (!IsNumberMode(mode))
        return true;
    if ((ch >= u'0' && ch <= u'9') || ch == kBackspace)
        return true;
    const bool decimal =
        mode == int(InputMode::SignedDecimal) || mode == int(InputMode::UnsignedDecimal);
    const auto minus = text.find(u'-');
    if (ch == u'-') {
        if (mode == int(InputMode::UnsignedDecimal) || mode == int(InputMode::UnsignedInteger))
            return false;
        // Signed decimals take a "-" only at a plain caret at 0: with "12" selected in full,
        // selEnd is 2 and it is refused.
        if (decimal)
            return minus == std::u16string_view::npos && selStart == 0 && selEnd == 0;
        // Integers also allow a selection that starts at 0. In "-5" with the "-" selected, 0 < 1
        // lets a new one pass; a plain caret at 0 fails.
        if (selStart > 0)
            return false;
        // A "-" inside the selection is replaced by the one typed.
        return minus == std::u16string_view::npos ||
               (selStart <= int(minus) && int(minus) < selEnd);
    }
    if (ch == u'.')
        return decimal && text.find(u'.') == std::u16string_view::npos;
    return false;
}

} // namespace tk
