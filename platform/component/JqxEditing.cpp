// Hit tests, selection and the editing calls of the component engine: moving,
// stretching by grip, rotating, placing and nudging.
#include "platform/component/Component.h"
#include "platform/component/Grips.h"

#include <algorithm>
#include <cmath>

using namespace tk;
using namespace tk::component;

namespace {

// Pixels of a damaged record's far-away component stay inside an int.
int toPx(double v)
{
    // The clamp comes before the cast because converting a double outside the int range is
    // undefined; 1e9 still fits a 32-bit int.
    return int(std::clamp(v, -1e9, 1e9));
}

// Device pixels become page millimetres by dividing by each axis's own scale, so at a scale of 4
// pixel 100 is 25 mm. The hit tests for the body and the selection band work in these units.
QPointF toMm(const Component& c, int x, int y)
{
    return {x / c.scaleX, y / c.scaleY};
}

// The distance from p to the segment a-b.
double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    // u is the position of p's foot along the segment, 0 at a and 1 at b. A segment of no length
    // takes u = 0, which avoids a division by zero and measures to a. Clamping u makes a point
    // beyond either end measure to that end, not to the endless line.
    double u = len2 > 0 ? ((p - a).x() * d.x() + (p - a).y() * d.y()) / len2 : 0;
    u = std::clamp(u, 0.0, 1.0);
    const QPointF q = a + d * u - p;
    return std::hypot(q.x(), q.y());
}

GestureStart gestureStart(Component& c)
{
    // The first call of a gesture stores the box and line as they stand, and later calls return
    // that same copy until JQX_MoveFinish clears it. Moves and stretches are therefore worked out
    // from the starting shape, so rounding does not build up from call to call.
    if (!c.gesture)
        c.gesture = GestureStart{readBox(c), readLine(c)};
    return *c.gesture;
}

// Snaps the direction from a to p to a multiple of 45 degrees.
QPointF snapTo45(QPointF a, QPointF p)
{
    const QPointF d = p - a;
    const double len = std::hypot(d.x(), d.y());
    // With both points equal there is no direction to snap.
    if (len == 0)
        return p;
    const double step = kPi / 4;
    const double angle = std::round(std::atan2(d.y(), d.x()) / step) * step;
    // Only the direction changes; the distance from a is kept. From (0, 0), the point (10, 1) lies
    // at about 5.7 degrees and becomes about (10.05, 0).
    return a + QPointF(std::cos(angle), std::sin(angle)) * len;
}

double normaliseAngle(double a)
{
    const double turn = 2 * kPi;
    a = std::fmod(a, turn);
    // fmod keeps the sign of its argument, so a negative angle needs one more turn: -90 degrees
    // becomes 270.
    if (a < 0)
        a += turn;
    return a;
}

constexpr double kMinSize = 0.1; // mm: a stretched box never folds over

void stretchBox(Component& c, const GestureStart& start, int grip, QPointF press, QPointF pointer,
                bool keepProportions)
{
    const Box& b0 = start.box;
    if (grip == JqxGripRotate) {
        const QPointF centre = b0.centre();
        const QPointF p0 = press - centre, p1 = pointer - centre;
        // A pointer exactly on the centre gives no direction, so the box stays as last written.
        if (std::hypot(p1.x(), p1.y()) == 0)
            return;
        // Counter-clockwise on a y-down page is the negative atan2 direction.
        const double turn = std::atan2(-p1.y(), p1.x()) - std::atan2(-p0.y(), p0.x());
        // The turn is the pointer's direction minus the press's. Pressing above the centre (90
        // degrees) and dragging to its right (0) gives -90, which for a box that began at 0 is
        // stored as 270.
        double angle = normaliseAngle(b0.angle + turn);
        if (keepProportions) {
            // The step is 15 degrees and applies to the final angle, not to the turn, so a box
            // that began at 7 degrees also lands on a multiple of 15. Rounding can reach a full
            // turn, as 355 goes to 360, hence the second normalising.
            const double step = kPi / 12;
            angle = normaliseAngle(std::round(angle / step) * step);
        }
        Box b = b0;
        b.angle = angle;
        writeBox(c, b);
        return;
    }
    // The drag in the box's own frame.
    Box frame = b0;
    // Position and size are cleared so that only the angle acts on the drag. The difference below
    // is then the movement along the box's own width and height, whatever its rotation.
    frame.left = frame.top = 0;
    frame.width = frame.height = 0;
    const QPointF d = toLocal(frame, pointer) - toLocal(frame, press);
    // Edges are measured from the old centre, with y growing downwards, so y0 is the top edge.
    double x0 = -b0.width / 2, x1 = b0.width / 2, y0 = -b0.height / 2, y1 = b0.height / 2;
    const bool left = grip == JqxGripTopLeft || grip == JqxGripBottomLeft;
    const bool right =
        grip == JqxGripTopRight || grip == JqxGripRight || grip == JqxGripBottomRight;
    const bool top = grip == JqxGripTopLeft || grip == JqxGripTopRight;
    const bool bottom =
        grip == JqxGripBottomLeft || grip == JqxGripBottom || grip == JqxGripBottomRight;
    if (!left && !right && !top && !bottom)
        return;
    // The moving edge stops kMinSize short of the fixed one. For a box 20 mm wide whose left edge
    // is dragged 50 mm to the right, x0 is min(40, 9.9) = 9.9, which leaves a width of 0.1.
    if (left)
        x0 = std::min(x0 + d.x(), x1 - kMinSize);
    if (right)
        x1 = std::max(x1 + d.x(), x0 + kMinSize);
    if (top)
        y0 = std::min(y0 + d.y(), y1 - kMinSize);
    if (bottom)
        y1 = std::max(y1 + d.y(), y0 + kMinSize);
    // Only corner grips can keep proportions, since a lone right or bottom edge moves on one axis.
    // The starting sizes are divisors below and must be above zero.
    if (keepProportions && (left || right) && (top || bottom) && b0.width > 0 && b0.height > 0) {
        // The larger change decides; the opposite corner stays.
        const double s = std::max((x1 - x0) / b0.width, (y1 - y0) / b0.height);
        // A 40 x 20 box dragged 20 mm wider gives max(1.5, 1) = 1.5 and becomes 60 x 30. Dragged
        // 20 mm narrower with its height unchanged, it gives max(0.5, 1) = 1 and keeps its size:
        // both axes must shrink before the box does.
        const double w = b0.width * s, h = b0.height * s;
        if (left)
            x0 = x1 - w;
        else
            x1 = x0 + w;
        if (top)
            y0 = y1 - h;
        else
            y1 = y0 + h;
    }
    // The new box's centre on the page keeps the fixed edges where they were.
    const QPointF centre = toPage(b0, QPointF((x0 + x1) / 2, (y0 + y1) / 2));
    // The copy keeps the angle. Left and top are those of the unrotated box around the new centre,
    // so they must be derived from that centre and not from the dragged edge.
    Box b = b0;
    b.width = x1 - x0;
    b.height = y1 - y0;
    b.left = centre.x() - b.width / 2;
    b.top = centre.y() - b.height / 2;
    writeBox(c, b);
}

} // namespace

namespace tk::component {

// The points are page millimetres, and their order matters to JQX_PointInFocus, which keeps the
// earlier of two equally near grips. A box has no grip in the middle of its left edge.
std::vector<GripPoint> gripPoints(const Component& c)
{
    std::vector<GripPoint> out;
    if (c.kind == ComponentKind::Line) {
        const auto [a, e] = lineEndsOnPage(c);
        out.push_back({JqxGripLineStart, a});
        out.push_back({JqxGripLineMiddle, (a + e) / 2});
        out.push_back({JqxGripLineEnd, e});
        return out;
    }
    const Box b = readBox(c);
    const double hw = b.width / 2, hh = b.height / 2;
    // The rotation grip stands kRotateGripPx screen pixels above the top edge,
    // measured along the box's own upward direction.
    const double up =
        std::hypot(std::sin(b.angle) / c.scaleX, std::cos(b.angle) / c.scaleY) * kRotateGripPx;
    out.push_back({JqxGripTopLeft, toPage(b, {-hw, -hh})});
    // The offset is converted from pixels so that the grip does not drift away or close in with
    // the zoom. An upright box divides by scaleY, and one turned by a quarter divides by scaleX.
    out.push_back({JqxGripRotate, toPage(b, {0, -hh - up})});
    out.push_back({JqxGripTopRight, toPage(b, {hw, -hh})});
    out.push_back({JqxGripRight, toPage(b, {hw, 0})});
    out.push_back({JqxGripBottomRight, toPage(b, {hw, hh})});
    out.push_back({JqxGripBottom, toPage(b, {0, hh})});
    out.push_back({JqxGripBottomLeft, toPage(b, {-hw, hh})});
    return out;
}

} // namespace tk::component

// --- Hits -----------------------------------------------------------------------

int JQX_GetCrisisRect(JqxHandle h, JqxRectF* mm)
{
    return withComponent(h, [&](Component& c) {
        if (!mm)
            return int(JqxErrBadArgument);
        const QRectF r = coveredRect(c);
        *mm = JqxRectF{float(r.left()), float(r.top()), float(r.right()), float(r.bottom())};
        return int(JqxOk);
    });
}

int JQX_GetCrisisRectPx(JqxHandle h, JqxRect* px)
{
    return withComponent(h, [&](Component& c) {
        if (!px)
            return int(JqxErrBadArgument);
        // Left and top round down and right and bottom round up, so partly covered pixels are
        // included: at a scale of 4, 1.1 to 2.1 mm is 4.4 to 8.4 pixels and gives 4 to 9.
        const QRectF r = coveredRect(c);
        *px =
            JqxRect{toPx(std::floor(r.left() * c.scaleX)), toPx(std::floor(r.top() * c.scaleY)),
                    toPx(std::ceil(r.right() * c.scaleX)), toPx(std::ceil(r.bottom() * c.scaleY))};
        return int(JqxOk);
    });
}

int JQX_PointInSelf(JqxHandle h, int x, int y)
{
    return withComponent(h, [&](Component& c) {
        const QPointF p = toMm(c, x, y);
        if (c.kind == ComponentKind::Line) {
            const auto [a, e] = lineEndsOnPage(c);
            const LineAttributeRecord* r = recordAs<LineAttributeRecord>(c);
            const double thickness = r->get(LineAttributeRecord::Thickness);
            // A line can be hit within half its thickness, but never within less than kLineHitPx
            // pixels, so hairlines can still be picked. The smaller scale gives the larger reach
            // in millimetres. A thickness that is not finite counts as 0.
            const double half =
                std::max(std::isfinite(thickness) ? std::clamp(thickness, 0.0, kMaxMm) / 2 : 0.0,
                         kLineHitPx / std::min(c.scaleX, c.scaleY));
            return distanceToSegment(p, a, e) <= half ? 1 : 0;
        }
        const Box b = readBox(c);
        // In the box's own frame a rotated box becomes a plain rectangle about the origin. Points
        // on the edge count as hits.
        const QPointF q = toLocal(b, p);
        return std::abs(q.x()) <= b.width / 2 && std::abs(q.y()) <= b.height / 2 ? 1 : 0;
    });
}

int JQX_PointInFocus(JqxHandle h, int x, int y)
{
    return withComponent(h, [&](Component& c) {
        if (c.selectedOrder <= 0)
            return int(JqxGripNone);
        // The nearest grip within reach, in screen pixels.
        int best = JqxGripNone;
        double bestDistance = 0;
        for (const GripPoint& g : gripPoints(c)) {
            // Distances are compared in pixels, so a grip is as easy to hit at any zoom.
            const double dx = std::abs(g.page.x() * c.scaleX - x);
            const double dy = std::abs(g.page.y() * c.scaleY - y);
            if (dx > kGripHalfPx || dy > kGripHalfPx)
                continue;
            const double dist = std::hypot(dx, dy);
            // The strict comparison lets the first grip win a tie, which matters when a tiny box
            // stacks its grips on one spot.
            if (best == JqxGripNone || dist < bestDistance) {
                best = g.grip;
                bestDistance = dist;
            }
        }
        return best;
    });
}

int JQX_SelfInRect(JqxHandle h, int x1, int y1, int x2, int y2)
{
    return withComponent(h, [&](Component& c) {
        const QRectF band = QRectF(toMm(c, x1, y1), toMm(c, x2, y2)).normalized();
        // The band's corners may come in any order, but a band without area selects nothing.
        if (band.width() <= 0 || band.height() <= 0)
            return 0;
        QRectF r;
        if (c.kind == ComponentKind::Line) {
            const auto [a, e] = lineEndsOnPage(c);
            r = QRectF(a, e).normalized();
        } else {
            r = boxOnPage(readBox(c)).boundingRect();
        }
        // The component must lie wholly inside the band, though it may touch the border. A rotated
        // box is judged by its upright bounds and a line by its two ends, without its thickness.
        return r.left() >= band.left() && r.right() <= band.right() && r.top() >= band.top() &&
                       r.bottom() <= band.bottom()
                   ? 1
                   : 0;
    });
}

int JQX_SetSelected(JqxHandle h, int order)
{
    return withComponent(h, [&](Component& c) {
        // Zero means not selected, and negative orders are stored as zero.
        c.selectedOrder = std::max(0, order);
        return int(JqxOk);
    });
}

int JQX_IsSelected(JqxHandle h)
{
    HeldComponent held(h);
    const Component* c = held.get();
    // A handle that yields no component reads as not selected instead of returning an error code.
    return c ? c->selectedOrder : 0;
}

// --- Editing ----------------------------------------------------------------------

int JQX_Moving(JqxHandle h, float dxMm, float dyMm)
{
    return withComponent(h, [&](Component& c) {
        if (!std::isfinite(dxMm) || !std::isfinite(dyMm))
            return int(JqxErrBadArgument);
        // The offsets are totals since the gesture began, not steps: with left at 10, calls with 3
        // and then 5 leave it at 15, not 18.
        const GestureStart start = gestureStart(c);
        if (c.kind == ComponentKind::Line) {
            LineEnds l = start.line;
            l.start += QPointF(dxMm, dyMm);
            l.end += QPointF(dxMm, dyMm);
            writeLine(c, l);
        } else {
            Box b = start.box;
            b.left += dxMm;
            b.top += dyMm;
            writeBox(c, b);
        }
        return int(JqxOk);
    });
}

int JQX_MoveFinish(JqxHandle h)
{
    return withComponent(h, [&](Component& c) {
        // This must end each gesture. Otherwise the next move or stretch would start from the old
        // shape, and the next JQX_SetNextPoint would grow from the old corner.
        c.gesture.reset();
        c.anchor.reset();
        return int(JqxOk);
    });
}

int JQX_Stretch(JqxHandle h, int grip, float pressX, float pressY, float x, float y, int modifier)
{
    return withComponent(h, [&](Component& c) {
        if (!std::isfinite(pressX) || !std::isfinite(pressY) || !std::isfinite(x) ||
            !std::isfinite(y))
            return int(JqxErrBadArgument);
        const GestureStart start = gestureStart(c);
        const QPointF press(pressX, pressY), pointer(x, y);
        if (c.kind == ComponentKind::Line) {
            if (grip == JqxGripLineMiddle) {
                // The middle grip carries the whole line.
                LineEnds l = start.line;
                l.start += pointer - press;
                l.end += pointer - press;
                writeLine(c, l);
                return int(JqxOk);
            }
            if (grip != JqxGripLineStart && grip != JqxGripLineEnd)
                return int(JqxErrBadArgument);
            // The line's angle is folded into its ends, which then move freely.
            LineEnds l = flatten(start.line);
            // Both names refer into l, so moving one end here changes what is written below while
            // the other stays put.
            QPointF& moved = grip == JqxGripLineStart ? l.start : l.end;
            const QPointF& fixed = grip == JqxGripLineStart ? l.end : l.start;
            moved += pointer - press;
            if (modifier)
                moved = snapTo45(fixed, moved);
            writeLine(c, l);
            return int(JqxOk);
        }
        if (grip < JqxGripTopLeft || grip > JqxGripBottomLeft)
            return int(JqxErrBadArgument);
        stretchBox(c, start, grip, press, pointer, modifier != 0);
        return int(JqxOk);
    });
}

int JQX_SetNextPoint(JqxHandle h, float x, float y, int modifier)
{
    return withComponent(h, [&](Component& c) {
        if (!std::isfinite(x) || !std::isfinite(y))
            return int(JqxErrBadArgument);
        if (c.kind == ComponentKind::Line) {
            LineEnds l = flatten(readLine(c));
            l.end = modifier ? snapTo45(l.start, QPointF(x, y)) : QPointF(x, y);
            writeLine(c, l);
            return int(JqxOk);
        }
        if (c.kind != ComponentKind::Box && c.kind != ComponentKind::Ellipse)
            return int(JqxErrWrongKind);
        Box b = readBox(c);
        // The first call fixes the corner from which the box grows, and it stays until
        // JQX_MoveFinish. Left and top cannot serve for this, because dragging up or left
        // overwrites them.
        if (!c.anchor)
            c.anchor = QPointF(b.left, b.top);
        const QPointF a = *c.anchor;
        double w = std::abs(x - a.x()), hgt = std::abs(y - a.y());
        if (modifier)
            w = hgt = std::max(w, hgt);
        // With the anchor at (50, 50) and the pointer at (30, 60), the box is 20 x 10 with left 30
        // and top 50. With the modifier both sides take the longer 20, still growing from the
        // anchor towards the pointer.
        b.left = x < a.x() ? a.x() - w : a.x();
        b.top = y < a.y() ? a.y() - hgt : a.y();
        b.width = w;
        b.height = hgt;
        writeBox(c, b);
        return int(JqxOk);
    });
}

// A nudge does not go through gestureStart, so it opens no gesture that JQX_MoveFinish would have
// to close.
int JQX_ShiftHori(JqxHandle h, float mm)
{
    return withComponent(h, [&](Component& c) {
        if (!std::isfinite(mm))
            return int(JqxErrBadArgument);
        translate(c, 0, mm);
        return int(JqxOk);
    });
}

int JQX_ShiftVert(JqxHandle h, float mm)
{
    return withComponent(h, [&](Component& c) {
        if (!std::isfinite(mm))
            return int(JqxErrBadArgument);
        translate(c, mm, 0);
        return int(JqxOk);
    });
}
