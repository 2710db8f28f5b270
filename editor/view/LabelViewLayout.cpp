// CLabelView: fitting the label into the window, centring, zoom and scroll.

#include "editor/view/LabelView.h"

#include "platform/win/Message.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tk {

// Holds the view's mapping between logical label pixels and the viewport, made of a fitted scale,
// a label origin and the scroll position. Resizing and zooming both go through FitLabelToWindow,
// which stores the new rectangle and scales, then passes them to the rulers and to the engine's
// components. Scrolling or moving the origin leaves the scale alone and only updates the rulers
// and repaints.
QSize CLabelView::clientSize() const
{
    return viewport()->size();
}

QPoint CLabelView::scrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CLabelView::setScrollPosition(QPoint position)
{
    // Qt clamps each value to its bar's range, and a value that changes runs scrollContentsBy,
    // which commits an open in-place edit.
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

void CLabelView::setLabelOrigin(QPoint origin)
{
    labelOrigin_ = origin;
    sendRulerOrigin();
    viewport()->update();
}

QPoint CLabelView::toViewport(QPoint logical) const
{
    return logicalToViewport(logical, labelOrigin_, scrollPosition());
}

QPoint CLabelView::toLogical(QPoint viewportPoint) const
{
    // With the origin at 40 and the scroll at 100, viewport x 150 gives logical x 210.
    return viewportPoint - labelOrigin_ + scrollPosition();
}

void CLabelView::updateScrollRanges()
{
    const QSize client = clientSize();
    horizontalScrollBar()->setRange(0, std::max(0, kScrollSpace - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, kScrollSpace - client.height()));
}

QRect CLabelView::FitLabelToWindow(int width, int height)
{
    // The edit box stands over the text at the present scale.
    EndInPlaceEdit(InPlaceEnd::Commit);
    if (width <= 0 && height <= 0) {
        width = clientSize().width();
        height = clientSize().height();
    }
    std::optional<LabelFit> fit;
    {
        auto lock = doc_.lock();
        fit = fitLabel(doc_.pageRecord(), zoom_, width, height);
    }
    // Without a fit the previous rectangle and scales stay in force.
    if (!fit)
        return {};
    labelRect_ = fit->rect;
    scaleX_ = fit->scaleX;
    scaleY_ = fit->scaleY;
    sendRulerScale();
    sendRulerOrigin();
    {
        // Locked again only now, so the ruler messages go out with the lock released.
        auto lock = doc_.lock();
        for (const DecorationEntry& d : doc_.decorations())
            JQX_SetScale(d.picture->component(), scaleX_, scaleY_);
        for (const LabelComponent& c : doc_.components())
            JQX_SetScale(c.manager->component(), scaleX_, scaleY_);
    }
    return labelRect_;
}

QPoint CLabelView::CenterLabelOrigin() const
{
    return centeredLabelOrigin(scrollPosition(), clientSize(), labelRect_.size());
}

void CLabelView::setZoom(float zoom)
{
    // NaN would pass through the clamp, since its comparisons are all false.
    if (!std::isfinite(zoom))
        return;
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    FitLabelToWindow();
    viewport()->update();
}

void CLabelView::ZoomToRectangle(int x1, int y1, int x2, int y2)
{
    (void)y1;
    (void)y2;
    // The logical points are pixels at the present zoom, so the new zoom
    // grows from it; a rectangle of (almost) no width gives no zoom at all.
    const int dx = std::abs(x2 - x1);
    if (dx < 2)
        return;
    // At zoom 1.5, a band 200 wide in an 800-wide client asks for 6.0, which setZoom then clamps.
    setZoom(zoom_ * float(clientSize().width()) / float(dx));
}

void CLabelView::sendRulerScale()
{
    // The message carries addresses of locals, so the receiver must read them before this call
    // returns.
    float scale[2] = {scaleX_, scaleY_};
    win::SendMessage(workArea_, win::WM_WA_RULER_SCALE, win::toWParam(&scale[0]),
                     win::toLParam(&scale[1]));
}

void CLabelView::sendRulerOrigin()
{
    const QPoint scroll = scrollPosition();
    int origin[2] = {labelOrigin_.x() - scroll.x(), labelOrigin_.y() - scroll.y()};
    win::SendMessage(workArea_, win::WM_WA_RULER_ORIGIN, win::toWParam(&origin[0]),
                     win::toLParam(&origin[1]));
}

void CLabelView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // New ranges can shift the scroll values, so they are settled before the fit reports the ruler
    // origin.
    updateScrollRanges();
    FitLabelToWindow();
}

void CLabelView::scrollContentsBy(int, int)
{
    // The edit box has a fixed place in the viewport and would not follow its text.
    EndInPlaceEdit(InPlaceEnd::Commit);
    // The rulers follow the new scroll position, whatever moved it (bars,
    // wheel, keys, code).
    sendRulerOrigin();
    viewport()->update();
}

} // namespace tk
