/*
 * Stops text that does not fit a number mode before QLineEdit can apply it. A key press is turned
 * into one character by typedCharacter and judged by FilterChar against the text and the selection
 * it would replace; a press that yields no character goes straight to QLineEdit. Text from an
 * input method, a middle-button paste or a drop offers no single character to judge, so those
 * handlers ask refuses() instead. The outcome depends on mode_ throughout.
 */
#include "app/controls/CEditEx.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace tk {

CEditEx::CEditEx(QWidget* parent) : QLineEdit(parent) {}

void CEditEx::setInputMode(int mode)
{
    // Any value is stored; one outside 1 to 4 acts as free text.
    mode_ = mode;
    // An input method composes text past the filter; the number modes need none.
    setAttribute(Qt::WA_InputMethodEnabled, !IsNumberMode(mode_));
}

std::optional<char16_t> CEditEx::typedCharacter(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Backspace:
        return kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Caret moves, forward delete and the dialog's keys are no characters
        // (Shift+Delete cuts: that is the clipboard's, below).
        if (!e.matches(QKeySequence::Cut))
            return std::nullopt;
        break;
    default:
        break;
    }
    // The clipboard and editing combinations type control characters.
    for (auto key : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Copy,
                     QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo})
        if (e.matches(key))
            return char16_t(0x16);
    const Qt::KeyboardModifiers mods = e.modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // Ctrl+B gives 2, which the number modes refuse; Ctrl+H gives 8, the value of kBackspace, and
    // passes.
    if (mods && e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
        return char16_t(e.key() - Qt::Key_A + 1);
    const QString text = e.text();
    if (text.isEmpty())
        return std::nullopt;
    return char16_t(text.at(0).unicode());
}

void CEditEx::keyPressEvent(QKeyEvent* event)
{
    if (const auto ch = typedCharacter(*event)) {
        const QString t = text();
        // FilterChar expects [start, end). With "12" selected in full that is 0 and 2, so a "-"
        // typed in SignedInteger mode passes.
        int start = cursorPosition(), end = start;
        if (hasSelectedText()) {
            start = selectionStart();
            end = start + int(selectedText().size());
        }
        if (!FilterChar(mode_, t.toStdU16String(), start, end, *ch)) {
            // Accepting the refused key keeps Qt from offering it to the parent widget.
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

bool CEditEx::refuses(QEvent* event) const
{
    if (!IsNumberMode(mode_))
        return false;
    event->ignore();
    return true;
}

void CEditEx::inputMethodEvent(QInputMethodEvent* event)
{
    if (!refuses(event))
        QLineEdit::inputMethodEvent(event);
}

void CEditEx::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (IsNumberMode(mode_)) {
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String("edit-paste"))
                a->setEnabled(false);
    }
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// refuses() is evaluated for the middle button only; releases of other buttons must reach
// QLineEdit in the number modes too.
void CEditEx::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection.
    if (event->button() != Qt::MiddleButton || !refuses(event))
        QLineEdit::mouseReleaseEvent(event);
}

void CEditEx::dragEnterEvent(QDragEnterEvent* event)
{
    if (!refuses(event))
        QLineEdit::dragEnterEvent(event);
}

void CEditEx::dragMoveEvent(QDragMoveEvent* event)
{
    if (!refuses(event))
        QLineEdit::dragMoveEvent(event);
}

void CEditEx::dropEvent(QDropEvent* event)
{
    if (!refuses(event))
        QLineEdit::dropEvent(event);
}

} // namespace tk
