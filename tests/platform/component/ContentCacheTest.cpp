// The engine keeps what it made for a text or barcode (layout, symbol plan,
// printed dots) between draws. The record is the state and callers write into
// it through the pointer they are handed, so whatever changes (content, any
// record byte, the resolution, the target) must show in the very next print,
// dot for dot as a component made afresh in the same state prints it.
#include "platform/component/Jqx.h"
#include "platform/component/barcode/BarcodeRenderer.h"
#include "platform/component/barcode/SymbologyTable.h"

#include <gtest/gtest.h>

#include "tests/platform/component/ComponentTestSupport.h"

#include <QPainter>

#include <QString>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace tk::test;

using namespace tk;

struct Target
{
    int dots = 8;
    int widthMm = 60, heightMm = 40;
    QPointF shift; // the painter's offset in dots
};

QImage print(JqxHandle h, const Target& t)
{
    QImage img = makePrintImage(t.widthMm * t.dots, t.heightMm * t.dots, t.dots);
    QPainter painter(&img);
    painter.translate(t.shift);
    JqxDevice dc{&painter};
    EXPECT_EQ(JQX_Print(h, &dc, float(t.dots), float(t.dots)), JqxOk);
    painter.end();
    return img;
}

QImage draw(JqxHandle h)
{
    QImage img(480, 320, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter painter(&img);
    JqxDevice dc{&painter, 8, 8};
    EXPECT_EQ(JQX_Draw(h, &dc, 0, 0), JqxOk);
    painter.end();
    return img;
}

std::u16string contentOf(JqxHandle h)
{
    std::u16string s;
    JQX_GetContent(h, &s);
    return s;
}

// A component made afresh with h's content, record and resolution.
JqxHandle freshCopy(JqxHandle h, int dotsPerMm)
{
    JqxHandle c = 0;
    if (JQX_GetTextAttrib(h)) {
        c = JQX_AddText(nullptr, 0, 0);
        JQX_SetContent(c, contentOf(h));
        JQX_SetDpi(c, dotsPerMm);
        EXPECT_EQ(JQX_SetTextAttrib(c, JQX_GetTextAttrib(h)), JqxOk);
    } else {
        c = JQX_AddCodebar(nullptr, 0, 0);
        JQX_SetContent(c, contentOf(h));
        JQX_SetDpi(c, dotsPerMm);
        EXPECT_EQ(JQX_SetCodebarAttrib(c, JQX_GetCodebarAttrib(h)), JqxOk);
    }
    return c;
}

JqxHandle makeText()
{
    const JqxHandle h = JQX_AddText(nullptr, 4, 4);
    JQX_SetFontSize(h, 14);
    JQX_SetContent(h, u"Harbour Road 12");
    JQX_SetWidth(h, 50);
    JQX_SetHeight(h, 10);
    EXPECT_EQ(JQX_Encode(h), JqxOk);
    return h;
}

JqxHandle makeBarcode(int symbology)
{
    const JqxHandle h = JQX_AddCodebar(nullptr, 4, 4);
    JQX_GetCodebarAttrib(h)->set(BarcodeAttributeRecord::symbology, symbology);
    JQX_SetWidth(h, 50);
    JQX_SetHeight(h, 30);
    JQX_SetContent(h, u"TK000123");
    EXPECT_EQ(JQX_Encode(h), JqxOk);
    return h;
}

struct Change
{
    const char* name;
    std::function<JqxHandle()> make;
    // Changes the component; may change the target too.
    std::function<void(JqxHandle, Target&)> apply;
    bool encode = false; // JQX_Encode after the change, as the editor does
};

void setTextField(JqxHandle h, std::function<void(TextAttributeRecord&)> f)
{
    f(*JQX_GetTextAttrib(h)); // straight into the engine's record
}

void setBarcodeField(JqxHandle h, std::function<void(BarcodeAttributeRecord&)> f)
{
    f(*JQX_GetCodebarAttrib(h));
}

TEST(ContentCache, NextPrintFollowsEveryChange)
{
    const auto text = [] { return makeText(); };
    const auto code128 = [] { return makeBarcode(20); };
    const auto qr = [] { return makeBarcode(58); };
    const std::vector<Change> changes = {
        {"text content", text, [](JqxHandle h, Target&) { JQX_SetContent(h, u"Kestrove 4410"); }},
        {"text content encoded", text,
         [](JqxHandle h, Target&) { JQX_SetContent(h, u"Kestrove 4410"); }, true},
        {"text font height byte", text,
         [](JqxHandle h, Target&) {
             setTextField(h, [](TextAttributeRecord& r) {
                 LogFontW lf = r.getRecord<LogFontW>(TextAttributeRecord::LogFont);
                 lf.set(LogFontW::Height, 20);
                 r.setRecord(TextAttributeRecord::LogFont, lf);
             });
         }},
        {"text style", text,
         [](JqxHandle h, Target&) {
             setTextField(h, [](TextAttributeRecord& r) { r.set(TextAttributeRecord::Style, 2); });
         }},
        {"text mirror", text,
         [](JqxHandle h, Target&) {
             setTextField(h, [](TextAttributeRecord& r) { r.set(TextAttributeRecord::Mirror, 1); });
         }},
        {"text width", text,
         [](JqxHandle h, Target&) {
             setTextField(h,
                          [](TextAttributeRecord& r) { r.set(TextAttributeRecord::Width, 20.0f); });
         }},
        {"text dots per mm", text, [](JqxHandle, Target& t) { t.dots = 12; }},
        {"text target size", text, [](JqxHandle, Target& t) { t.widthMm = 45; }},
        {"text painter offset", text, [](JqxHandle, Target& t) { t.shift = QPointF(3.25, 7.5); }},
        {"code128 content", code128, [](JqxHandle h, Target&) { JQX_SetContent(h, u"TK999888"); }},
        {"code128 content encoded", code128,
         [](JqxHandle h, Target&) { JQX_SetContent(h, u"TK999888"); }, true},
        {"code128 human-readable byte", code128,
         [](JqxHandle h, Target&) {
             setBarcodeField(h, [](BarcodeAttributeRecord& r) {
                 r.set(BarcodeAttributeRecord::show_hrt,
                       r.get(BarcodeAttributeRecord::show_hrt) == 0 ? 1 : 0);
             });
         }},
        {"code128 raw record byte", code128,
         [](JqxHandle h, Target&) {
             // The symbology's low byte, written as a caller's memcpy would.
             BarcodeAttributeRecord* r = JQX_GetCodebarAttrib(h);
             BarcodeAttributeRecord want = *r;
             want.set(BarcodeAttributeRecord::symbology, 8); // Code 39
             for (std::size_t i = 0; i < BarcodeAttributeRecord::kSize; ++i)
                 if (want.data()[i] != r->data()[i])
                     r->data()[i] = want.data()[i];
         }},
        {"code128 dots per mm", code128, [](JqxHandle, Target& t) { t.dots = 12; }},
        {"qr content", qr,
         [](JqxHandle h, Target&) { JQX_SetContent(h, u"https://example.org/p/1"); }},
        {"qr version", qr,
         [](JqxHandle h, Target&) {
             setBarcodeField(
                 h, [](BarcodeAttributeRecord& r) { r.set(BarcodeAttributeRecord::option_2, 5); });
         }},
        {"qr dots per mm", qr, [](JqxHandle, Target& t) { t.dots = 12; }},
        {"qr height", qr,
         [](JqxHandle h, Target&) {
             setBarcodeField(h, [](BarcodeAttributeRecord& r) {
                 r.set(BarcodeAttributeRecord::Height, 15.0f);
             });
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Released h(change.make());
        Target target;
        // Printed and drawn more than once: whatever is kept is kept now.
        const QImage before = print(h, target);
        EXPECT_EQ(print(h, target), before);
        EXPECT_EQ(print(h, target), before);
        const QImage screenBefore = draw(h);
        change.apply(h, target);
        if (change.encode)
            JQX_Encode(h);
        Released fresh(freshCopy(h, 8));
        if (change.encode)
            JQX_Encode(fresh);
        const QImage want = print(fresh, target);
        // Each change shows in the printout, and the kept state follows it on
        // the next print and the ones after.
        const bool sameTarget = target.dots == 8 && target.widthMm == 60 && target.shift.isNull();
        if (sameTarget) {
            EXPECT_NE(want, before);
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(print(h, target), want) << "print " << i;
        EXPECT_EQ(draw(h), draw(fresh));
        if (sameTarget) {
            EXPECT_NE(draw(h), screenBefore);
        }
    }
}

TEST(ContentCache, ComponentsOfTheSameStatePrintAlike)
{
    // Two texts of one content and record, printed in turn, and one printed
    // between the other's prints at another resolution.
    Released a(makeText());
    Released b(makeText());
    Target t8, t12;
    t12.dots = 12;
    const QImage a8 = print(a, t8);
    EXPECT_EQ(print(b, t8), a8);
    const QImage b12 = print(b, t12);
    EXPECT_EQ(print(a, t12), b12);
    EXPECT_EQ(print(a, t8), a8);
    EXPECT_EQ(print(b, t8), a8);
    EXPECT_EQ(print(b, t12), b12);
}

// A plan kept in a component's cache starts from the symbol the last plan
// encoded; its output must be the one a symbol encoded afresh gives, for
// every symbology, whichever output came first.
bool sameOutput(const barcode::BarcodePlan& a, const barcode::BarcodePlan& b, bool raster)
{
    if (a.ok() != b.ok() || a.code != b.code || a.symbolDots != b.symbolDots || a.text != b.text)
        return false;
    if (!a.ok())
        return true;
    const zint_symbol& x = *a.encoded.symbol;
    const zint_symbol& y = *b.encoded.symbol;
    if (raster)
        return x.bitmap_width == y.bitmap_width && x.bitmap_height == y.bitmap_height &&
               std::memcmp(x.bitmap, y.bitmap, std::size_t(x.bitmap_width) * x.bitmap_height * 3) ==
                   0;
    int n = 0;
    const zint_vector_rect* r = x.vector->rectangles;
    const zint_vector_rect* q = y.vector->rectangles;
    for (; r && q; r = r->next, q = q->next, ++n)
        if (r->x != q->x || r->y != q->y || r->width != q->width || r->height != q->height)
            return false;
    const auto count = [](auto* p) {
        int k = 0;
        for (; p; p = p->next)
            ++k;
        return k;
    };
    return !r && !q && x.vector->width == y.vector->width && x.vector->height == y.vector->height &&
           count(x.vector->hexagons) == count(y.vector->hexagons) &&
           count(x.vector->circles) == count(y.vector->circles);
}

TEST(ContentCache, KeptEncodingGivesTheOutputOfAFreshOne)
{
    for (const barcode::SymbologyEntry& e : barcode::symbologyTable()) {
        SCOPED_TRACE(e.id);
        BarcodeAttributeRecord rec;
        rec.set(BarcodeAttributeRecord::symbology, e.id);
        rec.set(BarcodeAttributeRecord::input_mode, e.inputMode);
        rec.set(BarcodeAttributeRecord::show_hrt, 1);
        const std::u16string content =
            QString::fromUtf8(e.sample.data(), qsizetype(e.sample.size())).toStdU16String();
        for (const bool rasterFirst : {false, true}) {
            barcode::PlanCache cache;
            const barcode::BarcodePlan& first = cache.plan(rec, content, 480, 240, 8, rasterFirst);
            EXPECT_TRUE(sameOutput(
                first, barcode::planBarcode(rec, content, 480, 240, 8, rasterFirst), rasterFirst));
            const barcode::BarcodePlan& second =
                cache.plan(rec, content, 480, 240, 8, !rasterFirst);
            EXPECT_TRUE(sameOutput(second,
                                   barcode::planBarcode(rec, content, 480, 240, 8, !rasterFirst),
                                   !rasterFirst));
        }
    }
}

// A linear barcode whose content changes is encoded once per change, for
// JQX_Encode's outline and the printout together, and gives the output of a
// plan made afresh; contents that lay out otherwise than the one before
// (a longer text, a refused one) too.
TEST(ContentCache, ChangedLinearContentIsEncodedOnceAndGivesTheFreshOutput)
{
    struct Case
    {
        int symbology;
        std::vector<std::u16string> contents;
        int encodingsEach; // per change after the first content; -1: not counted
    };
    const Case cases[] = {
        {20, {u"TK0001", u"TK0002", u"TK0003", u"TK0010"}, 1},              // Code 128
        {8, {u"AB1", u"AB2", u"AB3"}, 1},                                   // Code 39
        {13, {u"590123412345", u"400638133393", u"978020137962"}, 1},       // EAN-13
        {20, {u"TK0001", u"TK00012345", u"TK1", u"TK0002", u"\u00ff"}, -1}, // other widths
        {13, {u"590123412345", u"12345", u"59012341", u"bad", u"400638133393"}, -1},
    };
    for (const Case& c : cases) {
        for (const int show : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "symbology " << c.symbology << ", text " << show);
            BarcodeAttributeRecord rec;
            rec.set(BarcodeAttributeRecord::symbology, c.symbology);
            rec.set(BarcodeAttributeRecord::show_hrt, show);
            barcode::PlanCache cache;
            for (std::size_t i = 0; i < c.contents.size(); ++i) {
                const std::u16string& content = c.contents[i];
                SCOPED_TRACE(QString::fromStdU16String(content).toStdString());
                const std::uint64_t before = barcode::encodingsOnThisThread();
                const barcode::BarcodePlan& outline = cache.plan(rec, content, 480, 240, 8, false);
                const barcode::BarcodePlan& dots = cache.plan(rec, content, 480, 240, 8, true);
                const std::uint64_t made = barcode::encodingsOnThisThread() - before;
                if (i > 0 && c.encodingsEach >= 0) {
                    EXPECT_EQ(made, std::uint64_t(c.encodingsEach));
                }
                for (const bool raster : {false, true}) {
                    const barcode::BarcodePlan& kept = raster ? dots : outline;
                    const barcode::BarcodePlan fresh =
                        barcode::planBarcode(rec, content, 480, 240, 8, raster);
                    EXPECT_EQ(kept.code, fresh.code);
                    EXPECT_EQ(kept.text, fresh.text);
                    EXPECT_EQ(kept.moduleDots, fresh.moduleDots);
                    EXPECT_EQ(kept.symbolDots, fresh.symbolDots);
                    EXPECT_EQ(kept.textDots, fresh.textDots);
                    if (fresh.ok()) {
                        EXPECT_TRUE(sameOutput(kept, fresh, raster));
                    }
                }
            }
        }
    }
}

} // namespace
