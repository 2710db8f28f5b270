// Texts through the engine's flat calls: printing at printer resolution in
// the component's box, turned, with the font calls, and printer commands.
#include "platform/component/Jqx.h"

#include <gtest/gtest.h>

#include "tests/platform/component/ComponentTestSupport.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace tk::test;

using namespace tk;

// JQX_SetComponentAngle takes radians, so a quarter turn below is kPi / 2.
constexpr double kPi = 3.14159265358979323846;

// Prints h onto a square image of sideMm by sideMm millimetres and hands back the pixels. The same
// dots value sizes the image and scales the print, so millimetres times dots gives the pixel: at 8
// dots, a point at 30 mm lands on pixel 240 of 480.
QImage print(JqxHandle h, int dots, int sideMm = 60)
{
    QImage img = makePrintImage(sideMm * dots, sideMm * dots, dots);
    QPainter painter(&img);
    JqxDevice dc{&painter};
    EXPECT_EQ(JQX_Print(h, &dc, float(dots), float(dots)), JqxOk);
    // The painter must let go of the image before it is returned and read.
    painter.end();
    return img;
}

// Returns a bare handle that the caller owns; the tests wrap it in Released. Encode runs last
// because it works on the box, style and content set before it.
JqxHandle text(std::u16string_view content, float left, float top, float w, float h, int style)
{
    const JqxHandle t = JQX_AddText(nullptr, left, top);
    JQX_SetWidth(t, w);
    JQX_SetHeight(t, h);
    JQX_GetTextAttrib(t)->set(TextAttributeRecord::Style, style);
    JQX_SetContent(t, content);
    EXPECT_EQ(JQX_Encode(t), JqxOk);
    return t;
}

TEST(TextJqx, PrintedInkStaysInTheTurnedBox)
{
    for (int style = 1; style <= 8; ++style)
        for (int quarter = 0; quarter < 4; ++quarter) {
            SCOPED_TRACE("style " + std::to_string(style) + " quarter " + std::to_string(quarter));
            // A 30 x 10 mm box centred at (30, 30) mm.
            Released t(text(u"标签 Label 123\nline two", 15, 25, 30, 10, style));
            JQX_SetFontSize(t, 20);
            JQX_SetComponentAngle(t, float(quarter * kPi / 2));
            const Ink ink = inkOf(print(t, 8));
            // A blank print has no meaningful bounds, so the edge checks below wait until there is
            // real ink.
            ASSERT_GT(ink.count, 50);
            const bool across = quarter % 2 == 0;
            // Odd quarter turns swap the half extents. Unturned, the box reaches 15 * 8 = 120 dots
            // either side of 240, so ink may run from 119 to 360 across; the left and top limits
            // allow one extra dot.
            const int halfW = (across ? 15 : 5) * 8, halfH = (across ? 5 : 15) * 8;
            EXPECT_GE(ink.left, 30 * 8 - halfW - 1);
            EXPECT_LE(ink.right, 30 * 8 + halfW);
            EXPECT_GE(ink.top, 30 * 8 - halfH - 1);
            EXPECT_LE(ink.bottom, 30 * 8 + halfH);
        }
}

TEST(TextJqx, ChineseDefaultFacePrintsGlyphs)
{
    // A new text's face is 宋体, which Linux lacks.
    Released a(text(u"中", 10, 10, 20, 20, 1));
    Released b(text(u"文", 10, 10, 20, 20, 1));
    JQX_SetFontSize(a, 36);
    JQX_SetFontSize(b, 36);
    const QImage ia = print(a, 8), ib = print(b, 8);
    EXPECT_GT(inkOf(ia).count, 200);
    // A missing glyph would print the same shape for both characters, which the ink count alone
    // would not notice.
    EXPECT_NE(ia, ib);
}

TEST(TextJqx, FontCallsChangeThePrint)
{
    Released t(text(u"Font calls", 5, 5, 50, 15, 1));
    JQX_SetFontName(t, u"Arial", u"", 0, 0);
    JQX_SetFontSize(t, 20);
    const Ink plain = inkOf(print(t, 8));
    JQX_SetFontBold(t, 1);
    const Ink bold = inkOf(print(t, 8));
    EXPECT_GT(bold.count, plain.count * 11 / 10);
    // Each setting is undone before the next, so every print differs from the plain one in a
    // single respect.
    JQX_SetFontBold(t, 0);
    JQX_SetFontUnderLine(t, 1);
    const Ink under = inkOf(print(t, 8));
    // No letter in the content descends below the baseline, so the underline becomes the lowest
    // ink.
    EXPECT_GT(under.bottom, plain.bottom);
    JQX_SetFontUnderLine(t, 0);
    JQX_SetFontSize(t, 10);
    const Ink small = inkOf(print(t, 8));
    // Half the point size should give about half the height; two thirds leaves room for rounding
    // to dots.
    EXPECT_LT(small.bottom - small.top, (plain.bottom - plain.top) * 2 / 3);
    LogFontW f;
    ASSERT_EQ(JQX_GetLogFont(t, &f), JqxOk);
    EXPECT_EQ(f.get(LogFontW::Height), 10);
    EXPECT_EQ(f.get(LogFontW::FaceName), u"Arial");
    // Encode writes the natural size back.
    ASSERT_EQ(JQX_Encode(t), JqxOk);
    // The helper encoded before the font calls, so only this second encode measures Arial at 10
    // points.
    EXPECT_GT(JQX_GetTextAttrib(t)->get(TextAttributeRecord::StandardWidth), 10.0f);
    EXPECT_GT(JQX_GetTextAttrib(t)->get(TextAttributeRecord::AveCharWidth), 0.5f);
}

TEST(TextJqx, ScreenDrawingIsAntialiasedAndPrintingIsNot)
{
    Released t(text(u"Smooth", 2, 2, 40, 12, 1));
    JQX_SetFontSize(t, 24);
    JQX_SetScale(t, 8, 8);
    QImage screen(400, 200, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter p(&screen);
    JqxDevice dc{&p};
    ASSERT_EQ(JQX_Draw(t, &dc, 0, -1), JqxOk);
    p.end();
    bool grey = false;
    for (int y = 0; y < screen.height() && !grey; ++y)
        for (int x = 0; x < screen.width() && !grey; ++x) {
            // The mask drops the alpha byte, leaving pure black as 0 and pure white as 0xFFFFFF;
            // anything else is a blended edge.
            const QRgb c = screen.pixel(x, y) & 0xFFFFFF;
            grey = c != 0 && c != 0xFFFFFF;
        }
    EXPECT_TRUE(grey);
    const QImage printed = print(t, 8);
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x) {
            const QRgb c = printed.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(c == 0 || c == 0xFFFFFF);
        }
}

TEST(TextJqx, PrinterCommands)
{
    Released t(text(u"Say \"hi\"\r\nCLS", 10, 5, 30, 8, 1));
    JQX_SetDpi(t, 8);
    JQX_SetFontSize(t, 12);
    // The calls are told the buffer holds 1024 bytes; the 16 beyond keep their '#' unless
    // something writes past the cap.
    std::vector<char> buf(1024 + 16, '#');
    // Index 3 fills "V%d" to name the variable V3, and the position 10, 5 mm at 8 dots per mm
    // becomes 80,40.
    ASSERT_EQ(JQX_GeneratePrintInstruct(t, buf.data(), 1024, 3, "V%d"), JqxOk);
    // The content cannot end its line: quotes and line breaks are escaped.
    EXPECT_STREQ(buf.data(),
                 "V3=\"Say \\[\"]hi\\[\"]\\[R]\\[L]CLS\"\r\nTEXT 80,40,\"0\",0,12,12,V3\r\n");

    // A printer bitmap font is named with its scale.
    JQX_SetFontName(t, u"宋体", u"TSS24.BF2", 1, 24);
    // With the bitmap font, this scale replaces the point size as both multipliers, so 12,12
    // becomes 2,2.
    JQX_GetTextAttrib(t)->set(TextAttributeRecord::BitmapScale, 2);
    ASSERT_EQ(JQX_GeneratePrintInstruct(t, buf.data(), 1024, 1, "V%d"), JqxOk);
    EXPECT_NE(std::string(buf.data()).find("TEXT 80,40,\"TSS24.BF2\",0,2,2,V1\r\n"),
              std::string::npos);

    // Content longer than the buffer: failure, empty text, nothing past the cap.
    JQX_SetContent(t, std::u16string(2000, u'x'));
    // Refilled so that the terminator and the untouched tail can only come from the failing call.
    std::fill(buf.begin(), buf.end(), '#');
    EXPECT_LT(JQX_GeneratePrintInstruct(t, buf.data(), 1024, 1, "V%d"), 0);
    EXPECT_EQ(buf[0], '\0');
    for (std::size_t i = 1024; i < buf.size(); ++i)
        ASSERT_EQ(buf[i], '#');

    // A component that is not a text is refused with its own error code, distinct from the
    // overflow failure above.
    Released box(JQX_AddBox(nullptr, 0, 0));
    EXPECT_EQ(JQX_GeneratePrintInstruct(box, buf.data(), 1024, 1, "V%d"), JqxErrWrongKind);
}

} // namespace
