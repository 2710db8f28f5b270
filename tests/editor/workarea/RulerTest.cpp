// The rulers: where the ticks and numbers fall at a view's scale and origin,
// what the ruler paints there, and the pointer's line following the mouse.

#include "editor/workarea/CRulerView.h"
#include "tests/editor/workarea/WorkAreaFixture.h"

#include <QFontInfo>
#include <QTest>

#include <cmath>

namespace tk {
namespace {

struct Expected
{
    int position;
    int start;
    bool numbered;
    int value;
};

std::vector<Expected> plain(const std::vector<RulerTick>& ticks)
{
    std::vector<Expected> out;
    for (const RulerTick& t : ticks)
        out.push_back({t.position, t.start, t.numbered, t.value});
    return out;
}

bool operator==(const Expected& a, const Expected& b)
{
    return a.position == b.position && a.start == b.start && a.numbered == b.numbered &&
           a.value == b.value;
}

std::ostream& operator<<(std::ostream& os, const Expected& e)
{
    return os << "{" << e.position << "," << e.start << "," << e.numbered << "," << e.value << "}";
}

// "99999" 40 pixels wide; a label view of 8 pixels per mm at 100 %.
struct StepCase
{
    const char* zoom;
    float scale;
    int major;
};

TEST(RulerScale, TheMajorStepFollowsTheScale)
{
    const StepCase cases[] = {
        {"50%", 4.0f, 20},   // 40 / 4 x 1.8 = 18: (18 + 10) / 10 = 2.8
        {"100%", 8.0f, 10},  // 40 / 8 x 1.8 = 9: 1.9
        {"400%", 32.0f, 10}, // 2.25: 1.225
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(RulerMajorStep(40, c.scale), c.major) << c.zoom;
    // (t / s) x 1.8 exactly 10 is a step further.
    EXPECT_EQ(RulerMajorStep(50, 9.0f), 20);
}

TEST(RulerScale, TicksAndNumbersAtFiftyHundredAndFourHundredPercent)
{
    // Horizontal ruler 300 x 20, label origin at x = 50.
    const QPoint origin(50, 7);
    {
        SCOPED_TRACE("100%: every mm, numbers every 10 mm (80 px), half ticks at 5 mm");
        const auto t = plain(RulerTicks(RulerOrientation::Horizontal, 300, 20, 8, 8, origin, 40));
        ASSERT_EQ(t.size(), 32u + 6u); // 0..31 mm right, 1..6 mm left
        EXPECT_EQ(t[0], (Expected{50, 0, true, 0}));
        EXPECT_EQ(t[1], (Expected{58, 15, false, 1}));
        EXPECT_EQ(t[5], (Expected{90, 10, false, 5}));
        EXPECT_EQ(t[10], (Expected{130, 0, true, 10}));
        EXPECT_EQ(t[20], (Expected{210, 0, true, 20}));
        EXPECT_EQ(t[31], (Expected{298, 15, false, 31}));
        EXPECT_EQ(t[32], (Expected{42, 15, false, -1}));
        EXPECT_EQ(t[36], (Expected{10, 10, false, -5}));
        EXPECT_EQ(t[37], (Expected{2, 15, false, -6}));
    }
    {
        SCOPED_TRACE("50%: every 2 mm, numbers every 20 mm (80 px), half ticks at 10 mm");
        const auto t = plain(RulerTicks(RulerOrientation::Horizontal, 300, 20, 4, 4, origin, 40));
        ASSERT_EQ(t.size(), 32u + 6u); // 0, 2, .. 62 mm right; -2 .. -12 left
        EXPECT_EQ(t[0], (Expected{50, 0, true, 0}));
        EXPECT_EQ(t[1], (Expected{58, 15, false, 2}));
        EXPECT_EQ(t[5], (Expected{90, 10, false, 10}));
        EXPECT_EQ(t[10], (Expected{130, 0, true, 20}));
        EXPECT_EQ(t[32], (Expected{42, 15, false, -2}));
    }
    {
        SCOPED_TRACE("400%: every mm, 32 px apart, numbers every 10 mm (320 px)");
        const auto t = plain(RulerTicks(RulerOrientation::Horizontal, 300, 20, 32, 32, origin, 40));
        ASSERT_EQ(t.size(), 8u + 1u); // 0..7 mm right (274 px), 1 mm left (18 px)
        EXPECT_EQ(t[0], (Expected{50, 0, true, 0}));
        EXPECT_EQ(t[5], (Expected{210, 10, false, 5}));
        EXPECT_EQ(t[7], (Expected{274, 15, false, 7}));
        EXPECT_EQ(t[8], (Expected{18, 15, false, -1}));
    }
}

TEST(RulerScale, TheVerticalRulerAboveTheOriginHasFullTicksEverySecondNumber)
{
    // Ruler 20 x 400, origin y = 250, 8 px per mm: 31 mm above the origin.
    const auto t = RulerTicks(RulerOrientation::Vertical, 20, 400, 8, 8, QPoint(3, 250), 40);
    std::vector<Expected> above;
    for (const RulerTick& k : t)
        if (k.value < 0 && k.numbered)
            above.push_back({k.position, k.start, k.numbered, k.value});
    ASSERT_EQ(above.size(), 3u);
    EXPECT_EQ(above[0], (Expected{170, 10, true, -10})); // an odd multiple: a half tick
    EXPECT_EQ(above[1], (Expected{90, 0, true, -20}));
    EXPECT_EQ(above[2], (Expected{10, 10, true, -30}));
    // Below the origin it reads as the horizontal ruler does.
    EXPECT_EQ((Expected{t[0].position, t[0].start, t[0].numbered, t[0].value}),
              (Expected{250, 0, true, 0}));
    EXPECT_EQ(t[10].position, 330);
    EXPECT_EQ(t[10].start, 0);
}

TEST(RulerScale, EdgeCases)
{
    // An origin at or left of the ruler's start: nothing left of it, and 0
    // written once.
    for (int o : {0, -30}) {
        const auto t = RulerTicks(RulerOrientation::Horizontal, 200, 20, 8, 8, QPoint(o, 0), 40);
        int zeros = 0;
        for (const RulerTick& k : t) {
            EXPECT_GE(k.value, 0) << o;
            EXPECT_GE(k.position, 0) << o;
            zeros += k.numbered && k.value == 0;
        }
        EXPECT_EQ(zeros, o == 0 ? 1 : 0) << o;
    }
    // Scales that give no ruler at all: nothing drawn, and no endless loop.
    for (float s : {0.0f, -1.0f, NAN, INFINITY, 1e9f}) {
        EXPECT_TRUE(RulerTicks(RulerOrientation::Horizontal, 200, 20, s, s, {50, 0}, 40).empty())
            << s;
        EXPECT_TRUE(RulerTicks(RulerOrientation::Vertical, 20, 200, s, s, {0, 50}, 40).empty())
            << s;
    }
    // Steps finer than a pixel stay bounded.
    EXPECT_LE(RulerTicks(RulerOrientation::Horizontal, 3000, 20, 0.01f, 0.01f, {0, 0}, 0).size(),
              100000u);
}

// The work area's rulers carry the active view's scale and origin at each
// zoom, and paint their ticks and numbers where the ticks fall.
TEST(Ruler, NumbersAreDrawnInTheFaceOfTheFontLibrary)
{
    test::ShownWorkArea w(QSize(700, 500));
    for (CRulerView* r : {w.area->horizontalRuler(), w.area->verticalRuler()}) {
        EXPECT_EQ(r->faceName(), QStringLiteral("Michroma"));
        // The face is really there, not a substitute for its name.
        EXPECT_EQ(QFontInfo(r->numbersFont()).family(), QStringLiteral("Michroma"));
    }
}

TEST(Ruler, PaintsTheActiveViewsScaleAtEachZoom)
{
    test::ShownWorkArea w(QSize(700, 500));
    CLabelView* v = w.area->view(0);
    CRulerView* h = w.area->horizontalRuler();
    CRulerView* vr = w.area->verticalRuler();
    for (float zoom : {0.5f, 1.0f, 4.0f}) {
        SCOPED_TRACE(zoom);
        v->setZoom(zoom);
        EXPECT_FLOAT_EQ(h->horizontalScale(), v->scaleX());
        EXPECT_FLOAT_EQ(vr->verticalScale(), v->scaleY());
        const QPoint origin = v->labelOrigin() - v->scrollPosition();
        EXPECT_EQ(h->origin().x(), origin.x());
        EXPECT_EQ(vr->origin().y(), origin.y());

        const std::vector<RulerTick> ticks = h->ticks();
        EXPECT_EQ(plain(ticks),
                  plain(RulerTicks(RulerOrientation::Horizontal, h->width(), h->height(),
                                   v->scaleX(), v->scaleY(), h->origin(), h->measureTextWidth())));
        ASSERT_FALSE(ticks.empty());
        const QImage image = h->renderImage();
        int numbers = 0;
        for (const RulerTick& t : ticks) {
            if (t.position <= h->cursorPoint().x() + 1 || t.position >= image.width())
                continue;
            EXPECT_EQ(image.pixel(t.position, h->height() - 2) & 0xFFFFFF, CRulerView::kTickColour)
                << t.position;
            EXPECT_EQ(image.pixel(t.position, t.start) & 0xFFFFFF, CRulerView::kTickColour)
                << t.position;
            if (t.start > 0) {
                EXPECT_NE(image.pixel(t.position, t.start - 1) & 0xFFFFFF, CRulerView::kTickColour)
                    << t.position;
            }
            if (!t.numbered || t.position < 40)
                continue;
            // The number stands left of its tick.
            bool ink = false;
            for (int x = t.position - 30; x < t.position; ++x)
                for (int y = 0; y < h->height() - 1 && !ink; ++y)
                    ink = (image.pixel(x, y) & 0xFFFFFF) == CRulerView::kTextColour;
            EXPECT_TRUE(ink) << t.value;
            ++numbers;
        }
        EXPECT_GT(numbers, 0);
        // The edge line along the bottom.
        EXPECT_EQ(image.pixel(image.width() - 1, h->height() - 1) & 0xFFFFFF,
                  CRulerView::kEdgeColour);
    }
}

TEST(Ruler, ThePointersLineFollowsTheMouseOverAView)
{
    test::ShownWorkArea w(QSize(700, 500));
    CLabelView* v = w.area->view(0);
    CRulerView* h = w.area->horizontalRuler();
    CRulerView* vr = w.area->verticalRuler();
    QTest::mouseMove(v->viewport(), QPoint(200, 150));
    TK_WAIT_FOR(h->cursorPoint() == QPoint(200, 150));
    EXPECT_EQ(vr->cursorPoint(), QPoint(200, 150));
    const QImage at200 = h->renderImage();
    const QImage at200v = vr->renderImage();

    QTest::mouseMove(v->viewport(), QPoint(123, 77));
    TK_WAIT_FOR(h->cursorPoint() == QPoint(123, 77));
    EXPECT_EQ(vr->cursorPoint(), QPoint(123, 77));
    const QImage at123 = h->renderImage();
    const QImage at123v = vr->renderImage();
    // Where the line is, every pixel is the inverse of what is painted there
    // without it; elsewhere nothing changed.
    for (int y = 0; y < h->height(); ++y) {
        EXPECT_EQ(at123.pixel(123, y) & 0xFFFFFF, ~at200.pixel(123, y) & 0xFFFFFF) << y;
        EXPECT_EQ(at200.pixel(200, y) & 0xFFFFFF, ~at123.pixel(200, y) & 0xFFFFFF) << y;
        EXPECT_EQ(at123.pixel(150, y), at200.pixel(150, y)) << y;
    }
    for (int x = 0; x < vr->width(); ++x)
        EXPECT_EQ(at123v.pixel(x, 77) & 0xFFFFFF, ~at200v.pixel(x, 77) & 0xFFFFFF) << x;

    // Over a ruler the ruler's own point is taken.
    QTest::mouseMove(h, QPoint(300, 5));
    TK_WAIT_FOR(h->cursorPoint() == QPoint(300, 5));
}

} // namespace
} // namespace tk
