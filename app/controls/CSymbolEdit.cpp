/*
 * Edits text in display form, where a control character appears as a token of several characters,
 * and converts from and to the raw form when text is set or read. Taking the focus names this edit
 * as the picker's target; the choices then come in through event() and are inserted by onMessage.
 * QLineEdit knows nothing of tokens, so snapCaret moves the caret out of them and deleteTokens
 * removes them whole. Both work from the current text alone; no list of tokens is kept.
 */
#include "app/controls/CSymbolEdit.h"

#include "app/controls/SymbolText.h"
#include "platform/win/LibraryMessage.h"
#include "platform/win/WindowHandle.h"
#include "symbol/Symbol.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tk {

// onMessage has a case for the win constant only, so the picker's number must equal it.
static_assert(SYMBOL_MSG_CONTROL_CHAR == win::WM_SYMBOL_CHOSEN);

CSymbolEdit::CSymbolEdit(QWidget* parent) : QLineEdit(parent)
{
    receiveMessagesOn(this);
    snapTimer_.setInterval(kSnapIntervalMs);
    connect(&snapTimer_, &QTimer::timeout, this, &CSymbolEdit::snapCaret);
}

void CSymbolEdit::SymbolTextToDisplay(std::u16string_view raw)
{
    setText(QString::fromStdU16String(SymbolTextToDisplayForm(raw)));
}

std::u16string CSymbolEdit::DisplayTextToSymbols() const
{
    return DisplayFormToSymbols(text().toStdU16String());
}

std::size_t CSymbolEdit::DisplayTextToSymbols(char16_t* buffer, std::size_t capacity) const
{
    return DisplayFormToSymbols(text().toStdU16String(), buffer, capacity);
}

void CSymbolEdit::InsertSymbolToken(long long index)
{
    const auto token = TokenOfIndex(index);
    if (!token)
        return;
    // Text and selection are read before setText, which drops the selection and moves the caret to
    // the end; hence the caret is set again. In "ab" with the caret at 1, the token goes between
    // the letters and the caret stays at 1.
    const QString t = text();
    int start = cursorPosition(), end = start;
    if (hasSelectedText()) {
        start = selectionStart();
        end = start + int(selectedText().size());
    }
    setText(t.left(start) + QString::fromStdU16String(*token) + t.mid(end));
    setCursorPosition(start);
}

void CSymbolEdit::insertSymbol(char16_t unit)
{
    // A grid symbol is an ordinary character: it replaces the selection and
    // the caret goes after it, as if typed. Surrogates and control
    // characters are no symbols.
    if (unit < 0x20 || unit == 0x7F || (unit >= 0xD800 && unit <= 0xDFFF))
        return;
    insert(QString(QChar(unit)));
}

win::LResult CSymbolEdit::onMessage(win::MessageId message, win::WParam wParam, win::LParam)
{
    switch (message) {
    case win::WM_SYMBOL_CHOSEN:
        // The index arrives as an unsigned word: a "no row" -1 is out of range.
        InsertSymbolToken(static_cast<long long>(static_cast<std::intptr_t>(wParam)));
        setFocus();
        return 0;
    case SYMBOL_MSG_GRID_CHAR:
        // Tested before the cast, which would cut 0x10041 to 0x41 and insert an "A".
        if (wParam <= 0xFFFF)
            insertSymbol(char16_t(wParam));
        setFocus();
        return 0;
    default:
        return 0;
    }
}

bool CSymbolEdit::event(QEvent* event)
{
    if (win::takeLibraryMessage(event, *this))
        return true;
    return QLineEdit::event(event);
}

void CSymbolEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    SetSymbolDialogInputHwnd(win::handleOf(this));
    snapTimer_.start();
}

void CSymbolEdit::snapCaret()
{
    const std::u16string t = text().toStdU16String();
    const std::size_t s = std::size_t(hasSelectedText() ? selectionStart() : cursorPosition());
    const std::size_t to = SnapCaret(t, s);
    // setCursorPosition clears a selection, so it is called only when the position really changes.
    if (to != s)
        setCursorPosition(int(to));
}

void CSymbolEdit::removeSpan(std::size_t begin, std::size_t end)
{
    const QString t = text();
    setText(t.left(int(begin)) + t.mid(int(end)));
    setCursorPosition(int(begin));
}

bool CSymbolEdit::deleteTokens(bool backward)
{
    const std::u16string t = text().toStdU16String();
    if (hasSelectedText()) {
        // A selection goes as usual, but never leaves half a token behind.
        const std::size_t a = std::size_t(selectionStart());
        const std::size_t b = a + std::size_t(selectedText().size());
        // With a token at [3, 8) and a selection [5, 10), the span widens to [3, 10) and is
        // removed here. An unchanged span is left to QLineEdit.
        const TokenSpan span = WidenToTokens(t, a, b);
        if (span.begin == a && span.end == b)
            return false;
        removeSpan(span.begin, span.end);
        return true;
    }
    const std::size_t s = std::size_t(cursorPosition());
    const auto token = backward ? TokenBeforeCaret(t, s) : TokenAfterCaret(t, s);
    if (!token)
        return false;
    removeSpan(token->begin, token->end);
    return true;
}

void CSymbolEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // Combinations such as Ctrl+Backspace are left to QLineEdit.
        if (event->modifiers() == Qt::NoModifier &&
            deleteTokens(event->key() == Qt::Key_Backspace)) {
            event->accept();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Snapping before the base class acts makes the step start from a token's edge.
        snapCaret();
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void CSymbolEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        snapCaret();
    QLineEdit::mouseReleaseEvent(event);
}

} // namespace tk
