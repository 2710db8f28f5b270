// Drawing a label for the printer: resolution, components outside the label,
// no smoothing, and where the labels of a page go.
#include "editor/print/LabelRender.h"
#include "editor/print/PrintCommands.h"

#include <gtest/gtest.h>

namespace tk::print {
namespace {

// Renders labels into images and checks their size, their ink and their place on the page, without
// a printer or a job. The helpers build a box component, a page record holding one label, and a
// count of the dots that are not white. A test passes component handles to RenderLabelBitmap and
// releases them itself afterwards. The last test leaves components out and works with the page
// image, the label positions and the pasting alone.
JqxHandle box(float left, float top, float w, float h)
{
    const JqxHandle b = JQX_AddBox(nullptr, left, top);
    BoxAttributeRecord* r = JQX_GetBoxAttrib(b);
    r->set(BoxAttributeRecord::Width, w);
    r->set(BoxAttributeRecord::Height, h);
    r->set(BoxAttributeRecord::Thickness, 0.5f);
    r->set(BoxAttributeRecord::FillColor, 0);
    return b;
}

PageRecord label(float w, float h)
{
    PageRecord p;
    p.set(PageRecord::PageWidth, w);
    p.set(PageRecord::PageHeight, h);
    p.set(PageRecord::LabelWidth, w);
    p.set(PageRecord::LabelHeight, h);
    p.set(PageRecord::Rows, 1);
    p.set(PageRecord::Columns, 1);
    return p;
}

// Anything but pure white counts as ink, and the mask drops the alpha byte so that it cannot
// affect the comparison.
int inkCount(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

TEST(LabelRender, SizeAndResolutionFollowThePrinter)
{
    PageRecord p = label(72.9f, 76.f);
    const QImage img = RenderLabelBitmap(p, 8, {}, {});
    // 72.9 mm is cut to 72, and 72 x 8 = 576; the height is 76 x 8 = 608.
    EXPECT_EQ(img.size(), QSize(576, 608)); // whole millimetres
    EXPECT_EQ(img.dotsPerMeterX(), 8000);
    EXPECT_EQ(img.dotsPerMeterY(), 8000);
    EXPECT_EQ(inkCount(img), 0);
    // Page mode with several labels draws the whole page.
    p.set(PageRecord::PageMode, 1);
    p.set(PageRecord::Rows, 2);
    p.set(PageRecord::PageWidth, 100.f);
    // The width now comes from the page, 100 x 8 = 800, not from the 72.9 mm label. The height
    // stays 608 because the page is still 76 mm tall.
    EXPECT_EQ(RenderLabelBitmap(p, 8, {}, {}).size(), QSize(800, 608));
    // A damaged record gives no image rather than gigabytes.
    p.set(PageRecord::PageMode, 0);
    p.set(PageRecord::LabelWidth, 1e9f);
    EXPECT_TRUE(RenderLabelBitmap(p, 8, {}, {}).isNull());
    // NaN compares false with every limit, so a plain "too large" test would let it through; it
    // needs a case of its own.
    p.set(PageRecord::LabelWidth, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(RenderLabelBitmap(p, 8, {}, {}).isNull());
    EXPECT_TRUE(RenderLabelBitmap(label(10, 10), 0, {}, {}).isNull());
}

TEST(LabelRender, ComponentsWhollyOutsideAreLeftOutAndEdgesClipped)
{
    struct Case
    {
        const char* why;
        float left, top;
        bool drawn;
    };
    // The boxes are 10 mm square on a 20 mm label. One at -12 ends at -2 and one at 21 starts past
    // the edge, so the 0.5 mm outline cannot reach the label either. One at -5 still has half its
    // width inside.
    const Case cases[] = {
        {"wholly left", -12, 5, false},      {"wholly above", 5, -12, false},
        {"wholly right", 21, 5, false},      {"wholly below", 5, 21, false},
        {"over the left edge", -5, 5, true}, {"inside", 5, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const JqxHandle b = box(c.left, c.top, 10, 10);
        JqxRectF r;
        ASSERT_EQ(JQX_GetCrisisRect(b, &r), JqxOk);
        // The test for being outside and the actual drawing are checked against the same
        // expectation, so they cannot drift apart unnoticed.
        EXPECT_EQ(LiesOutsideLabel(r, 20, 20), !c.drawn);
        const std::vector<JqxHandle> list{b};
        const QImage img = RenderLabelBitmap(label(20, 20), 8, {}, list);
        EXPECT_EQ(inkCount(img) > 0, c.drawn);
        JQX_ReleaseComponent(b);
    }
}

TEST(LabelRender, AOneDotLineGivesOneDotPerRow)
{
    // Without smoothing a line prints only black dots: no grey fringe.
    const JqxHandle line = JQX_AddLine(nullptr, 5.0625f, 1);
    JQX_SetWidth(line, 0);
    JQX_SetHeight(line, 10);
    JQX_GetLineAttrib(line)->set(LineAttributeRecord::Thickness, 0.125f);
    const std::vector<JqxHandle> list{line};
    const QImage img = RenderLabelBitmap(label(20, 20), 8, {}, list);
    int rowsWithInk = 0;
    for (int y = 0; y < img.height(); ++y) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y) & 0xFFFFFF;
            EXPECT_TRUE(p == 0 || p == 0xFFFFFF);
            n += p != 0xFFFFFF;
        }
        EXPECT_LE(n, 1) << "row " << y;
        rowsWithInk += n > 0;
    }
    // 10 mm is 80 rows; two may be missing where the ends of the line are rounded.
    EXPECT_GE(rowsWithInk, 78);
    JQX_ReleaseComponent(line);
}

TEST(LabelRender, PagePositionsPutRowZeroAtTheTop)
{
    PageRecord p;
    p.set(PageRecord::PageWidth, 40.f);
    p.set(PageRecord::PageHeight, 40.f);
    p.set(PageRecord::LabelWidth, 18.f);
    p.set(PageRecord::LabelHeight, 14.f);
    p.set(PageRecord::ColumnGap, 2.f);
    p.set(PageRecord::RowGap, 3.f);
    p.set(PageRecord::Rows, 2);
    p.set(PageRecord::Columns, 2);
    const QImage page = NewPageImage(p, 8);
    ASSERT_EQ(page.size(), QSize(320, 320));
    const QSize l(144, 112);
    // A row takes (14 + 3) x 8 = 136 dots and a label is 112 tall. Rows are placed from the bottom
    // edge: row 1 starts at 320 - 112 = 208 and row 0 at 208 - 136 = 72, so spare height stays
    // above row 0. Columns count from the left, (18 + 2) x 8 = 160 apart.
    EXPECT_EQ(LabelPosition(p, 8, 0, 0, page.size(), l), QPoint(0, 320 - 136 - 112));
    EXPECT_EQ(LabelPosition(p, 8, 0, 1, page.size(), l), QPoint(160, 72));
    EXPECT_EQ(LabelPosition(p, 8, 1, 0, page.size(), l), QPoint(0, 208));

    QImage composed = page;
    QImage black(l, QImage::Format_RGB32);
    black.fill(Qt::black);
    PasteLabel(composed, black, QPoint(160, 208));
    EXPECT_EQ(composed.pixel(160, 208) & 0xFFFFFF, 0u);
    EXPECT_EQ(composed.pixel(159, 208) & 0xFFFFFF, 0xFFFFFFu);
    // The label ends at x 304 and exactly at the bottom edge, y 320, so none of its dots may be
    // clipped.
    EXPECT_EQ(inkCount(composed), 144 * 112);
}

} // namespace
} // namespace tk::print
