// The label view's arithmetic: fitting the label into the window, centring
// it, and the shapes of the paper.

#include "editor/view/LabelGeometry.h"
#include "model/Page.h"

#include "tests/editor/LabelViewTestData.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tk;
using tk::test::pageOf;

TEST(LabelFit, TableOfWindowsLabelsAndZooms)
{
    struct Row
    {
        int line;
        int clientW, clientH;
        float labelW, labelH, zoom;
        int W, H;
        const char* why;
    };
    const Row rows[] = {
        {1, 1000, 720, 100, 50, 1.0f, 990, 495, "width-limited, 10 px kept beside"},
        {2, 1000, 720, 100, 50, 2.0f, 1980, 990, "zoom multiplies both sides"},
        {3, 500, 400, 72, 76, 1.0f, 360, 380, "height-limited, 20 px kept below; exact ratio"},
        {4, 500, 400, 72, 76, 0.5f, 180, 190, "zoomed out"},
        {5, 800, 600, 72, 76, 1.0f, 549, 580, "portrait label, landscape window"},
        {6, 300, 800, 100, 50, 1.0f, 290, 145, "landscape label, portrait window"},
        {7, 11, 100, 50, 50, 1.0f, 1, 1, "one pixel left beside"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << r.line << ": " << r.why);
        const auto fit = fitLabel(pageOf(r.labelW, r.labelH), r.zoom, r.clientW, r.clientH);
        ASSERT_TRUE(fit.has_value());
        EXPECT_EQ(fit->rect, QRect(0, 0, r.W, r.H));
        EXPECT_FLOAT_EQ(fit->scaleX, float(r.W) / r.labelW);
        EXPECT_FLOAT_EQ(fit->scaleY, float(r.H) / r.labelH);
    }
    // The edge case as stated: 9.9 pixels per millimetre both ways.
    const auto fit = fitLabel(pageOf(100, 50), 1.0f, 1000, 720);
    EXPECT_FLOAT_EQ(fit->scaleX, 9.9f);
    EXPECT_FLOAT_EQ(fit->scaleY, 9.9f);
}

TEST(LabelFit, NothingToFitChangesNothing)
{
    struct Row
    {
        int line;
        float w, h;
        float zoom;
        int clientW, clientH;
        const char* why;
    };
    const Row rows[] = {
        {1, 0, 50, 1, 1000, 720, "zero page width"},
        {2, 100, 0, 1, 1000, 720, "zero page height"},
        {3, 0.9f, 50, 1, 1000, 720, "under a millimetre counts as none"},
        {4, -30, 50, 1, 1000, 720, "negative width from a damaged file"},
        {5, NAN, 50, 1, 1000, 720, "not a number"},
        {6, 100, 50, 1, 0, 0, "hidden window"},
        {7, 100, 50, 1, 9, 15, "tiny window: width-limited, 9 - 10 < 1"},
        {11, 50, 100, 1, 100, 15, "tiny window: height-limited, 15 - 20 < 1"},
        {8, 50, 100, 1, 10, 200, "tiny window: width-limited, 10 - 10 < 1"},
        {9, 100, 50, 0.1f, 14, 720, "zoomed out so far the label is under a pixel"},
        {10, 100, 50, 0, 1000, 720, "no zoom"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << r.line << ": " << r.why);
        EXPECT_FALSE(fitLabel(pageOf(r.w, r.h), r.zoom, r.clientW, r.clientH).has_value());
    }
}

TEST(LabelFit, EveryWindowFromNothingToLargeGivesAPositiveScaleOrNone)
{
    for (int w = -2; w < 60; ++w)
        for (int h = -2; h < 60; ++h)
            for (float zoom : {0.1f, 1.0f, 7.0f}) {
                const auto fit = fitLabel(pageOf(72, 76), zoom, w, h);
                if (!fit)
                    continue;
                EXPECT_GT(fit->scaleX, 0) << w << "x" << h;
                EXPECT_GT(fit->scaleY, 0) << w << "x" << h;
                EXPECT_GE(fit->rect.width(), 1);
                EXPECT_GE(fit->rect.height(), 1);
            }
}

TEST(LabelFit, SeveralLabelsOnAPageShowOneLabelUnlessLaidOutAsOne)
{
    PageRecord r = pageOf(100, 60);
    r.set(PageRecord::LabelWidth, 30.0f);
    r.set(PageRecord::LabelHeight, 20.0f);
    r.set(PageRecord::Rows, 3);
    r.set(PageRecord::Columns, 2);
    r.set(PageRecord::PageMode, 0);
    EXPECT_FLOAT_EQ(shownLabelSize(r).widthMm, 30);
    EXPECT_FLOAT_EQ(shownLabelSize(r).heightMm, 20);
    r.set(PageRecord::PageMode, 1);
    EXPECT_FLOAT_EQ(shownLabelSize(r).widthMm, 100);
    EXPECT_FLOAT_EQ(shownLabelSize(r).heightMm, 60);
    // One label on the page: the page size whatever the flag.
    r.set(PageRecord::Rows, 1);
    r.set(PageRecord::Columns, 1);
    r.set(PageRecord::PageMode, 0);
    EXPECT_FLOAT_EQ(shownLabelSize(r).widthMm, 100);
    // Counts whose product overflows 32 bits are still "more than one".
    r.set(PageRecord::Rows, 65536);
    r.set(PageRecord::Columns, 65536);
    EXPECT_FLOAT_EQ(shownLabelSize(r).widthMm, 30);
}

TEST(LabelFit, AFractionalLabelKeepsItsEdgeWhereItsComponentsAre)
{
    // 72.9 mm across: a component at the right edge is drawn at 72.9 x the
    // scale, which must be the paper's edge.
    const auto fit = fitLabel(pageOf(72.9f, 30), 1.0f, 739, 1000);
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->rect.width(), 729);
    EXPECT_NEAR(72.9 * fit->scaleX, fit->rect.width(), 0.01);
}

TEST(LabelOrigin, CentresTheLabelInTheClientArea)
{
    EXPECT_EQ(centeredLabelOrigin({2500, 1580}, {800, 600}, {300, 200}), QPoint(2750, 1780));
    // Odd remainders go down, a label larger than the window goes left/up.
    EXPECT_EQ(centeredLabelOrigin({0, 0}, {801, 601}, {300, 200}), QPoint(250, 200));
    EXPECT_EQ(centeredLabelOrigin({100, 100}, {200, 200}, {300, 300}), QPoint(50, 50));
    EXPECT_EQ(logicalToViewport({0, 0}, {2750, 1780}, {2500, 1580}), QPoint(250, 200));
}

TEST(Paper, BackingIsDrawnOnlyBeyondTheThresholdAndAlongTheOrientation)
{
    const QRect label(0, 0, 500, 300);
    struct Row
    {
        int line;
        float backingW, backingH;
        int orientation;
        bool backing;
        const char* why;
    };
    const Row rows[] = {
        {1, 104, 1000, 0, false, "exactly 104 mm across: no backing"},
        {2, 105, 1000, 0, true, "105 mm across"},
        {3, 105, 50, 1, false, "wide backing but orientation down"},
        {4, 100, 105, 1, true, "105 mm down"},
        {5, 100, 104, 1, false, "exactly 104 mm down"},
        {6, 100, 1000, 0, false, "the new-label defaults"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << r.line << ": " << r.why);
        PageRecord p = pageOf(100, 60);
        p.set(PageRecord::SecondWidth, r.backingW);
        p.set(PageRecord::SecondHeight, r.backingH);
        p.set(PageRecord::Orientation, r.orientation);
        const auto shapes = paperShapes(p, label, 5, 5);
        ASSERT_EQ(shapes.size(), r.backing ? 2u : 1u);
        // The white label is last and always where the components are.
        EXPECT_EQ(shapes.back().rect, QRectF(label));
        EXPECT_EQ(shapes.back().color, kPaperWhite);
        if (r.backing) {
            EXPECT_EQ(shapes[0].color, kBackingGrey);
            EXPECT_TRUE(shapes[0].rect.contains(QRectF(label)));
            EXPECT_EQ(shapes[0].rect.center(), QRectF(label).center());
        }
    }
    // The backing's size: W x backing / page across.
    PageRecord p = pageOf(100, 60);
    p.set(PageRecord::SecondWidth, 110.0f);
    const auto shapes = paperShapes(p, label, 5, 5);
    EXPECT_DOUBLE_EQ(shapes[0].rect.width(), 550);
    EXPECT_DOUBLE_EQ(shapes[0].rect.height(), 300);
}

TEST(Paper, ALaidOutPageShowsItsCellsWithTheComputedGaps)
{
    // 3 rows x 2 columns of 40 x 15 mm on a 100 x 55 mm page at 5 px/mm:
    // gaps (100 - 80) x 5 / 1 = 100 px across, (55 - 45) x 5 / 2 = 25 px down.
    PageRecord p = pageOf(100, 55);
    p.set(PageRecord::LabelWidth, 40.0f);
    p.set(PageRecord::LabelHeight, 15.0f);
    p.set(PageRecord::Rows, 3);
    p.set(PageRecord::Columns, 2);
    p.set(PageRecord::PageMode, 1);
    p.set(PageRecord::CornerRadius, 2.0f);
    const QRect label(0, 0, 500, 275);
    const auto cells = paperShapes(p, label, 5, 5);
    ASSERT_EQ(cells.size(), 6u);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            const PaperShape& s = cells[std::size_t(r * 2 + c)];
            EXPECT_EQ(s.rect, QRectF(c * 300, r * 100, 200, 75)) << r << "," << c;
            EXPECT_DOUBLE_EQ(s.cornerRadius, 10);
        }
    // The same record not laid out as one drawing: one label.
    p.set(PageRecord::PageMode, 0);
    EXPECT_EQ(paperShapes(p, label, 5, 5).size(), 1u);
    // Counts beyond the page dialog's are bounded, and cells under a pixel
    // give one label instead of millions of nothing.
    p.set(PageRecord::PageMode, 1);
    p.set(PageRecord::Rows, 1000000);
    p.set(PageRecord::Columns, 1000000);
    const auto bounded = paperShapes(p, label, 5, 5);
    EXPECT_LE(bounded.size(), std::size_t(kMaxLayoutCells * kMaxLayoutCells));
    EXPECT_GE(bounded.size(), 1u);
}

TEST(Paper, CornerRadiusFollowsTheAcrossScaleAndStaysInsideTheShape)
{
    PageRecord p = pageOf(100, 50);
    p.set(PageRecord::CornerRadius, 3.0f);
    EXPECT_DOUBLE_EQ(paperShapes(p, QRect(0, 0, 400, 200), 4, 4)[0].cornerRadius, 12);
    p.set(PageRecord::CornerRadius, 500.0f);
    EXPECT_DOUBLE_EQ(paperShapes(p, QRect(0, 0, 400, 200), 4, 4)[0].cornerRadius, 100);
    p.set(PageRecord::CornerRadius, -1.0f);
    EXPECT_DOUBLE_EQ(paperShapes(p, QRect(0, 0, 400, 200), 4, 4)[0].cornerRadius, 0);
}

TEST(Grid, OneDotPerMillimetreInsideTheClipOnly)
{
    // 50 x 20 px label at 10 px/mm: 5 x 2 dots.
    const auto all = gridDots(QRect(0, 0, 50, 20), 10, QRect(-100, -100, 1000, 1000));
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(all.front(), QPoint(0, 0));
    EXPECT_EQ(all.back(), QPoint(40, 10));
    // The across scale serves both axes.
    const auto tall = gridDots(QRect(0, 0, 10, 40), 10, QRect(0, 0, 100, 100));
    EXPECT_EQ(tall.size(), 4u);
    // A huge label walks only what is exposed.
    const auto clipped = gridDots(QRect(0, 0, 1 << 24, 1 << 24), 10, QRect(100, 100, 30, 30));
    EXPECT_EQ(clipped.size(), 9u);
    EXPECT_TRUE(gridDots(QRect(0, 0, 50, 20), 0, QRect(0, 0, 100, 100)).empty());
}
