/*
 * Shows a page record by handing it to RenderPagePreview on each paint; setPage only swaps the
 * pointer and repaints.
 */
#include "app/controls/CPreviewStatic.h"

#include "app/controls/PagePreview.h"
#include "platform/component/Colorref.h"

#include <QPainter>

namespace tk {

CPreviewStatic::CPreviewStatic(QWidget* parent) : QWidget(parent)
{
    // Both branches of paintEvent fill the whole rectangle, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CPreviewStatic::setPage(const PageRecord* page)
{
    page_ = page;
    update();
}

void CPreviewStatic::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (page_)
        RenderPagePreview(p, rect(), *page_);
    else
        p.fillRect(rect(), colorFromColorref(kPreviewBackground));
}

} // namespace tk
