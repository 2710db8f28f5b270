/*
 * Creates label components with default attribute records, keeps them in a handle table shared by
 * the whole process, and does the page geometry on them. A caller opens a HeldComponent on a
 * handle, which finds the component under the engine mutex and then holds that component's own
 * lock. Geometry lives in the records as floats: readBox and readLine lift it into doubles and
 * refuse unusable numbers, while writeBox and writeLine store it with the derived fields kept in
 * step. A line is held by its two end points, the other kinds by a box, and both carry an angle in
 * radians that toPage and flatten apply.
 */
#include "platform/component/Component.h"

#include "platform/component/Colorref.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace tk::component {

namespace {

// Accepts a coordinate or size up to kMaxMm in either direction; NaN and infinities fail.
bool sane(double mm)
{
    return std::isfinite(mm) && std::abs(mm) <= kMaxMm;
}

// Built on first use. The functions here touch it only while holding engineMutex, and it stores
// shared pointers so that a component can outlive its entry.
HandleTable<std::shared_ptr<Component>>& table()
{
    static HandleTable<std::shared_ptr<Component>> components;
    return components;
}

// The common block of a new component: its box at (x, y), black on white.
template <class R> void initCommon(R& r, float x, float y, float w, float h)
{
    // The common block starts at a different place in different record types, so each field index
    // is shifted by the record's own base.
    constexpr std::size_t base = R::kCommonBase;
    r.set(atCommon(AttributeCommonBlock::Left, base), x);
    r.set(atCommon(AttributeCommonBlock::Top, base), y);
    r.set(atCommon(AttributeCommonBlock::Width, base), w);
    r.set(atCommon(AttributeCommonBlock::Height, base), h);
    // The centre is stored beside the box and must agree with it: x = 10 and w = 30 give 25.
    // writeBox keeps the same rule later.
    r.set(atCommon(AttributeCommonBlock::CenterX, base), x + w / 2);
    r.set(atCommon(AttributeCommonBlock::CenterY, base), y + h / 2);
    r.set(atCommon(AttributeCommonBlock::FrontColor, base), std::int32_t(colorref(0, 0, 0)));
    r.set(atCommon(AttributeCommonBlock::BackgroundColor, base),
          std::int32_t(colorref(255, 255, 255)));
}

LogFontW defaultFont(int points, std::u16string_view face)
{
    LogFontW f;
    f.set(LogFontW::Height, points);
    f.set(LogFontW::Weight, 400);
    f.set(LogFontW::CharSet, 134); // GB2312_CHARSET: the labels are Chinese first
    f.set(LogFontW::FaceName, face);
    return f;
}

} // namespace

// Recursive, so a thread that already holds it can still add, release or look up a component.
std::recursive_mutex& engineMutex()
{
    static std::recursive_mutex m;
    return m;
}

HeldComponent::HeldComponent(JqxHandle h)
{
    {
        // The engine mutex is held just for the lookup and let go before the component's lock is
        // awaited, so a long job on one component does not block access to the others. The copied
        // pointer keeps the component alive if its handle is released meanwhile.
        std::lock_guard<std::recursive_mutex> lock(engineMutex());
        if (const std::shared_ptr<Component>* c = table().find(h))
            component_ = *c;
    }
    // An unknown handle leaves component_ null and nothing locked.
    if (component_)
        lock_ = std::unique_lock<std::recursive_mutex>(component_->lock.mutex);
}
// The component moves to the heap, so its address, and that of its mutex, stays put however the
// table grows.
JqxHandle addComponent(Component c)
{
    std::lock_guard<std::recursive_mutex> lock(engineMutex());
    return table().insert(std::make_shared<Component>(std::move(c)));
}
// Ends the handle, not necessarily the component: a HeldComponent opened earlier keeps it alive
// until it lets go.
bool releaseComponent(JqxHandle h)
{
    // Declared ahead of the lock because locals are destroyed in reverse order: the mutex is freed
    // first, then the component.
    std::shared_ptr<Component> last;
    std::lock_guard<std::recursive_mutex> lock(engineMutex());
    if (std::shared_ptr<Component>* c = table().find(h))
        last = std::move(*c); // destroyed after the table's lock is let go
    return table().erase(h);
}

Component makeComponent(ComponentKind kind, float x, float y, const JqxDevice* dc)
{
    Component c;
    c.kind = kind;
    // Both scales must be positive, or the component keeps its default ones; a device with just
    // one usable scale is ignored.
    if (dc && dc->pxPerMmX > 0 && dc->pxPerMmY > 0) {
        c.scaleX = dc->pxPerMmX;
        c.scaleY = dc->pxPerMmY;
    }
    c.anchor = QPointF(x, y);
    switch (kind) {
    case ComponentKind::Text: {
        TextAttributeRecord r;
        initCommon(r, x, y, 30, 6);
        r.setRecord(TextAttributeRecord::LogFont, defaultFont(12, u"宋体"));
        // The size 12 is held three times, in the font record, here and in FontSize, so a changed
        // default has to change in all of them.
        r.set(TextAttributeRecord::FontHeight, 12);
        r.set(TextAttributeRecord::FontSize, 12.0f);
        r.set(TextAttributeRecord::Style, 1);
        r.set(TextAttributeRecord::MinScale, 1.0f);
        r.set(TextAttributeRecord::MaxScale, 1.0f);
        c.record = r;
        break;
    }
    case ComponentKind::Barcode: {
        BarcodeAttributeRecord r;
        initCommon(r, x, y, 30, 12);
        r.set(BarcodeAttributeRecord::symbology, 20); // Code 128
        r.set(BarcodeAttributeRecord::height, 50);
        r.set(BarcodeAttributeRecord::scale, 1.0f);
        r.set(BarcodeAttributeRecord::show_hrt, 1);
        r.set(BarcodeAttributeRecord::fgcolour, "000000");
        r.set(BarcodeAttributeRecord::bgcolour, "ffffff");
        r.set(BarcodeAttributeRecord::FontSize, 9);
        r.set(BarcodeAttributeRecord::FontName, u"Arial");
        r.setRecord(BarcodeAttributeRecord::LogFont, defaultFont(9, u"Arial"));
        c.record = r;
        break;
    }
    case ComponentKind::Line: {
        LineAttributeRecord r;
        initCommon(r, x, y, 10, 0);
        r.set(LineAttributeRecord::Thickness, 0.5f);
        r.set(LineAttributeRecord::Right, x + 10);
        r.set(LineAttributeRecord::Bottom, y);
        r.set(LineAttributeRecord::LineColor, std::int32_t(colorref(0, 0, 0)));
        r.set(LineAttributeRecord::length, 10.0f);
        c.record = r;
        break;
    }
    case ComponentKind::Box:
    case ComponentKind::Ellipse: {
        BoxAttributeRecord r;
        initCommon(r, x, y, 10, 10);
        r.set(BoxAttributeRecord::Thickness, 0.5f);
        r.set(BoxAttributeRecord::LineColor, std::int32_t(colorref(0, 0, 0)));
        // Unfilled by default; the white background set by initCommon is a separate field.
        r.set(BoxAttributeRecord::FillColor, std::int32_t(kNoColor));
        if (kind == ComponentKind::Box) {
            c.record = r;
        } else {
            // An ellipse is prepared as a box record and its bytes copied over, which relies on
            // both records having the same layout.
            EllipseAttributeRecord e;
            e.assign(r.bytes());
            c.record = e;
        }
        break;
    }
    case ComponentKind::Picture: {
        PictureAttributeRecord r;
        initCommon(r, x, y, 20, 20);
        r.set(PictureAttributeRecord::ShowColor, 0);
        r.set(PictureAttributeRecord::ScaleMode, 2);
        r.set(PictureAttributeRecord::XScale, 1.0f);
        r.set(PictureAttributeRecord::YScale, 1.0f);
        c.record = r;
        break;
    }
    case ComponentKind::Rfid: {
        RfidAttributeRecord r;
        initCommon(r, x, y, 20, 10);
        c.record = r;
        break;
    }
    // Any other kind keeps the record a new Component starts with.
    default:
        break;
    }
    return c;
}

Box readBox(const Component& c)
{
    Box b;
    b.angle = getCommon(c, AttributeCommonBlock::Angle);
    // A line's box comes from its end points and ignores its stored Width and Height. Ends (30, 5)
    // and (10, 8) give left 10, top 5, width 20 and height 3, before any rotation.
    if (c.kind == ComponentKind::Line) {
        const LineEnds l = readLine(c);
        b.left = std::min(l.start.x(), l.end.x());
        b.top = std::min(l.start.y(), l.end.y());
        b.width = std::abs(l.end.x() - l.start.x());
        b.height = std::abs(l.end.y() - l.start.y());
        return b;
    }
    b.left = getCommon(c, AttributeCommonBlock::Left);
    b.top = getCommon(c, AttributeCommonBlock::Top);
    b.width = getCommon(c, AttributeCommonBlock::Width);
    b.height = getCommon(c, AttributeCommonBlock::Height);
    // A record from elsewhere may hold a negative size: the box is the same.
    if (b.width < 0) {
        // The edge moves before the sign is flipped: left 30 with width -20 becomes left 10 with
        // width 20.
        b.left += b.width;
        b.width = -b.width;
    }
    if (b.height < 0) {
        b.top += b.height;
        b.height = -b.height;
    }
    // One unusable number discards the whole box, so callers never get a mix of good and bad
    // fields. The test follows the sign correction, so it sees the edges actually returned.
    if (!sane(b.left) || !sane(b.top) || !sane(b.width) || !sane(b.height) ||
        !std::isfinite(b.angle))
        return Box{};
    return b;
}

void writeBox(Component& c, const Box& b)
{
    // A box cannot tell which way a line slopes, so lines must be changed through writeLine.
    if (c.kind == ComponentKind::Line)
        return;
    setCommon(c, AttributeCommonBlock::Left, float(b.left));
    setCommon(c, AttributeCommonBlock::Top, float(b.top));
    setCommon(c, AttributeCommonBlock::Width, float(b.width));
    setCommon(c, AttributeCommonBlock::Height, float(b.height));
    setCommon(c, AttributeCommonBlock::Angle, float(b.angle));
    // Derived from the box here, so that a caller who changes a position or size need not update
    // the centre.
    setCommon(c, AttributeCommonBlock::CenterX, float(b.left + b.width / 2));
    setCommon(c, AttributeCommonBlock::CenterY, float(b.top + b.height / 2));
}

LineEnds readLine(const Component& c)
{
    LineEnds l;
    const LineAttributeRecord* r = std::get_if<LineAttributeRecord>(&c.record);
    // The record type decides, not c.kind; for any other record the result is a default LineEnds.
    if (!r)
        return l;
    l.start = QPointF(r->get(LineAttributeRecord::Left), r->get(LineAttributeRecord::Top));
    l.end = QPointF(r->get(LineAttributeRecord::Right), r->get(LineAttributeRecord::Bottom));
    l.angle = r->get(LineAttributeRecord::Angle);
    if (!sane(l.start.x()) || !sane(l.start.y()) || !sane(l.end.x()) || !sane(l.end.y()) ||
        !std::isfinite(l.angle))
        return LineEnds{};
    return l;
}

void writeLine(Component& c, const LineEnds& l)
{
    LineAttributeRecord* r = std::get_if<LineAttributeRecord>(&c.record);
    if (!r)
        return;
    r->set(LineAttributeRecord::Left, float(l.start.x()));
    r->set(LineAttributeRecord::Top, float(l.start.y()));
    r->set(LineAttributeRecord::Right, float(l.end.x()));
    r->set(LineAttributeRecord::Bottom, float(l.end.y()));
    r->set(LineAttributeRecord::Angle, float(l.angle));
    // Extents are stored without sign, while the ends keep their order, so Left may be greater
    // than Right and the direction survives.
    r->set(LineAttributeRecord::Width, float(std::abs(l.end.x() - l.start.x())));
    r->set(LineAttributeRecord::Height, float(std::abs(l.end.y() - l.start.y())));
    r->set(LineAttributeRecord::CenterX, float((l.start.x() + l.end.x()) / 2));
    r->set(LineAttributeRecord::CenterY, float((l.start.y() + l.end.y()) / 2));
    const QPointF d = l.end - l.start;
    // Turning a line does not change its length, so the angle plays no part: (0, 0) to (3, 4)
    // gives 5.
    r->set(LineAttributeRecord::length, float(std::hypot(d.x(), d.y())));
}

void translate(Component& c, double dx, double dy)
{
    if (c.kind == ComponentKind::Line) {
        LineEnds l = readLine(c);
        // Moving both ends by the same amount leaves the angle, extents and length as they were.
        l.start += QPointF(dx, dy);
        l.end += QPointF(dx, dy);
        writeLine(c, l);
        return;
    }
    Box b = readBox(c);
    b.left += dx;
    b.top += dy;
    writeBox(c, b);
}

// Returns the same line with its rotation worked into the end points and the angle set to 0. The
// turn is about the midpoint: (0, 0) to (10, 0) at a quarter turn becomes (5, 5) to (5, -5).
LineEnds flatten(const LineEnds& l)
{
    if (l.angle == 0)
        return l;
    Box frame; // zero size: its centre is its top-left corner
    const QPointF mid = (l.start + l.end) / 2;
    frame.left = mid.x();
    frame.top = mid.y();
    frame.angle = l.angle;
    // toPage expects offsets from the frame's centre, hence the midpoint is subtracted first.
    return LineEnds{toPage(frame, l.start - mid), toPage(frame, l.end - mid), 0};
}

std::pair<QPointF, QPointF> lineEndsOnPage(const Component& c)
{
    const LineEnds l = flatten(readLine(c));
    return {l.start, l.end};
}

// Local points are measured from the centre of the box, not its corner. At a quarter turn, local
// (1, 0) lands 1 mm above the centre.
QPointF toPage(const Box& b, QPointF local)
{
    // Counter-clockwise on a page whose y axis points down.
    const double cs = std::cos(b.angle), sn = std::sin(b.angle);
    const QPointF c = b.centre();
    return {c.x() + local.x() * cs + local.y() * sn, c.y() - local.x() * sn + local.y() * cs};
}

// The inverse of toPage: it takes the centre away first and then turns by the opposite angle. A
// sign changed in one must be changed in the other.
QPointF toLocal(const Box& b, QPointF page)
{
    const double cs = std::cos(b.angle), sn = std::sin(b.angle);
    const QPointF d = page - b.centre();
    return {d.x() * cs - d.y() * sn, d.x() * sn + d.y() * cs};
}

// Corners run top left, top right, bottom right, bottom left as seen before rotation; the first is
// not repeated at the end.
QPolygonF boxOnPage(const Box& b)
{
    const double hw = b.width / 2, hh = b.height / 2;
    QPolygonF p;
    p << toPage(b, {-hw, -hh}) << toPage(b, {hw, -hh}) << toPage(b, {hw, hh})
      << toPage(b, {-hw, hh});
    return p;
}

QRectF coveredRect(const Component& c)
{
    if (c.kind == ComponentKind::Line) {
        const auto [a, e] = lineEndsOnPage(c);
        const LineAttributeRecord* r = std::get_if<LineAttributeRecord>(&c.record);
        const double thickness = r ? r->get(LineAttributeRecord::Thickness) : 0.0;
        // The finite test comes first because clamp would pass NaN on. A negative thickness counts
        // as 0.
        const double t = std::isfinite(thickness) ? std::clamp(thickness, 0.0, kMaxMm) : 0.0;
        // The band of the line's width around its axis.
        const QPointF d = e - a;
        const double len = std::hypot(d.x(), d.y());
        const QPointF n =
            len > 0 ? QPointF(-d.y() / len, d.x() / len) * (t / 2) : QPointF(0, t / 2);
        QPolygonF band;
        band << a + n << e + n << e - n << a - n;
        return band.boundingRect();
    }
    const Box b = readBox(c);
    QRectF r = boxOnPage(b).boundingRect();
    if (const PictureAttributeRecord* p = std::get_if<PictureAttributeRecord>(&c.record);
        p && p->get(PictureAttributeRecord::Repeat) != 0) {
        const double across = p->get(PictureAttributeRecord::RepeatWidth);
        const double down = p->get(PictureAttributeRecord::RepeatHeight);
        // The repeat area is measured from the box's unrotated left edge and can only enlarge the
        // result: left 10 and RepeatWidth 50 move the right edge to at least 60. Zero, negative
        // and NaN extents change nothing.
        if (across > 0)
            r.setRight(std::max(r.right(), b.left + across));
        if (down > 0)
            r.setBottom(std::max(r.bottom(), b.top + down));
    }
    return r;
}

} // namespace tk::component

namespace tk {

QImage makePrintImage(int widthDots, int heightDots, int dotsPerMm)
{
    // Sizes below 1 are raised to 1, since a QImage without area is null. It is also null when its
    // memory cannot be had, and is then returned that way, so callers must check.
    QImage image(std::max(1, widthDots), std::max(1, heightDots), QImage::Format_RGB32);
    // White is every byte set in this format.
    if (!image.isNull())
        std::memset(image.bits(), 0xFF, std::size_t(image.sizeInBytes()));
    // Dots per metre of a grid read from a file may lie beyond an int.
    const int dpm = int(std::min<long long>(std::max(1, dotsPerMm) * 1000LL, INT_MAX));
    // Resolution is stored per metre: 8 dots per mm become 8000. The product is formed as a long
    // long, so it is capped before it could overflow an int.
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    return image;
}

} // namespace tk
