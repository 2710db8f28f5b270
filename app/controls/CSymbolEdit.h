#pragma once
// An edit for text that may hold control characters. It never shows one: each
// is displayed as a token, the start mark, the character's name and the end
// mark (SymbolText.h). The caret does not stay inside a token (it moves to
// the nearer edge after arrow keys, clicks and every half second), and
// Backspace or Delete next to a token removes the whole token.
//
// Taking the focus registers the edit with the symbol picker (symbol/Symbol.h)
// as the window its choices go to: a control character arrives as
// WM_SYMBOL_CHOSEN with its table index and is inserted as a token, a symbol
// of the picker's grid as SYMBOL_MSG_GRID_CHAR and is inserted as text.

#include "platform/win/Message.h"

#include <QLineEdit>
#include <QTimer>

#include <cstddef>
#include <string>

namespace tk {

class CSymbolEdit : public QLineEdit, public win::MessageReceiver
{
    Q_OBJECT
public:
    static constexpr int kSnapIntervalMs = 500;

    explicit CSymbolEdit(QWidget* parent = nullptr);

    // Shows raw text in display form.
    void SymbolTextToDisplay(std::u16string_view raw);
    // The raw form of the text shown.
    std::u16string DisplayTextToSymbols() const;
    // The raw form into a buffer of `capacity` units, cut so that it ends
    // with a zero unit and splits no surrogate pair; nothing is written for
    // an empty edit. Returns the units written.
    std::size_t DisplayTextToSymbols(char16_t* buffer, std::size_t capacity) const;

    // Replaces the selection by the token of a row of the control-character
    // table and leaves the caret before it. An index outside 0 to 31 does
    // nothing.
    void InsertSymbolToken(long long index);

    win::LResult onMessage(win::MessageId message, win::WParam wParam, win::LParam lParam) override;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void snapCaret();
    void insertSymbol(char16_t unit);
    // Removes [begin, end) of the text and leaves the caret at begin.
    void removeSpan(std::size_t begin, std::size_t end);
    // Backspace or Delete that removed whole tokens; false when the key is to
    // act as usual.
    bool deleteTokens(bool backward);

    QTimer snapTimer_;
};

} // namespace tk
