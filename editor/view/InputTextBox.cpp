#include "editor/view/InputTextBox.h"

#include "platform/component/text/FontMapping.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace tk {

CInputTextBox::CInputTextBox(QWidget* parent) : QLineEdit(parent)
{
    QFont font;
    font.setFamilies(text::familiesFor(QStringLiteral(u"微软雅黑")));
    font.setPixelSize(15);
    font.setWeight(QFont::Normal);
    setFont(font);
    setFrame(true);
}

void CInputTextBox::SetEditFont(const QFont& font)
{
    setFont(font);
    update();
}

void CInputTextBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit commitRequested();
        event->ignore();
        return;
    case Qt::Key_Escape:
        emit cancelRequested();
        event->ignore();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CInputTextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The box's own context menu takes the focus for a moment; that is no
    // end of the edit.
    if (event->reason() != Qt::PopupFocusReason)
        emit commitRequested();
}

} // namespace tk
