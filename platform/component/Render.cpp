/*
 * Paints components through a QPainter, turning page millimetres into device units with the
 * target's two scales. renderComponent picks a renderer by kind; a shape's renderer takes its
 * sizes from the record, works out an unturned box with deviceBox and the stroke helpers, then
 * saves the painter, turns it, fills and restores it. Borders and lines are filled as paths rather
 * than stroked with a pen, so that their widths can be rounded to whole dots in print.
 * renderSelection is a separate pass over the same component and draws on the screen only.
 */
#include "platform/component/Render.h"

#include "platform/component/Colorref.h"
#include "platform/component/ContentHooks.h"
#include "platform/component/Grips.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace tk::component {

double RenderTarget::snap(double v) const
{
    return print ? std::round(v) : v;
}

double RenderTarget::strokeX(double mm) const
{
    // Negative widths count as zero, yet in print zero still comes out as one dot: 0.05 mm at 8
    // dots per mm is 0.4, rounds to 0 and is raised to 1. A caller that means "no stroke" has to
    // test the thickness itself first, as renderShape does.
    const double d = std::max(0.0, mm) * sx;
    return print ? std::max(1.0, std::round(d)) : d;
}

double RenderTarget::strokeY(double mm) const
{
    const double d = std::max(0.0, mm) * sy;
    return print ? std::max(1.0, std::round(d)) : d;
}

QColor RenderTarget::ink(std::uint32_t c) const
{
    const QColor color = colorFromColorref(c);
    if (!color.isValid() || !print)
        return color;
    // The top byte is masked off before the comparison, and only exact white counts as paper: a
    // light grey such as 0xC0C0C0 prints black.
    return (c & 0xFFFFFFu) == 0xFFFFFFu ? QColor(Qt::white) : QColor(Qt::black);
}

QRectF RenderTarget::deviceBox(const Box& b) const
{
    // Both edges are snapped, not the left edge and the width. At 8 dots per mm a 10 mm box at
    // 0.07 mm runs from 0.56 to 80.56, so from dot 1 to dot 81. A width that is no whole number of
    // dots can differ by one with the position: 1.1 mm is 8.8 dots and comes out as 8 or 9.
    const double x0 = snap(b.left * sx), y0 = snap(b.top * sy);
    const double x1 = snap((b.left + b.width) * sx), y1 = snap((b.top + b.height) * sy);
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

void RenderTarget::rotateAbout(const Box& b) const
{
    if (b.angle == 0)
        return;
    // Painter calls apply to a point in reverse order: it is moved so that the centre is the
    // origin, brought to mm, turned, scaled back to device units and moved back. The caller must
    // have saved the painter, since the transform stays in place afterwards.
    const QPointF c = deviceBox(b).center();
    painter->translate(c);
    // The turn happens on the page in mm, as the hit tests see it, even when
    // the scales across and down differ a little.
    painter->scale(sx, sy);
    // QPainter turns clockwise on a y-down device; the record's angle is
    // counter-clockwise on the page.
    painter->rotate(-b.angle * 180.0 / kPi);
    painter->scale(1 / sx, 1 / sy);
    painter->translate(-c);
}

namespace {

// The outline of a shape in device units, with the region inside its border.
struct Outline
{
    QPainterPath outer;
    QPainterPath inner;
    bool hasInner = false;
};

// The border lies wholly inside r, tx wide at the sides and ty at top and bottom. When it leaves
// no room inside, hasInner stays false and callers paint the outer path solid. The radii count for
// boxes only.
Outline boxOutline(const QRectF& r, double rx, double ry, double tx, double ty, bool ellipse)
{
    Outline o;
    const QRectF in = r.adjusted(tx, ty, -tx, -ty);
    if (ellipse) {
        o.outer.addEllipse(r);
        if (in.width() > 0 && in.height() > 0) {
            o.inner.addEllipse(in);
            o.hasInner = true;
        }
    } else {
        if (rx > 0 && ry > 0)
            o.outer.addRoundedRect(r, rx, ry, Qt::AbsoluteSize);
        else
            o.outer.addRect(r);
        if (in.width() > 0 && in.height() > 0) {
            // The inner corner is rounder by the stroke's width less, which keeps the border even
            // round the bend: radius 10 with a stroke of 4 gives 6 inside. A stroke as wide as the
            // radius gives square inner corners.
            const double irx = std::max(0.0, rx - tx), iry = std::max(0.0, ry - ty);
            if (irx > 0 && iry > 0)
                o.inner.addRoundedRect(in, irx, iry, Qt::AbsoluteSize);
            else
                o.inner.addRect(in);
            o.hasInner = true;
        }
    }
    return o;
}

void renderShape(const Component& c, const RenderTarget& t, bool ellipse)
{
    const BoxAttributeRecord* box = std::get_if<BoxAttributeRecord>(&c.record);
    const EllipseAttributeRecord* ell = std::get_if<EllipseAttributeRecord>(&c.record);
    float thickness = 0, radius = 0;
    std::uint32_t lineColor = 0, fillColor = kNoColor;
    if (box) {
        thickness = box->get(BoxAttributeRecord::Thickness);
        radius = box->get(BoxAttributeRecord::Radius);
        lineColor = box->get(BoxAttributeRecord::LineColor);
        fillColor = box->get(BoxAttributeRecord::FillColor);
    } else if (ell) {
        thickness = ell->get(EllipseAttributeRecord::Thickness);
        lineColor = ell->get(EllipseAttributeRecord::LineColor);
        fillColor = ell->get(EllipseAttributeRecord::FillColor);
    } else {
        return;
    }
    // NaN passes a plain "less than zero" test, so finiteness is checked as well; a damaged value
    // becomes no border or square corners instead of spoiling the geometry.
    if (!std::isfinite(thickness) || thickness < 0)
        thickness = 0;
    if (!std::isfinite(radius) || radius < 0)
        radius = 0;
    thickness = std::min<float>(thickness, kMaxMm);
    radius = std::min<float>(radius, kMaxMm);
    const Box b = readBox(c);
    const QRectF r = t.deviceBox(b);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const double tx = thickness > 0 ? t.strokeX(thickness) : 0;
    const double ty = thickness > 0 ? t.strokeY(thickness) : 0;
    // A radius is held to half the side, so opposite corners meet but never overlap.
    const double rx = std::min<double>(radius * t.sx, r.width() / 2);
    const double ry = std::min<double>(radius * t.sy, r.height() / 2);
    const Outline o = boxOutline(r, rx, ry, tx, ty, ellipse);

    QPainter& p = *t.painter;
    p.save();
    t.rotateAbout(b);
    p.setPen(Qt::NoPen);
    const QColor fill = t.ink(fillColor);
    // With a border the fill covers the inner region only, so it never shows under the border,
    // even when the border has no valid colour and stays unpainted. A border that fills the whole
    // shape leaves nothing to fill, hence the empty path.
    if (fill.isValid())
        p.fillPath(thickness > 0 ? (o.hasInner ? o.inner : QPainterPath()) : o.outer, fill);
    const QColor line = t.ink(lineColor);
    if (thickness > 0 && line.isValid()) {
        // The inner path lies within the outer one, so the odd-even rule counts it twice and
        // leaves it open; only the band between the two is painted.
        QPainterPath ring = o.outer;
        if (o.hasInner) {
            ring.addPath(o.inner);
            ring.setFillRule(Qt::OddEvenFill);
        }
        p.fillPath(ring, line);
    }
    p.restore();
}

// One stretch of a line's band from a to b (device units) of width w.
QPolygonF band(QPointF a, QPointF b, QPointF normal)
{
    // normal already has half the width as its length. The corners go round the edge in order, as
    // any other order would cross the band over itself.
    QPolygonF poly;
    poly << a + normal << b + normal << b - normal << a - normal;
    return poly;
}

} // namespace

void renderBox(const Component& c, const RenderTarget& t)
{
    renderShape(c, t, false);
}
void renderEllipse(const Component& c, const RenderTarget& t)
{
    renderShape(c, t, true);
}

void renderLine(const Component& c, const RenderTarget& t)
{
    const LineAttributeRecord* r = std::get_if<LineAttributeRecord>(&c.record);
    if (!r)
        return;
    float thickness = r->get(LineAttributeRecord::Thickness);
    if (!std::isfinite(thickness) || thickness <= 0)
        return;
    thickness = std::min<float>(thickness, kMaxMm);
    const QColor color = t.ink(std::uint32_t(r->get(LineAttributeRecord::LineColor)));
    if (!color.isValid())
        return;
    const auto [s, e] = lineEndsOnPage(c);
    QPointF a = t.map(s), b = t.map(e);
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    if (len <= 0)
        return;
    // Dividing by the length is sound only because equal ends have returned above.
    const QPointF dir = d / len;
    // The band's half width across the line, in device units.
    const double w =
        std::abs(dir.x()) >= std::abs(dir.y()) ? t.strokeY(thickness) : t.strokeX(thickness);
    // The direction turned by a quarter and stretched to half the width. The stroke scale comes
    // from the axis the line mostly crosses: a mostly horizontal line takes its thickness from the
    // vertical scale.
    QPointF normal(-dir.y() * w / 2, dir.x() * w / 2);
    if (t.print && (a.y() == b.y() || a.x() == b.x())) {
        // Upright lines print on whole dots: the band starts on a dot edge.
        a = QPointF(t.snap(a.x()), t.snap(a.y()));
        b = QPointF(t.snap(b.x()), t.snap(b.y()));
        const bool across = a.y() == b.y();
        // The edge is rounded rather than the middle, since an odd width has its middle between
        // dots. With w = 3 and y = 10 the edge 8.5 rounds to 9, the middle moves to 10.5 and the
        // band covers 9 to 12.
        const double edge = std::round((across ? a.y() : a.x()) - w / 2);
        if (across) {
            a.setY(edge + w / 2);
            b.setY(edge + w / 2);
        } else {
            a.setX(edge + w / 2);
            b.setX(edge + w / 2);
        }
    }
    QPainterPath path;
    if (r->get(LineAttributeRecord::VisualLine) == 1) {
        // Dashes and gaps grow with the line's width so that a thick dashed
        // line still reads as dashed.
        const double perMm = 1.0 / std::hypot(dir.x() / t.sx, dir.y() / t.sy);
        const double dash = std::max(1.0, 4.0 * thickness) * perMm;
        const double gap = std::max(0.5, 2.0 * thickness) * perMm;
        // Measured again because snapping may have moved the ends since len was taken. The last
        // dash is cut at this length, so nothing runs past the end.
        const double total = std::hypot((b - a).x(), (b - a).y());
        for (double at = 0; at < total; at += dash + gap) {
            const double to = std::min(total, at + dash);
            path.addPolygon(band(a + dir * at, a + dir * to, normal));
            path.closeSubpath();
        }
    } else {
        path.addPolygon(band(a, b, normal));
        path.closeSubpath();
    }
    path.setFillRule(Qt::WindingFill);
    QPainter& p = *t.painter;
    p.save();
    p.setPen(Qt::NoPen);
    p.fillPath(path, color);
    p.restore();
}

void renderPlaceholderFrame(const Component& c, const RenderTarget& t)
{
    const Box b = readBox(c);
    const QRectF r = t.deviceBox(b);
    QPainter& p = *t.painter;
    p.save();
    t.rotateAbout(b);
    QPen pen(t.print ? QColor(Qt::black) : QColor(128, 128, 128));
    pen.setStyle(Qt::DashLine);
    // A cosmetic pen keeps its width of one device pixel whatever transform the painter carries.
    pen.setCosmetic(true);
    pen.setWidth(1);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A rectangle drawn with a one-pixel pen covers one pixel more than its size each way, so it
    // is made one smaller to stay within the box.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

void renderRfid(const Component& c, const RenderTarget& t)
{
    const Box b = readBox(c);
    const QRectF r = t.deviceBox(b);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    QPainter& p = *t.painter;
    p.save();
    t.rotateAbout(b);
    const double tx = t.strokeX(0.3), ty = t.strokeY(0.3);
    const Outline o = boxOutline(r, 0, 0, tx, ty, false);
    QPainterPath ring = o.outer;
    if (o.hasInner) {
        ring.addPath(o.inner);
        ring.setFillRule(Qt::OddEvenFill);
    }
    p.setPen(Qt::NoPen);
    p.fillPath(ring, QColor(Qt::black));
    // The label "RFID", and under it the content when the record's
    // show-content flag is set.
    const RfidAttributeRecord* rec = std::get_if<RfidAttributeRecord>(&c.record);
    const bool showContent =
        rec && rec->get(RfidAttributeRecord::RfidLink) != 0 && !c.content.empty();
    QFont font(QStringLiteral("Sans Serif"));
    // Qt refuses a pixel size of zero, so very low boxes still ask for 1. In a box 100 units high
    // the label alone is 40 high; with content both texts are 30, each centred in its own half of
    // 50.
    font.setPixelSize(std::max(1, int(r.height() * (showContent ? 0.3 : 0.4))));
    if (t.print)
        font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(QColor(Qt::black));
    if (showContent) {
        const QRectF upper(r.left(), r.top(), r.width(), r.height() / 2);
        const QRectF lower(r.left(), r.center().y(), r.width(), r.height() / 2);
        p.drawText(upper, Qt::AlignCenter, QStringLiteral("RFID"));
        p.drawText(lower, Qt::AlignCenter, QString::fromStdU16String(c.content));
    } else {
        p.drawText(r, Qt::AlignCenter, QStringLiteral("RFID"));
    }
    p.restore();
}

// The component is not const because some renderers keep prepared data in it: renderText, for one,
// creates its layout cache on first use. Kinds without a case draw nothing.
void renderComponent(Component& c, const RenderTarget& t)
{
    switch (c.kind) {
    case ComponentKind::Box:
        renderBox(c, t);
        break;
    case ComponentKind::Ellipse:
        renderEllipse(c, t);
        break;
    case ComponentKind::Line:
        renderLine(c, t);
        break;
    case ComponentKind::Picture:
        renderPicture(c, t);
        break;
    case ComponentKind::Rfid:
        renderRfid(c, t);
        break;
    case ComponentKind::Text:
        renderText(c, t);
        break;
    case ComponentKind::Barcode:
        renderBarcode(c, t);
        break;
    default:
        break;
    }
}

void renderSelection(const Component& c, const RenderTarget& t)
{
    // An order of zero or less means not selected; the first selected component has 1.
    if (c.selectedOrder <= 0 || t.print)
        return;
    QPainter& p = *t.painter;
    p.save();
    const QColor mark(0, 120, 215);
    QPen outline(mark, 1, Qt::DashLine);
    outline.setCosmetic(true);
    // A line shows its grips only, with no outline. For the other kinds the corners are taken as
    // page points and mapped one by one, so the painter itself is not turned here.
    if (c.kind != ComponentKind::Line) {
        const Box b = readBox(c);
        QPolygonF poly;
        for (const QPointF& q : boxOnPage(b))
            poly << t.map(q);
        p.setPen(outline);
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(poly);
        // The rotation grip hangs on a stem from the middle of the top edge.
        const QPointF top = t.map(toPage(b, {0, -b.height / 2}));
        for (const GripPoint& g : gripPoints(c))
            if (g.grip == JqxGripRotate) {
                QPen stem(mark, 1);
                stem.setCosmetic(true);
                p.setPen(stem);
                p.drawLine(top, t.map(g.page));
            }
    }
    // The first selected component's grips are filled; the others' hollow.
    QPen gripPen(mark, 1);
    gripPen.setCosmetic(true);
    p.setPen(gripPen);
    p.setBrush(c.selectedOrder == 1 ? QBrush(mark) : QBrush(Qt::white));
    for (const GripPoint& g : gripPoints(c)) {
        const QPointF q = t.map(g.page);
        // The grip's size is fixed in device units, so it stays the same at any zoom while its
        // centre follows the page point.
        const QRectF sq(q.x() - kGripDrawHalfPx, q.y() - kGripDrawHalfPx, 2 * kGripDrawHalfPx,
                        2 * kGripDrawHalfPx);
        if (g.grip == JqxGripRotate && c.kind != ComponentKind::Line)
            p.drawEllipse(sq);
        else
            p.drawRect(sq);
    }
    p.restore();
}

} // namespace tk::component
