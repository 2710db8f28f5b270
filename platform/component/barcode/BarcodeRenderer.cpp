#include "platform/component/barcode/BarcodeRenderer.h"

#include "platform/component/barcode/SymbologyTable.h"
#include "platform/component/text/FontMapping.h"
#include "platform/component/text/TextLayout.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tk::barcode {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The most dots a printed symbol is made of (128 MB as 32-bit pixels).
constexpr double kMaxDots = 32.0 * 1024 * 1024;
// The most dots of a printed symbol a component keeps between prints (12 MB
// of the library's raster); a larger one is made again at each print.
constexpr double kMaxDotsKept = 4.0 * 1024 * 1024;

LogFontW textFont(const BarcodeAttributeRecord& rec)
{
    LogFontW f = rec.getRecord<LogFontW>(BarcodeAttributeRecord::LogFont);
    if (f.get(LogFontW::FaceName).empty())
        f.set(LogFontW::FaceName, rec.get(BarcodeAttributeRecord::FontName));
    if (f.get(LogFontW::Height) == 0) {
        const int size = rec.get(BarcodeAttributeRecord::FontSize);
        f.set(LogFontW::Height, size > 0 && size <= 1000 ? size : 9);
    }
    return f;
}

int output(zint_symbol* s, bool raster)
{
    return raster ? ZBarcode_Buffer(s, 0) : ZBarcode_Buffer_Vector(s, 0);
}

QColor colourOf(const std::string& hex, QColor fallback)
{
    if (hex.size() != 6 && hex.size() != 8)
        return fallback;
    const QColor c(QStringLiteral("#") + QString::fromLatin1(hex.substr(0, 6).c_str()));
    return c.isValid() ? c : fallback;
}

} // namespace

namespace {

// The record as far as the probe reads it: the fields JQX_Encode writes back
// (module and symbol size, bars and rows) are results, not inputs.
BarcodeAttributeRecord probeInputs(const BarcodeAttributeRecord& rec)
{
    BarcodeAttributeRecord r = rec;
    r.set(BarcodeAttributeRecord::UintWidth, 0.0f);
    r.set(BarcodeAttributeRecord::UintHeight, 0.0f);
    r.set(BarcodeAttributeRecord::BarWidth, 0);
    r.set(BarcodeAttributeRecord::BarHeight, 0);
    return r;
}

} // namespace

PlanCache::Key PlanCache::Key::of(const BarcodeAttributeRecord& rec, std::u16string_view content,
                                  int w, int h, double dpm)
{
    Key k{{}, std::u16string(content), w, h, dpm};
    std::copy_n(rec.data(), k.record.size(), k.record.begin());
    return k;
}

bool PlanCache::Key::same(const BarcodeAttributeRecord& rec, std::u16string_view c, int w, int h,
                          double dpm) const
{
    return boxW == w && boxH == h && perMm == dpm && content == c && sameRecord(rec);
}

bool PlanCache::Key::sameRecord(const BarcodeAttributeRecord& rec) const
{
    return std::equal(record.begin(), record.end(), rec.data());
}

const BarcodePlan& PlanCache::plan(const BarcodeAttributeRecord& rec, std::u16string_view content,
                                   int boxW, int boxH, double dotsPerMm, bool raster)
{
    std::optional<Entry>& slot = entries_[raster ? 1 : 0];
    if (slot && slot->key.same(rec, content, boxW, boxH, dotsPerMm))
        return slot->plan;
    slot.reset();
    BarcodePlan made = planBarcode(rec, content, boxW, boxH, dotsPerMm, raster, this);
    slot.emplace(Entry{Key::of(rec, content, boxW, boxH, dotsPerMm), std::move(made)});
    return slot->plan;
}

void PlanCache::dropLarge()
{
    for (std::optional<Entry>& slot : entries_) {
        if (!slot || !slot->plan.encoded.symbol)
            continue;
        const zint_symbol& s = *slot->plan.encoded.symbol;
        if (double(s.bitmap_width) * double(s.bitmap_height) > kMaxDotsKept)
            slot.reset();
    }
}

const PlanCache::Probe* PlanCache::findProbe(const BarcodeAttributeRecord& rec,
                                             std::u16string_view content) const
{
    if (!probeKey_)
        return nullptr;
    return probeKey_->same(probeInputs(rec), content, 0, 0, 0) ? &probe_ : nullptr;
}

const PlanCache::Probe* PlanCache::findProbeOfRecord(const BarcodeAttributeRecord& rec) const
{
    return probeKey_ && probeKey_->sameRecord(probeInputs(rec)) ? &probe_ : nullptr;
}

void PlanCache::keepProbe(const BarcodeAttributeRecord& rec, std::u16string_view content,
                          Probe probe)
{
    probeKey_.emplace(Key::of(probeInputs(rec), content));
    probe_ = std::move(probe);
}

namespace {

// A symbol of its own with the encoding of `s`, which has had no output: the
// library's symbol is one plain structure but for its outputs (none yet) and
// the two colour pointers into itself.
ZintSymbol cloneEncoded(const zint_symbol& s)
{
    // Every byte is copied over, so the new symbol is not cleared first; the
    // library releases a symbol with free(), as it does the ones it makes.
    ZintSymbol c(static_cast<zint_symbol*>(std::malloc(sizeof s)), &ZBarcode_Delete);
    if (!c)
        return c;
    std::memcpy(c.get(), &s, sizeof s);
    c->fgcolor = c->fgcolour;
    c->bgcolor = c->bgcolour;
    c->bitmap = nullptr;
    c->alphamap = nullptr;
    c->vector = nullptr;
    return c;
}

} // namespace

EncodeResult PlanCache::encodeAt(const BarcodeAttributeRecord& rec, std::u16string_view content,
                                 float heightModules, float scale)
{
    const BarcodeAttributeRecord in = probeInputs(rec);
    if (encoded_ && encoded_->heightModules == heightModules && encoded_->scale == scale &&
        encoded_->key.same(in, content, 0, 0, 0)) {
        // The kept symbol goes to the one call that asks for it: the two
        // outputs' plans are kept themselves, so nobody asks again.
        EncodeResult r;
        r.symbol = std::move(encoded_->symbol);
        r.code = encoded_->code;
        r.message = std::move(encoded_->message);
        encoded_.reset();
        return r;
    }
    encoded_.reset();
    EncodeResult r = encode(rec, content, heightModules, scale);
    if (r.ok())
        keepEncoded(rec, content, heightModules, scale, r);
    return r;
}

void PlanCache::keepEncoded(const BarcodeAttributeRecord& rec, std::u16string_view content,
                            float heightModules, float scale, const EncodeResult& r)
{
    encoded_.reset();
    if (!r.ok() || !r.symbol)
        return;
    Encoded e;
    e.key = Key::of(probeInputs(rec), content);
    e.heightModules = heightModules;
    e.scale = scale;
    e.symbol = cloneEncoded(*r.symbol);
    e.code = r.code;
    e.message = r.message;
    if (e.symbol)
        encoded_.emplace(std::move(e));
}

namespace {

// The module size, bar height and text line that a probe gives in a box.
struct Layout
{
    bool linear = false;
    int moduleDots = 1;
    int textH = 0;
    float heightModules = 0;
    float scale = 0.5f;
    std::u16string text;
    bool same(const Layout& o) const
    {
        return linear == o.linear && moduleDots == o.moduleDots && textH == o.textH &&
               heightModules == o.heightModules && scale == o.scale &&
               text.empty() == o.text.empty();
    }
};

Layout layoutOf(const BarcodeAttributeRecord& rec, const PlanCache::Probe& probe, int boxW,
                int boxH, double dotsPerMm)
{
    Layout l;
    const int unitW = probe.unitW;
    const int unitH = probe.unitH;
    const int id = probe.symbology;
    l.linear = !isMatrix(id) && probe.rows == 1;
    const bool linear = l.linear;
    l.text = probe.text;
    int textH = 0;
    if (!l.text.empty()) {
        const text::TextDevice dev{dotsPerMm, dotsPerMm, dotsPerMm};
        // Compared before it becomes an int: at a huge dot grid the line may
        // be taller than an int counts.
        const double lineH = std::ceil(text::lineHeight(textFont(rec), dev));
        textH = lineH < double(boxH) ? int(lineH) : boxH;
        if (textH >= boxH)
            l.text.clear(), textH = 0;
    }
    l.textH = textH;
    int barsH = std::max(1, boxH - textH);

    int m = linear ? boxW / unitW : std::min(boxW / unitW, barsH / unitH);
    // The library scales up to 100 (200 dots a module), and the printed dots
    // are held in memory: a box of many metres from a damaged record must not
    // ask for gigabytes.
    m = std::clamp(m, 1, 200);
    const auto area = [&](int mod) {
        return double(unitW) * mod * (linear ? barsH : double(unitH) * mod);
    };
    while (m > 1 && area(m) > kMaxDots)
        --m;
    if (linear && area(m) > kMaxDots)
        barsH = std::max(1, int(kMaxDots / (double(unitW) * m)));
    l.moduleDots = m;
    if (linear) {
        // The bars fill the height left above the text; what the symbol adds
        // to its bar height (guard bars, bearers, borders) is kept.
        const double extra = double(unitH) - double(probe.height);
        // The library takes at most 2000 modules: taller boxes get shorter bars.
        l.heightModules = float(std::clamp(double(barsH) / m - extra, 1.0, 2000.0));
    }
    l.scale = float(m) / 2.0f;
    return l;
}

std::size_t textUnitsOf(const zint_symbol& s)
{
    return strnlen(reinterpret_cast<const char*>(s.text), sizeof s.text);
}

// A linear symbol whose record is unchanged and whose new content has the
// same width in modules, rows and length of text as the one probed last lays
// out alike: it is encoded once, straight at the final size, and the probe's
// measures are carried over. False (nothing kept) when the new symbol turns
// out to lay out otherwise; the caller then measures it afresh.
bool encodeAsLastProbe(const BarcodeAttributeRecord& rec, std::u16string_view content, int boxW,
                       int boxH, double dotsPerMm, PlanCache& cache, PlanCache::Probe& probe,
                       Layout& layout, EncodeResult& final)
{
    const PlanCache::Probe* last = cache.findProbeOfRecord(rec);
    if (!last || isMatrix(last->symbology) || last->rows != 1)
        return false;
    const Layout guess = layoutOf(rec, *last, boxW, boxH, dotsPerMm);
    EncodeResult r = cache.encodeAt(rec, content, guess.heightModules, guess.scale);
    if (!r.ok())
        return false;
    const zint_symbol& s = *r.symbol;
    if (s.symbology != last->symbology || s.rows != 1 || s.width != last->modules ||
        textUnitsOf(s) != last->textUnits)
        return false;
    PlanCache::Probe p = *last;
    p.text = humanReadable(rec, content, s);
    Layout actual = layoutOf(rec, p, boxW, boxH, dotsPerMm);
    if (!actual.same(guess))
        return false;
    cache.keepProbe(rec, content, p);
    probe = std::move(p);
    layout = std::move(actual);
    final = std::move(r);
    return true;
}

} // namespace

BarcodePlan planBarcode(const BarcodeAttributeRecord& rec, std::u16string_view content, int boxW,
                        int boxH, double dotsPerMm, bool raster, PlanCache* cache)
{
    BarcodePlan plan;
    const auto fail = [&](EncodeResult&& r) {
        plan.code = r.code < ZINT_ERROR ? ZINT_ERROR : r.code;
        plan.message = QString::fromUtf8(r.message.c_str());
        plan.encoded = std::move(r);
        return std::move(plan);
    };
    // The first pass measures the symbol at one dot per module. A symbol
    // whose height is not asked for (all but the linear ones) is encoded
    // alike at every module size: its encoding is kept for the final output.
    PlanCache::Probe probe;
    EncodeResult measured;
    EncodeResult final;
    Layout layout;
    bool encoded = false;
    if (const PlanCache::Probe* kept = cache ? cache->findProbe(rec, content) : nullptr) {
        probe = *kept;
    } else if (cache && encodeAsLastProbe(rec, content, boxW, boxH, dotsPerMm, *cache, probe,
                                          layout, final)) {
        encoded = true;
    } else {
        EncodeResult first = encode(rec, content, 0, 0.5f);
        if (!first.ok())
            return fail(std::move(first));
        if (isMatrix(first.symbol->symbology) || first.symbol->rows != 1) {
            measured.symbol = cloneEncoded(*first.symbol);
            measured.code = first.code;
            measured.message = first.message;
        }
        if (const int rc = ZBarcode_Buffer(first.symbol.get(), 0); rc >= ZINT_ERROR) {
            first.code = rc;
            first.message = first.symbol->errtxt;
            return fail(std::move(first));
        }
        probe.unitW = std::max(1, first.symbol->bitmap_width);
        probe.unitH = std::max(1, first.symbol->bitmap_height);
        probe.symbology = first.symbol->symbology;
        probe.rows = first.symbol->rows;
        probe.height = first.symbol->height;
        probe.text = humanReadable(rec, content, *first.symbol);
        probe.modules = first.symbol->width;
        probe.textUnits = textUnitsOf(*first.symbol);
        if (cache)
            cache->keepProbe(rec, content, probe);
    }
    if (!encoded)
        layout = layoutOf(rec, probe, boxW, boxH, dotsPerMm);
    const bool linear = layout.linear;
    const int textH = layout.textH;
    const float heightModules = layout.heightModules;
    const float scale = layout.scale;
    plan.text = std::move(layout.text);
    plan.moduleDots = layout.moduleDots;
    // A symbol encoded as the last probe is at its final size already.
    if (!encoded) {
        if (!linear && measured.symbol) {
            measured.symbol->scale = scale;
            if (cache)
                cache->keepEncoded(rec, content, heightModules, scale, measured);
            final = std::move(measured);
        } else {
            final = cache ? cache->encodeAt(rec, content, heightModules, scale)
                          : encode(rec, content, heightModules, scale);
        }
    }
    if (!final.ok())
        return fail(std::move(final));
    if (const int rc = output(final.symbol.get(), raster); rc >= ZINT_ERROR) {
        final.code = rc;
        final.message = final.symbol->errtxt;
        return fail(std::move(final));
    }
    int w = 0, h = 0;
    if (raster) {
        w = final.symbol->bitmap_width;
        h = final.symbol->bitmap_height;
    } else {
        w = int(std::lround(final.symbol->vector->width));
        h = int(std::lround(final.symbol->vector->height));
    }
    const int x = (boxW - w) / 2;
    const int y = linear ? 0 : (boxH - h) / 2;
    plan.symbolDots = QRect(x, y, w, h);
    if (!plan.text.empty())
        plan.textDots = QRectF(std::max(x, 0), y + h, std::clamp(w, 1, boxW), textH);
    plan.code = final.code;
    plan.message = QString::fromUtf8(final.message.c_str());
    plan.encoded = std::move(final);
    return plan;
}

namespace {

// The crossed frame of a symbol that could not be made, with the reason.
void drawPlaceholder(QPainter& p, const QRectF& box, double angle, const BarcodeDevice& dev,
                     const QString& message)
{
    p.save();
    const QPointF c = box.center();
    p.translate(c);
    p.rotate(-angle * 180.0 / kPi);
    p.translate(-c);
    // Like the symbol it stands for, the frame stays inside the box.
    p.setClipRect(box, Qt::IntersectClip);
    const QColor colour = dev.print ? QColor(Qt::black) : QColor(220, 0, 0);
    const double t =
        dev.print ? std::max(1.0, std::round(0.25 * dev.sx)) : std::max(1.0, 0.2 * dev.sx);
    QPainterPath frame;
    frame.addRect(box);
    frame.addRect(box.adjusted(t, t, -t, -t));
    frame.setFillRule(Qt::OddEvenFill);
    p.fillPath(frame, colour);
    QPen pen(colour, t);
    p.setPen(pen);
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
    LogFontW font;
    font.set(LogFontW::FaceName, u"DejaVu Sans");
    font.set(LogFontW::Height,
             std::clamp(int(box.height() / dev.sy / 3 / text::kMmPerPoint), 4, 10));
    const text::TextDevice td{dev.sx, dev.sy, double(dev.dotsPerMm)};
    const QRectF inner = box.adjusted(2 * t, 2 * t, -2 * t, -2 * t);
    if (inner.width() > 0 && inner.height() > 0) {
        const QPainterPath msg = text::lineInk(font, message.toStdU16String(), inner, td);
        p.fillPath(msg, colour);
    }
    p.restore();
}

bool rightAngle(double angle, int* quarter)
{
    const double q = angle / (kPi / 2);
    const double r = std::round(q);
    if (std::abs(q - r) > 1e-4)
        return false;
    // The count of turns may lie beyond an int: only its remainder counts.
    *quarter = int(std::fmod(std::fmod(r, 4.0) + 4.0, 4.0));
    return true;
}

// The part of the box the symbol and its text cover, in dots from the box's
// top-left.
QRect printedArea(const BarcodePlan& plan, int boxW, int boxH)
{
    QRect area = plan.symbolDots;
    if (!plan.text.empty())
        area |= plan.textDots.toAlignedRect();
    return area & QRect(0, 0, boxW, boxH);
}

// The symbol and its text as dots, clear where nothing is drawn; only the
// part inside the box (printedArea).
QImage printedDots(const BarcodeAttributeRecord& rec, const BarcodePlan& plan, const QRect& area,
                   const BarcodeDevice& dev)
{
    const zint_symbol& s = *plan.encoded.symbol;
    // Premultiplied, the raster engine's own format: only clear, black and
    // white occur, which read the same in either form, and an upright or
    // right-angled image is drawn without a conversion. A symbol that fills
    // the whole area has no clear dots at all: opaque, it is copied rather
    // than blended.
    const bool opaque = plan.text.empty() && area == plan.symbolDots;
    QImage img(area.size(), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return img;
    if (!opaque)
        img.fill(Qt::transparent);
    const int dpm = int(std::lround(dev.sx * 1000));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(int(std::lround(dev.sy * 1000)));
    const QRect r = plan.symbolDots.translated(-area.topLeft());
    const QColor fgColour = colourOf(rec.get(BarcodeAttributeRecord::fgcolour), Qt::black);
    const unsigned char fgR = static_cast<unsigned char>(fgColour.red());
    const unsigned char fgG = static_cast<unsigned char>(fgColour.green());
    const unsigned char fgB = static_cast<unsigned char>(fgColour.blue());
    // The symbol's columns and rows that fall inside the image.
    const int imgW = img.width(), imgH = img.height();
    const int x0 = std::max(0, -r.left()), x1 = std::min(s.bitmap_width, imgW - r.left());
    const int y0 = std::max(0, -r.top()), y1 = std::min(s.bitmap_height, imgH - r.top());
    uchar* const bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    const std::size_t srcStride = std::size_t(s.bitmap_width) * 3;
    for (int y = y0; y < y1; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + qsizetype(r.top() + y) * stride) + r.left();
        const unsigned char* src = s.bitmap + std::size_t(y) * srcStride;
        if (y > y0 && x1 > x0 && std::memcmp(src - srcStride, src, srcStride) == 0) {
            // A module is many rows tall and the bars of a linear symbol are
            // alike all the way down: a row like the one above is a copy.
            std::memcpy(
                line + x0,
                reinterpret_cast<const QRgb*>(reinterpret_cast<const uchar*>(line) - stride) + x0,
                std::size_t(x1 - x0) * sizeof(QRgb));
            continue;
        }
        // Only the library's two colours occur: its foreground is ink. A
        // module is many dots wide, so equal dots are written as runs.
        int x = x0;
        while (x < x1) {
            const unsigned char* px = src + std::size_t(x) * 3;
            const bool ink = px[0] == fgR && px[1] == fgG && px[2] == fgB;
            int end = x + 1;
            while (end < x1) {
                const unsigned char* q = src + std::size_t(end) * 3;
                if ((q[0] == fgR && q[1] == fgG && q[2] == fgB) != ink)
                    break;
                ++end;
            }
            std::fill(line + x, line + end, ink ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            x = end;
        }
    }
    if (!plan.text.empty()) {
        QPainter ip(&img);
        ip.setRenderHint(QPainter::Antialiasing, false);
        const text::TextDevice td{dev.sx, dev.sy, dev.sx};
        ip.fillPath(
            text::lineInk(textFont(rec), plan.text, plan.textDots.translated(-area.topLeft()), td),
            Qt::black);
    }
    return img;
}

void drawPrinted(QPainter& p, const BarcodeAttributeRecord& rec, const BarcodePlan& plan,
                 const QRectF& box, double angle, const BarcodeDevice& dev)
{
    const int boxW = int(std::lround(box.width())), boxH = int(std::lround(box.height()));
    const QRect area = printedArea(plan, boxW, boxH);
    if (area.isEmpty())
        return;
    BarcodePlan::Printed& kept = plan.printed;
    if (kept.dots.isNull() || kept.boxW != boxW || kept.boxH != boxH || kept.sx != dev.sx ||
        kept.sy != dev.sy) {
        kept = {printedDots(rec, plan, area, dev), boxW, boxH, dev.sx, dev.sy};
        if (kept.dots.isNull())
            return;
    }
    const QImage& img = kept.dots;
    const QPointF origin(std::round(box.left()) + area.left(), std::round(box.top()) + area.top());
    const QPointF c = box.center();
    int quarter = 0;
    if (rightAngle(angle, &quarter)) {
        // A right angle turns the dots themselves: no resampling at all.
        const QTransform turn =
            QTransform().translate(c.x(), c.y()).rotate(-90.0 * quarter).translate(-c.x(), -c.y());
        const QRectF to = turn.mapRect(QRectF(origin, QSizeF(img.size())));
        const QImage turned =
            quarter == 0 ? img : img.transformed(QTransform().rotate(-90.0 * quarter));
        p.drawImage(QPoint(int(std::lround(to.left())), int(std::lround(to.top()))), turned);
        return;
    }
    p.save();
    p.translate(c);
    p.rotate(-angle * 180.0 / kPi);
    p.translate(-c);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Turned by any other angle, the dots are sampled as they always were:
    // from the unpremultiplied form, whose sampling picks other dots.
    p.drawImage(origin, img.convertToFormat(QImage::Format_ARGB32));
    p.restore();
}

void drawScreen(QPainter& p, const BarcodeAttributeRecord& rec, const BarcodePlan& plan,
                const QRectF& box, double angle, const BarcodeDevice& dev)
{
    const zint_vector* v = plan.encoded.symbol->vector;
    const double fx = dev.sx / dev.dotsPerMm, fy = dev.sy / dev.dotsPerMm;
    const QColor ink = colourOf(rec.get(BarcodeAttributeRecord::fgcolour), Qt::black);
    const QColor paper = colourOf(rec.get(BarcodeAttributeRecord::bgcolour), Qt::white);
    p.save();
    const QPointF c = box.center();
    p.translate(c);
    p.rotate(-angle * 180.0 / kPi);
    p.translate(-c);
    p.translate(box.topLeft());
    const QRectF sym(plan.symbolDots.left() * fx, plan.symbolDots.top() * fy,
                     plan.symbolDots.width() * fx, plan.symbolDots.height() * fy);
    p.fillRect(sym, paper);
    QPainterPath bars;
    bars.setFillRule(Qt::WindingFill);
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        bars.addRect(
            QRectF(sym.left() + r->x * fx, sym.top() + r->y * fy, r->width * fx, r->height * fy));
    for (const zint_vector_hexagon* h = v->hexagons; h; h = h->next) {
        QPolygonF poly;
        const double rad = h->diameter / 2;
        for (int i = 0; i < 6; ++i) {
            const double a =
                (kPi / 3) * i + (h->rotation == 90 || h->rotation == 270 ? 0 : kPi / 6);
            poly << QPointF(sym.left() + (h->x + rad * std::cos(a)) * fx,
                            sym.top() + (h->y + rad * std::sin(a)) * fy);
        }
        bars.addPolygon(poly);
        bars.closeSubpath();
    }
    p.fillPath(bars, ink);
    for (const zint_vector_circle* ci = v->circles; ci; ci = ci->next) {
        const double d = ci->diameter + ci->width;
        QPainterPath disc;
        disc.addEllipse(QPointF(sym.left() + ci->x * fx, sym.top() + ci->y * fy), d / 2 * fx,
                        d / 2 * fy);
        if (ci->width > 0) {
            const double in = ci->diameter - ci->width;
            disc.addEllipse(QPointF(sym.left() + ci->x * fx, sym.top() + ci->y * fy), in / 2 * fx,
                            in / 2 * fy);
            disc.setFillRule(Qt::OddEvenFill);
        }
        p.fillPath(disc, ci->colour ? paper : ink);
    }
    if (!plan.text.empty()) {
        const QRectF tr(plan.textDots.left() * fx, plan.textDots.top() * fy,
                        plan.textDots.width() * fx, plan.textDots.height() * fy);
        const text::TextDevice td{dev.sx, dev.sy, double(dev.dotsPerMm)};
        p.fillPath(text::lineInk(textFont(rec), plan.text, tr, td), ink);
    }
    p.restore();
}

} // namespace

int drawBarcode(QPainter& p, const BarcodeAttributeRecord& rec, std::u16string_view content,
                const QRectF& box, double angle, const BarcodeDevice& dev, PlanCache* cache)
{
    if (!(box.width() > 0) || !(box.height() > 0) || !(dev.sx > 0) || !(dev.sy > 0))
        return 0;
    const double perMm = dev.print ? dev.sx : std::max(1, dev.dotsPerMm);
    const int boxW = int(std::lround(box.width() / dev.sx * perMm));
    const int boxH = int(std::lround(box.height() / dev.sy * perMm));
    if (boxW <= 0 || boxH <= 0 || boxW > 100000 || boxH > 100000)
        return 0;
    BarcodePlan made;
    const BarcodePlan& plan =
        cache ? cache->plan(rec, content, boxW, boxH, perMm, dev.print)
              : (made = planBarcode(rec, content, boxW, boxH, perMm, dev.print));
    if (!plan.ok()) {
        drawPlaceholder(p, box, angle, dev, plan.message);
        return plan.code;
    }
    if (dev.print)
        drawPrinted(p, rec, plan, box, angle, dev);
    else
        drawScreen(p, rec, plan, box, angle, dev);
    const int code = plan.code;
    if (cache)
        cache->dropLarge();
    return code;
}

QString encodeMessage(const BarcodeAttributeRecord& rec, std::u16string_view content, int* code)
{
    EncodeResult r = encode(rec, content);
    if (r.ok()) {
        const int rc = ZBarcode_Buffer_Vector(r.symbol.get(), 0);
        if (rc != 0) {
            r.code = std::max(r.code, rc);
            r.message = r.symbol->errtxt;
        }
    }
    if (code)
        *code = r.code;
    return r.code == 0 ? QString() : QString::fromUtf8(r.message.c_str());
}

} // namespace tk::barcode
