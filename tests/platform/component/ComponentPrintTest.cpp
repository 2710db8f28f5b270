// Printing components at printer resolution: exact dots, pure black and
// white, the record as the state, pictures.
#include "platform/component/Colorref.h"
#include "platform/component/Jqx.h"

#include <gtest/gtest.h>

#include "tests/platform/component/ComponentTestSupport.h"

#include <QFile>
#include <QPainter>

#include <climits>
#include <optional>
#include <vector>

namespace {

using namespace tk::test;

using namespace tk;

// Prints single components into an in-memory image at a chosen number of dots per millimetre and
// checks which dots carry ink. A test creates a component, writes millimetre sizes and flags
// straight into the attribute record it gets by pointer, and calls print, whose image inkBox
// reduces to the box around the ink. An expected dot is therefore millimetres times dots, with the
// last dot one less than the far edge. Picture tests also load bytes with JQX_SetPicture first,
// and where a scale mode matters they call JQX_PreparePicture after the record is filled and
// before the result is read.
struct InkBox
{
    // All four sides are inclusive dot indexes. The -1 defaults match what inkOf reports for a
    // blank image, so comparing with InkBox{} means "nothing was printed".
    int left = -1, top = -1, right = -1, bottom = -1;
    bool operator==(const InkBox&) const = default;
};

// Lets a failed EXPECT_EQ show the four sides as numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const InkBox& b)
{
    return os << "{" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << "}";
}

// Drops the ink count of Ink, so that two prints compare by their extent alone.
InkBox inkBox(const QImage& img)
{
    const Ink ink = inkOf(img);
    return {ink.left, ink.top, ink.right, ink.bottom};
}

// The paper size is in millimetres: the default 40 x 40 at 8 dots gives a 320 x 320 image. A
// component reaching past that is cut off, which would falsify its ink box.
QImage print(JqxHandle h, int dots, int widthMm = 40, int heightMm = 40)
{
    QImage img = makePrintImage(widthMm * dots, heightMm * dots, dots);
    QPainter painter(&img);
    JqxDevice dc{&painter};
    // EXPECT, not ASSERT, because gtest's fatal checks can only be used in functions that return
    // void. After a failure the image is still returned and the caller's own checks run.
    EXPECT_EQ(JQX_Print(h, &dc, float(dots), float(dots)), JqxOk);
    // The painter has to finish before the image is returned, since it is still painting on img
    // until then.
    painter.end();
    return img;
}

// A file that cannot be opened fails the test but still returns, with an empty vector.
std::vector<std::uint8_t> readFixture(const char* name)
{
    QFile f(QStringLiteral(TK_TEST_DATA_DIR "/component/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    const QByteArray bytes = f.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Makes a 10 x 10 mm box with a 0.5 mm border. The caller owns the handle and must release it,
// either through Released or by hand.
JqxHandle box10(float left, float top)
{
    const JqxHandle h = JQX_AddBox(nullptr, left, top);
    BoxAttributeRecord* r = JQX_GetBoxAttrib(h);
    r->set(BoxAttributeRecord::Width, 10.0f);
    r->set(BoxAttributeRecord::Height, 10.0f);
    r->set(BoxAttributeRecord::Thickness, 0.5f);
    return h;
}

TEST(ComponentPrint, PrintImageResolutionOfHugeDotGrids)
{
    // A resolution read from a damaged file gives a huge dot grid; the print
    // target still gets a valid, positive resolution.
    const QImage usual = makePrintImage(10, 10, 8);
    // 8 dots per millimetre times 1000 millimetres is 8000 dots per metre.
    EXPECT_EQ(usual.dotsPerMeterX(), 8000);
    EXPECT_EQ(usual.dotsPerMeterY(), 8000);
    // 2147484 is the smallest value whose thousandfold, 2147484000, exceeds INT_MAX (2147483647).
    // From there on the resolution is expected to stop at INT_MAX rather than wrap round.
    for (const int dpm : {2147484, 3000000, 84546601, INT_MAX}) {
        const QImage image = makePrintImage(4, 4, dpm);
        EXPECT_EQ(image.dotsPerMeterX(), INT_MAX) << dpm;
        EXPECT_EQ(image.dotsPerMeterY(), INT_MAX) << dpm;
    }
}

TEST(ComponentPrint, BoxCoversExactDotsWithItsBorderInside)
{
    struct Case
    {
        int dots, first, last, border;
    };
    // At 8 dots the box from 5 to 15 mm covers dots 5 * 8 = 40 to 15 * 8 - 1 = 119, with a border
    // of 0.5 * 8 = 4 dots. At 12 dots the same sums give 60, 179 and 6.
    for (const Case c : {Case{8, 40, 119, 4}, Case{12, 60, 179, 6}}) {
        SCOPED_TRACE(c.dots);
        Released h(box10(5, 5));
        const QImage img = print(h, c.dots);
        EXPECT_EQ(img.dotsPerMeterX(), c.dots * 1000);
        EXPECT_EQ(inkBox(img), (InkBox{c.first, c.first, c.last, c.last}));
        EXPECT_TRUE(onlyBlackAndWhite(img));
        // The border across the middle row and down the middle column.
        const int mid = (c.first + c.last) / 2;
        for (int i = c.first; i <= c.last; ++i) {
            // At 8 dots this expects ink at 40..43 and 116..119 and paper at 44..115, so the
            // border lies wholly inside the box.
            const bool border = i < c.first + c.border || i > c.last - c.border;
            EXPECT_EQ(isInk(img.pixel(i, mid)), border) << "x " << i;
            EXPECT_EQ(isInk(img.pixel(mid, i)), border) << "y " << i;
        }
    }
}

TEST(ComponentPrint, CopyIntoTheEnginesRecordMovesThePrintedBox)
{
    Released h(box10(5, 5));
    // A copy by value: the edits below touch only this copy until the whole record is assigned
    // back through the engine's pointer.
    BoxAttributeRecord changed = *JQX_GetBoxAttrib(h);
    changed.set(BoxAttributeRecord::Left, 20.0f);
    changed.set(BoxAttributeRecord::Top, 15.0f);
    changed.set(BoxAttributeRecord::Thickness, 1.0f);
    *JQX_GetBoxAttrib(h) = changed; // what a component manager's store does
    const QImage img = print(h, 8);
    // Left 20 mm and top 15 mm become dots 160 and 120, and the 80 dot side ends at 239 and 199.
    EXPECT_EQ(inkBox(img), (InkBox{160, 120, 239, 199}));
    // The 1 mm border is 8 dots wide, 160..167, so 168 is the first dot of the unfilled inside.
    EXPECT_TRUE(isInk(img.pixel(167, 160)));
    EXPECT_FALSE(isInk(img.pixel(168, 160)));
}

TEST(ComponentPrint, NonPrintElementAndFillAndColours)
{
    Released h(box10(5, 5));
    BoxAttributeRecord* r = JQX_GetBoxAttrib(h);
    r->set(BoxAttributeRecord::NonPrintElement, 1);
    // print also expects JqxOk here, so a component excluded from printing counts as a success
    // that leaves no ink.
    EXPECT_EQ(inkBox(print(h, 8)), InkBox{});

    r->set(BoxAttributeRecord::NonPrintElement, 0);
    r->set(BoxAttributeRecord::LineColor, std::int32_t(colorref(255, 0, 0)));
    r->set(BoxAttributeRecord::FillColor, std::int32_t(colorref(0, 0, 255)));
    const QImage img = print(h, 8);
    // Any colour prints as ink, and the fill covers the inside.
    EXPECT_TRUE(onlyBlackAndWhite(img));
    // Dot (80, 80) lies well inside the border, whose inner edge is at 44..115, so only the fill
    // can ink it.
    EXPECT_TRUE(isInk(img.pixel(80, 80)));
    EXPECT_EQ(inkBox(img), (InkBox{40, 40, 119, 119}));

    r->set(BoxAttributeRecord::FillColor, std::int32_t(colorref(255, 255, 255)));
    // A white fill is the one colour here that must stay paper; otherwise the box would print
    // solid.
    EXPECT_FALSE(isInk(print(h, 8).pixel(80, 80)));
}

TEST(ComponentPrint, RoundedCornersAndEllipseLeaveTheCornersWhite)
{
    Released box(box10(5, 5));
    JQX_GetBoxAttrib(box)->set(BoxAttributeRecord::Radius, 2.0f);
    QImage img = print(box, 8);
    EXPECT_EQ(inkBox(img), (InkBox{40, 40, 119, 119}));
    // The 2 mm radius is 16 dots, so the corner arc is centred near (56, 56). Dot (41, 41) is
    // about 20 dots from there and falls outside it, while (41, 80) lies on the straight left
    // border.
    EXPECT_FALSE(isInk(img.pixel(41, 41)));
    EXPECT_TRUE(isInk(img.pixel(41, 80)));

    Released ell(JQX_AddEllipse(nullptr, 5, 5));
    EllipseAttributeRecord* e = JQX_GetEllipseAttrib(ell);
    e->set(EllipseAttributeRecord::Width, 10.0f);
    e->set(EllipseAttributeRecord::Height, 10.0f);
    e->set(EllipseAttributeRecord::Thickness, 0.5f);
    img = print(ell, 8);
    EXPECT_EQ(inkBox(img), (InkBox{40, 40, 119, 119}));
    EXPECT_TRUE(onlyBlackAndWhite(img));
    // The ellipse is a circle of radius 40 about (80, 80). Dot (42, 42) is about 54 dots from that
    // centre, hence paper, and the centre itself stays white because no fill is set.
    EXPECT_FALSE(isInk(img.pixel(42, 42)));
    EXPECT_FALSE(isInk(img.pixel(80, 80)));
    EXPECT_TRUE(isInk(img.pixel(41, 80)));
}

TEST(ComponentPrint, RotationTurnsAboutTheCentre)
{
    Released h(box10(5, 5));
    // A quarter turn of a square about its centre covers the same dots.
    JQX_SetComponentAngle(h, float(3.14159265358979 / 2));
    EXPECT_EQ(inkBox(print(h, 8)), (InkBox{40, 40, 119, 119}));

    // A 20 x 4 bar turned by a quarter turn stands upright about (15, 17).
    BoxAttributeRecord* r = JQX_GetBoxAttrib(h);
    // The quarter turn set above stays in force. Left is still 5, so a width of 20 puts the centre
    // at x 15, and top 15 with height 4 puts it at y 17.
    r->set(BoxAttributeRecord::Top, 15.0f);
    r->set(BoxAttributeRecord::Width, 20.0f);
    r->set(BoxAttributeRecord::Height, 4.0f);
    r->set(BoxAttributeRecord::FillColor, 0);
    const QImage img = print(h, 8);
    const InkBox ink = inkBox(img);
    // Upright, the bar reaches 2 mm to each side of x 15 and 10 mm above and below y 17, giving
    // 13..17 by 7..27 mm. One dot of slack allows for rounding in the rotation.
    EXPECT_NEAR(ink.left, 13 * 8, 1);
    EXPECT_NEAR(ink.right, 17 * 8 - 1, 1);
    EXPECT_NEAR(ink.top, 7 * 8, 1);
    EXPECT_NEAR(ink.bottom, 27 * 8 - 1, 1);
    EXPECT_TRUE(onlyBlackAndWhite(img));
}

TEST(ComponentPrint, LinesSolidAndDashed)
{
    Released h(JQX_AddLine(nullptr, 5, 5));
    LineAttributeRecord* r = JQX_GetLineAttrib(h);
    r->set(LineAttributeRecord::Right, 25.0f);
    r->set(LineAttributeRecord::Bottom, 5.0f);
    r->set(LineAttributeRecord::Thickness, 0.5f);
    QImage img = print(h, 8);
    // The thickness is centred on the line: y 5 mm is dot 40, and 4 dots around it are rows
    // 38..41. Lengthwise it runs from 5 * 8 = 40 to 25 * 8 - 1 = 199.
    EXPECT_EQ(inkBox(img), (InkBox{40, 38, 199, 41}));
    EXPECT_TRUE(onlyBlackAndWhite(img));

    r->set(LineAttributeRecord::VisualLine, 1);
    img = print(h, 8);
    EXPECT_TRUE(onlyBlackAndWhite(img));
    int gaps = 0;
    // Counts each step from ink to paper along row 40. Stopping before 199 keeps the paper beyond
    // the line's end from counting as a gap.
    for (int x = 41; x < 199; ++x)
        if (isInk(img.pixel(x - 1, 40)) && !isInk(img.pixel(x, 40)))
            ++gaps;
    EXPECT_GE(gaps, 5);
    EXPECT_TRUE(isInk(img.pixel(40, 40)));
}

TEST(ComponentPicture, BlackAndWhitePrintHasTheExpectedInkBox)
{
    Released h(JQX_AddPicture(nullptr, 2, 3));
    const std::vector<std::uint8_t> png = readFixture("ink-block.png");
    // JqxPicture carries a bare pointer into png, so the vector must stay alive and unchanged
    // while the struct is in use.
    const JqxPicture pic{std::uint32_t(png.size()), png.data()};
    QString error;
    ASSERT_EQ(JQX_SetPicture(h, &pic, &error), JqxOk) << error.toStdString();
    PictureAttributeRecord* r = JQX_GetPictureAttrib(h);
    EXPECT_EQ(r->get(PictureAttributeRecord::OrginalWidth), 40);
    EXPECT_EQ(r->get(PictureAttributeRecord::OrginalHeight), 20);
    EXPECT_EQ(r->get(PictureAttributeRecord::PictureSize), std::int32_t(png.size()));
    EXPECT_EQ(r->get(PictureAttributeRecord::BitsPerPixel), 32); // 24-bit RGB reads as 32
    // Mode 2 takes width and height as given, so the 10 x 5 mm below is exactly two dots per
    // picture pixel at 8 dots.
    r->set(PictureAttributeRecord::ScaleMode, 2);
    r->set(PictureAttributeRecord::ShowColor, 0);
    r->set(PictureAttributeRecord::Width, 10.0f);
    r->set(PictureAttributeRecord::Height, 5.0f);
    ASSERT_EQ(JQX_PreparePicture(h), JqxOk);
    // 40 x 20 pixels into 80 x 40 dots at (16, 24): the dark block of pixels
    // 10..29 x 5..14 becomes dots 36..75 x 34..53; the light stripe is paper.
    QImage img = print(h, 8);
    EXPECT_EQ(inkBox(img), (InkBox{36, 34, 75, 53}));
    EXPECT_TRUE(onlyBlackAndWhite(img));

    // Turned, the picture still prints without a shade of grey.
    r->set(PictureAttributeRecord::Angle, 0.4f);
    EXPECT_TRUE(onlyBlackAndWhite(print(h, 8)));
    r->set(PictureAttributeRecord::Angle, 0.0f);

    // The record is the state: a mirror copied in is printed.
    r->set(PictureAttributeRecord::HoriMirror, 1);
    img = print(h, 8);
    // The dark block is symmetric in the picture: a mirror sends columns 10..29 of 40 to 39 - 29 =
    // 10 up to 39 - 10 = 29, so the ink box stays the same.
    EXPECT_EQ(inkBox(img), (InkBox{36, 34, 75, 53}));
    r->set(PictureAttributeRecord::Left, 0.0f);
    img = print(h, 8);
    // Moving left from 2 mm to 0 shifts the box by 16 dots, from 36..75 to 20..59.
    EXPECT_EQ(inkBox(img), (InkBox{20, 34, 59, 53}));
    // Full brightness lifts the dark block to paper.
    r->set(PictureAttributeRecord::Brightness, 100);
    EXPECT_EQ(inkBox(print(h, 8)), InkBox{});
    r->set(PictureAttributeRecord::Brightness, 0);
    // In colour the light stripe is printed too (any non-white dot is ink).
    r->set(PictureAttributeRecord::ShowColor, 1);
    // The light stripe touches the picture's left edge at dot 0. With the mirror still on it would
    // sit at the right edge, dot 79, and the box below would not hold.
    r->set(PictureAttributeRecord::HoriMirror, 0);
    EXPECT_EQ(inkBox(print(h, 8)), (InkBox{0, 24, 59, 63}));
}

TEST(ComponentPicture, ScaleModes)
{
    Released h(JQX_AddPicture(nullptr, 0, 0));
    const std::vector<std::uint8_t> png = readFixture("ink-block.png");
    const JqxPicture pic{std::uint32_t(png.size()), png.data()};
    ASSERT_EQ(JQX_SetPicture(h, &pic), JqxOk);
    // Mode 0 derives millimetres from pixels, so the resolution must be known before
    // JQX_PreparePicture.
    JQX_SetDpi(h, 8);
    PictureAttributeRecord* r = JQX_GetPictureAttrib(h);
    struct Case
    {
        int mode;
        float width, height, wantWidth, wantHeight;
    };
    // The picture is 40 x 20 pixels. Mode 0 ignores the asked size and gives 40 / 8 = 5 by 20 / 8
    // = 2.5 mm; mode 1 fits 30 x 30 while keeping proportions, giving 30 x 15; mode 2 stretches to
    // exactly 30 x 7.
    for (const Case c : {Case{0, 30, 30, 5, 2.5}, Case{1, 30, 30, 30, 15}, Case{2, 30, 7, 30, 7}}) {
        SCOPED_TRACE(c.mode);
        r->set(PictureAttributeRecord::ScaleMode, c.mode);
        // Both sizes are set anew in each round because JQX_PreparePicture writes its result back
        // into these same fields.
        r->set(PictureAttributeRecord::Width, c.width);
        r->set(PictureAttributeRecord::Height, c.height);
        ASSERT_EQ(JQX_PreparePicture(h), JqxOk);
        EXPECT_FLOAT_EQ(r->get(PictureAttributeRecord::Width), c.wantWidth);
        EXPECT_FLOAT_EQ(r->get(PictureAttributeRecord::Height), c.wantHeight);
    }
}

TEST(ComponentPicture, NotAnImageIsRefusedAndChangesNothing)
{
    Released h(JQX_AddPicture(nullptr, 2, 3));
    const std::vector<std::uint8_t> png = readFixture("ink-block.png");
    const JqxPicture good{std::uint32_t(png.size()), png.data()};
    ASSERT_EQ(JQX_SetPicture(h, &good), JqxOk);
    JQX_GetPictureAttrib(h)->set(PictureAttributeRecord::Width, 10.0f);
    JQX_GetPictureAttrib(h)->set(PictureAttributeRecord::Height, 5.0f);
    // A copy by value, so it keeps the old bytes even if a refused call were to alter the engine's
    // record.
    const PictureAttributeRecord before = *JQX_GetPictureAttrib(h);
    const InkBox inkBefore = inkBox(print(h, 8));

    const std::vector<std::uint8_t> text = readFixture("not-an-image.png");
    // A PNG signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes still begin like a real
    // PNG but break off in the next chunk.
    const std::vector<std::uint8_t> cut(png.begin(), png.begin() + 40); // a PNG cut short
    for (const std::vector<std::uint8_t>* bad : {&text, &cut}) {
        const JqxPicture pic{std::uint32_t(bad->size()), bad->data()};
        QString error;
        EXPECT_EQ(JQX_SetPicture(h, &pic, &error), JqxErrNotAnImage);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(*JQX_GetPictureAttrib(h) == before);
        // The record matching is not enough: the picture loaded earlier must also still be the one
        // that prints.
        EXPECT_EQ(inkBox(print(h, 8)), inkBefore);
    }
}

TEST(ComponentPicture, RepeatTilesDownTheLength)
{
    Released h(JQX_AddPicture(nullptr, 0, 0));
    const std::vector<std::uint8_t> png = readFixture("ink-block.png");
    const JqxPicture pic{std::uint32_t(png.size()), png.data()};
    ASSERT_EQ(JQX_SetPicture(h, &pic), JqxOk);
    PictureAttributeRecord* r = JQX_GetPictureAttrib(h);
    r->set(PictureAttributeRecord::Width, 5.0f);
    r->set(PictureAttributeRecord::Height, 0.0f); // tiles follow the picture's proportions
    ASSERT_EQ(JQX_SetRepeat(h, 1, 0, 30.0f), JqxOk);
    EXPECT_EQ(r->get(PictureAttributeRecord::Repeat), 1);
    EXPECT_EQ(r->get(PictureAttributeRecord::RepeatHeight), 30);
    // Tiles 40 x 20 dots: blocks at rows 5..14 of every 20, twelve tiles in 240 dots.
    const QImage img = print(h, 8);
    // The width of 5 mm is 40 dots, so each tile is 20 rows high. The twelfth starts at row 220
    // and its block ends at 220 + 14 = 234.
    EXPECT_EQ(inkBox(img), (InkBox{10, 5, 29, 234}));
    int blocks = 0;
    // Column 20 crosses the block at 10..29, so each step from paper to ink marks a new tile. Row
    // 0 is paper, so starting at 1 misses none.
    for (int y = 1; y < img.height(); ++y)
        if (!isInk(img.pixel(20, y - 1)) && isInk(img.pixel(20, y)))
            ++blocks;
    EXPECT_EQ(blocks, 12);
    JqxRectF mm;
    ASSERT_EQ(JQX_GetCrisisRect(h, &mm), JqxOk);
    // The rectangle spans the 30 mm repeat length, although Height in the record was set to 0.
    EXPECT_FLOAT_EQ(mm.bottom, 30.0f);
}

TEST(ComponentPrint, PlaceholdersAndRfidPrintOnlyBlackAndWhite)
{
    // A barcode without content prints the frame of a symbol that cannot be made.
    for (JqxHandle h : {JQX_AddCodebar(nullptr, 2, 2), JQX_AddRfid(nullptr, 2, 2)}) {
        const QImage img = print(h, 8);
        EXPECT_NE(inkBox(img), InkBox{}) << JQX_GetComponentKind(h);
        EXPECT_TRUE(onlyBlackAndWhite(img)) << JQX_GetComponentKind(h);
        // Both components start at 2 mm, which is dot 16.
        EXPECT_EQ(inkBox(img).left, 16);
        JQX_ReleaseComponent(h);
    }
    // A text without content prints nothing.
    const JqxHandle text = JQX_AddText(nullptr, 2, 2);
    EXPECT_EQ(inkBox(print(text, 8)), InkBox{});
    JQX_ReleaseComponent(text);
}

} // namespace

namespace {

using namespace tk;

// Bytes the engine does not name, such as the swallowtail marker of a
// picture at 2440, survive every engine call.
TEST(ComponentRecord, UnnamedBytesSurviveEngineCalls)
{
    const JqxHandle h = JQX_AddPicture(nullptr, 1, 1);
    // The pointer is fetched once and read again after the calls below, so the test relies on the
    // record staying at the same address.
    PictureAttributeRecord* r = JQX_GetPictureAttrib(h);
    r->data()[2440] = 0x0F; // 9999 little-endian
    r->data()[2441] = 0x27;
    r->data()[3000] = 0xAB;
    const std::vector<std::uint8_t> png = readFixture("ink-block.png");
    const JqxPicture pic{std::uint32_t(png.size()), png.data()};
    ASSERT_EQ(JQX_SetPicture(h, &pic), JqxOk);
    EXPECT_EQ(JQX_PreparePicture(h), JqxOk);
    JQX_SetRepeat(h, 1, 0, 12);
    JQX_Moving(h, 3, 3);
    JQX_MoveFinish(h);
    JQX_Stretch(h, JqxGripBottomRight, 5, 5, 7, 7, 0);
    JQX_SetComponentAngle(h, 0.5f);
    // The image is not needed, but print still checks that the call succeeds.
    print(h, 8);
    EXPECT_EQ(r->data()[2440], 0x0F);
    EXPECT_EQ(r->data()[2441], 0x27);
    EXPECT_EQ(r->data()[3000], 0xAB);
    JQX_ReleaseComponent(h);
}

TEST(ComponentPrint, RfidShowsItsContentOnRequest)
{
    const JqxHandle h = JQX_AddRfid(nullptr, 2, 2);
    RfidAttributeRecord* r = JQX_GetRfidAttrib(h);
    JQX_SetWidth(h, 30);
    JQX_SetHeight(h, 12);
    JQX_SetContent(h, u"E2801160600002");
    // Prints afresh on each call, so it picks up whatever the record holds at that moment; isInk
    // adds 0 or 1 per dot.
    auto inkDots = [&] {
        const QImage img = print(h, 8);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += isInk(img.pixel(x, y));
        return n;
    };
    // Counted before the flag is set on the same component, so the extra ink can only come from
    // RfidLink.
    const int labelOnly = inkDots();
    r->set(RfidAttributeRecord::RfidLink, 1);
    EXPECT_GT(inkDots(), labelOnly);
    JQX_ReleaseComponent(h);
}

} // namespace
