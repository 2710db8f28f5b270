// Handles, hit tests, grips, selection and the editing calls of the engine.
#include "platform/component/Jqx.h"

#include <gtest/gtest.h>

#include "tests/platform/component/ComponentTestSupport.h"

#include <QPainter>

#include <cmath>

namespace {

using namespace tk::test;

using namespace tk;

constexpr double kPi = 3.14159265358979323846;
constexpr float kScale = 10; // pixels per mm in these tests

// A 20 x 10 mm box at (10, 10), centre (20, 15), at 10 pixels per mm.
JqxHandle makeBox(double degrees)
{
    // The box starts unturned and the angle goes in last, in radians. Callers pass degrees and
    // hold the handle in a Released.
    const JqxHandle h = JQX_AddBox(nullptr, 10, 10);
    JQX_SetScale(h, kScale, kScale);
    BoxAttributeRecord* r = JQX_GetBoxAttrib(h);
    r->set(BoxAttributeRecord::Width, 20.0f);
    r->set(BoxAttributeRecord::Height, 10.0f);
    JQX_SetComponentAngle(h, float(degrees * kPi / 180));
    return h;
}

// A point of the box's own frame (mm from its centre) on the page, turned
// counter-clockwise on a page whose y axis points down.
QPointF onPage(double degrees, double lx, double ly)
{
    const double a = degrees * kPi / 180;
    // At 90 degrees the right-middle point (10, 0) gives x = 20 + 0 and y = 15 - 10, so it lands
    // at (20, 5), straight above the centre. The minus before lx * sin is what makes the turn
    // counter-clockwise with y pointing down.
    return {20 + lx * std::cos(a) + ly * std::sin(a), 15 - lx * std::sin(a) + ly * std::cos(a)};
}

int px(double mm)
{
    // Rounds instead of cutting, because a turned point may come out as 4.9999999 mm and must
    // still give pixel 50, not 49.
    return int(std::lround(mm * kScale));
}

TEST(ComponentHandles, UnknownReleasedAndWrongKind)
{
    const JqxHandle box = JQX_AddBox(nullptr, 1, 1);
    ASSERT_NE(box, 0u);
    EXPECT_EQ(JQX_GetComponentKind(box), 0x20005);
    // Asking for the wrong kind of record gives null, while a setter for the wrong kind reports an
    // error code.
    EXPECT_EQ(JQX_GetTextAttrib(box), nullptr);
    EXPECT_EQ(JQX_SetFontBold(box, 1), JqxErrWrongKind);
    EXPECT_EQ(JQX_ReleaseComponent(box), JqxOk);
    // A released handle stays unknown: calls that return a status give JqxErrBadHandle, record
    // getters give null and the kind reads as 0.
    EXPECT_EQ(JQX_ReleaseComponent(box), JqxErrBadHandle);
    EXPECT_EQ(JQX_GetBoxAttrib(box), nullptr);
    EXPECT_EQ(JQX_GetComponentKind(box), 0);
    EXPECT_EQ(JQX_Moving(box, 1, 1), JqxErrBadHandle);
    EXPECT_EQ(JQX_PointInSelf(0, 0, 0), JqxErrBadHandle);
    EXPECT_EQ(JQX_GetBoxAttrib(0x12345678u), nullptr);

    struct Kind
    {
        // The add calls share one signature, so a single loop can check each kind's code and that
        // the two floats arrive as left and top.
        JqxHandle (*add)(JqxDevice*, float, float);
        std::int32_t code;
    };
    for (const Kind k :
         {Kind{JQX_AddText, 0x20002}, Kind{JQX_AddCodebar, 0x20003}, Kind{JQX_AddLine, 0x20004},
          Kind{JQX_AddBox, 0x20005}, Kind{JQX_AddEllipse, 0x20006}, Kind{JQX_AddPicture, 0x20007},
          Kind{JQX_AddRfid, 0x20009}}) {
        Released h(k.add(nullptr, 3, 4));
        EXPECT_EQ(JQX_GetComponentKind(h), k.code);
        EXPECT_FLOAT_EQ(JQX_GetComponentLeft(h), 3);
        EXPECT_FLOAT_EQ(JQX_GetComponentTop(h), 4);
    }
}

TEST(ComponentHandles, SetAttribAppliesTheCallersRecordOfItsKindOnly)
{
    Released box(JQX_AddBox(nullptr, 1, 1)), ellipse(JQX_AddEllipse(nullptr, 1, 1));
    // A copy, not the engine's own record, so the edits below reach the box only through
    // JQX_SetBoxAttrib.
    BoxAttributeRecord rec = *JQX_GetBoxAttrib(box);
    rec.set(BoxAttributeRecord::Left, 7.5f);
    rec.data()[2000] = 0x5A; // an engine byte travels with the record
    EXPECT_EQ(JQX_SetBoxAttrib(box, &rec), JqxOk);
    EXPECT_TRUE(*JQX_GetBoxAttrib(box) == rec);
    EXPECT_FLOAT_EQ(JQX_GetComponentLeft(box), 7.5f);
    // The kind is checked against the handle: a box record is refused by an ellipse even though
    // both handles are valid.
    EXPECT_EQ(JQX_SetBoxAttrib(ellipse, &rec), JqxErrWrongKind);
    EXPECT_EQ(JQX_SetBoxAttrib(box, nullptr), JqxErrBadArgument);
    EXPECT_EQ(JQX_GetEllipseAttrib(box), nullptr);
    EXPECT_NE(JQX_GetEllipseAttrib(ellipse), nullptr);
    EXPECT_EQ(JQX_SetBoxAttrib(0, &rec), JqxErrBadHandle);
}

TEST(ComponentHandles, NameContentFontAndAngleUnits)
{
    Released h(JQX_AddText(nullptr, 0, 0));
    EXPECT_EQ(JQX_SetComponentName(h, std::u16string(100, u'名')), JqxOk);
    // A name is cut, not refused: of 100 characters the first 79 are kept and the call still
    // succeeds.
    EXPECT_EQ(JQX_GetComponentName(h), std::u16string(79, u'名'));
    EXPECT_EQ(JQX_GetTextAttrib(h)->get(TextAttributeRecord::IsPrintVariant), 0);

    JQX_SetContent(h, u"样本");
    std::u16string content;
    EXPECT_EQ(JQX_GetContent(h, &content), JqxOk);
    EXPECT_EQ(content, u"样本");
    EXPECT_EQ(JQX_Encode(h), JqxOk);

    JQX_SetFontBold(h, 1);
    JQX_SetFontSize(h, 20);
    JQX_SetFontName(h, u"Noto Sans", u"", 0, 0);
    LogFontW font;
    ASSERT_EQ(JQX_GetLogFont(h, &font), JqxOk);
    // Bold is kept as a weight, so switching it on reads back as 700, while the size 20 comes back
    // unchanged as the height.
    EXPECT_EQ(font.get(LogFontW::Weight), 700);
    EXPECT_EQ(font.get(LogFontW::Height), 20);
    EXPECT_EQ(font.get(LogFontW::FaceName), u"Noto Sans");

    // The setter takes radians, the getter gives degrees; whole degrees stored
    // as 32-bit radians read back whole.
    for (int degrees : {0, 30, 90, 299, 300, 359}) {
        JQX_SetComponentAngle(h, float(degrees) / 180.0f * 3.1415927f);
        // The cast cuts off the fraction, so a getter result just under 299 would show up here as
        // 298.
        EXPECT_EQ(int(JQX_GetComponentAngle(h)), degrees);
    }
}

TEST(ComponentHits, RotatedBoxEdges)
{
    constexpr double deg = 30;
    Released h(makeBox(deg));
    // At 10 pixels per mm this is 3 pixels, well beyond the half pixel that px() can shift a probe
    // along each axis.
    const double e = 0.3; // mm inside or outside an edge
    struct Probe
    {
        double lx, ly;
        int inside;
    };
    // In the box's frame the edges lie at x = -10 and 10 and y = -5 and 5. Each edge is probed
    // from both sides, and the last row adds points away from the middles of the edges.
    const Probe probes[] = {
        {10 - e, 0, 1}, {10 + e, 0, 0}, {-10 + e, 0, 1}, {-10 - e, 0, 0},
        {0, -5 + e, 1}, {0, -5 - e, 0}, {0, 5 - e, 1},   {0, 5 + e, 0},
        {9, 4, 1},      {10 + e, 4, 0}, {-9, -4, 1},     {-9, -5 - e, 0},
    };
    for (const Probe& p : probes) {
        const QPointF q = onPage(deg, p.lx, p.ly);
        EXPECT_EQ(JQX_PointInSelf(h, px(q.x()), px(q.y())), p.inside)
            << "local (" << p.lx << ", " << p.ly << ")";
    }
}

// What the screen shows and what the hit test finds agree, also when the
// scales across and down differ.
TEST(ComponentHits, DrawingAndHitTestAgreeAtUnequalScales)
{
    constexpr double deg = 30;
    Released h(makeBox(deg));
    // The scale changes after the box was turned, so the angle has to hold in millimetres and not
    // in pixels.
    JQX_SetScale(h, 10, 12);
    BoxAttributeRecord* r = JQX_GetBoxAttrib(h);
    r->set(BoxAttributeRecord::Thickness, 0.0f);
    // A black fill makes every inside point differ from the white image, so ink can stand for
    // "inside" in the comparison below.
    r->set(BoxAttributeRecord::FillColor, 0);
    QImage img(500, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The painter ends with this block, before the pixels are read.
        QPainter p(&img);
        JqxDevice dc{&p};
        EXPECT_EQ(JQX_Draw(h, &dc, 0, -1), JqxOk);
    }
    const double e = 0.4;
    int inked = 0;
    for (double lx : {-10 - e, -10 + e, 0.0, 10 - e, 10 + e})
        for (double ly : {-5 - e, -5 + e, 0.0, 5 - e, 5 + e}) {
            const QPointF q = onPage(deg, lx, ly);
            // Each axis takes its own scale here, which is why px() with its single factor cannot
            // be used.
            const int x = int(std::lround(q.x() * 10)), y = int(std::lround(q.y() * 12));
            // The mask drops the alpha byte, which pixel() returns along with the colour.
            const bool ink = (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            EXPECT_EQ(JQX_PointInSelf(h, x, y), ink ? 1 : 0) << lx << ", " << ly;
            inked += ink;
        }
    // The nine points inside the box are drawn, the sixteen outside are not.
    EXPECT_EQ(inked, 9);
}

TEST(ComponentHits, QuarterTurnIsCounterClockwise)
{
    Released h(makeBox(90));
    // Turned counter-clockwise, the 20 mm side stands upright: (20, 6) lies
    // inside and (29, 15), inside before the turn, now outside.
    EXPECT_EQ(JQX_PointInSelf(h, px(20), px(6)), 1);
    // After the turn the box covers x from 15 to 25 and y from 5 to 25, so 29 is 4 mm too far
    // right.
    EXPECT_EQ(JQX_PointInSelf(h, px(29), px(15)), 0);
    // The right-middle grip is now at the top.
    JQX_SetSelected(h, 1);
    EXPECT_EQ(JQX_PointInFocus(h, px(20), px(5)), JqxGripRight);
    JqxRectF mm;
    ASSERT_EQ(JQX_GetCrisisRect(h, &mm), JqxOk);
    // The surrounding rectangle is that of the turned box: 10 mm wide and 20 mm high around the
    // unchanged centre (20, 15).
    EXPECT_NEAR(mm.left, 15, 1e-4);
    EXPECT_NEAR(mm.top, 5, 1e-4);
    EXPECT_NEAR(mm.right, 25, 1e-4);
    EXPECT_NEAR(mm.bottom, 25, 1e-4);
}

TEST(ComponentHits, GripsOfARotatedBox)
{
    constexpr double deg = 30;
    Released h(makeBox(deg));
    const QPointF tl = onPage(deg, -10, -5);
    // The same corner answers as grip 1 once the box is selected; until then no grip can be hit.
    EXPECT_EQ(JQX_PointInFocus(h, px(tl.x()), px(tl.y())), JqxGripNone) << "not selected";
    JQX_SetSelected(h, 1);
    struct Grip
    {
        int grip;
        double lx, ly;
    };
    // The rotation grip is 20 pixels (2 mm here) above the top edge.
    const Grip grips[] = {{1, -10, -5}, {2, 0, -7}, {3, 10, -5}, {4, 10, 0},
                          {5, 10, 5},   {6, 0, 5},  {7, -10, 5}};
    for (const Grip& g : grips) {
        const QPointF q = onPage(deg, g.lx, g.ly);
        EXPECT_EQ(JQX_PointInFocus(h, px(q.x()), px(q.y())), g.grip) << g.grip;
        // The grip's reach is set in screen pixels: 3 away on both axes still hits, 6 away on one
        // axis misses.
        EXPECT_EQ(JQX_PointInFocus(h, px(q.x()) + 3, px(q.y()) - 3), g.grip) << g.grip;
        EXPECT_EQ(JQX_PointInFocus(h, px(q.x()) + 6, px(q.y())), JqxGripNone) << g.grip;
    }
    const QPointF centre = onPage(deg, 0, 0);
    // The centre is inside the box but on no grip, so a press there has to be told apart from a
    // stretch.
    EXPECT_EQ(JQX_PointInFocus(h, px(centre.x()), px(centre.y())), JqxGripNone);
}

TEST(ComponentHits, SelfInRectAndCrisisRect)
{
    Released h(makeBox(0));
    JqxRect r;
    ASSERT_EQ(JQX_GetCrisisRectPx(h, &r), JqxOk);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 200);
    // The rectangle is one pixel larger than the box on each side. The whole box must lie within
    // it, so pulling the right side in to 290 below already gives 0.
    EXPECT_EQ(JQX_SelfInRect(h, 99, 99, 301, 201), 1);
    EXPECT_EQ(JQX_SelfInRect(h, 301, 201, 99, 99), 1) << "corners in any order";
    EXPECT_EQ(JQX_SelfInRect(h, 99, 99, 290, 201), 0);
    EXPECT_EQ(JQX_SelfInRect(h, 99, 99, 99, 300), 0) << "zero width";

    // Turned by 30 degrees the box reaches further.
    JQX_SetComponentAngle(h, float(30 * kPi / 180));
    // Half the width is now 10 * cos 30 + 5 * sin 30 = 11.16 mm, so the box runs from about 8.84
    // to 31.16 mm across and sticks out of a rectangle covering 9.9 to 30.1.
    EXPECT_EQ(JQX_SelfInRect(h, 99, 99, 301, 201), 0);
    const double hw = 10 * std::cos(kPi / 6) + 5 * std::sin(kPi / 6);
    const double hh = 10 * std::sin(kPi / 6) + 5 * std::cos(kPi / 6);
    // One pixel is added on each side so that rounding the computed extents cannot cut into the
    // box.
    EXPECT_EQ(JQX_SelfInRect(h, px(20 - hw) - 1, px(15 - hh) - 1, px(20 + hw) + 1, px(15 + hh) + 1),
              1);
}

TEST(ComponentHits, LineHitsAlongItsAxis)
{
    Released h(JQX_AddLine(nullptr, 10, 10));
    JQX_SetScale(h, kScale, kScale);
    ASSERT_EQ(JQX_SetNextPoint(h, 30, 10, 0), JqxOk);
    // The line runs from pixel 100 to 300 at y = 100. Two pixels off its axis still hits, six do
    // not, and neither do five beyond its end.
    EXPECT_EQ(JQX_PointInSelf(h, 200, 102), 1);
    EXPECT_EQ(JQX_PointInSelf(h, 200, 106), 0);
    EXPECT_EQ(JQX_PointInSelf(h, 305, 100), 0);
    JQX_SetSelected(h, 1);
    EXPECT_EQ(JQX_PointInFocus(h, 100, 100), JqxGripLineStart);
    EXPECT_EQ(JQX_PointInFocus(h, 300, 101), JqxGripLineEnd);
    EXPECT_EQ(JQX_PointInFocus(h, 200, 100), JqxGripLineMiddle);
    // Halfway between the middle and end grips the line itself would be hit, but no grip.
    EXPECT_EQ(JQX_PointInFocus(h, 250, 100), JqxGripNone);
    // The middle grip carries the whole line.
    JQX_Stretch(h, JqxGripLineMiddle, 20, 10, 22, 13, 0);
    JQX_MoveFinish(h);
    const LineAttributeRecord* l = JQX_GetLineAttrib(h);
    // The drag from (20, 10) to (22, 13) adds 2 across and 3 down to both ends: 10 becomes 12, 30
    // becomes 32 and both heights become 13.
    EXPECT_FLOAT_EQ(l->get(LineAttributeRecord::Left), 12);
    EXPECT_FLOAT_EQ(l->get(LineAttributeRecord::Top), 13);
    EXPECT_FLOAT_EQ(l->get(LineAttributeRecord::Right), 32);
    EXPECT_FLOAT_EQ(l->get(LineAttributeRecord::Bottom), 13);
}

TEST(ComponentSelection, OrderAndDeselect)
{
    Released a(makeBox(0)), b(makeBox(0));
    EXPECT_EQ(JQX_IsSelected(a), 0);
    JQX_SetSelected(a, 2);
    JQX_SetSelected(b, 1);
    // The number given to JQX_SetSelected is kept for each component and read back as it is;
    // selecting b with 1 leaves the 2 of a alone, and 0 deselects.
    EXPECT_EQ(JQX_IsSelected(a), 2);
    EXPECT_EQ(JQX_IsSelected(b), 1);
    JQX_SetSelected(a, 0);
    EXPECT_EQ(JQX_IsSelected(a), 0);
}

TEST(ComponentEdit, MovingIsMeasuredFromTheStartOfTheMove)
{
    Released h(makeBox(0));
    JQX_Moving(h, 5, 0);
    JQX_Moving(h, 7, 0);
    JQX_MoveFinish(h);
    // The second offset replaces the first: 10 + 7 = 17, where adding the steps up would give 22.
    // The centre follows, at 17 + 10 = 27.
    EXPECT_FLOAT_EQ(JQX_GetComponentLeft(h), 17);
    EXPECT_FLOAT_EQ(JQX_GetComponentTop(h), 10);
    EXPECT_FLOAT_EQ(JQX_GetBoxAttrib(h)->get(BoxAttributeRecord::CenterX), 27);
    // The next move starts where the last one ended.
    JQX_Moving(h, 1, 2);
    // JQX_MoveFinish fixes the new starting point, so the offset of 1 counts from 17 and gives 18.
    JQX_MoveFinish(h);
    EXPECT_FLOAT_EQ(JQX_GetComponentLeft(h), 18);
    EXPECT_FLOAT_EQ(JQX_GetComponentTop(h), 12);

    Released line(JQX_AddLine(nullptr, 0, 0));
    JQX_SetNextPoint(line, 10, 0, 0);
    JQX_Moving(line, 3, 4);
    JQX_Moving(line, 1, 1);
    JQX_MoveFinish(line);
    const LineAttributeRecord* l = JQX_GetLineAttrib(line);
    // Both ends move by the last offset (1, 1) alone; nothing of the earlier (3, 4) remains.
    EXPECT_FLOAT_EQ(l->get(LineAttributeRecord::Left), 1);
    EXPECT_FLOAT_EQ(l->get(LineAttributeRecord::Top), 1);
    EXPECT_FLOAT_EQ(l->get(LineAttributeRecord::Right), 11);
    EXPECT_FLOAT_EQ(l->get(LineAttributeRecord::Bottom), 1);
}

TEST(ComponentEdit, ShiftsAcrossAndDown)
{
    Released h(makeBox(0));
    JQX_ShiftVert(h, 0.2f);  // the Right key
    JQX_ShiftHori(h, -0.2f); // the Up key
    // JQX_ShiftVert changes the left and JQX_ShiftHori the top, and both take effect at once,
    // without JQX_MoveFinish.
    EXPECT_FLOAT_EQ(JQX_GetComponentLeft(h), 10.2f);
    EXPECT_FLOAT_EQ(JQX_GetComponentTop(h), 9.8f);
}

TEST(ComponentEdit, StretchingARotatedBoxKeepsTheOppositeCorner)
{
    constexpr double deg = 30;
    Released h(makeBox(deg));
    const QPointF topLeft = onPage(deg, -10, -5);
    const QPointF press = onPage(deg, 10, 5);
    // Two steps of one drag: only the last counts.
    JQX_Stretch(h, JqxGripBottomRight, press.x(), press.y(), press.x() + 5, press.y(), 0);
    // In the box's frame the pointer goes from (10, 5) to (12, 6). With the opposite corner fixed,
    // that makes the size 20 + 2 by 10 + 1.
    const QPointF to = onPage(deg, 12, 6);
    // Both steps pass the same press point, so the pointer's whole way is measured anew and the
    // first step's 5 mm drops out.
    JQX_Stretch(h, JqxGripBottomRight, press.x(), press.y(), to.x(), to.y(), 0);
    JQX_MoveFinish(h);
    const BoxAttributeRecord* r = JQX_GetBoxAttrib(h);
    EXPECT_NEAR(r->get(BoxAttributeRecord::Width), 22, 1e-4);
    EXPECT_NEAR(r->get(BoxAttributeRecord::Height), 11, 1e-4);
    // The top-left corner of the new box on the page is where it was.
    const double a = deg * kPi / 180;
    const double cx = r->get(BoxAttributeRecord::CenterX), cy = r->get(BoxAttributeRecord::CenterY);
    // The same turn as in onPage(), but around the new centre and with the new half sizes 11 and
    // 5.5. The centre has moved, so onPage() with its fixed (20, 15) would not do.
    EXPECT_NEAR(cx + (-11) * std::cos(a) + (-5.5) * std::sin(a), topLeft.x(), 1e-4);
    EXPECT_NEAR(cy - (-11) * std::sin(a) + (-5.5) * std::cos(a), topLeft.y(), 1e-4);
    EXPECT_NEAR(JQX_GetComponentAngle(h), 30, 1e-3);
}

TEST(ComponentEdit, StretchByEdgeCornerWithProportionsAndRotation)
{
    Released h(makeBox(0));
    // The right-middle grip moves the right edge only.
    JQX_Stretch(h, JqxGripRight, 30, 15, 34, 18, 0);
    JQX_MoveFinish(h);
    BoxAttributeRecord* r = JQX_GetBoxAttrib(h);
    EXPECT_FLOAT_EQ(r->get(BoxAttributeRecord::Left), 10);
    // The pointer moved 4 across and 3 down, but only the 4 counts: 20 + 4 = 24, with the height
    // still 10.
    EXPECT_FLOAT_EQ(r->get(BoxAttributeRecord::Width), 24);
    EXPECT_FLOAT_EQ(r->get(BoxAttributeRecord::Height), 10);

    // The top-left corner with the modifier keeps 24 : 10.
    JQX_Stretch(h, JqxGripTopLeft, 10, 10, 10 - 12, 10 - 1, 1);
    JQX_MoveFinish(h);
    // The pull of 12 makes the width 24 + 12 = 36, a factor of 1.5, and the height follows as 10 *
    // 1.5 = 15. The pointer's own 1 mm upwards does not set the height.
    EXPECT_FLOAT_EQ(r->get(BoxAttributeRecord::Width), 36);
    EXPECT_FLOAT_EQ(r->get(BoxAttributeRecord::Height), 15);
    // The bottom-right corner stays at (34, 20), so the left and top must give way by exactly what
    // the size gains.
    EXPECT_FLOAT_EQ(r->get(BoxAttributeRecord::Left) + 36, 34);
    EXPECT_FLOAT_EQ(r->get(BoxAttributeRecord::Top) + 15, 20);

    // Dragging the rotation grip from above the centre to its left is a
    // quarter turn counter-clockwise; with the modifier the angle snaps to 15.
    const double cx = r->get(BoxAttributeRecord::CenterX), cy = r->get(BoxAttributeRecord::CenterY);
    JQX_Stretch(h, JqxGripRotate, cx, cy - 10, cx - 10, cy, 0);
    // The angle can be read while the drag is still going on, before JQX_MoveFinish.
    EXPECT_NEAR(JQX_GetComponentAngle(h), 90, 1e-3);
    JQX_Stretch(h, JqxGripRotate, cx, cy - 10, cx - 10, cy - 9, 1);
    // The pointer now stands about 48 degrees from upright, since atan(10 / 9) is 48, and the
    // nearest step of 15 is 45. The turn counts from the angle at the press, not from the 90 of
    // the step before.
    EXPECT_NEAR(JQX_GetComponentAngle(h), 45, 1e-3);
    JQX_MoveFinish(h);
    EXPECT_FLOAT_EQ(r->get(BoxAttributeRecord::CenterX), cx);
}

TEST(ComponentEdit, PlacingShapesByTheirNextPoint)
{
    Released box(JQX_AddBox(nullptr, 10, 10));
    JQX_SetNextPoint(box, 4, 20, 0);
    const BoxAttributeRecord* r = JQX_GetBoxAttrib(box);
    // The next point lies left of the first, so it becomes the left edge: 10 - 4 = 6 wide and 20 -
    // 10 = 10 high, with no negative size.
    EXPECT_FLOAT_EQ(r->get(BoxAttributeRecord::Left), 4);
    EXPECT_FLOAT_EQ(r->get(BoxAttributeRecord::Top), 10);
    EXPECT_FLOAT_EQ(r->get(BoxAttributeRecord::Width), 6);
    EXPECT_FLOAT_EQ(r->get(BoxAttributeRecord::Height), 10);
    JQX_SetNextPoint(box, 14, 12, 1); // a square
    // The first point (10, 10) is still the anchor, although the left was 4 a moment ago. The
    // larger distance, 4 across against 2 down, sets the side.
    EXPECT_FLOAT_EQ(r->get(BoxAttributeRecord::Left), 10);
    EXPECT_FLOAT_EQ(r->get(BoxAttributeRecord::Width), 4);
    EXPECT_FLOAT_EQ(r->get(BoxAttributeRecord::Height), 4);

    Released line(JQX_AddLine(nullptr, 0, 0));
    JQX_SetNextPoint(line, 3, 4, 0);
    const LineAttributeRecord* l = JQX_GetLineAttrib(line);
    EXPECT_FLOAT_EQ(l->get(LineAttributeRecord::length), 5);
    JQX_SetNextPoint(line, 10, 1, 1); // snapped to the horizontal
    // From (0, 0) to (10, 1) is under 6 degrees, which snaps to 0 and brings the end back to y =
    // 0.
    EXPECT_NEAR(l->get(LineAttributeRecord::Bottom), 0, 1e-5);
    // Dragging the end grip with the modifier snaps to 45 degrees.
    JQX_Stretch(line, JqxGripLineEnd, 10, 0, 9, 8, 1);
    JQX_MoveFinish(line);
    // The pointer at (9, 8) stands at about 42 degrees. Snapped to 45, the end has equal x and y,
    // while the start stays at (0, 0).
    EXPECT_NEAR(l->get(LineAttributeRecord::Right), l->get(LineAttributeRecord::Bottom), 1e-4);
    EXPECT_FLOAT_EQ(l->get(LineAttributeRecord::Left), 0);
}

TEST(ComponentDraw, ScreenDrawsGripsOnlyWhenSelected)
{
    Released h(makeBox(0));
    QImage img(400, 300, QImage::Format_RGB32);
    // Each call starts from a white image, so ink from the earlier drawing cannot count for the
    // later one. The painter is gone when the lambda returns, before any pixel is read.
    auto draw = [&] {
        img.fill(Qt::white);
        QPainter p(&img);
        JqxDevice dc{&p};
        EXPECT_EQ(JQX_Draw(h, &dc, -1, -1), JqxOk);
    };
    draw();
    // The bottom-right grip would stand at (300, 200), outside the border.
    EXPECT_EQ(img.pixel(302, 202) & 0xFFFFFF, 0xFFFFFFu);
    JQX_SetSelected(h, 1);
    draw();
    EXPECT_NE(img.pixel(302, 202) & 0xFFFFFF, 0xFFFFFFu);
    // The border is drawn at the screen scale: 0.5 mm is 5 pixels.
    EXPECT_NE(img.pixel(150, 102) & 0xFFFFFF, 0xFFFFFFu);
    // The top border covers about y = 100 to 105, so 102 is inked, while 107 is already inside the
    // box and stays white because this box has no fill.
    EXPECT_EQ(img.pixel(150, 107) & 0xFFFFFF, 0xFFFFFFu);
}

} // namespace
