// CLabelView: state and lifecycle.

#include "editor/view/LabelView.h"

#include "editor/view/InputTextBox.h"

#include "model/components/ContentLinks.h"
#include "platform/core/Units.h"

#include <QScrollBar>

namespace tk {

CLabelView::CLabelView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // The view paints every pixel of its client area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    updateScrollRanges();
    initMouse();
    initContextMenu();
}

CLabelView::~CLabelView()
{
    // The document's destructor releases the contents and the connections;
    // nothing may paint or send from here on.
    drawingEnabled_ = false;
    // The edit box goes first: the focus it loses as the window closes must
    // not end an edit in a document that is being destroyed.
    delete inputBox_;
    inputBox_ = nullptr;
}

void CLabelView::setTemplateFlag(bool on)
{
    templateFlag_ = on;
    viewport()->update();
}

void CLabelView::setTwoViews(bool on)
{
    twoViews_ = on;
    viewport()->update();
}

void CLabelView::setActive(bool on)
{
    active_ = on;
    viewport()->update();
}

void CLabelView::setDrawingEnabled(bool on)
{
    drawingEnabled_ = on;
    if (on)
        viewport()->update();
}

void CLabelView::OnInitialUpdate()
{
    horizontalScrollBar()->setSingleStep(10);
    verticalScrollBar()->setSingleStep(10);
    horizontalScrollBar()->setPageStep(100);
    verticalScrollBar()->setPageStep(100);
    updateScrollRanges();
    setScrollPosition(kInitialScroll);
}

void CLabelView::SetPrinterDpi(int dpi)
{
    // A device record that reports no resolution would give 0 dots per mm,
    // which the engine cannot draw or print at.
    if (dpi <= 0)
        return;
    {
        auto lock = doc_.lock();
        doc_.setPrinterDpi(dpi);
        if (doc_.pageRecord().get(PageRecord::Dpi) == dpi)
            return;
        doc_.pageRecord().set(PageRecord::Dpi, dpi);
        doc_.setDotsPerMm(dotsPerMm(dpi));
        refreshComponents();
    }
    viewport()->update();
}

void CLabelView::ApplyPageRecord(const CPage& page, DecorationRule rule)
{
    {
        auto lock = doc_.lock();
        // A view handed its own page keeps it as it is.
        if (&page != &doc_.page()) {
            // A copy by value: the pictures beside the record are the view's
            // own from here on, whatever happens to the sender's.
            doc_.page() = page;
            doc_.page().record().clearPointerSlots();
        }
        // A record without a usable resolution (a damaged file) leaves the
        // dot grid as it was rather than giving the engine 0 dots per mm.
        if (const int dots = doc_.page().dotsPerMm(); dots > 0)
            doc_.setDotsPerMm(dots);
    }
    FitLabelToWindow();
    {
        auto lock = doc_.lock();
        refreshComponents();
        rebuildDecorations(rule);
    }
    viewport()->update();
}

void CLabelView::ApplyPageRecord(const PageRecord& record)
{
    CPage page;
    {
        auto lock = doc_.lock();
        if (&record == &doc_.pageRecord()) {
            page = doc_.page();
        } else {
            page = doc_.page();
            page.setRecord(record);
        }
    }
    ApplyPageRecord(page);
}

void CLabelView::RelayoutForSize(int width, int height)
{
    FitLabelToWindow(width, height);
    labelOrigin_ = CenterLabelOrigin();
    sendRulerOrigin();
    viewport()->update();
}

void CLabelView::ReleaseLabelContents()
{
    {
        auto lock = doc_.lock();
        doc_.releaseContents();
    }
    viewport()->update();
}

// Under the lock: every component at the document's dots per mm, its
// content laid out again.
void CLabelView::refreshComponents()
{
    const int dots = doc_.dotsPerMm();
    for (const LabelComponent& c : doc_.components()) {
        JQX_SetDpi(c.manager->component(), dots);
        RefreshComponentContent(c.manager.get());
    }
}

} // namespace tk
