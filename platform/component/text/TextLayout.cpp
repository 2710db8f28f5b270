#include "platform/component/text/TextLayout.h"

#include "platform/component/text/FontMapping.h"
#include "platform/component/text/ScreenImage.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QString>
#include <QTextBoundaryFinder>
#include <QTransform>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tk::text {

namespace {

// Outlines are taken at this pixel size and scaled to the device.
constexpr int kRefPx = 200;
// A content longer than this is cut: no label holds more, and layout time
// stays bounded whatever a file or a data source hands over.
constexpr qsizetype kMaxUnits = 20000;

struct Glyph
{
    QPainterPath path; // at the origin on its baseline, reference units
    double adv = 0;
    bool space = false;
    bool breakBefore = false; // a line may start here
};

struct Line
{
    std::vector<Glyph> glyphs;
    double width() const
    {
        double w = 0;
        for (const Glyph& g : glyphs)
            w += g.adv;
        return w;
    }
};

// A glyph's outline and advance at the reference size, by character:
// labels repeat the same few characters on every repaint, and taking an
// outline is the costly step of a layout.
class GlyphCache
{
public:
    bool find(const QString& key, QPainterPath* path, double* adv) const
    {
        const auto it = map_.find(key);
        if (it == map_.end())
            return false;
        *path = it->second.first;
        *adv = it->second.second;
        return true;
    }
    void put(const QString& key, const QPainterPath& path, double adv)
    {
        // Bounded: a text of many different characters starts it afresh.
        if (map_.size() >= 8192)
            map_.clear();
        map_.emplace(key, std::make_pair(path, adv));
    }

private:
    std::unordered_map<QString, std::pair<QPainterPath, double>> map_;
};

// A font at the reference size with its metrics and the glyphs taken from
// it. Each thread makes its own (see faceOf), so that jobs printing at once
// never wait on each other for them.
struct FontFace
{
    QFont font;
    double asc = 0, desc = 0, lead = 0;
    double underlinePos = 0, strikePos = 0, stroke = 0;
    mutable GlyphCache glyphs;
};

struct FontSetup
{
    std::shared_ptr<const FontFace> face;
    double kx = 1, ky = 1; // device units per reference unit
    bool bitmap = false;
    bool underline = false, strike = false;
    double asc() const { return face->asc; }
    double lineH() const { return face->asc + face->desc; }
    double step() const { return face->asc + face->desc + face->lead; }
};

struct Ink
{
    QPainterPath glyphs;
    QPainterPath decor; // underline and strike-out, filled on their own
    void transform(const QTransform& t)
    {
        glyphs = t.map(glyphs);
        decor = t.map(decor);
    }
    QRectF bounds() const
    {
        if (decor.isEmpty())
            return glyphs.boundingRect();
        if (glyphs.isEmpty())
            return decor.boundingRect();
        return glyphs.boundingRect().united(decor.boundingRect());
    }
    bool empty() const { return glyphs.isEmpty() && decor.isEmpty(); }
};

bool isWide(char32_t cp)
{
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

FontFace makeFace(const LogFontW& lf, bool bitmap)
{
    FontFace face;
    face.font = bitmap ? bitmapStandInFont(kRefPx) : fontFromLogFont(lf, kRefPx);
    const QFontMetricsF fm(face.font);
    face.asc = fm.ascent();
    face.desc = fm.descent();
    face.lead = std::max(0.0, fm.leading());
    face.underlinePos = fm.underlinePos();
    face.strikePos = fm.strikeOutPos();
    face.stroke = std::max(1.0, fm.lineWidth());
    return face;
}

// The faces this thread made, by their font record. Qt's font system answers
// every metrics question under one lock of its own, which jobs printing at
// once would otherwise queue on for every text they lay out.
std::shared_ptr<const FontFace> faceOf(const LogFontW& lf, bool bitmap)
{
    struct Kept
    {
        std::array<std::uint8_t, LogFontW::kSize> record{};
        bool bitmap = false;
        std::shared_ptr<const FontFace> face;
    };
    thread_local std::vector<Kept> kept;
    std::array<std::uint8_t, LogFontW::kSize> record{};
    // A cell font's face does not depend on the record.
    if (!bitmap)
        std::copy_n(lf.data(), record.size(), record.begin());
    for (const Kept& k : kept)
        if (k.bitmap == bitmap && k.record == record)
            return k.face;
    // Bounded: a label of many different fonts starts it afresh.
    if (kept.size() >= 64)
        kept.clear();
    kept.push_back({record, bitmap, std::make_shared<const FontFace>(makeFace(lf, bitmap))});
    return kept.back().face;
}

FontSetup setupFont(const TextAttributeRecord& rec, const LogFontW& lf, const TextDevice& dev)
{
    FontSetup f;
    const int dots = rec.get(TextAttributeRecord::BitmapDots);
    f.bitmap = rec.get(TextAttributeRecord::IsBitmapFont) != 0 && dots > 0 && dots <= 1000;
    f.face = faceOf(lf, f.bitmap);
    f.underline = lf.get(LogFontW::fUnderline) != 0;
    f.strike = lf.get(LogFontW::StrikeOut) != 0;
    double emMm = 0;
    if (f.bitmap) {
        // The printer's font cell: its base height times its scale, in the
        // printer's dots. The stand-in's line fills the cell.
        const int scale = std::clamp(rec.get(TextAttributeRecord::BitmapScale), 1, 20);
        const double perMm = dev.bitmapDotsPerMm > 0 ? dev.bitmapDotsPerMm : 8;
        emMm = dots * scale / perMm * kRefPx / f.lineH();
    } else {
        emMm = pointSizeOf(lf, rec.get(TextAttributeRecord::FontSize)) * kMmPerPoint;
    }
    f.kx = emMm * dev.sx / kRefPx;
    f.ky = emMm * dev.sy / kRefPx;
    return f;
}

// The content's text, with line breaks as '\n' and other control characters
// gone.
QString cleaned(std::u16string_view content)
{
    QString s = QString::fromUtf16(content.data(),
                                   std::min<qsizetype>(qsizetype(content.size()), kMaxUnits));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    QString out;
    out.reserve(s.size());
    for (QChar ch : s)
        if (ch == QLatin1Char('\n') || ch.unicode() >= 0x20)
            out += ch;
    return out;
}

Line makeLine(const QString& text, const FontSetup& f)
{
    Line line;
    const QFont& font = f.face->font;
    GlyphCache& cache = f.face->glyphs;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype at = 0;
    while (at < text.size()) {
        graphemes.setPosition(at);
        qsizetype next = graphemes.toNextBoundary();
        if (next <= at)
            next = text.size();
        const QString g = text.mid(at, next - at);
        Glyph glyph;
        glyph.space = g.trimmed().isEmpty();
        breaks.setPosition(at);
        glyph.breakBefore = at > 0 && breaks.isAtBoundary();
        if (!cache.find(g, &glyph.path, &glyph.adv)) {
            glyph.adv = QFontMetricsF(font).horizontalAdvance(g);
            if (!glyph.space)
                glyph.path.addText(0, 0, font, g);
            if (f.bitmap) {
                // Every character takes a whole cell: half its height across
                // for narrow characters, its full height for CJK ones.
                const char32_t cp = g.toUcs4().value(0);
                const double cell = isWide(cp) ? f.lineH() : f.lineH() / 2;
                if (glyph.adv > 0 && !glyph.path.isEmpty())
                    glyph.path = QTransform::fromScale(cell / glyph.adv, 1).map(glyph.path);
                glyph.adv = cell;
            }
            cache.put(g, glyph.path, glyph.adv);
        }
        line.glyphs.push_back(std::move(glyph));
        at = next;
    }
    return line;
}

std::vector<Line> splitLines(const QString& text, const FontSetup& f, bool oneLine)
{
    std::vector<Line> lines;
    if (oneLine) {
        QString s = text;
        s.replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines.push_back(makeLine(s, f));
        return lines;
    }
    for (const QString& part : text.split(QLatin1Char('\n')))
        lines.push_back(makeLine(part, f));
    return lines;
}

// Greedy wrapping at the line-break opportunities; a piece wider than the
// line on its own is cut between characters. Spaces at a wrap are dropped.
std::vector<Line> wrap(const std::vector<Line>& paragraphs, double maxWidth)
{
    std::vector<Line> out;
    for (const Line& para : paragraphs) {
        Line cur;
        double curW = 0;
        std::size_t i = 0;
        const auto& gs = para.glyphs;
        if (gs.empty()) {
            out.push_back(cur);
            continue;
        }
        while (i < gs.size()) {
            // The next piece: up to the next break opportunity.
            std::size_t j = i + 1;
            while (j < gs.size() && !gs[j].breakBefore)
                ++j;
            double pieceW = 0, inkW = 0;
            for (std::size_t k = i; k < j; ++k) {
                pieceW += gs[k].adv;
                if (!gs[k].space)
                    inkW = pieceW;
            }
            if (curW + inkW <= maxWidth || cur.glyphs.empty()) {
                if (inkW > maxWidth && cur.glyphs.empty()) {
                    // Too wide alone: as many characters as fit, at least one.
                    std::size_t k = i;
                    double w = 0;
                    while (k < j && (k == i || w + gs[k].adv <= maxWidth)) {
                        w += gs[k].adv;
                        cur.glyphs.push_back(gs[k]);
                        ++k;
                    }
                    out.push_back(std::move(cur));
                    cur = Line{};
                    curW = 0;
                    i = k;
                    continue;
                }
                for (std::size_t k = i; k < j; ++k)
                    cur.glyphs.push_back(gs[k]);
                curW += pieceW;
                i = j;
            } else {
                while (!cur.glyphs.empty() && cur.glyphs.back().space)
                    cur.glyphs.pop_back();
                out.push_back(std::move(cur));
                cur = Line{};
                curW = 0;
                while (i < gs.size() && gs[i].space)
                    ++i;
            }
        }
        while (!cur.glyphs.empty() && cur.glyphs.back().space)
            cur.glyphs.pop_back();
        out.push_back(std::move(cur));
    }
    return out;
}

double alignOffset(int align, double room, double used)
{
    if (align == 1)
        return (room - used) / 2;
    if (align == 2)
        return room - used;
    return 0;
}

// Places one line: each glyph scaled by (kx * squeeze, ky) with `gap` device
// units between glyphs.
void placeLine(Ink& ink, const Line& line, const FontSetup& f, double x0, double baseline,
               double kx, double ky, double gap)
{
    double x = x0;
    double inkEnd = x0;
    for (const Glyph& g : line.glyphs) {
        if (!g.path.isEmpty())
            ink.glyphs.addPath(QTransform(kx, 0, 0, ky, x, baseline).map(g.path));
        x += g.adv * kx;
        inkEnd = x;
        x += gap;
    }
    if (inkEnd <= x0)
        return;
    const double t = std::max(f.face->stroke * ky, 1.0);
    if (f.underline)
        ink.decor.addRect(QRectF(x0, baseline + f.face->underlinePos * ky, inkEnd - x0, t));
    if (f.strike)
        ink.decor.addRect(QRectF(x0, baseline - f.face->strikePos * ky - t / 2, inkEnd - x0, t));
}

// What does not fit is scaled down and moved in: the ink never leaves the box.
void keepInside(Ink& ink, const QRectF& box)
{
    if (ink.empty())
        return;
    const QRectF b = ink.bounds();
    if (box.contains(b))
        return;
    const double s = std::min({1.0, b.width() > 0 ? box.width() / b.width() : 1.0,
                               b.height() > 0 ? box.height() / b.height() : 1.0});
    const double w = b.width() * s, h = b.height() * s;
    const double left = std::clamp(b.left(), box.left(), box.right() - w);
    const double top = std::clamp(b.top(), box.top(), box.bottom() - h);
    QTransform t;
    t.translate(left, top);
    t.scale(s, s);
    t.translate(-b.left(), -b.top());
    ink.transform(t);
}

void layoutArc(Ink& ink, const Line& line, FontSetup f, double W, double H)
{
    double kx = f.kx, ky = f.ky;
    if (f.lineH() * ky > H) {
        const double s = H / (f.lineH() * ky);
        kx *= s;
        ky *= s;
    }
    const double lineH = f.lineH() * ky;
    const double sag = std::min(H - lineH, W / 2);
    double wd = line.width() * kx;
    if (sag < W * 0.02 || line.glyphs.empty()) {
        // No room to bow: a straight centred line.
        const double squeeze = wd > W ? W / wd : 1;
        placeLine(ink, line, f, alignOffset(1, W, wd * squeeze), f.asc() * ky, kx * squeeze, ky, 0);
        return;
    }
    const double R = (W * W / 4 + sag * sag) / (2 * sag);
    const double half = std::asin(std::min(1.0, W / (2 * R)));
    const double arcLen = 2 * R * half;
    if (wd > arcLen) {
        kx *= arcLen / wd;
        wd = arcLen;
    }
    const double apexY = f.asc() * ky;
    const QPointF centre(W / 2, apexY + R);
    double s = -wd / 2;
    for (const Glyph& g : line.glyphs) {
        const double adv = g.adv * kx;
        const double theta = (s + adv / 2) / R;
        if (!g.path.isEmpty()) {
            QTransform t;
            t.translate(centre.x() + R * std::sin(theta), centre.y() - R * std::cos(theta));
            t.rotateRadians(theta);
            t.translate(-adv / 2, 0);
            t.scale(kx, ky);
            ink.glyphs.addPath(t.map(g.path));
        }
        s += adv;
    }
}

Ink layout(const TextAttributeRecord& rec, std::u16string_view content, const QRectF& box,
           const TextDevice& dev, const LogFontW& lf)
{
    Ink ink;
    ink.glyphs.setFillRule(Qt::WindingFill);
    ink.decor.setFillRule(Qt::WindingFill);
    const double W = box.width(), H = box.height();
    if (!(W > 0) || !(H > 0) || !std::isfinite(W) || !std::isfinite(H))
        return ink;
    int style = rec.get(TextAttributeRecord::Style);
    if (style < 1 || style > 8)
        style = 1; // kept in the record as it is; drawn as a plain single line
    const auto kind = TextStyleKind(style);
    const int hAlign = rec.get(TextAttributeRecord::HoriAlign);
    const int vAlign = rec.get(TextAttributeRecord::VertAlign);
    FontSetup f = setupFont(rec, lf, dev);
    const QString text = cleaned(content);
    if (text.trimmed().isEmpty())
        return ink;

    const bool oneLine = kind == TextStyleKind::SingleLine ||
                         kind == TextStyleKind::SingleLineSpaced ||
                         kind == TextStyleKind::SingleLineFill || kind == TextStyleKind::Arc;
    std::vector<Line> lines = splitLines(text, f, oneLine);
    double kx = f.kx, ky = f.ky;

    if (kind == TextStyleKind::Arc) {
        layoutArc(ink, lines.front(), f, W, H);
    } else {
        if (kind == TextStyleKind::Paragraph) {
            const std::vector<Line> paragraphs = lines;
            lines = wrap(paragraphs, W / kx);
            // Smaller until the wrapped block fits the height.
            for (int i = 0; i < 40; ++i) {
                const double blockH = ((lines.size() - 1) * f.step() + f.lineH()) * ky;
                if (blockH <= H)
                    break;
                kx *= 0.92;
                ky *= 0.92;
                lines = wrap(paragraphs, W / kx);
            }
        }
        const double n = double(lines.size());
        const double blockRef = (n - 1) * f.step() + f.lineH();
        const bool fill =
            kind == TextStyleKind::SingleLineFill || kind == TextStyleKind::ColumnFill;
        if (fill) {
            ky = H / blockRef;
        } else if (blockRef * ky > H) {
            const double s = H / (blockRef * ky);
            kx *= s;
            ky *= s;
        }
        const double blockH = blockRef * ky;
        const double y0 = fill ? 0 : alignOffset(vAlign, H, blockH);
        const bool spaced =
            kind == TextStyleKind::SingleLineSpaced || kind == TextStyleKind::ColumnSpaced;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            const double baseline = y0 + f.asc() * ky + double(i) * f.step() * ky;
            const double wd = line.width() * kx;
            if (wd <= 0)
                continue;
            if (fill) {
                placeLine(ink, line, f, 0, baseline, W / line.width(), ky, 0);
            } else if (spaced && line.glyphs.size() > 1 && wd < W) {
                const double gap = (W - wd) / double(line.glyphs.size() - 1);
                placeLine(ink, line, f, 0, baseline, kx, ky, gap);
            } else {
                const double squeeze = wd > W ? W / wd : 1;
                placeLine(ink, line, f, alignOffset(hAlign, W, wd * squeeze), baseline,
                          kx * squeeze, ky, 0);
            }
        }
    }
    keepInside(ink, QRectF(0, 0, W, H));
    if (rec.get(TextAttributeRecord::Mirror) != 0)
        ink.transform(QTransform(-1, 0, 0, 1, W, 0));
    ink.transform(QTransform::fromTranslate(box.left(), box.top()));
    return ink;
}

LogFontW recordFont(const TextAttributeRecord& rec)
{
    return rec.getRecord<LogFontW>(TextAttributeRecord::LogFont);
}

} // namespace

QPainterPath textInk(const TextAttributeRecord& rec, std::u16string_view content, const QRectF& box,
                     const TextDevice& dev)
{
    Ink ink = layout(rec, content, box, dev, recordFont(rec));
    QPainterPath all = ink.glyphs;
    all.addPath(ink.decor);
    return all;
}

struct LayoutCache
{
    // The dots the ink filled on a printed target, as an image of ink and
    // clear to be drawn untransformed at `at`.
    struct Dots
    {
        std::array<double, 9> transform{};
        QSize device;
        QRgb colour = 0;
        bool usable = false; // false: the fill is not plain ink and clear
        QImage image;
        QPoint at;
    };
    struct Layout
    {
        std::array<std::uint8_t, TextAttributeRecord::kSize> record{};
        std::u16string content;
        std::array<double, 7> geometry{};
        Ink ink;
        std::optional<Dots> dots;
        std::unique_ptr<ScreenImage> screen;
    };
    std::optional<Layout> layouts[2]; // the most recent first
};

std::shared_ptr<LayoutCache> makeLayoutCache()
{
    return std::make_shared<LayoutCache>();
}

namespace {

std::array<double, 7> geometryOf(const QRectF& box, const TextDevice& dev)
{
    return {box.left(), box.top(), box.width(), box.height(), dev.sx, dev.sy, dev.bitmapDotsPerMm};
}

bool sameLayout(const LayoutCache::Layout& l, const TextAttributeRecord& rec,
                std::u16string_view content, const std::array<double, 7>& geometry)
{
    return l.geometry == geometry && l.content == content &&
           std::memcmp(l.record.data(), rec.data(), l.record.size()) == 0;
}

// The cached layout for these inputs, made now when there is none; `kept`
// tells whether it was there already.
LayoutCache::Layout& cachedLayout(LayoutCache& cache, const TextAttributeRecord& rec,
                                  std::u16string_view content, const QRectF& box,
                                  const TextDevice& dev, bool* kept)
{
    const auto geometry = geometryOf(box, dev);
    for (int i = 0; i < 2; ++i) {
        if (cache.layouts[i] && sameLayout(*cache.layouts[i], rec, content, geometry)) {
            if (i == 1)
                std::swap(cache.layouts[0], cache.layouts[1]);
            *kept = true;
            return *cache.layouts[0];
        }
    }
    *kept = false;
    LayoutCache::Layout l;
    std::memcpy(l.record.data(), rec.data(), l.record.size());
    l.content = std::u16string(content);
    l.geometry = geometry;
    l.ink = layout(rec, content, box, dev, recordFont(rec));
    cache.layouts[1] = std::move(cache.layouts[0]);
    cache.layouts[0] = std::move(l);
    return *cache.layouts[0];
}

std::array<double, 9> matrixOf(const QTransform& t)
{
    return {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
}

// The most dots a target may have for its text to be kept as dots.
constexpr qint64 kMaxDotsTarget = 64LL * 1024 * 1024;
// The most dots kept for one text (16 MB as 32-bit pixels); a larger text is
// filled every time rather than held in memory.
constexpr qint64 kMaxDotsKept = 4LL * 1024 * 1024;

// Whether the painter fills a path with plain ink: an image target without
// smoothing, clipping, view transform or blending, and an opaque colour. Then
// the fill's dots depend on nothing but the path, the transform and the
// target's size, and drawing them again gives the very same dots.
bool plainInkTarget(const QPainter& p, const QColor& fg)
{
    const QPaintDevice* d = p.device();
    return d && d->devType() == QInternal::Image && d->devicePixelRatio() == 1 &&
           qint64(d->width()) * d->height() <= kMaxDotsTarget &&
           !p.testRenderHint(QPainter::Antialiasing) && !p.hasClipping() &&
           !p.viewTransformEnabled() &&
           p.compositionMode() == QPainter::CompositionMode_SourceOver && p.opacity() == 1.0 &&
           fg.alpha() == 255;
}

// The dots the ink fills, found by filling it with the same transform on a
// clear target of the same size. Unusable when any dot is partly covered.
LayoutCache::Dots captureDots(const QPainter& p, const Ink& ink, const QColor& fg)
{
    LayoutCache::Dots dots;
    const QPaintDevice* d = p.device();
    dots.transform = matrixOf(p.worldTransform());
    dots.device = QSize(d->width(), d->height());
    dots.colour = fg.rgba();
    QImage cover(dots.device, QImage::Format_Alpha8);
    if (cover.isNull())
        return dots;
    cover.fill(0);
    {
        QPainter cp(&cover);
        cp.setRenderHint(QPainter::Antialiasing, false);
        cp.setWorldTransform(p.worldTransform());
        cp.fillPath(ink.glyphs, QColor(Qt::black));
        if (!ink.decor.isEmpty())
            cp.fillPath(ink.decor, QColor(Qt::black));
    }
    // The covered dots' bounds; a partly covered dot leaves the text to be
    // filled every time. The dots lie near the ink's bounds; the rest of the
    // target is only checked to be clear, a whole stretch at a time.
    const int w = cover.width(), h = cover.height();
    const QRect near =
        (p.worldTransform().mapRect(ink.bounds()).toAlignedRect().adjusted(-2, -2, 2, 2)) &
        cover.rect();
    const std::vector<uchar> clear(std::size_t(w), 0);
    const auto isClear = [&](const uchar* from, int n) {
        return n <= 0 || std::memcmp(from, clear.data(), std::size_t(n)) == 0;
    };
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const uchar* row = cover.constScanLine(y);
        if (near.isEmpty() || y < near.top() || y > near.bottom()) {
            if (!isClear(row, w))
                return dots;
            continue;
        }
        if (!isClear(row, near.left()) || !isClear(row + near.right() + 1, w - near.right() - 1))
            return dots;
        for (int x = near.left(), end = near.right(); x <= end; ++x) {
            if (row[x] == 0)
                continue;
            if (row[x] != 255)
                return dots;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) {
        dots.usable = true;
        return dots; // nothing is ink
    }
    if (qint64(right - left + 1) * (bottom - top + 1) > kMaxDotsKept)
        return dots;
    dots.usable = true;
    dots.at = QPoint(left, top);
    dots.image = QImage(right - left + 1, bottom - top + 1, QImage::Format_ARGB32_Premultiplied);
    if (dots.image.isNull()) {
        dots.usable = false;
        return dots;
    }
    // An opaque colour is its own premultiplied form.
    for (int y = 0; y < dots.image.height(); ++y) {
        const uchar* from = cover.constScanLine(top + y) + left;
        QRgb* to = reinterpret_cast<QRgb*>(dots.image.scanLine(y));
        for (int x = 0; x < dots.image.width(); ++x)
            to[x] = from[x] ? dots.colour : 0;
    }
    return dots;
}

bool sameTarget(const LayoutCache::Dots& dots, const QPainter& p, const QColor& fg)
{
    const QPaintDevice* d = p.device();
    return dots.colour == fg.rgba() && dots.device == QSize(d->width(), d->height()) &&
           dots.transform == matrixOf(p.worldTransform());
}

void fillInk(QPainter& p, const Ink& ink, const QColor& fg)
{
    p.fillPath(ink.glyphs, fg);
    if (!ink.decor.isEmpty())
        p.fillPath(ink.decor, fg);
}

} // namespace

void paintText(QPainter& p, const TextAttributeRecord& rec, std::u16string_view content,
               const QRectF& box, const TextDevice& dev, const TextColours& colours,
               LayoutCache* cache)
{
    Ink made;
    LayoutCache::Layout* kept = nullptr;
    bool unchanged = false;
    if (cache)
        kept = &cachedLayout(*cache, rec, content, box, dev, &unchanged);
    else
        made = layout(rec, content, box, dev, recordFont(rec));
    const Ink& ink = kept ? kept->ink : made;
    QColor fg = colours.ink;
    if (rec.get(TextAttributeRecord::Inverse) != 0) {
        if (colours.ink.isValid())
            p.fillRect(box, colours.ink);
        fg = colours.paper.isValid() ? colours.paper : QColor(Qt::white);
    }
    if (!fg.isValid())
        return;
    if (!kept || !unchanged) {
        fillInk(p, ink, fg);
        return;
    }
    // A text drawn a second time unchanged is kept as an image of what it
    // fills on the screen, and as its dots on a printed target: filling glyph
    // outlines is the costly step of painting or printing a label.
    if (ScreenImage::suits(p, fg)) {
        if (!kept->screen)
            kept->screen = std::make_unique<ScreenImage>();
        kept->screen->draw(p, ink.glyphs, ink.decor, fg);
        return;
    }
    if (!plainInkTarget(p, fg)) {
        fillInk(p, ink, fg);
        return;
    }
    if (!kept->dots || !sameTarget(*kept->dots, p, fg))
        kept->dots = captureDots(p, ink, fg);
    const LayoutCache::Dots& dots = *kept->dots;
    if (!dots.usable) {
        fillInk(p, ink, fg);
        return;
    }
    if (dots.image.isNull())
        return;
    p.save();
    p.resetTransform();
    p.drawImage(dots.at, dots.image);
    p.restore();
}

QPainterPath lineInk(const LogFontW& font, std::u16string_view text, const QRectF& rect,
                     const TextDevice& dev)
{
    TextAttributeRecord rec;
    rec.set(TextAttributeRecord::Style, int(TextStyleKind::SingleLine));
    rec.set(TextAttributeRecord::HoriAlign, 1);
    rec.set(TextAttributeRecord::VertAlign, 0);
    Ink ink = layout(rec, text, rect, dev, font);
    QPainterPath all = ink.glyphs;
    all.addPath(ink.decor);
    return all;
}

double lineHeight(const LogFontW& font, const TextDevice& dev)
{
    const TextAttributeRecord rec;
    const FontSetup f = setupFont(rec, font, dev);
    return f.lineH() * f.ky;
}

TextMetrics measureText(const TextAttributeRecord& rec, std::u16string_view content,
                        double bitmapDotsPerMm)
{
    TextMetrics m;
    const TextDevice mm{1, 1, bitmapDotsPerMm};
    const FontSetup f = setupFont(rec, recordFont(rec), mm);
    int style = rec.get(TextAttributeRecord::Style);
    const bool oneLine = style < 4 || style == 8 || style > 8;
    const std::vector<Line> lines = splitLines(cleaned(content), f, oneLine);
    double total = 0;
    std::size_t count = 0;
    for (const Line& l : lines) {
        m.widthMm = std::max(m.widthMm, l.width() * f.kx);
        total += l.width() * f.kx;
        count += l.glyphs.size();
    }
    m.heightMm = ((double(lines.size()) - 1) * f.step() + f.lineH()) * f.ky;
    m.aveCharMm = count ? total / double(count) : 0;
    return m;
}

} // namespace tk::text
