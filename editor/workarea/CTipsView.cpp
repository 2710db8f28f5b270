/*
 * Sets up a scroll area that draws nothing: OnInitialUpdate fixes the scroll size, the steps and
 * the start position, and setScrollSizes turns a size into scroll bar ranges.
 */
#include "editor/workarea/CTipsView.h"

#include <QScrollBar>

#include <algorithm>

namespace tk {

CTipsView::CTipsView(QWidget* parent) : QAbstractScrollArea(parent) {}

void CTipsView::OnInitialUpdate()
{
    setScrollSizes(30000, 30000);
    horizontalScrollBar()->setPageStep(100);
    verticalScrollBar()->setPageStep(100);
    horizontalScrollBar()->setSingleStep(10);
    verticalScrollBar()->setSingleStep(10);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void CTipsView::setScrollSizes(int width, int height)
{
    size_ = QSize(std::max(width, 0), std::max(height, 0));
    const QSize client = viewport()->size();
    // The range is the part the viewport cannot show: 500 pixels in a 300 pixel viewport give 0 to
    // 200.
    horizontalScrollBar()->setRange(0, std::max(size_.width() - client.width(), 0));
    verticalScrollBar()->setRange(0, std::max(size_.height() - client.height(), 0));
}

void CTipsView::paintEvent(QPaintEvent*) {}

} // namespace tk
