// CLabelView: the keys of the view.
//
//   Enter              the attribute dialog of the first selected component
//   Esc                back to selecting (a drag is finished, a tool put down)
//   Ctrl+Page Up/Down  zoom in, zoom out
//   arrows             the selection nudged 0.2 mm, with any modifier
//   Delete             the selection deleted
//   Ctrl+A, C, V, X    select all, copy, paste, cut
//   Ctrl+S             the label saved under a name asked for
//
// While a text is edited in place its box has the keys: Enter there ends the
// edit and opens no dialog, Up and Down do nothing (they would scroll the
// view and so end the edit); what the box leaves (Esc, Ctrl+S, Page Up and
// Down) comes on to the view. The view takes its keys before the program's
// shortcuts do, so that each runs once, here; every other key goes on to the
// scroll area (Page Up and Down scroll).

#include "editor/view/InputTextBox.h"
#include "editor/view/LabelView.h"

#include <QKeyEvent>

namespace tk {

bool CLabelView::handleKey(int key, Qt::KeyboardModifiers modifiers, bool run)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool editing = isEditingInPlace();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (run)
            ShowAttributeDialog();
        return true;
    case Qt::Key_Escape:
        if (run) {
            const bool wasTool = isToolMode(doc_.mode);
            CancelPointerMode();
            // Esc puts a tool down too.
            if (wasTool || doc_.mode != ViewMode::Idle) {
                doc_.mode = ViewMode::Idle;
                doc_.tool = DrawingTool::Select;
                updateCursor();
            }
        }
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!ctrl)
            return false;
        if (run)
            key == Qt::Key_PageUp ? ZoomIn() : ZoomOut();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (editing)
            return false;
        if (run) {
            const float step = (key == Qt::Key_Left || key == Qt::Key_Up) ? -kNudgeMm : kNudgeMm;
            const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
            NudgeSelection(across ? step : 0.0f, across ? 0.0f : step);
        }
        return true;
    }
    case Qt::Key_Delete:
        if (editing)
            return false;
        if (run)
            DeleteSelectionWithUndo();
        return true;
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_S:
    case Qt::Key_V:
    case Qt::Key_X:
        if (!ctrl)
            return false;
        if (!run)
            return true;
        if (key == Qt::Key_A)
            SelectAll();
        else if (key == Qt::Key_C)
            CopySelection();
        else if (key == Qt::Key_S)
            emit saveAsRequested();
        else if (key == Qt::Key_V)
            PasteClipboard();
        else
            CutSelection();
        return true;
    default:
        return false;
    }
}

void CLabelView::keyPressEvent(QKeyEvent* event)
{
    if (handleKey(event->key(), event->modifiers(), true)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool CLabelView::eventFilter(QObject* watched, QEvent* event)
{
    if (inputBox_ && watched == inputBox_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EndInPlaceEdit(InPlaceEnd::Commit);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            return true;
        default:
            break;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool CLabelView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleKey(key->key(), key->modifiers(), false)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

} // namespace tk
