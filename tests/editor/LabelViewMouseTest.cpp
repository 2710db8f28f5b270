// The label view's mouse, driven as a person does on a real view: clicks
// select (Ctrl and Shift add and take away), a drag on empty paper bands,
// a drag on a component moves the selection by the offset from the press as
// one undo step, every grip of a turned component resizes it, the rotation
// grip turns it, a line's ends follow their grips, each tool places its
// kind, no interrupted gesture leaves the view stuck, and in the numbering
// mode clicks give the components their order.

#include "editor/view/InputTextBox.h"
#include "editor/view/LabelView.h"
#include "model/components/ComponentFactory.h"
#include "platform/win/Message.h"
#include "platform/win/WinMessages.h"
#include "tests/editor/LabelViewHarness.h"
#include "tests/editor/LabelViewTestData.h"

#include <gtest/gtest.h>

#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

using namespace tk;
using namespace tk::test;

// Each row selects some boxes directly, makes one click and compares the resulting selection with
// its order.
TEST(LabelViewMouse, ClicksSelectWithCtrlAndShift)
{
    enum Target { A, B, C, Empty };
    struct Row
    {
        const char* what;
        // Both lists are in selection order, which matters: with A and B selected, a plain click
        // on A gives B, A, while a click on B leaves A, B.
        std::vector<Target> before;
        Target click;
        Qt::KeyboardModifiers mods;
        std::vector<Target> after;
    };
    const std::vector<Row> rows = {
        {"a selected one again", {A, B}, B, {}, {A, B}},
        {"the first goes last", {A, B}, A, {}, {B, A}},
        {"Ctrl takes away", {A, B}, A, Qt::ControlModifier, {B}},
        {"another alone", {A}, C, {}, {C}},
        {"Shift adds", {A}, C, Qt::ShiftModifier, {A, C}},
        {"Ctrl adds", {A}, C, Qt::ControlModifier, {A, C}},
        {"empty paper clears", {A, B}, Empty, {}, {}},
        {"empty paper with Ctrl keeps", {A, B}, Empty, Qt::ControlModifier, {A, B}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A new view for each row, so no selection or mode carries over from the one before.
        Harness h;
        const std::map<Target, ComponentId> ids = {
            {A, h.box(10, 10)}, {B, h.box(30, 10)}, {C, h.box(50, 10)}};
        for (Target t : r.before)
            h.doc().select(ids.at(t));
        // Empty paper is taken 20 pixels in from the label's right edge and 10 up from its bottom,
        // away from the three boxes near the top.
        const QPoint at = r.click == Empty
                              ? h.view.toViewport(QPoint(h.view.labelRect().width() - 20,
                                                         h.view.labelRect().height() - 10))
                              : h.centre(ids.at(r.click));
        h.click(at, r.mods);
        std::vector<ComponentId> expected;
        for (Target t : r.after)
            expected.push_back(ids.at(t));
        EXPECT_EQ(h.selection(), expected);
        // The engine numbers the selected components from 1 in selection order. For the expected
        // B, A it must give 1 for B and 2 for A, and 0 for one that isn't selected.
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(JQX_IsSelected(h.handle(expected[i])), int(i + 1));
        for (const auto& [t, id] : ids)
            if (std::find(expected.begin(), expected.end(), id) == expected.end()) {
                EXPECT_EQ(JQX_IsSelected(h.handle(id)), 0) << "no longer numbered: " << t;
            }
        EXPECT_EQ(h.view.mode(), ViewMode::Idle);
    }
}

TEST(LabelViewMouse, TheTopmostIsHit)
{
    Harness h;
    h.box(10, 10);
    // Same place and size as the first box, so the click fits both; the one added later lies on
    // top and must be the one selected.
    const ComponentId top = h.box(10, 10);
    h.click(h.centre(top));
    EXPECT_EQ(h.selection(), std::vector<ComponentId>{top});
}

// The band runs from 5, 5 to 40, 20 mm. It takes in the boxes at 10 and 25 and stays clear of the
// third at 60, which tells whether an earlier selection was kept.
TEST(LabelViewMouse, TheBandSelectsWhatLiesWhollyInsideEitherWay)
{
    struct Row
    {
        const char* what;
        bool backwards;
        Qt::KeyboardModifiers mods;
    };
    for (const Row& r : {Row{"forwards", false, {}}, Row{"backwards", true, {}},
                         Row{"with Ctrl", false, Qt::ControlModifier},
                         Row{"backwards with Shift", true, Qt::ShiftModifier}}) {
        SCOPED_TRACE(r.what);
        Harness h;
        const ComponentId a = h.box(10, 10), b = h.box(25, 10);
        const ComponentId c = h.box(60, 10, 10, 6);
        // Selected beforehand as a witness: it must be gone after a plain band, and still come
        // first after one with Ctrl or Shift.
        h.doc().select(c);
        // Millimetres times the scale give pixels on the label, and toViewport turns those into
        // the point the mouse events need.
        QPoint from = h.view.toViewport(QPoint(int(5 * h.view.scaleX()), int(5 * h.view.scaleY())));
        QPoint to = h.view.toViewport(QPoint(int(40 * h.view.scaleX()), int(20 * h.view.scaleY())));
        // Dragging from the lower right to the upper left must select the same boxes in the same
        // order.
        if (r.backwards)
            std::swap(from, to);
        h.drag(from, to, r.mods);
        // Without Ctrl or Shift the press on empty paper cleared the selection
        // first; with either the band adds to it.
        EXPECT_EQ(h.selection(),
                  r.mods ? (std::vector<ComponentId>{c, a, b}) : (std::vector<ComponentId>{a, b}));
        EXPECT_EQ(h.view.mode(), ViewMode::Idle);
    }
    Harness h;
    const ComponentId a = h.box(10, 10);
    const QPoint p = h.view.toViewport(QPoint(int(5 * h.view.scaleX()), int(5 * h.view.scaleY())));
    // A band 300 pixels high but of no width selects nothing.
    h.drag(p, p + QPoint(0, 300)); // no width
    EXPECT_TRUE(h.selection().empty());
    (void)a;
}

// The press is on one of two selected boxes, and both must follow. With Shift the same drag must
// move nothing and add no step.
TEST(LabelViewMouse, ADragMovesTheSelectionByItsOffsetAsOneStep)
{
    struct Row
    {
        const char* what;
        Qt::KeyboardModifiers mods;
        bool moves;
    };
    for (const Row& r : {Row{"plain", {}, true}, Row{"with Shift", Qt::ShiftModifier, false}}) {
        SCOPED_TRACE(r.what);
        Harness h;
        const ComponentId a = h.box(10, 10), b = h.box(30, 10);
        h.doc().select(a);
        h.doc().select(b);
        // Taken before the drag, as the expected places are these plus the offset; adding up step
        // by step would let rounding creep in.
        const float ax = JQX_GetComponentLeft(h.handle(a)), bx = JQX_GetComponentLeft(h.handle(b));
        const float ay = JQX_GetComponentTop(h.handle(a));
        // Counted here and compared as a difference, so the test doesn't depend on whether setting
        // up the boxes left entries.
        const std::size_t entries = h.doc().history().entries().size();
        const QPoint from = h.centre(a);
        // Ctrl or Shift on a selected one takes it away; Shift is tried on
        // an unselected one instead.
        if (r.mods)
            h.doc().deselect(a);
        h.drag(from, from + QPoint(40, 20), r.mods);
        // The mouse moves in pixels and the components stand in mm, so the 40 pixels to the right
        // count as 40 / scaleX mm.
        const float dx = r.moves ? 40 / h.view.scaleX() : 0,
                    dy = r.moves ? 20 / h.view.scaleY() : 0;
        EXPECT_NEAR(JQX_GetComponentLeft(h.handle(a)), ax + dx, 0.01);
        EXPECT_NEAR(JQX_GetComponentTop(h.handle(a)), ay + dy, 0.01);
        if (!r.moves) {
            EXPECT_EQ(h.doc().history().entries().size(), entries);
            continue;
        }
        EXPECT_NEAR(JQX_GetComponentLeft(h.handle(b)), bx + dx, 0.01);
        // One entry for the whole drag, though two components moved; a single Undo below therefore
        // has to put both back.
        ASSERT_EQ(h.doc().history().entries().size(), entries + 1);
        EXPECT_EQ(h.doc().history().entries().back().kind, kSelectionSnapshotKind);
        ASSERT_TRUE(h.view.UndoRedo(UndoDirection::Undo));
        EXPECT_NEAR(JQX_GetComponentLeft(h.handle(a)), ax, 0.01);
        EXPECT_NEAR(JQX_GetComponentLeft(h.handle(b)), bx, 0.01);
        ASSERT_TRUE(h.view.UndoRedo(UndoDirection::Redo));
        EXPECT_NEAR(JQX_GetComponentLeft(h.handle(a)), ax + dx, 0.01);
        EXPECT_EQ(h.view.mode(), ViewMode::Idle);
    }
}

// Grip 2 turns the component and the other six resize it. The box is turned by 30 degrees first,
// so the grips have to be found at their turned places.
TEST(LabelViewMouse, EveryGripOfATurnedComponentResizesOrTurnsIt)
{
    for (int grip : {1, 2, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(grip);
        Harness h;
        const ComponentId a = h.box(30, 15, 20, 12);
        const ComponentId other = h.box(70, 30, 8, 8);
        JQX_SetComponentAngle(h.handle(a), float(std::numbers::pi / 6)); // 30 degrees
        // The angle was set on the engine's component directly, past its manager, so the manager's
        // attributes are pulled after the change and not left as they were.
        h.doc().component(a)->PullAttributes();
        h.doc().select(a);
        // Selected second on purpose: the grips belong to the first selected component, and this
        // one must keep its rectangle through the drag, Undo and Redo.
        h.doc().select(other);
        const std::optional<QPoint> at = h.gripPoint(a, grip);
        ASSERT_TRUE(at);
        QTest::mouseMove(h.vp(), *at);
        EXPECT_EQ(h.view.mode(), grip == 2 ? ViewMode::OverRotationGrip : ViewMode::OverResizeGrip);
        // 0 is the plain arrow, so another id shows that the grip brought its own cursor.
        EXPECT_NE(h.view.cursorId(), 0);
        // Measured after the turn, as the 30 degrees are part of the state that Undo has to return
        // to.
        const QRect before = h.rectPx(a), otherBefore = h.rectPx(other);
        const float angle = JQX_GetComponentAngle(h.handle(a));
        const std::size_t entries = h.doc().history().entries().size();
        h.drag(*at, *at + QPoint(25, 15));
        if (grip == 2)
            EXPECT_GT(std::abs(JQX_GetComponentAngle(h.handle(a)) - angle), 1.0f);
        else
            EXPECT_NE(h.rectPx(a), before);
        EXPECT_EQ(h.rectPx(other), otherBefore) << "only the first selected is stretched";
        // Press, moves and release together make one step, whether the grip resized or turned.
        EXPECT_EQ(h.doc().history().entries().size(), entries + 1);
        ASSERT_TRUE(h.view.UndoRedo(UndoDirection::Undo));
        EXPECT_EQ(h.rectPx(a), before);
        // Redo is run and the rectangle read right after it; the result must again differ from the
        // one before the drag, so Redo can't just repeat the undone state.
        const QRect stretched = [&] {
            h.view.UndoRedo(UndoDirection::Redo);
            return h.rectPx(a);
        }();
        EXPECT_NE(stretched, before);
        EXPECT_EQ(h.rectPx(other), otherBefore) << "Redo gives each its own state";
    }
}

// Drags one end straight down and compares both ends with where they were.
TEST(LabelViewMouse, ALinesEndsFollowTheirGrips)
{
    // A line's ends have grips 1 and 3, so 4 - grip names the opposite one: 3 for 1, and 1 for 3.
    for (int grip : {1, 3}) {
        SCOPED_TRACE(grip);
        Harness h;
        JqxDevice dc{nullptr, h.view.scaleX(), h.view.scaleY()};
        const ComponentId line =
            h.add(CreateLineComponent(&dc, 20, 20, h.view.scaleX(), h.view.scaleY(), 8));
        h.doc().select(line);
        const std::optional<QPoint> end = h.gripPoint(line, grip);
        const std::optional<QPoint> other = h.gripPoint(line, 4 - grip);
        // Both must exist here. Otherwise the comparison of the far end below could pass with two
        // empty values.
        ASSERT_TRUE(end && other);
        h.drag(*end, *end + QPoint(0, 60));
        EXPECT_EQ(h.gripPoint(line, 4 - grip), other) << "the other end stays";
        const std::optional<QPoint> moved = h.gripPoint(line, grip);
        ASSERT_TRUE(moved);
        // The end was dragged 60 pixels; more than 40 is asked for, which shows that it followed
        // without fixing the exact pixel.
        EXPECT_GT(moved->y() - end->y(), 40);
    }
}

// Text, barcode, picture and RFID are placed by one click. Rectangle, ellipse and line need a
// second click for the far corner or end.
TEST(LabelViewMouse, EachToolPlacesItsKindAtTheClick)
{
    struct Row
    {
        DrawingTool tool;
        ComponentKind kind;
        bool twoClicks;
    };
    const std::vector<Row> rows = {
        {DrawingTool::Text, ComponentKind::Text, false},
        {DrawingTool::Barcode, ComponentKind::Barcode, false},
        {DrawingTool::Picture, ComponentKind::Picture, false},
        {DrawingTool::Rfid, ComponentKind::Rfid, false},
        {DrawingTool::Rectangle, ComponentKind::Box, true},
        {DrawingTool::Ellipse, ComponentKind::Ellipse, true},
        {DrawingTool::Line, ComponentKind::Line, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.tool));
        Harness h;
        h.view.setDrawingTool(r.tool);
        EXPECT_NE(h.view.cursorId(), 0);
        const QPoint at =
            h.view.toViewport(QPoint(int(20 * h.view.scaleX()), int(10 * h.view.scaleY())));
        h.click(at);
        if (r.twoClicks) {
            EXPECT_TRUE(h.doc().history().entries().empty()) << "no entry before the second click";
            // The second click lies 60 pixels to the right and 40 below, which gives the shape its
            // size and completes it.
            h.click(at + QPoint(60, 40));
        }
        ASSERT_EQ(h.doc().components().size(), 1u);
        const LabelComponent& c = h.doc().components().front();
        EXPECT_EQ(c.manager->kind(), r.kind);
        // The click point was cut to whole pixels, so the component may stand a fraction of a
        // millimetre off 20, 10; hence the tolerance of 0.2.
        EXPECT_NEAR(JQX_GetComponentLeft(c.manager->component()), 20, 0.2);
        EXPECT_NEAR(JQX_GetComponentTop(c.manager->component()), 10, 0.2);
        // One entry for either kind: the two clicks of a shape must not leave two steps.
        ASSERT_EQ(h.doc().history().entries().size(), 1u);
        EXPECT_EQ(h.doc().history().entries().front().action, UndoAction::Created);
        // A shape tool stays on after its shape, ready for the next one; a tool of one click goes
        // back to Idle.
        EXPECT_EQ(h.view.mode(), r.twoClicks ? modeForTool(r.tool) : ViewMode::Idle);
        if (r.twoClicks) {
            const QRect px = h.rectPx(c.id);
            // The clicks were 60 pixels apart, with a few pixels allowed for rounding and line
            // width.
            EXPECT_GE(px.width(), 55);
        }
    }
}

TEST(LabelViewMouse, TheZoomRectangleZoomsByItsWidth)
{
    Harness h;
    h.view.BeginZoomRectangle();
    h.click(QPoint(100, 100));
    h.click(QPoint(300, 150));
    // The clicks lie 200 pixels apart, at 100 and 300, so a client area 800 pixels wide would give
    // a zoom of 4. The height of 50 plays no part.
    EXPECT_NEAR(h.view.zoom(), float(h.view.clientSize().width()) / 200.0f, 0.01);
    EXPECT_EQ(h.view.mode(), ViewMode::Idle);
    // One of no width changes nothing and is over all the same.
    const float zoom = h.view.zoom();
    h.view.BeginZoomRectangle();
    h.click(QPoint(200, 100));
    h.click(QPoint(200, 250));
    // Compared exactly: with no width there is nothing to divide by, so the zoom must stay
    // untouched even though the rectangle is 150 pixels high.
    EXPECT_EQ(h.view.zoom(), zoom);
    EXPECT_EQ(h.view.mode(), ViewMode::Idle);
}

// Moves the pointer without a button and reads the mode and cursor after each move. Only the first
// selected component's grips count.
TEST(LabelViewMouse, TheGripUnderThePointerGivesTheMode)
{
    Harness h;
    const ComponentId a = h.box(30, 15, 20, 12), b = h.box(70, 30, 8, 8);
    h.doc().select(a);
    h.doc().select(b);
    const std::optional<QPoint> resize = h.gripPoint(a, 5), turn = h.gripPoint(a, 2);
    ASSERT_TRUE(resize && turn);
    // Resting on a grip keeps its mode and cursor move after move.
    for (int i = 0; i < 3; ++i) {
        // The offset goes 0, 1, 0, so the pointer really moves between the rounds yet stays on the
        // grip.
        QTest::mouseMove(h.vp(), *resize + QPoint(i % 2, 0));
        EXPECT_EQ(h.view.mode(), ViewMode::OverResizeGrip) << "move " << i;
        EXPECT_EQ(h.vp()->cursor().shape(), Qt::SizeFDiagCursor) << "move " << i;
    }
    // Straight from one grip to the next: the new one's mode.
    QTest::mouseMove(h.vp(), *turn);
    EXPECT_EQ(h.view.mode(), ViewMode::OverRotationGrip);
    EXPECT_EQ(h.view.cursorId(), 465);
    QTest::mouseMove(h.vp(), *resize);
    EXPECT_EQ(h.view.mode(), ViewMode::OverResizeGrip);
    // A grip of the second selected one is no grip.
    QTest::mouseMove(h.vp(), *h.gripPoint(b, 5));
    // The pointer is on grip 5 of b, but a was selected first, so the view is back in Idle with
    // the arrow.
    EXPECT_EQ(h.view.mode(), ViewMode::Idle);
    EXPECT_EQ(h.view.cursorId(), 0);
}

// Each row begins a gesture and breaks it off in its own way. The same checks follow for all: no
// button held, a click selects, and a drag moves.
TEST(LabelViewMouse, NoInterruptedGestureLeavesAModeStuck)
{
    struct Row
    {
        const char* what;
        // Gets the view and its two boxes. A gesture may select, choose a tool or leave a button
        // pressed; the checks after it use the second box.
        std::function<void(Harness&, ComponentId, ComponentId)> gesture;
    };
    // Esc goes where the keys go once the view was clicked.
    auto escape = [](Harness&) {
        // A missing focus widget must stop the lambda here, as the key click below needs a widget
        // to go to.
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    };
    const std::vector<Row> rows = {
        {"Esc during a move",
         [&](Harness& h, ComponentId a, ComponentId) {
             QTest::mouseMove(h.vp(), h.centre(a));
             QTest::mousePress(h.vp(), Qt::LeftButton, {}, h.centre(a));
             QTest::mouseMove(h.vp(), h.centre(a) + QPoint(30, 0));
             escape(h);
             // The button is still down when Esc ends the move, so its release comes later and
             // must not start or finish anything more.
             QTest::mouseRelease(h.vp(), Qt::LeftButton, {}, h.centre(a) + QPoint(30, 0));
         }},
        {"Esc during a band",
         [&](Harness& h, ComponentId, ComponentId) {
             QTest::mousePress(h.vp(), Qt::LeftButton, {}, QPoint(5, 5));
             QTest::mouseMove(h.vp(), QPoint(60, 60));
             escape(h);
             QTest::mouseRelease(h.vp(), Qt::LeftButton, {}, QPoint(60, 60));
         }},
        {"Esc during a resize",
         [&](Harness& h, ComponentId a, ComponentId) {
             h.doc().select(a);
             const QPoint g = *h.gripPoint(a, 5);
             QTest::mouseMove(h.vp(), g);
             QTest::mousePress(h.vp(), Qt::LeftButton, {}, g);
             QTest::mouseMove(h.vp(), g + QPoint(20, 20));
             // No release follows here, so Esc alone must see to it that the button no longer
             // counts as held.
             escape(h);
         }},
        {"Esc between a rectangle's clicks",
         [&](Harness& h, ComponentId, ComponentId) {
             h.view.setDrawingTool(DrawingTool::Rectangle);
             // The first corner is placed and the second never is; the point is away from both
             // boxes.
             h.click(QPoint(30, 300));
             escape(h);
         }},
        {"a right drag of a component",
         [&](Harness& h, ComponentId a, ComponentId) {
             h.drag(h.centre(a), h.centre(a) + QPoint(30, 10), {}, Qt::RightButton);
         }},
        {"a right drag on empty paper",
         [&](Harness& h, ComponentId, ComponentId) {
             h.drag(QPoint(5, 5), QPoint(60, 60), {}, Qt::RightButton);
         }},
        {"a right click in a tool",
         [&](Harness& h, ComponentId, ComponentId) {
             h.view.setDrawingTool(DrawingTool::Line);
             h.click(QPoint(30, 300));
             h.click(QPoint(40, 320), {}, Qt::RightButton);
         }},
        {"a grip pressed and let go without a drag",
         [&](Harness& h, ComponentId a, ComponentId) {
             h.doc().select(a);
             // Press and release on the same point: the resize begins and must end without a
             // single move between them.
             h.click(*h.gripPoint(a, 5));
         }},
        {"a move whose release was lost",
         [&](Harness& h, ComponentId a, ComponentId) {
             QTest::mouseMove(h.vp(), h.centre(a));
             QTest::mousePress(h.vp(), Qt::LeftButton, {}, h.centre(a));
             QTest::mouseMove(h.vp(), h.centre(a) + QPoint(30, 0));
             // The next move finds the button up.
             QMouseEvent move(QEvent::MouseMove, QPointF(h.centre(a) + QPoint(35, 0)),
                              h.vp()->mapToGlobal(QPointF(h.centre(a) + QPoint(35, 0))),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
             // The event is built by hand because it has to say that no button is down, although
             // no release was ever sent. sendEvent delivers it at once and leaves ownership here,
             // so it can live on the stack.
             QApplication::sendEvent(h.vp(), &move);
         }},
        {"a move released outside the view",
         [&](Harness& h, ComponentId a, ComponentId) {
             QTest::mouseMove(h.vp(), h.centre(a));
             QTest::mousePress(h.vp(), Qt::LeftButton, {}, h.centre(a));
             // Once pressed, the drag goes on beyond the view's edge, so negative coordinates
             // arrive for both the move and the release.
             QTest::mouseMove(h.vp(), QPoint(-40, -30));
             QTest::mouseRelease(h.vp(), Qt::LeftButton, {}, QPoint(-40, -30));
         }},
        {"the zoom rectangle given up",
         [&](Harness& h, ComponentId, ComponentId) {
             h.view.BeginZoomRectangle();
             h.click(QPoint(30, 30));
             escape(h);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A new view for each row, so a mode left stuck by one gesture can't make the next row
        // fail.
        Harness h;
        const ComponentId a = h.box(20, 15), b = h.box(60, 15);
        r.gesture(h, a, b);
        // Checked before the next click, which would press and release the button itself and so
        // hide a state left over.
        EXPECT_FALSE(h.doc().pointer.buttonHeld);
        // What a drag did so far is one finished step: Undo and Redo both apply.
        h.click(h.centre(b));
        // Just b: a leftover tool would have placed something here, and a leftover drag or band
        // would have changed the selection.
        EXPECT_EQ(h.selection(), std::vector<ComponentId>{b});
        EXPECT_EQ(h.view.mode(), ViewMode::Idle);
        // And a plain drag of it moves it.
        const float left = JQX_GetComponentLeft(h.handle(b));
        // The place is read right before this drag, so it doesn't matter what the interrupted
        // gesture did earlier.
        h.drag(h.centre(b), h.centre(b) + QPoint(20, 0));
        EXPECT_NEAR(JQX_GetComponentLeft(h.handle(b)), left + 20 / h.view.scaleX(), 0.01);
        // A shape given up is kept with its step.
        for (const UndoEntry& e : h.doc().history().entries())
            EXPECT_TRUE(e.action != UndoAction::Created || !e.live.empty());
    }
}

// A click on an already selected text starts the edit after a delay, which leaves time for a
// second click to ask for the attributes dialog instead.
TEST(LabelViewMouse, AClickOnTheSelectedTextEditsItUnlessADoubleClickFollows)
{
    for (bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick);
        Harness h;
        // Shortened to 50 ms to keep the waits below short; it must be set before the click that
        // starts the delay.
        h.view.setInPlaceEditDelayMs(50);
        auto m = CreateTextComponent(20, 15, std::u16string_view(u"Edit me"), h.view.scaleX(),
                                     h.view.scaleY(), 8);
        const ComponentId t = h.add(std::move(m));
        h.doc().select(t);
        std::vector<ComponentId> dialogs;
        QObject::connect(&h.view, &CLabelView::attributesRequested,
                         [&](ComponentId id) { dialogs.push_back(id); });
        // The events go to the window, so the point is taken from the viewport to the view and
        // from there to the window.
        const QPoint at = h.view.mapTo(h.view.window(), h.vp()->mapTo(&h.view, h.centre(t)));
        QWindow* window = h.view.window()->windowHandle();
        QTest::mouseMove(window, at);
        if (doubleClick)
            QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        if (doubleClick) {
            EXPECT_EQ(dialogs, std::vector<ComponentId>{t});
            // 200 ms is four times the edit delay: an edit still pending after the double click
            // would have opened by now.
            QTest::qWait(200);
            EXPECT_FALSE(h.view.isEditingInPlace());
        } else {
            // Polls until the edit opens and fails after two seconds, so a slow machine doesn't
            // break the test while a normal one hardly waits.
            TK_WAIT_FOR_MS(h.view.isEditingInPlace(), 2000);
            EXPECT_TRUE(dialogs.empty());
        }
    }
}

// A double click while a text is edited in place, on another component or on
// the paper with Ctrl keeping the selection: what was typed is kept, as one
// edit handed on, before the one dialog asked for opens.
TEST(LabelViewMouse, ADoubleClickWhileATextIsEditedInPlaceKeepsTheEditBeforeTheDialog)
{
    // With onOther the second box is hit and its dialog is asked for. Otherwise the paper is hit,
    // and Ctrl keeps the text selected, so the dialog is the text's own.
    struct Row
    {
        const char* what;
        bool onOther;
        Qt::KeyboardModifiers mods;
    };
    const Row rows[] = {{"on another component", true, {}},
                        {"on the paper with Ctrl", false, Qt::ControlModifier}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Harness h;
        const ComponentId t = h.text(20, 15, u"abc");
        const ComponentId other = h.box(60, 30);
        h.doc().select(t);
        std::vector<ComponentId> edited;
        // The hook already in place is kept and called from the new one. The test counts the edits
        // on the way, and the document still gets each edit with the state before it.
        auto handOn = h.doc().editHooks.contentEdited;
        h.doc().editHooks.contentEdited = [&](ComponentId id,
                                              std::unique_ptr<CComponentManager> before) {
            edited.push_back(id);
            handOn(id, std::move(before));
        };
        // The dialogs run as the properties layer runs them; each notes what
        // it finds and is cancelled.
        struct Opened
        {
            // One dialog as it opened: for which component, whether the edit was still going on,
            // what the text held then and how many edits had been handed on.
            ComponentId id;
            bool editing;
            std::u16string content;
            std::size_t edits;
        };
        std::vector<Opened> opened;
        QObject::connect(&h.view, &CLabelView::attributesRequested, &h.view, [&](ComponentId id) {
            h.view.EditAttributes(id, [&](CLabelView& view, ComponentId which) {
                // The state is taken inside the callback, at the moment the dialog would show.
                // Looking after the double click couldn't tell which came first, the edit or the
                // dialog.
                opened.push_back({which, view.isEditingInPlace(),
                                  engineContent(*h.doc().component(t)), edited.size()});
                return false;
            });
        });
        ASSERT_TRUE(h.view.BeginInPlaceEdit());
        CInputTextBox* box = h.view.inputTextBox();
        // End first, so the x is added behind the text and abc becomes abcx, wherever the cursor
        // stood when the edit began.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_X);
        // Halfway between the centres of the two components, at about 20, 15 and 60, 30 mm, lies
        // bare paper.
        const QPoint p = r.onOther ? h.centre(other) : (h.centre(t) + h.centre(other)) / 2;
        // Through the window, so that Qt makes the double click of the second press.
        const QPoint at = h.view.mapTo(h.view.window(), h.vp()->mapTo(&h.view, p));
        QWindow* window = h.view.window()->windowHandle();
        QTest::mouseMove(window, at);
        QTest::mouseDClick(window, Qt::LeftButton, r.mods, at);
        // Exactly one, so neither press of the double click may ask for a dialog of its own; the
        // index below also relies on it.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].id, r.onOther ? other : t);
        EXPECT_FALSE(opened[0].editing);
        EXPECT_EQ(opened[0].content, u"abcx");
        // The edit was handed on once before the dialog opened, and the list compared further down
        // shows that none followed.
        EXPECT_EQ(opened[0].edits, 1u);
        EXPECT_FALSE(h.view.isEditingInPlace());
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(edited, std::vector<ComponentId>{t});
        EXPECT_TRUE(h.doc().modified);
    }
}

// Collects every report the view sends and looks at the last one after each click.
TEST(LabelViewMouse, TheSelectionIsReported)
{
    Harness h;
    std::vector<CLabelView::SelectionReport> reports;
    QObject::connect(&h.view, &CLabelView::selectionReported,
                     [&](const CLabelView::SelectionReport& r) { reports.push_back(r); });
    const ComponentId a = h.box(10, 10), b = h.box(30, 10), c = h.box(50, 10);
    const ComponentId t = h.add(CreateTextComponent(70, 10, std::u16string_view(u"Abc"),
                                                    h.view.scaleX(), h.view.scaleY(), 8));
    h.click(h.centre(a));
    ASSERT_FALSE(reports.empty());
    EXPECT_FALSE(reports.back().hasFont);
    EXPECT_FALSE(reports.back().threeOrMore);
    // Shift adds to the selection, so after these two clicks it holds a, b and c, which is what
    // threeOrMore needs.
    h.click(h.centre(b), Qt::ShiftModifier);
    h.click(h.centre(c), Qt::ShiftModifier);
    EXPECT_TRUE(reports.back().threeOrMore);
    h.click(h.centre(t), Qt::ShiftModifier);
    // One text among three boxes is enough for hasFont.
    EXPECT_TRUE(reports.back().hasFont);
    EXPECT_EQ(reports.back().dpi, h.doc().pageRecord().get(PageRecord::Dpi));
}

// Compares the picture painted during a drag with a full paint of the same state. A leftover of
// the component's earlier place, or a neighbour painted in the wrong order, would make them
// differ.
TEST(LabelViewMouse, ADragPaintsWhatAWholePaintWould)
{
    // The dragged one lies between others, over and under it; each row
    // drags it by two steps with a paint after each, then once more.
    Harness h;
    h.box(18, 12, 20, 10);
    const ComponentId a = h.box(20, 15);
    h.add(CreateTextComponent(25, 16, std::u16string_view(u"Over"), h.view.scaleX(),
                              h.view.scaleY(), 8));
    // The grid puts a pattern on the paper, so a background not properly restored shows there as
    // well.
    h.doc().grid = true;
    // The second round starts from the place where the first one ended, so anything kept from the
    // first drag would show in it.
    for (int drag = 0; drag < 2; ++drag) {
        SCOPED_TRACE(drag);
        const QPoint from = h.centre(a);
        QTest::mouseMove(h.vp(), from);
        QTest::mousePress(h.vp(), Qt::LeftButton, {}, from);
        QTest::mouseMove(h.vp(), from + QPoint(15, 5));
        // The result isn't compared; the paint between the two moves is what lets the next one
        // build on an earlier picture.
        h.view.renderImage();
        QTest::mouseMove(h.vp(), from + QPoint(30, 12));
        ASSERT_EQ(h.view.mode(), ViewMode::Moving);
        const QImage during = h.view.renderImage();
        QTest::mouseRelease(h.vp(), Qt::LeftButton, {}, from + QPoint(30, 12));
        // After the release the view is painted without a drag, with everything in the same place,
        // so the two images must agree in each pixel.
        EXPECT_TRUE(during == h.view.renderImage());
    }
    // The band over them: what lies under it is what a whole paint gives.
    h.click(QPoint(5, 5));
    QTest::mousePress(h.vp(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(h.vp(), QPoint(200, 150));
    const QImage first = h.view.renderImage();
    QTest::mouseMove(h.vp(), QPoint(260, 190));
    ASSERT_EQ(h.view.mode(), ViewMode::RubberBand);
    const QImage during = h.view.renderImage();
    // Both the size and the pixel format have to match those of the rendered image for the
    // comparison to hold.
    QImage whole(h.view.clientSize(), QImage::Format_RGB32);
    {
        // The mode is borrowed for this one paint and put back right after, so the release below
        // still ends the rubber band it began with.
        const ViewMode keep = h.view.document().mode;
        h.view.document().mode = ViewMode::ZoomRectangle; // same band, no layer
        QPainter p(&whole);
        h.view.PaintLabel(p, h.view.clientSize());
        h.view.document().mode = keep;
    }
    // The band grew between the two paints, so these must differ; otherwise an image that never
    // changed could go unnoticed.
    EXPECT_FALSE(first == during);
    EXPECT_TRUE(during == whole);
    QTest::mouseRelease(h.vp(), Qt::LeftButton, {}, QPoint(260, 190));
}

// Breaks a rectangle off after its first click and counts what is left. What was begun stays as
// one step, unless the component itself was removed.
TEST(LabelViewMouse, AShapeGivenUpBetweenItsClicksIsKeptAsOneStep)
{
    struct Row
    {
        const char* what;
        // Runs after the first click and a move. The two counts are the components and history
        // entries expected once it is done.
        std::function<void(Harness&)> interrupt;
        std::size_t components;
        std::size_t entries;
    };
    const std::vector<Row> rows = {
        {"Esc", [](Harness& h) { QTest::keyClick(&h.view, Qt::Key_Escape); }, 1, 1},
        {"a right click", [](Harness& h) { h.click(QPoint(500, 300), {}, Qt::RightButton); }, 1, 1},
        {"another tool", [](Harness& h) { h.view.setDrawingTool(DrawingTool::Ellipse); }, 1, 1},
        {"the shape deleted, then a click",
         [](Harness& h) {
             // Removed straight from the document, behind the tool's back. The next click must not
             // go on with the lost rectangle but begin a new one: one component, and no entry
             // before its second click.
             h.doc().removeComponent(h.doc().components().front().id);
             QTest::mouseMove(h.vp(), QPoint(420, 260));
             h.click(QPoint(430, 270));
         },
         1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Harness h;
        h.view.setDrawingTool(DrawingTool::Rectangle);
        h.click(QPoint(300, 200));
        // The rectangle already follows the pointer here, so it has some size when it is
        // interrupted.
        QTest::mouseMove(h.vp(), QPoint(360, 240));
        r.interrupt(h);
        EXPECT_EQ(h.doc().components().size(), r.components);
        ASSERT_EQ(h.doc().history().entries().size(), r.entries);
        // Given up, it is done; gone, the next click begins a new one.
        EXPECT_EQ(h.doc().pointer.firstPointPlaced, r.entries == 0);
        if (r.entries) {
            EXPECT_EQ(h.doc().history().entries().back().action, UndoAction::Created);
        }
    }
}

// The same button either opens the menu or moves the component, and which of the two is known only
// at the release.
TEST(LabelViewMouse, TheMenuOpensOnARightClickButNotAfterARightDrag)
{
    for (bool dragged : {false, true}) {
        SCOPED_TRACE(dragged);
        Harness h;
        const ComponentId a = h.box(20, 15);
        int menus = 0;
        QObject::connect(&h.view, &CLabelView::contextMenuRequested, [&](QPoint) { ++menus; });
        const float left = JQX_GetComponentLeft(h.handle(a));
        if (dragged)
            h.drag(h.centre(a), h.centre(a) + QPoint(20, 0), {}, Qt::RightButton);
        else
            h.click(h.centre(a), {}, Qt::RightButton);
        // Counted rather than noted as a flag, so a menu that opened twice would be found too.
        EXPECT_EQ(menus, dragged ? 0 : 1);
        EXPECT_EQ(h.selection(), std::vector<ComponentId>{a}) << "a right press selects";
        // A right drag moves as a left one, finished on its release.
        EXPECT_NEAR(JQX_GetComponentLeft(h.handle(a)), left + (dragged ? 20 / h.view.scaleX() : 0),
                    0.01);
        // The drag leaves one step like a left drag; the click merely selects, which is no step.
        EXPECT_EQ(h.doc().history().entries().size(), dragged ? 1u : 0u);
        EXPECT_EQ(h.view.mode(), ViewMode::Idle);
    }
}

namespace {

// Keeps the views a press names as the active one.
class ActiveViewLog : public QObject, public win::MessageReceiver
{
public:
    ActiveViewLog() { receiveMessagesOn(this); }
    win::LResult onMessage(win::MessageId m, win::WParam w, win::LParam) override
    {
        // The WParam carries the view's address. It is kept for comparison alone and never
        // followed.
        if (m == win::WM_WA_ACTIVE_VIEW)
            views.push_back(win::fromWParam<CLabelView>(w));
        return 0;
    }
    std::vector<CLabelView*> views;
};

} // namespace

TEST(LabelViewMouse, APressMakesTheViewActiveAndAMoveTellsWhereThePointerIs)
{
    Harness h;
    ActiveViewLog workArea;
    h.view.setWorkAreaWindow(&workArea);
    std::vector<QPointF> positions;
    QObject::connect(&h.view, &CLabelView::pointerPositionChanged,
                     [&](QPointF mm) { positions.push_back(mm); });
    const QPoint at =
        h.view.toViewport(QPoint(int(30 * h.view.scaleX()), int(20 * h.view.scaleY())));
    QTest::mouseMove(h.vp(), at);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back().x(), 30, 0.2);
    EXPECT_NEAR(positions.back().y(), 20, 0.2);
    // Moving over the view reports positions but must not make it the active one; that takes a
    // press.
    EXPECT_TRUE(workArea.views.empty());
    QTest::mouseClick(h.vp(), Qt::LeftButton, {}, at);
    // A full click, press and release, names the view exactly once.
    EXPECT_EQ(workArea.views, std::vector<CLabelView*>{&h.view});
}

// The cursor has to follow the direction the grip really points in after the turn, not the grip's
// number.
TEST(LabelViewMouse, AGripShowsTheCursorOfItsDirection)
{
    struct Row
    {
        int degrees;
        int grip;
        int cursor;
        Qt::CursorShape shape; // BitmapCursor: our own picture
    };
    // Each 45 degrees take the cursor one step through falling diagonal, horizontal, rising
    // diagonal, vertical and round again. Grip 1 starts on the falling diagonal, so it is
    // horizontal at 45 and rising at 90; grip 6 starts vertical and after three steps, at 135, is
    // on the rising diagonal.
    const std::vector<Row> rows = {
        {0, 1, 463, Qt::SizeFDiagCursor}, {0, 2, 465, Qt::BitmapCursor},
        {0, 3, 461, Qt::SizeBDiagCursor}, {0, 4, 459, Qt::SizeHorCursor},
        {0, 5, 463, Qt::SizeFDiagCursor}, {0, 6, 460, Qt::SizeVerCursor},
        {0, 7, 461, Qt::SizeBDiagCursor}, {90, 1, 461, Qt::SizeBDiagCursor},
        {90, 4, 460, Qt::SizeVerCursor},  {90, 6, 459, Qt::SizeHorCursor},
        {45, 1, 459, Qt::SizeHorCursor},  {45, 4, 461, Qt::SizeBDiagCursor},
        {135, 3, 459, Qt::SizeHorCursor}, {135, 6, 461, Qt::SizeBDiagCursor},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.degrees << " degrees, grip " << r.grip);
        Harness h;
        const ComponentId a = h.box(30, 15, 20, 12);
        // The table is in degrees, while the engine takes radians.
        JQX_SetComponentAngle(h.handle(a), float(r.degrees * std::numbers::pi / 180));
        h.doc().component(a)->PullAttributes();
        h.doc().select(a);
        const std::optional<QPoint> at = h.gripPoint(a, r.grip);
        ASSERT_TRUE(at);
        QTest::mouseMove(h.vp(), *at);
        EXPECT_EQ(h.view.cursorId(), r.cursor);
        EXPECT_EQ(h.vp()->cursor().shape(), r.shape);
        // Off every grip and off the component: the arrow again.
        QTest::mouseMove(h.vp(), QPoint(5, 5));
        EXPECT_EQ(h.view.cursorId(), 0);
        EXPECT_EQ(h.vp()->cursor().shape(), Qt::ArrowCursor);
    }
    Harness h;
    for (DrawingTool tool :
         {DrawingTool::Text, DrawingTool::Rectangle, DrawingTool::Line, DrawingTool::Ellipse,
          DrawingTool::Picture, DrawingTool::Barcode, DrawingTool::Rfid}) {
        h.view.setDrawingTool(tool);
        // Checks that every tool has a picture of its own kind for a cursor, not which picture it
        // is.
        EXPECT_EQ(h.vp()->cursor().shape(), Qt::BitmapCursor);
    }
    h.view.BeginZoomRectangle();
    EXPECT_EQ(h.view.cursorId(), 417);
}

// The last in the list is the topmost. In the numbering mode a click moves the component to that
// end, so clicking all of them in turn leaves them in the order of the clicks.
TEST(LabelViewNumbering, ClickingTheComponentsInTurnGivesThemThatOrder)
{
    Harness h;
    const ComponentId a = h.box(10, 10), b = h.box(30, 10), c = h.box(50, 10);
    h.view.StartOrderNumbering();
    EXPECT_TRUE(h.view.isNumbering());
    EXPECT_EQ(h.selection(), (std::vector<ComponentId>{a, b, c})) << "all are selected";
    const float left = JQX_GetComponentLeft(h.handle(a));
    const std::size_t entries = h.doc().history().entries().size();
    struct Step
    {
        ComponentId clicked;
        std::vector<ComponentId> order;
        // Counted from the start of the numbering, and so added to the entries that were there
        // before.
        std::size_t steps; // undo steps so far
    };
    // From a, b, c the click on a gives b, c, a, then c gives b, a, c, then b gives a, c, b. A
    // component already at the end adds no undo step.
    const std::vector<Step> steps = {
        {c, {a, b, c}, 0}, // already on top: nothing changes
        {a, {b, c, a}, 1},
        {c, {b, a, c}, 2},
        {b, {a, c, b}, 3},
    };
    for (const Step& s : steps) {
        h.click(h.centre(s.clicked));
        EXPECT_EQ(listOrder(h.doc()), s.order);
        EXPECT_EQ(h.doc().history().entries().size(), entries + s.steps);
        EXPECT_EQ(h.view.mode(), ViewMode::Idle);
    }
    // The selection and the places stay; empty paper changes nothing.
    h.click(h.view.toViewport(QPoint(h.view.labelRect().width() - 20, 300)));
    // Elsewhere a click on empty paper clears the selection; while numbering it must leave all
    // three selected.
    EXPECT_EQ(h.selection(), (std::vector<ComponentId>{a, b, c}));
    EXPECT_EQ(listOrder(h.doc()), (std::vector<ComponentId>{a, c, b}));
    EXPECT_FLOAT_EQ(JQX_GetComponentLeft(h.handle(a)), left);
    EXPECT_TRUE(h.doc().modified);
    // Each click is its own step back.
    ASSERT_TRUE(h.view.UndoRedo(UndoDirection::Undo));
    // Going back from a, c, b, the first Undo gives b, a, c; the two after it pass through b, c, a
    // to the starting order.
    EXPECT_EQ(listOrder(h.doc()), (std::vector<ComponentId>{b, a, c}));
    ASSERT_TRUE(h.view.UndoRedo(UndoDirection::Undo));
    ASSERT_TRUE(h.view.UndoRedo(UndoDirection::Undo));
    EXPECT_EQ(listOrder(h.doc()), (std::vector<ComponentId>{a, b, c}));
    // With every step undone the label is back in its clean state and no longer counts as
    // modified.
    EXPECT_FALSE(h.doc().modified);
}

// Boxes lying exactly over each other can all be reached this way: a click sends the lowest to the
// top, so the next click at the same point takes the one that is lowest now.
TEST(LabelViewNumbering, AClickTakesTheLowestOfAStack)
{
    Harness h;
    const ComponentId lower = h.box(20, 10), upper = h.box(20, 10);
    h.view.StartOrderNumbering();
    h.click(h.centre(upper));
    // The click is at the centre of both, and the lower one went to the end of the list although
    // the other covered it.
    EXPECT_EQ(listOrder(h.doc()), (std::vector<ComponentId>{upper, lower}));
    h.click(h.centre(upper));
    EXPECT_EQ(listOrder(h.doc()), (std::vector<ComponentId>{lower, upper}));
    // A double click is two clicks.
    const std::size_t entries = h.doc().history().entries().size();
    int dialogs = 0;
    QObject::connect(&h.view, &CLabelView::attributesRequested, [&](ComponentId) { ++dialogs; });
    // Through the window, so that Qt makes the double click of the second press.
    const QPoint at = h.view.mapTo(h.view.window(), h.vp()->mapTo(&h.view, h.centre(upper)));
    QWindow* window = h.view.window()->windowHandle();
    QTest::mouseMove(window, at);
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    // Both presses count, giving two steps that swap the boxes twice, so the order is the same as
    // before.
    EXPECT_EQ(h.doc().history().entries().size(), entries + 2);
    EXPECT_EQ(listOrder(h.doc()), (std::vector<ComponentId>{lower, upper}));
    EXPECT_EQ(dialogs, 0);
}

// Tries a move, a band and a resize in turn while numbering; none of them may begin.
TEST(LabelViewNumbering, NothingButTheClickAnswersTheLeftButton)
{
    Harness h;
    const ComponentId a = h.box(20, 10), b = h.box(50, 10);
    h.view.StartOrderNumbering();
    const float left = JQX_GetComponentLeft(h.handle(a));
    // A drag of a component neither moves it nor bands.
    QTest::mouseMove(h.vp(), h.centre(a));
    // The press itself already counts as the numbering click, so a goes to the end of the order,
    // while the moves after it must do nothing.
    QTest::mousePress(h.vp(), Qt::LeftButton, {}, h.centre(a));
    QTest::mouseMove(h.vp(), h.centre(a) + QPoint(20, 10));
    EXPECT_EQ(h.view.mode(), ViewMode::Idle);
    QTest::mouseMove(h.vp(), h.centre(a) + QPoint(40, 30));
    QTest::mouseRelease(h.vp(), Qt::LeftButton, {}, h.centre(a) + QPoint(40, 30));
    EXPECT_FLOAT_EQ(JQX_GetComponentLeft(h.handle(a)), left);
    EXPECT_EQ(listOrder(h.doc()), (std::vector<ComponentId>{b, a}));
    // A band from empty paper selects nothing anew.
    h.drag(QPoint(5, 5), h.centre(b) + QPoint(80, 60));
    // Numbering began with both selected, and the band must neither clear nor rebuild that
    // selection.
    EXPECT_EQ(h.selection(), (std::vector<ComponentId>{a, b}));
    // The first selected one's grips show no resize cursor and resize nothing.
    const std::optional<QPoint> grip = h.gripPoint(a, 5);
    ASSERT_TRUE(grip);
    QTest::mouseMove(h.vp(), *grip);
    // All are selected and a is the first of them, so outside the numbering this point would give
    // the resize mode.
    EXPECT_EQ(h.view.mode(), ViewMode::Idle);
    EXPECT_EQ(h.view.cursorId(), 0);
    const QRect r = h.rectPx(a);
    h.drag(*grip, *grip + QPoint(30, 30));
    EXPECT_EQ(h.rectPx(a), r);
}

// The right button is the way out of the numbering. It neither opens the menu nor changes the
// order, be it a click or a drag.
TEST(LabelViewNumbering, ARightClickEndsItWithoutAMenu)
{
    for (bool dragged : {false, true}) {
        SCOPED_TRACE(dragged);
        Harness h;
        const ComponentId a = h.box(20, 10), b = h.box(50, 10);
        int menus = 0;
        QObject::connect(&h.view, &CLabelView::contextMenuRequested, [&](QPoint) { ++menus; });
        h.view.StartOrderNumbering();
        // On a component: a right press does not reorder either.
        if (dragged)
            h.drag(h.centre(a), h.centre(a) + QPoint(25, 0), {}, Qt::RightButton);
        else
            h.click(h.centre(a), {}, Qt::RightButton);
        EXPECT_FALSE(h.view.isNumbering());
        EXPECT_EQ(menus, 0);
        EXPECT_EQ(listOrder(h.doc()), (std::vector<ComponentId>{a, b}));
        // Beginning and ending the numbering without a left click leaves nothing to undo.
        EXPECT_EQ(h.doc().history().entries().size(), 0u);
        // Clicks select again: one of those selected goes last.
        h.click(h.centre(a));
        // Back to the ordinary rule that a selected one clicked again goes last in the selection;
        // the order in the list stays as it is.
        EXPECT_EQ(h.selection(), (std::vector<ComponentId>{b, a}));
        EXPECT_EQ(listOrder(h.doc()), (std::vector<ComponentId>{a, b}));
        // And the next right click opens the menu.
        h.click(h.centre(a), {}, Qt::RightButton);
        EXPECT_EQ(menus, 1);
    }
}

// Reads the painted numbers as sets of red pixels, without knowing their shapes: after the
// reordering each number must turn up unchanged at its new component.
TEST(LabelViewNumbering, EachComponentShowsItsPlaceInTheOrder)
{
    Harness h;
    const ComponentId a = h.box(10, 10), b = h.box(30, 10), c = h.box(50, 10);
    h.view.StartOrderNumbering();
    // The pixels wholly in the red of the number at a component's corner,
    // relative to the corner: the same for the same number wherever it stands.
    const auto numberAt = [&](const QImage& f, ComponentId id) {
        const QPoint corner =
            h.view.toViewport(QPoint(int(JQX_GetComponentLeft(h.handle(id)) * h.view.scaleX()),
                                     int(JQX_GetComponentTop(h.handle(id)) * h.view.scaleY())) +
                              h.view.labelRect().topLeft());
        std::vector<QPoint> red;
        // Looks through 40 x 40 pixels from the corner. Only pure red counts, so pixels blended
        // with the background at the edges of a digit can't differ from place to place.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (f.pixel(corner + QPoint(x, y)) == qRgb(255, 0, 0))
                    red.push_back(QPoint(x, y));
        return red;
    };
    const QImage before = h.view.renderImage();
    const auto one = numberAt(before, a), two = numberAt(before, b), three = numberAt(before, c);
    // Makes sure that a number was found at all; two empty sets would be equal and the later
    // comparisons would prove nothing.
    EXPECT_GT(one.size(), 20u);
    EXPECT_NE(one, two);
    EXPECT_NE(two, three);
    EXPECT_NE(one, three);
    // c is already last and stays; a then gives b, c, a, and b gives c, a, b. So c must now show
    // the first number, a the second and b the third.
    for (ComponentId id : {c, a, b})
        h.click(h.centre(id));
    const QImage after = h.view.renderImage();
    EXPECT_EQ(numberAt(after, c), one);
    EXPECT_EQ(numberAt(after, a), two);
    EXPECT_EQ(numberAt(after, b), three);
    // The right click ends the numbering, and the next paint must be free of the red numbers.
    h.click(h.centre(a), {}, Qt::RightButton);
    EXPECT_TRUE(numberAt(h.view.renderImage(), c).empty()) << "no numbers once it ends";
}
