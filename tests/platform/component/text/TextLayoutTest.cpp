// Text layout: every style keeps its printed ink inside the box, mirror and
// white on black on the dots, sizes that follow the printer, the bitmap-font
// stand-in's cell, and Chinese text through the face fallback.
#include "platform/component/text/TextLayout.h"
#include "platform/component/text/FontMapping.h"

#include <gtest/gtest.h>

#include "tests/platform/component/ComponentTestSupport.h"

#include <QImage>
#include <QPainter>

#include <string>

namespace {

using namespace tk::test;

using namespace tk;
using namespace tk::text;

TextAttributeRecord textRecord(int style, int points = 12, std::u16string_view face = u"宋体")
{
    TextAttributeRecord r;
    LogFontW f;
    f.set(LogFontW::Height, points);
    f.set(LogFontW::Weight, 400);
    f.set(LogFontW::FaceName, face);
    r.setRecord(TextAttributeRecord::LogFont, f);
    r.set(TextAttributeRecord::Style, style);
    return r;
}

constexpr int kMargin = 40; // dots of paper around the box

// Prints the content into a box of (w x h) mm at `dots` per mm, antialiasing
// off, as the printer path does.
QImage print(const TextAttributeRecord& rec, std::u16string_view content, double wMm, double hMm,
             int dots = 8, QRect* boxOut = nullptr)
{
    const QRect box(kMargin, kMargin, int(wMm * dots), int(hMm * dots));
    QImage img(box.width() + 2 * kMargin, box.height() + 2 * kMargin, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(dots * 1000);
    img.setDotsPerMeterY(dots * 1000);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    paintText(p, rec, content, QRectF(box), TextDevice{double(dots), double(dots), double(dots)},
              TextColours{});
    p.end();
    if (boxOut)
        *boxOut = box;
    return img;
}

TEST(TextStyles, PrintedInkStaysInTheBox)
{
    struct Sample
    {
        const char16_t* content;
        double w, h;
        int points;
    };
    // Short and long, one line and several, boxes smaller than the text.
    const Sample samples[] = {
        {u"Label 123", 40, 8, 12},
        {u"A much longer line of text that cannot fit the box at this size", 30, 6, 14},
        {u"First line\nSecond line\nThird", 35, 12, 12},
        {u"中文标签 Mixed 文本", 30, 10, 16},
        {u"Wjgqy|", 12, 3, 24},
        {u"X", 5, 5, 72},
    };
    for (int style = 0; style <= 9; ++style) // 0 and 9 stand for unknown values
        for (int align = 0; align <= 2; ++align)
            for (const Sample& s : samples) {
                SCOPED_TRACE("style " + std::to_string(style) + " align " + std::to_string(align) +
                             " " + QString::fromUtf16(s.content).toStdString());
                TextAttributeRecord rec = textRecord(style, s.points);
                rec.set(TextAttributeRecord::HoriAlign, align);
                rec.set(TextAttributeRecord::VertAlign, align);
                QRect box;
                const QImage img = print(rec, s.content, s.w, s.h, 8, &box);
                const Ink ink = inkOf(img);
                ASSERT_TRUE(ink.any());
                EXPECT_GE(ink.left, box.left());
                EXPECT_GE(ink.top, box.top());
                EXPECT_LE(ink.right, box.right());
                EXPECT_LE(ink.bottom, box.bottom());
                EXPECT_TRUE(onlyBlackAndWhite(img));
            }
}

TEST(TextStyles, WhatEachStyleDoesWithTheBox)
{
    QRect box;
    const double W = 50, H = 12;
    // 1: at its size, left and top.
    const Ink plain = inkOf(print(textRecord(1), u"AB", W, H, 8, &box));
    EXPECT_LT(plain.width(), box.width() / 3);
    // 2: spaced across the whole width.
    const Ink spaced = inkOf(print(textRecord(2), u"AB", W, H, 8, &box));
    EXPECT_GT(spaced.width(), box.width() * 9 / 10);
    EXPECT_EQ(spaced.height(), plain.height());
    // 3: stretched to the box both ways.
    const Ink fill = inkOf(print(textRecord(3), u"AB", W, H, 8, &box));
    EXPECT_GT(fill.width(), box.width() * 9 / 10);
    EXPECT_GT(fill.height(), plain.height() * 3 / 2);
    // 4: one line under the other.
    const Ink column = inkOf(print(textRecord(4), u"AB\nCD", W, H, 8, &box));
    EXPECT_GT(column.height(), plain.height() * 3 / 2);
    // 1 keeps a line break as a space: one line.
    const Ink single = inkOf(print(textRecord(1), u"AB\nCD", W, H, 8, &box));
    EXPECT_NEAR(single.height(), plain.height(), 2);
    // 7: a long text wraps into several lines within the width.
    const Ink para =
        inkOf(print(textRecord(7), u"one two three four five six seven eight", 25, 20, 8, &box));
    EXPECT_GT(para.height(), plain.height() * 2);
    // 8: the arc rises in the middle: the middle letter's ink starts higher
    // than the first letter's.
    const QImage arc = print(textRecord(8), u"IIIIIIIII", 40, 15, 8, &box);
    const Ink all = inkOf(arc);
    const Ink first = inkOf(arc, QRect(all.left, box.top(), 8, box.height()));
    const Ink middle =
        inkOf(arc, QRect((all.left + all.right) / 2 - 4, box.top(), 8, box.height()));
    ASSERT_TRUE(first.any() && middle.any());
    EXPECT_LT(middle.top, first.top);
}

TEST(TextStyles, Alignment)
{
    QRect box;
    int lefts[3], tops[3];
    for (int a = 0; a < 3; ++a) {
        TextAttributeRecord rec = textRecord(1);
        rec.set(TextAttributeRecord::HoriAlign, a);
        rec.set(TextAttributeRecord::VertAlign, a);
        const Ink ink = inkOf(print(rec, u"Mid", 40, 15, 8, &box));
        lefts[a] = ink.left;
        tops[a] = ink.top;
        if (a == 1) {
            EXPECT_NEAR((ink.left + ink.right) / 2.0, box.center().x(), 3);
        }
        if (a == 2) {
            EXPECT_GT(ink.right, box.right() - 4);
        }
    }
    EXPECT_LT(lefts[0], lefts[1]);
    EXPECT_LT(lefts[1], lefts[2]);
    EXPECT_LT(tops[0], tops[1]);
    EXPECT_LT(tops[1], tops[2]);
}

TEST(TextEffects, MirrorFlipsTheDots)
{
    QRect box;
    TextAttributeRecord rec = textRecord(1, 20);
    const QImage plain = print(rec, u"Rb7", 30, 10, 8, &box);
    rec.set(TextAttributeRecord::Mirror, 1);
    const QImage mirrored = print(rec, u"Rb7", 30, 10, 8, &box);
    const QImage expected = plain.copy(box).mirrored(true, false);
    const QImage got = mirrored.copy(box);
    int differ = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            differ += isInk(got.pixel(x, y)) != isInk(expected.pixel(x, y));
    const Ink ink = inkOf(plain);
    // Edges exactly on a dot centre may fall either way; the glyphs do not.
    EXPECT_LT(differ, ink.count / 50 + 4);
    EXPECT_GT(ink.count, 100);
}

TEST(TextEffects, WhiteOnBlackIsTheComplementInTheBox)
{
    QRect box;
    TextAttributeRecord rec = textRecord(1, 20);
    const QImage plain = print(rec, u"Inverse", 40, 10, 8, &box);
    rec.set(TextAttributeRecord::Inverse, 1);
    const QImage inverse = print(rec, u"Inverse", 40, 10, 8, &box);
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const bool in = box.contains(x, y);
            const bool want = in ? !isInk(plain.pixel(x, y)) : false;
            ASSERT_EQ(isInk(inverse.pixel(x, y)), want) << x << "," << y;
        }
}

TEST(TextFonts, ChineseFacesFallBackToInstalledGlyphs)
{
    const QStringList fams = familiesFor(QStringLiteral("宋体"));
    ASSERT_FALSE(fams.isEmpty());
    EXPECT_TRUE(fams.contains(QStringLiteral("Noto Serif CJK SC")));
    EXPECT_TRUE(
        familiesFor(QStringLiteral("微软雅黑")).startsWith(QStringLiteral("Noto Sans CJK SC")));
    // An unknown face still ends in a CJK family.
    EXPECT_TRUE(
        familiesFor(QStringLiteral("No Such Face")).contains(QStringLiteral("Noto Sans CJK SC")));

    // Each character prints as its own glyph: a missing glyph would print the
    // same empty box for all of them, and for a private-use character.
    const TextAttributeRecord rec = textRecord(1, 24, u"宋体");
    const QImage zhong = print(rec, u"中", 10, 10);
    const QImage wen = print(rec, u"文", 10, 10);
    const QImage biao = print(rec, u"标", 10, 10);
    const QImage missing = print(rec, u"\uE000", 10, 10);
    EXPECT_GT(inkOf(zhong).count, 40);
    EXPECT_GT(inkOf(wen).count, 40);
    EXPECT_NE(zhong, wen);
    EXPECT_NE(wen, biao);
    EXPECT_NE(zhong, missing);
    EXPECT_NE(wen, missing);
}

TEST(TextFonts, SizesFollowThePrinterResolution)
{
    const TextAttributeRecord rec = textRecord(1, 36, u"Arial");
    const Ink at8 = inkOf(print(rec, u"H", 30, 20, 8));
    const Ink at12 = inkOf(print(rec, u"H", 30, 20, 12));
    // A 36-point capital H is about 9 mm tall: 0.7 of the em of 12.7 mm.
    EXPECT_NEAR(at8.height() / 8.0, 9.1, 0.8);
    EXPECT_NEAR(double(at12.height()) / at8.height(), 1.5, 0.08);
    EXPECT_NEAR(pointSizeOf(LogFontW()), 12, 0);
    LogFontW neg;
    neg.set(LogFontW::Height, -20);
    EXPECT_EQ(pointSizeOf(neg), 20);
}

TEST(TextFonts, BitmapFontCellSize)
{
    TextAttributeRecord rec = textRecord(1, 12);
    rec.set(TextAttributeRecord::IsBitmapFont, 1);
    rec.set(TextAttributeRecord::BitmapDots, 24);
    rec.set(TextAttributeRecord::BitmapScale, 1);
    rec.set(TextAttributeRecord::BitmapFontName, u"TSS24.BF2");
    // Narrow characters take a 12 x 24 dot cell, CJK ones 24 x 24.
    const Ink narrow = inkOf(print(rec, u"HHHH", 40, 10, 8));
    EXPECT_LE(narrow.height(), 24);
    EXPECT_GT(narrow.height(), 12);
    EXPECT_LE(narrow.width(), 48);
    EXPECT_GT(narrow.width(), 36);
    const Ink wide = inkOf(print(rec, u"中中", 40, 10, 8));
    EXPECT_LE(wide.width(), 48);
    EXPECT_GT(wide.width(), 36);
    // Doubled scale doubles the cell; the cell counts in the printer's dots.
    rec.set(TextAttributeRecord::BitmapScale, 2);
    const Ink doubled = inkOf(print(rec, u"HHHH", 40, 10, 8));
    EXPECT_NEAR(doubled.width(), 2 * narrow.width(), 4);
}

TEST(TextMetrics, NaturalSize)
{
    const TextAttributeRecord rec = textRecord(4, 12, u"Arial");
    const TextMetrics one = measureText(rec, u"Hello", 8);
    const TextMetrics two = measureText(rec, u"Hello\nHello", 8);
    EXPECT_GT(one.widthMm, 5);
    EXPECT_DOUBLE_EQ(one.widthMm, two.widthMm);
    EXPECT_GT(two.heightMm, one.heightMm * 1.8);
    EXPECT_NEAR(one.aveCharMm, one.widthMm / 5, 1e-9);
}

TEST(TextLayout, EmptyAndDegenerateInputDrawNothing)
{
    EXPECT_FALSE(inkOf(print(textRecord(1), u"", 20, 5)).any());
    EXPECT_FALSE(inkOf(print(textRecord(7), u"   \n  ", 20, 5)).any());
    EXPECT_TRUE(textInk(textRecord(1), u"abc", QRectF(0, 0, 0, 10), TextDevice{}).isEmpty());
    // Control characters other than line breaks are dropped, not drawn as boxes.
    EXPECT_EQ(print(textRecord(1), u"A\x01\x02", 20, 5), print(textRecord(1), u"A", 20, 5));
}

} // namespace
