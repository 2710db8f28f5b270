/*
 * Wraps a work area in an MDI sub-window, follows the titles it emits once built, and asks it
 * before closing.
 */
#include "editor/workarea/CChildFrame.h"

#include "editor/workarea/CWorkAreaView.h"

#include <QCloseEvent>

namespace tk {

CChildFrame::CChildFrame(QWidget* parent) : QMdiSubWindow(parent)
{
    auto* area = new CWorkAreaView;
    setWidget(area);
    area->OnInitialUpdate();
    connect(area, &CWorkAreaView::titleChanged, this, &QWidget::setWindowTitle);
}

CWorkAreaView* CChildFrame::workArea() const
{
    return qobject_cast<CWorkAreaView*>(widget());
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    CWorkAreaView* area = workArea();
    if (area && !area->QuerySaveWorkArea()) {
        // Ignoring the event keeps the sub-window open; without a work area the close goes
        // straight through.
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

} // namespace tk
