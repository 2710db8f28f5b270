#pragma once
// The engine's inside: one Component per handle, holding its attribute record
// (the state), its content and what the screen needs (scale, selection), plus
// the few things that are not in the record: the start of a move, the
// anchor of a component being placed and the decoded picture.
//
// Geometry is always read from the record. Left, Top, Width and Height are the
// component's own box before rotation; it turns about the box's centre, which
// the engine writes back into CenterX and CenterY whenever it changes the box.
// A line runs from (Left, Top) to (Right, Bottom) and turns about its middle.

#include "platform/component/Jqx.h"

#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace tk::barcode {
class PlanCache;
}
namespace tk::text {
struct LayoutCache;
}

namespace tk::component {

using AnyRecord = std::variant<TextAttributeRecord, BarcodeAttributeRecord, LineAttributeRecord,
                               BoxAttributeRecord, EllipseAttributeRecord, PictureAttributeRecord,
                               RfidAttributeRecord>;

// The box of any kind in mm, before rotation.
struct Box
{
    double left = 0, top = 0, width = 0, height = 0;
    double angle = 0; // radians, counter-clockwise on the page
    QPointF centre() const { return {left + width / 2, top + height / 2}; }
};

struct LineEnds
{
    QPointF start, end; // as stored, before the line's own angle
    double angle = 0;
};

// The geometry at the start of a move or stretch.
struct GestureStart
{
    Box box;
    LineEnds line;
};

struct PictureState
{
    QImage source;   // decoded, as given
    QImage prepared; // source after the record's processing fields
    // The processing fields and the source the prepared image was made from:
    // a record copied in by a caller is noticed at the next draw.
    std::array<std::int64_t, 8> preparedKey{};
    bool preparedValid = false;
};

// What the last layouts and encodings of a text or barcode left, so that an
// unchanged component draws without doing them again. Each entry knows the
// record bytes, content and resolution it was made from and is made anew when
// any of them differs. Only touched under the component's lock; a copy of a
// component starts with none.
struct ContentCaches
{
    std::shared_ptr<barcode::PlanCache> barcode;
    std::shared_ptr<text::LayoutCache> text;

    ContentCaches() = default;
    ContentCaches(const ContentCaches&) {}
    ContentCaches& operator=(const ContentCaches&)
    {
        barcode.reset();
        text.reset();
        return *this;
    }
    ContentCaches(ContentCaches&&) = default;
    ContentCaches& operator=(ContentCaches&&) = default;
    ~ContentCaches() = default;
};

// A component's own lock. A copy of a component has a lock of its own.
struct ComponentLock
{
    std::recursive_mutex mutex;
    ComponentLock() = default;
    ComponentLock(const ComponentLock&) {}
    ComponentLock& operator=(const ComponentLock&) { return *this; }
};

struct Component
{
    ComponentLock lock;
    ComponentKind kind = ComponentKind::None;
    AnyRecord record;
    std::u16string content;
    double scaleX = 8, scaleY = 8; // screen pixels per mm
    int dotsPerMm = 8;
    int selectedOrder = 0;
    std::optional<GestureStart> gesture;
    std::optional<QPointF> anchor; // the first point of a component being placed
    PictureState picture;
    ContentCaches caches;
};

// Guards the table of handles: adding, releasing and finding components.
// Each component has its own lock besides, held for a whole call through
// HeldComponent, so that calls on different components (two print jobs of
// two labels) run at once.
std::recursive_mutex& engineMutex();
JqxHandle addComponent(Component c);
// A component released while a call still holds it lives until that call
// ends; later calls find nothing.
bool releaseComponent(JqxHandle h);

// The component of a handle, locked for as long as this lives; null for a
// stale or unknown handle.
class HeldComponent
{
public:
    explicit HeldComponent(JqxHandle h);
    Component* get() const { return component_.get(); }

private:
    std::shared_ptr<Component> component_;
    std::unique_lock<std::recursive_mutex> lock_;
};

// Runs f on the component of a handle, held for the call; JqxErrBadHandle
// for a stale or unknown handle.
template <class F> int withComponent(JqxHandle h, F&& f)
{
    HeldComponent held(h);
    Component* c = held.get();
    if (!c)
        return JqxErrBadHandle;
    return f(*c);
}

// The record type of each kind.
template <class R> R* recordAs(Component& c)
{
    return std::get_if<R>(&c.record);
}

// Common-block fields at the record's own base.
template <class F> auto getCommon(const Component& c, F field)
{
    return std::visit(
        [&](const auto& r) {
            return r.get(atCommon(field, std::decay_t<decltype(r)>::kCommonBase));
        },
        c.record);
}
template <class F, class V> void setCommon(Component& c, F field, V value)
{
    std::visit(
        [&](auto& r) { r.set(atCommon(field, std::decay_t<decltype(r)>::kCommonBase), value); },
        c.record);
}

Component makeComponent(ComponentKind kind, float x, float y, const JqxDevice* dc);

// Geometry read from and written to the record.
Box readBox(const Component& c);
void writeBox(Component& c, const Box& b);
LineEnds readLine(const Component& c);
void writeLine(Component& c, const LineEnds& l);
void translate(Component& c, double dx, double dy);

// The line's two ends on the page, after its angle.
std::pair<QPointF, QPointF> lineEndsOnPage(const Component& c);
// The same line with its angle folded into its ends (angle 0).
LineEnds flatten(const LineEnds& l);
// The box's four corners on the page (top-left, top-right, bottom-right, bottom-left).
QPolygonF boxOnPage(const Box& b);
// Maps a page point (mm) into the box's own frame, origin at its centre.
QPointF toLocal(const Box& b, QPointF page);
QPointF toPage(const Box& b, QPointF local);
// The rectangle the component covers on the page, in mm.
QRectF coveredRect(const Component& c);

constexpr double kPi = 3.14159265358979323846;

// Coordinates and sizes beyond 100 metres come only from damaged records; such
// a component is treated as empty rather than handed to the rasteriser.
constexpr double kMaxMm = 100000;

} // namespace tk::component
