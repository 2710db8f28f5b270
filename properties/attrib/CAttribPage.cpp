/*
 * Drives the refill cycle of the dialog pages: showing a page runs the subclass's load() through
 * reload(), and messages from its spin edits reach spinChanged() only outside that refill. Signals
 * that a subclass connects itself do not pass through this filter, so such a handler has to test
 * loading() or use a signal that only a click raises.
 */
#include "properties/attrib/CAttribPage.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>

namespace tk {

CAttribPage::CAttribPage(QWidget* parent) : QWidget(parent)
{
    receiveMessagesOn(this);
}

void CAttribPage::reload()
{
    // Putting the earlier value back, not false, keeps a reload() nested inside another load()
    // from ending the outer one's loading state early.
    const bool was = loading_;
    loading_ = true;
    load();
    loading_ = was;
}

win::LResult CAttribPage::onMessage(win::MessageId message, win::WParam wParam, win::LParam)
{
    if (message == win::WM_SPINEDIT_CHANGED && !loading_)
        spinChanged(int(wParam));
    return 0;
}

void CAttribPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

void CAttribPage::showEvent(QShowEvent* event)
{
    reload();
    QWidget::showEvent(event);
}

CSpinEditEx* CAttribPage::makeSpin(int id, int inputMode)
{
    auto* spin = new CSpinEditEx(id, this);
    spin->setObjectName(QString::number(id));
    spin->edit()->setInputMode(inputMode);
    spin->setMinimumWidth(120);
    spin->setFixedHeight(24);
    return spin;
}

void CAttribPage::checkOnly(QButtonGroup& group, int id)
{
    // An exclusive group cannot uncheck its last button.
    group.setExclusive(false);
    for (QAbstractButton* b : group.buttons())
        b->setChecked(group.id(b) == id);
    group.setExclusive(true);
}

} // namespace tk
