// Barcodes: encoded by libzint and drawn on whole printer dots by the barcode
// renderer (barcode/), which owns the symbology table and the error frame.
#include "platform/component/ContentHooks.h"
#include "platform/component/barcode/BarcodeInstruct.h"
#include "platform/component/barcode/BarcodeRenderer.h"
#include "platform/component/text/CommandText.h"

#include <QPainter>

#include <cmath>
#include <memory>

namespace tk::component {

namespace {

barcode::PlanCache* planCache(Component& c)
{
    if (!c.caches.barcode)
        c.caches.barcode = std::make_shared<barcode::PlanCache>();
    return c.caches.barcode.get();
}

} // namespace

int encodeBarcode(Component& c)
{
    BarcodeAttributeRecord* r = recordAs<BarcodeAttributeRecord>(c);
    if (!r)
        return JqxErrWrongKind;
    const Box b = readBox(c);
    const int dpm = std::max(1, c.dotsPerMm);
    const int w = std::max(1, int(std::lround(b.width * dpm)));
    const int h = std::max(1, int(std::lround(b.height * dpm)));
    // Made through the component's cache: the printout at the same
    // resolution starts from the same measured symbol.
    const barcode::BarcodePlan& plan = planCache(c)->plan(*r, c.content, w, h, dpm, false);
    if (!plan.ok())
        return plan.code; // the library's error: positive, unlike the engine's own
    // The module and symbol as they print at the component's resolution.
    r->set(BarcodeAttributeRecord::UintWidth, float(plan.moduleDots) / float(dpm));
    r->set(BarcodeAttributeRecord::UintHeight, float(plan.symbolDots.height()) / float(dpm));
    r->set(BarcodeAttributeRecord::BarWidth, plan.encoded.symbol->width);
    r->set(BarcodeAttributeRecord::BarHeight, plan.encoded.symbol->rows);
    return JqxOk;
}

void renderBarcode(Component& c, const RenderTarget& t)
{
    const BarcodeAttributeRecord* r = recordAs<BarcodeAttributeRecord>(c);
    if (!r)
        return;
    const Box b = readBox(c);
    const QRectF box = t.deviceBox(b);
    const barcode::BarcodeDevice dev{t.sx, t.sy, t.print, c.dotsPerMm};
    if (t.print) {
        // The renderer turns the printed dots itself: by a right angle
        // without resampling.
        barcode::drawBarcode(*t.painter, *r, c.content, box, b.angle, dev, planCache(c));
        return;
    }
    t.painter->save();
    t.rotateAbout(b);
    barcode::drawBarcode(*t.painter, *r, c.content, box, 0, dev, planCache(c));
    t.painter->restore();
}

int printInstructBarcode(Component& c, char* buf, std::size_t cap, std::string_view name)
{
    const BarcodeAttributeRecord* r = recordAs<BarcodeAttributeRecord>(c);
    const auto commands =
        r ? barcode::barcodeCommands(*r, c.content, name, c.dotsPerMm) : std::nullopt;
    if (!commands) {
        if (buf && cap > 0)
            buf[0] = '\0';
        return JqxErrWrongKind;
    }
    return text::copyBounded(*commands, buf, cap) ? JqxOk : JqxErrBadArgument;
}

} // namespace tk::component
