// A text drawn on the screen a second time unchanged is drawn from an image of
// its fill. The image must show pixel for pixel what filling the outlines
// shows, wherever the painter stands, and whatever changes in the text or the
// target must show in the very next draw, as a text made afresh in the same
// state draws.
#include "platform/component/Jqx.h"
#include "platform/component/text/ScreenImage.h"

#include <gtest/gtest.h>

#include "tests/platform/component/ComponentTestSupport.h"

#include <QPainter>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace tk::test;
using namespace tk;

constexpr double kPi = 3.14159265358979323846;

// Where and how a text is drawn: the view's painter as the label view sets it.
struct Screen
{
    QSize size{480, 320};
    QPointF offset{12, 9};
    double turn = 0; // the painter's own turn, degrees
    QColor background = Qt::white;
};

QImage draw(JqxHandle h, const Screen& s = {})
{
    QImage img(s.size, QImage::Format_RGB32);
    img.fill(s.background);
    QPainter painter(&img);
    painter.translate(s.offset);
    painter.rotate(s.turn);
    JqxDevice dc{&painter, 8, 8};
    EXPECT_EQ(JQX_Draw(h, &dc, 0, 0), JqxOk);
    painter.end();
    return img;
}

int inkPixels(const QImage& img, QRgb background)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF);
    return n;
}

JqxHandle makeText(std::u16string_view content = u"Harbour Road 12 \u6e2f\u53e3")
{
    const JqxHandle h = JQX_AddText(nullptr, 4, 4);
    JQX_SetScale(h, 8, 8);
    JQX_SetFontSize(h, 14);
    JQX_SetContent(h, content);
    JQX_SetWidth(h, 50);
    JQX_SetHeight(h, 10);
    EXPECT_EQ(JQX_Encode(h), JqxOk);
    return h;
}

std::u16string contentOf(JqxHandle h)
{
    std::u16string s;
    JQX_GetContent(h, &s);
    return s;
}

// A text made afresh in h's state (at its scale), never drawn before.
JqxHandle freshCopy(JqxHandle h, float scale = 8)
{
    const JqxHandle c = JQX_AddText(nullptr, 0, 0);
    JQX_SetContent(c, contentOf(h));
    EXPECT_EQ(JQX_SetTextAttrib(c, JQX_GetTextAttrib(h)), JqxOk);
    JQX_SetScale(c, scale, scale);
    return c;
}

void editRecord(JqxHandle h, const std::function<void(TextAttributeRecord&)>& f)
{
    f(*JQX_GetTextAttrib(h)); // straight into the engine's record, as callers do
}

void setLogFont(JqxHandle h, const std::function<void(LogFontW&)>& f)
{
    editRecord(h, [&](TextAttributeRecord& r) {
        LogFontW lf = r.getRecord<LogFontW>(TextAttributeRecord::LogFont);
        f(lf);
        r.setRecord(TextAttributeRecord::LogFont, lf);
    });
}

TEST(TextScreenImage, KeptImageShowsWhatTheFillShows)
{
    struct Case
    {
        const char* name;
        std::function<void(JqxHandle)> setUp;
        Screen screen;
    };
    const auto none = [](JqxHandle) {};
    const std::vector<Case> cases = {
        {"plain", none, {}},
        {"painter at a fraction of a pixel", none, {QSize(480, 320), QPointF(12.37, 9.81)}},
        {"painter far off, as the view's scroll puts it",
         [](JqxHandle h) {
             JQX_Moving(h, 200, 197);
             JQX_MoveFinish(h);
         },
         {QSize(480, 320), QPointF(-1588.5, -1570.25)}},
        {"turned text", [](JqxHandle h) { JQX_SetComponentAngle(h, float(30 * kPi / 180)); }, {}},
        {"turned painter", none, {QSize(480, 320), QPointF(60, 9), 12.5}},
        {"underline and strike-out",
         [](JqxHandle h) {
             setLogFont(h, [](LogFontW& lf) {
                 lf.set(LogFontW::fUnderline, 1);
                 lf.set(LogFontW::StrikeOut, 1);
             });
         },
         {}},
        {"white on black",
         [](JqxHandle h) {
             editRecord(h, [](TextAttributeRecord& r) { r.set(TextAttributeRecord::Inverse, 1); });
         },
         {}},
        {"mirrored arc",
         [](JqxHandle h) {
             editRecord(h, [](TextAttributeRecord& r) {
                 r.set(TextAttributeRecord::Mirror, 1);
                 r.set(TextAttributeRecord::Style, 8);
             });
         },
         {}},
        {"red on grey",
         [](JqxHandle h) {
             editRecord(h, [](TextAttributeRecord& r) {
                 r.set(TextAttributeRecord::FrontColor, std::int32_t(0x0000FF));
             });
         },
         {QSize(480, 320), QPointF(12, 9), 0, QColor(150, 150, 150)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Released h(makeText());
        c.setUp(h);
        Released fresh(freshCopy(h));
        // The first draw fills; the second makes the image; the third uses it.
        const QImage filled = draw(h, c.screen);
        ASSERT_GT(inkPixels(filled, c.screen.background.rgb()), 200);
        const std::int64_t held = text::ScreenImage::heldBytes();
        const QImage made = draw(h, c.screen);
        EXPECT_GT(text::ScreenImage::heldBytes(), held) << "no image was kept";
        EXPECT_EQ(made, filled);
        EXPECT_EQ(draw(h, c.screen), filled);
        EXPECT_EQ(draw(fresh, c.screen), filled);
    }
}

TEST(TextScreenImage, NextDrawFollowsEveryChange)
{
    struct Change
    {
        const char* name;
        std::function<void(JqxHandle, Screen&)> apply;
        bool showsDifferently = true; // the draw differs from the one before
        float scale = 8;              // the text's scale after the change
    };
    const std::vector<Change> changes = {
        {"content", [](JqxHandle h, Screen&) { JQX_SetContent(h, u"Kestrove 4410"); }},
        {"font height byte",
         [](JqxHandle h, Screen&) {
             setLogFont(h, [](LogFontW& lf) { lf.set(LogFontW::Height, 20); });
         }},
        {"weight byte",
         [](JqxHandle h, Screen&) {
             setLogFont(h, [](LogFontW& lf) { lf.set(LogFontW::Weight, 700); });
         }},
        {"style",
         [](JqxHandle h, Screen&) {
             editRecord(h, [](TextAttributeRecord& r) { r.set(TextAttributeRecord::Style, 3); });
         }},
        {"colour",
         [](JqxHandle h, Screen&) {
             editRecord(h, [](TextAttributeRecord& r) {
                 r.set(TextAttributeRecord::FrontColor, std::int32_t(0xFF0000));
             });
         }},
        {"position",
         [](JqxHandle h, Screen&) {
             JQX_Moving(h, 3.3f, 1.1f);
             JQX_MoveFinish(h);
         }},
        {"angle", [](JqxHandle h, Screen&) { JQX_SetComponentAngle(h, float(15 * kPi / 180)); }},
        {"zoom", [](JqxHandle h, Screen&) { JQX_SetScale(h, 11.5f, 11.5f); }, true, 11.5f},
        {"scrolled by whole pixels", [](JqxHandle, Screen& s) { s.offset += QPointF(-7, 23); }},
        {"scrolled by a fraction", [](JqxHandle, Screen& s) { s.offset += QPointF(0.5, 0.25); }},
        {"painter turned", [](JqxHandle, Screen& s) { s.turn = 3; }},
        {"another background", [](JqxHandle, Screen& s) { s.background = QColor(255, 200, 0); }},
        {"scrolled out of sight and back",
         [](JqxHandle h, Screen& s) {
             Screen away = s;
             away.offset += QPointF(-2000, 0);
             draw(h, away);
             draw(h, away);
         },
         false, 8},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Released h(makeText());
        Screen screen;
        const QImage before = draw(h, screen);
        draw(h, screen);
        draw(h, screen); // drawn from the image by now
        change.apply(h, screen);
        JQX_Encode(h);
        Released fresh(freshCopy(h, change.scale));
        const QImage want = draw(fresh, screen);
        if (change.showsDifferently) {
            EXPECT_NE(want, before);
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(draw(h, screen), want) << "draw " << i;
    }
}

TEST(TextScreenImage, ImagesStayWithinTheirBudget)
{
    const std::int64_t start = text::ScreenImage::heldBytes();
    {
        Released a(makeText());
        const QImage filled = draw(a);
        draw(a);
        const std::int64_t one = text::ScreenImage::heldBytes() - start;
        ASSERT_GT(one, 0);
        // A budget taken up already: a further text is filled every time and
        // keeps nothing, and still draws what it should.
        text::ScreenImage::setBudgetBytes(text::ScreenImage::heldBytes());
        Released b(makeText());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(draw(b), filled) << "draw " << i;
        EXPECT_EQ(text::ScreenImage::heldBytes() - start, one);
        text::ScreenImage::setBudgetBytes(-1);
        EXPECT_GT(text::ScreenImage::budgetBytes(), 16LL * 1024 * 1024);
        // The text keeps its last two states; the image of one it left
        // behind is given back.
        for (const char16_t* content : {u"1", u"2"}) {
            JQX_SetContent(a, content);
            draw(a);
            draw(a);
        }
        EXPECT_LT(text::ScreenImage::heldBytes() - start, one);
    }
    // A text let go gives its image back.
    EXPECT_EQ(text::ScreenImage::heldBytes(), start);
}

} // namespace
