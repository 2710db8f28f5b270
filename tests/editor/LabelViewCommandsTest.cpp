// The label view's commands and keys, driven as a person does (keys on the
// shown view) and by their command ids: the key table, nudging, zoom with the
// rulers in step, rotating, selecting all and deleting, the font boxes on a
// selection of mixed kinds, the double click on empty space, the database
// settings command, and the undo entries around an attribute dialog.

#include "editor/view/InputTextBox.h"
#include "editor/view/LabelView.h"
#include "model/components/ComponentFactory.h"
#include "tests/editor/LabelViewHarness.h"
#include "tests/editor/WorkAreaStandIn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <string>
#include <vector>

using namespace tk;
using namespace tk::test;

namespace {

// The harness with makers of every kind and the keys typed on the view.
struct Kit : Harness
{
    // The clipboard belongs to the whole process and TearDown runs once per test, so a test that
    // makes a fresh Kit for each row of its table relies on this to keep one row's copy out of the
    // next row's paste.
    Kit() { QGuiApplication::clipboard()->clear(); }

    void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        // The key event is sent to the view itself, so this helper does not fit keys meant for the
        // in-place text box; those are sent to that box directly.
        view.setFocus();
        QTest::keyClick(&view, k, mods);
    }
    // The lookup gives a pointer that is dereferenced here, so the id must belong to a component
    // still in the document. After a deletion, ask doc().component(id) and compare it with null
    // instead.
    CComponentManager& m(ComponentId id) { return *doc().component(id); }
    // A snapshot is a value to compare, so one taken before an action can be held against one
    // taken after it to show that nothing in the component changed.
    ComponentData data(ComponentId id) { return SnapshotComponent(m(id)); }
    // Position is read through the engine's handle, not from the manager's record. A check on
    // left() or top() therefore says nothing about the manager; recordAgrees covers that side.
    float left(ComponentId id) { return JQX_GetComponentLeft(handle(id)); }
    float top(ComponentId id) { return JQX_GetComponentTop(handle(id)); }
    std::size_t entries() { return doc().history().entries().size(); }
    // Used for texts. A barcode's font is read from its attribute record instead, as the font
    // tests below do.
    LogFontW font(ComponentId id)
    {
        LogFontW f;
        JQX_GetLogFont(handle(id), &f);
        return f;
    }
    QPoint scroll() { return view.scrollPosition(); }
};

// The manager's own record agrees with the engine's: what the engine changed
// was taken into the manager.
template <class M> bool recordAgrees(CComponentManager& m, const typename M::Record* engine)
{
    // The cast is unchecked, so M has to be the manager class that matches the component's kind:
    // CBoxManager for a box, CTextManager for a text, and so on.
    auto& rec = static_cast<M&>(m).record();
    // A null engine record counts as disagreement rather than being read. The comparison runs over
    // the length of the manager's bytes, which works because both sides are the same Record type.
    return engine && std::equal(rec.bytes().begin(), rec.bytes().end(), engine->bytes().begin());
}

class LabelViewCommands : public ::testing::Test
{
protected:
    // Copy and cut rows leave components on the clipboard; clearing it here keeps them from
    // enabling Paste in whichever test runs next.
    void TearDown() override { QGuiApplication::clipboard()->clear(); }
};

} // namespace

// --- Keys -------------------------------------------------------------------

TEST_F(LabelViewCommands, EachKeyDoesItsAction)
{
    // One table row is one key press on a fresh label. The checks are lambdas returning void,
    // which the ASSERT macros need; a failed ASSERT leaves that row's check and the loop goes on
    // with the next row.
    struct Row
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        // a is selected, b is not; requested collects attributesRequested,
        // saves counts saveAsRequested.
        std::function<void(Kit&, ComponentId a, ComponentId b, const std::vector<ComponentId>&,
                           int saves)>
            check;
        // Optional preparation, run after a has been selected and before the signals are
        // connected. It can therefore change the selection, and whatever it triggers is not
        // counted as a request or a save.
        std::function<void(Kit&)> before = {};
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const std::vector<Row> rows = {
        {"Enter",
         Qt::Key_Return,
         {},
         [](Kit& k, ComponentId a, ComponentId, const std::vector<ComponentId>& req, int) {
             EXPECT_EQ(req, std::vector<ComponentId>{a});
             // Asking for the attributes is no edit: Enter emits the signal and the history stays
             // empty until something really changes the component.
             EXPECT_EQ(k.entries(), 0u);
         }},
        {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier,
         [](Kit&, ComponentId a, ComponentId, const std::vector<ComponentId>& req, int) {
             EXPECT_EQ(req, std::vector<ComponentId>{a});
         }},
        {"Enter without a selection",
         Qt::Key_Return,
         {},
         [](Kit&, ComponentId, ComponentId, const std::vector<ComponentId>& req, int) {
             EXPECT_TRUE(req.empty());
         },
         [](Kit& k) { k.doc().clearSelection(); }},
        {"Esc",
         Qt::Key_Escape,
         {},
         [](Kit& k, ComponentId, ComponentId, const std::vector<ComponentId>&, int) {
             EXPECT_EQ(k.view.mode(), ViewMode::Idle);
             EXPECT_EQ(k.doc().tool, DrawingTool::Select);
         },
         [](Kit& k) { k.view.setDrawingTool(DrawingTool::Rectangle); }},
        {"Esc with the zoom rectangle armed",
         Qt::Key_Escape,
         {},
         [](Kit& k, ComponentId, ComponentId, const std::vector<ComponentId>&, int) {
             EXPECT_EQ(k.view.mode(), ViewMode::Idle);
         },
         [](Kit& k) { k.view.RunCommand(int(ViewCommand::ZoomRectangle)); }},
        {"Ctrl+Page Up", Qt::Key_PageUp, ctrl,
         [](Kit& k, ComponentId, ComponentId, const std::vector<ComponentId>&, int) {
             // A zoom step adds 1.0 to the factor, so one step in from the initial 1.0 gives 2.0.
             EXPECT_FLOAT_EQ(k.view.zoom(), 2.0f);
         }},
        {"Ctrl+Page Down", Qt::Key_PageDown, ctrl,
         [](Kit& k, ComponentId, ComponentId, const std::vector<ComponentId>&, int) {
             // One step out from 1.0 would reach 0, where nothing could be drawn, so the result is
             // held at the lowest zoom, 0.1.
             EXPECT_FLOAT_EQ(k.view.zoom(), 0.1f);
         }},
        {"Page Down scrolls",
         Qt::Key_PageDown,
         {},
         [](Kit& k, ComponentId, ComponentId, const std::vector<ComponentId>&, int) {
             // The same key without Ctrl must leave the zoom alone and move the view 100 pixels
             // down instead.
             EXPECT_FLOAT_EQ(k.view.zoom(), 1.0f);
             EXPECT_EQ(k.scroll(), kInitialScroll + QPoint(0, 100));
         }},
        {"Delete",
         Qt::Key_Delete,
         {},
         [](Kit& k, ComponentId a, ComponentId b, const std::vector<ComponentId>&, int) {
             EXPECT_EQ(listOrder(k.doc()), std::vector<ComponentId>{b});
             // This has to be an ASSERT, since the next line reads entry 0 and an empty history
             // would be indexed out of range.
             ASSERT_EQ(k.entries(), 1u);
             EXPECT_EQ(k.doc().history().entries()[0].action, UndoAction::Deleted);
             ASSERT_TRUE(k.view.UndoRedo(UndoDirection::Undo));
             // The order matters as much as the presence: a was first in the list before it was
             // deleted, and Undo must put it back in front of b, not at the end.
             EXPECT_EQ(listOrder(k.doc()), (std::vector<ComponentId>{a, b}));
         }},
        {"Ctrl+A", Qt::Key_A, ctrl,
         [](Kit& k, ComponentId a, ComponentId b, const std::vector<ComponentId>&, int) {
             EXPECT_EQ(k.selection(), (std::vector<ComponentId>{a, b}));
             // The engine answers with the component's place in the selection, not with a plain
             // yes or no, so a gives 1 and b gives 2.
             EXPECT_EQ(JQX_IsSelected(k.handle(a)), 1);
             EXPECT_EQ(JQX_IsSelected(k.handle(b)), 2);
         },
         [](Kit& k) {
             // Selected last first: select all numbers them in list order.
             k.doc().clearSelection();
             // The last component is b, so b alone is selected when Ctrl+A arrives. If select all
             // merely added the missing ones, b would keep number 1 and a would get 2.
             k.doc().select(k.doc().components().back().id);
         }},
        {"A alone",
         Qt::Key_A,
         {},
         [](Kit& k, ComponentId a, ComponentId, const std::vector<ComponentId>&, int) {
             EXPECT_EQ(k.selection(), std::vector<ComponentId>{a});
         }},
        {"Ctrl+C", Qt::Key_C, ctrl,
         [](Kit& k, ComponentId a, ComponentId b, const std::vector<ComponentId>&, int) {
             EXPECT_EQ(k.doc().clipboard().size(), 1u);
             EXPECT_EQ(listOrder(k.doc()), (std::vector<ComponentId>{a, b}));
         }},
        {"Ctrl+V", Qt::Key_V, ctrl,
         [](Kit& k, ComponentId, ComponentId, const std::vector<ComponentId>&, int) {
             // Two components from the setup plus the pasted one make three. The single undo entry
             // is the paste's, as copying pushes none.
             EXPECT_EQ(k.doc().components().size(), 3u);
             EXPECT_EQ(k.entries(), 1u);
         },
         [](Kit& k) { k.view.CopySelection(); }},
        {"Ctrl+X", Qt::Key_X, ctrl,
         [](Kit& k, ComponentId, ComponentId b, const std::vector<ComponentId>&, int) {
             // Cut is a copy and a delete seen as one action: a is gone from the list, one item is
             // on the clipboard, and one undo entry covers it.
             EXPECT_EQ(listOrder(k.doc()), std::vector<ComponentId>{b});
             EXPECT_EQ(k.doc().clipboard().size(), 1u);
             EXPECT_EQ(k.entries(), 1u);
         }},
        {"Ctrl+S", Qt::Key_S, ctrl,
         [](Kit& k, ComponentId, ComponentId, const std::vector<ComponentId>&, int saves) {
             EXPECT_EQ(saves, 1);
             EXPECT_EQ(k.entries(), 0u);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Kit k;
        // The order of creation is the list order, which the checks rely on when they compare with
        // {a, b}. Only a is selected, so b shows whether an action reaches beyond the selection.
        const ComponentId a = k.box(20, 10), b = k.box(50, 20);
        k.doc().select(a);
        if (row.before)
            row.before(k);
        std::vector<ComponentId> requested;
        int saves = 0;
        // Connected after the preparation has run, so the counts start from zero at the key press
        // itself.
        QObject::connect(&k.view, &CLabelView::attributesRequested,
                         [&](ComponentId id) { requested.push_back(id); });
        QObject::connect(&k.view, &CLabelView::saveAsRequested, [&] { ++saves; });
        k.key(row.key, row.mods);
        row.check(k, a, b, requested, saves);
    }
}

TEST_F(LabelViewCommands, ArrowsNudgeTheSelectionWithAnyModifierAndPushNoUndoEntry)
{
    // The shift one press makes, in label units. The vertical axis points down, so Up is the
    // negative step.
    struct Row
    {
        Qt::Key key;
        float dx, dy;
    };
    const std::vector<Row> rows = {{Qt::Key_Left, -0.2f, 0},
                                   {Qt::Key_Right, 0.2f, 0},
                                   {Qt::Key_Up, 0, -0.2f},
                                   {Qt::Key_Down, 0, 0.2f}};
    // The types are spelled out because a braced list in a range-for needs elements of one type,
    // and Qt::ShiftModifier alone is an enumerator, not a KeyboardModifiers value.
    for (Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << "key " << row.key << " modifiers " << mods);
            Kit k;
            // Two kinds are selected, a box and a text, to show that the nudge treats the whole
            // selection alike; b stays unselected and must not change by a single byte.
            const ComponentId a = k.box(20, 10), t = k.text(40, 20), b = k.box(60, 30);
            k.doc().select(a);
            k.doc().select(t);
            const ComponentData bBefore = k.data(b);
            const float ax = k.left(a), ay = k.top(a), tx = k.left(t), ty = k.top(t);
            const QPoint scroll = k.scroll();
            // Two presses show that the second starts from where the first ended. With Right, a
            // left edge of 20 goes to 20.2 and then to 20.4.
            k.key(row.key, mods);
            k.key(row.key, mods);
            // Compared with a tolerance because 0.2 has no exact float form, and two additions in
            // the engine need not round like one product here.
            EXPECT_NEAR(k.left(a), ax + 2 * row.dx, 1e-4);
            EXPECT_NEAR(k.top(a), ay + 2 * row.dy, 1e-4);
            EXPECT_NEAR(k.left(t), tx + 2 * row.dx, 1e-4);
            EXPECT_NEAR(k.top(t), ty + 2 * row.dy, 1e-4);
            EXPECT_EQ(k.data(b), bBefore);
            // No scrolling, no undo entry; the label is modified all the same.
            EXPECT_EQ(k.scroll(), scroll);
            EXPECT_EQ(k.entries(), 0u);
            EXPECT_FALSE(k.view.canUndo());
            // The modified flag is set by the move itself and not derived from the history, which
            // is empty here. Without it the nudge could be lost when the label is closed.
            EXPECT_TRUE(k.doc().modified);
            // The managers hold what the engine moved.
            EXPECT_TRUE(recordAgrees<CBoxManager>(k.m(a), JQX_GetBoxAttrib(k.handle(a))));
            EXPECT_TRUE(recordAgrees<CTextManager>(k.m(t), JQX_GetTextAttrib(k.handle(t))));
        }
    }
}

TEST_F(LabelViewCommands, WithoutASelectionArrowsMoveNothingAndModifyNothing)
{
    Kit k;
    const ComponentId a = k.box(20, 10);
    const ComponentData before = k.data(a);
    // The box exists but is not selected. Delete is in the list too, as it must not fall back to
    // some component when nothing is selected.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Delete})
        k.key(key);
    EXPECT_EQ(k.data(a), before);
    EXPECT_FALSE(k.doc().modified);
    // A scroll area moves its contents on arrow keys by default, so the view must take these keys
    // even when there is nothing to nudge.
    EXPECT_EQ(k.scroll(), kInitialScroll);
}

TEST_F(LabelViewCommands, WhileATextIsEditedInPlaceItsBoxHasTheArrowsAndDelete)
{
    Kit k;
    const ComponentId t = k.text(20, 10, u"Edit me");
    k.doc().select(t);
    ASSERT_TRUE(k.view.BeginInPlaceEdit());
    // Kept as a pointer because the keys below go to this widget and not to the view, where the
    // arrows would nudge the text and Delete would remove it.
    QWidget* box = k.view.inputTextBox();
    ASSERT_TRUE(box);
    const float x = k.left(t), y = k.top(t);
    for (Qt::Key key :
         {Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Delete})
        QTest::keyClick(box, key);
    // None of the keys may end the edit, and the position checks below show that no arrow leaked
    // through to the view as a nudge.
    EXPECT_TRUE(k.view.isEditingInPlace());
    EXPECT_FLOAT_EQ(k.left(t), x);
    EXPECT_FLOAT_EQ(k.top(t), y);
    // Delete in the box takes a character; had it reached the view, the whole component would be
    // gone and the later read of its content would have no valid handle.
    ASSERT_NE(k.doc().component(t), nullptr);
    // Enter there ends the edit and opens no dialog.
    std::vector<ComponentId> requested;
    // Connected before Return is sent, because that same key on the view would emit this request.
    // The list staying empty proves the box consumed it.
    QObject::connect(&k.view, &CLabelView::attributesRequested,
                     [&](ComponentId id) { requested.push_back(id); });
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(k.view.isEditingInPlace());
    EXPECT_TRUE(requested.empty());
    EXPECT_EQ(k.scroll(), kInitialScroll);
    std::u16string content;
    JQX_GetContent(k.handle(t), &content);
    // The caret went two back from the end; Delete took the "m".
    EXPECT_EQ(content, u"Edit e");
}

// --- Zoom, grid and scrolling with the rulers --------------------------------

TEST_F(LabelViewCommands, ZoomStepsAndItsBoundsWithTheRulersInStep)
{
    struct Row
    {
        const char* name;
        float start;
        std::vector<int> commands;
        float zoom;
    };
    const int in = int(ViewCommand::ZoomIn), out = int(ViewCommand::ZoomOut),
              fit = int(ViewCommand::FitWindow);
    // Steps are added, not multiplied: 0.1 goes in to 1.1, and 1.0 goes in twice to 3.0. Both ends
    // hold their value when stepped further. The expected 1.1f - 1.0f is left as a float
    // subtraction because 1.1f is not exactly 1.1, so the result is about 0.10000002.
    const std::vector<Row> rows = {
        {"out from 1", 1.0f, {out}, 0.1f},
        {"out at the bottom", 0.1f, {out}, 0.1f},
        {"in from the bottom", 0.1f, {in}, 1.1f},
        {"out from 1.1", 1.1f, {out}, 1.1f - 1.0f},
        {"in twice", 1.0f, {in, in}, 3.0f},
        {"in at the top", CLabelView::kMaxZoom, {in}, CLabelView::kMaxZoom},
        {"fit", 4.0f, {fit}, 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Kit k;
        WorkAreaStandIn workArea;
        k.view.setWorkAreaWindow(&workArea);
        k.view.setZoom(row.start);
        for (int c : row.commands) {
            // Messages from setZoom or from the previous command would otherwise satisfy last()
            // and hide a command that told the rulers nothing.
            workArea.received.clear();
            ASSERT_TRUE(k.view.RunCommand(c));
            // The rulers get the new scale, then the origin less the scroll.
            const auto* scale = workArea.last(win::WM_WA_RULER_SCALE);
            const auto* origin = workArea.last(win::WM_WA_RULER_ORIGIN);
            // Both messages are required even in the rows where the zoom is already at its bound
            // and does not change.
            ASSERT_TRUE(scale && origin);
            EXPECT_FLOAT_EQ(scale->f[0], k.view.scaleX());
            EXPECT_FLOAT_EQ(scale->f[1], k.view.scaleY());
            // The ruler's zero is where the label's corner appears in the viewport. With the
            // origin at 500 and a scroll of 300 the ruler would start at 200.
            EXPECT_EQ(QPoint(origin->i[0], origin->i[1]), k.view.labelOrigin() - k.scroll());
        }
        EXPECT_FLOAT_EQ(k.view.zoom(), row.zoom);
        EXPECT_GE(k.view.zoom(), CLabelView::kMinZoom);
    }
}

TEST_F(LabelViewCommands, FitWindowScrollsBackAndCentresTheLabel)
{
    Kit k;
    // Taken from the untouched view, so it is the reference that the fit must reach again after a
    // zoom and a long scroll.
    const QRect fitted = k.view.labelRect();
    k.view.RunCommand(int(ViewCommand::ZoomIn));
    // A position far from the initial one, so that the return to it cannot pass by accident.
    k.view.setScrollPosition({3000, 2000});
    ASSERT_TRUE(k.view.RunCommand(int(ViewCommand::FitWindow)));
    EXPECT_FLOAT_EQ(k.view.zoom(), 1.0f);
    EXPECT_EQ(k.scroll(), kInitialScroll);
    EXPECT_EQ(k.view.labelRect(), fitted);
    EXPECT_EQ(k.view.labelOrigin(), k.view.CenterLabelOrigin());
}

TEST_F(LabelViewCommands, ScrollingByKeysBarsAndWheelKeepsTheRulersWithTheNewPosition)
{
    Kit k;
    WorkAreaStandIn workArea;
    k.view.setWorkAreaWindow(&workArea);
    // Reads the latest origin message. When there is none, it gives a point no real origin would
    // match, so the comparison fails with a readable message instead of dereferencing null.
    const auto rulerOrigin = [&] {
        const auto* o = workArea.last(win::WM_WA_RULER_ORIGIN);
        return o ? QPoint(o->i[0], o->i[1]) : QPoint(-99999, -99999);
    };
    k.key(Qt::Key_PageDown);
    EXPECT_EQ(k.scroll().y(), kInitialScroll.y() + 100);
    // The messages are not cleared between the three ways of scrolling. They need not be: the
    // scroll position differs after each one, so an older message no longer matches.
    EXPECT_EQ(rulerOrigin(), k.view.labelOrigin() - k.scroll());
    // A click in the horizontal bar's trough pages it on.
    QScrollBar* bar = k.view.horizontalScrollBar();
    // Three quarters along the bar is meant to lie to the right of the slider, so the click pages
    // forward. The page length depends on the layout, which is why the check below asks for more
    // and not for an exact value.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() * 3 / 4, bar->height() / 2));
    EXPECT_GT(k.scroll().x(), kInitialScroll.x());
    EXPECT_EQ(rulerOrigin(), k.view.labelOrigin() - k.scroll());
    const QPoint before = k.scroll();
    const QPointF at(100, 100);
    // Qt counts wheel turns in eighths of a degree, so -120 is one 15-degree notch towards the
    // user, which scrolls down. How far a notch goes is a user setting, hence the check on
    // direction alone.
    QWheelEvent wheel(at, k.vp()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(k.vp(), &wheel);
    EXPECT_GT(k.scroll().y(), before.y());
    EXPECT_EQ(rulerOrigin(), k.view.labelOrigin() - k.scroll());
}

TEST_F(LabelViewCommands, TheGridCommandTurnsTheGridOnAndOff)
{
    Kit k;
    // Rendered before the grid is switched on, to compare pixels: the picture must differ while
    // the grid is on and be identical again once it is off.
    const QImage plain = k.view.renderImage();
    ASSERT_TRUE(k.view.RunCommand(int(ViewCommand::Grid)));
    EXPECT_TRUE(k.view.grid());
    EXPECT_TRUE(k.view.commandState(int(ViewCommand::Grid))->checked);
    EXPECT_NE(k.view.renderImage(), plain);
    k.view.RunCommand(int(ViewCommand::Grid));
    EXPECT_FALSE(k.view.grid());
    EXPECT_EQ(k.view.renderImage(), plain);
}

// --- Rotating ---------------------------------------------------------------

namespace {

// The engine's arithmetic: degrees to radians in 32-bit floats.
float radiansOf(float degrees)
{
    // Divide first, then multiply, all in float. Another order or a double in between could round
    // the last bits differently from the record. 90 degrees give about 1.5708.
    return degrees / 180.0f * 3.1415927f;
}

} // namespace

TEST_F(LabelViewCommands, RotatingKeepsTextsAndBarcodesWithinOneTurnAndTurnsTheRestAsTheySum)
{
    struct Row
    {
        const char* name;
        std::function<ComponentId(Kit&)> make;
        float start;
        ViewCommand command;
        // The angle as the record stores it, in radians. For texts and barcodes it is brought back
        // under one turn; for the other kinds it may exceed it.
        float radians;       // the record's angle afterwards
        std::size_t entries; // undo entries pushed
    };
    const float turn = 6.2831855f;
    // Trace of a text at 300 turned by 90: the sum is 390 degrees, about 6.8068 radians, and one
    // turn less leaves 0.5236, which is 30 degrees. The line in the same case keeps 390. A turn
    // right by 1 from 0 is recorded as 359, not as -1, for the rectangle as well as for the text.
    const std::vector<Row> rows = {
        {"text 300 by 90", [](Kit& k) { return k.text(20, 10); }, 300, ViewCommand::RotateLeft90,
         radiansOf(390) - turn, 2},
        {"barcode 300 by 90", [](Kit& k) { return k.barcode(20, 10); }, 300,
         ViewCommand::RotateLeft90, radiansOf(390) - turn, 2},
        {"text 0 right by 1", [](Kit& k) { return k.text(20, 10); }, 0, ViewCommand::RotateRight1,
         radiansOf(359), 2},
        {"text 200 by 180", [](Kit& k) { return k.text(20, 10); }, 200, ViewCommand::RotateLeft180,
         radiansOf(380) - turn, 2},
        {"line 300 by 90", [](Kit& k) { return k.line(20, 10); }, 300, ViewCommand::RotateLeft90,
         radiansOf(390), 0},
        {"rectangle 0 right by 1", [](Kit& k) { return k.box(20, 10); }, 0,
         ViewCommand::RotateRight1, radiansOf(359), 0},
        {"ellipse 10 by 1", [](Kit& k) { return k.ellipse(20, 10); }, 10, ViewCommand::RotateLeft1,
         radiansOf(11), 0},
        {"picture 0 by 180", [](Kit& k) { return k.picture(20, 10); }, 0,
         ViewCommand::RotateLeft180, radiansOf(180), 0},
        {"RFID 0 by 90", [](Kit& k) { return k.rfid(20, 10); }, 0, ViewCommand::RotateLeft90,
         radiansOf(90), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Kit k;
        const ComponentId id = row.make(k);
        // The start angle goes straight into the engine so that it leaves no undo entry, and
        // PullAttributes then brings the manager in line. Without the pull the manager would still
        // hold the old angle when the command runs.
        JQX_SetComponentAngle(k.handle(id), radiansOf(row.start));
        k.m(id).PullAttributes();
        k.doc().select(id);
        ASSERT_TRUE(k.view.RunCommand(int(row.command)));
        EXPECT_FLOAT_EQ(k.m(id).GetAngle(), row.radians);
        EXPECT_TRUE(k.doc().modified);
        ASSERT_EQ(k.entries(), row.entries);
        if (row.entries == 2) {
            const auto& e = k.doc().history().entries();
            // The two entries hold the states before and after the turn. The shared step id and
            // time stamp mark them as parts of one action.
            EXPECT_EQ(e[0].step.id, e[1].step.id);
            EXPECT_EQ(e[0].step.timeStamp, e[1].step.timeStamp);
        }
    }
}

TEST_F(LabelViewCommands, RotatingAMixedSelectionAndUndoingIt)
{
    Kit k;
    const ComponentId t = k.text(20, 10), l = k.line(40, 20), b = k.box(60, 30);
    // The rectangle is left at its own angle of 0, so the three components end at three different
    // angles: 30, 390 and 90.
    for (ComponentId id : {t, l})
        JQX_SetComponentAngle(k.handle(id), radiansOf(300));
    for (ComponentId id : {t, l, b}) {
        k.m(id).PullAttributes();
        k.doc().select(id);
    }
    const ComponentData textBefore = k.data(t);
    k.view.RunCommand(int(ViewCommand::RotateLeft90));
    // The engine takes an angle in radians but returns it in degrees, so the expected values here
    // are degrees without radiansOf. The tolerance covers the conversion in floats.
    EXPECT_NEAR(JQX_GetComponentAngle(k.handle(t)), 30, 1e-3);
    EXPECT_NEAR(JQX_GetComponentAngle(k.handle(l)), 390, 1e-3);
    EXPECT_NEAR(JQX_GetComponentAngle(k.handle(b)), 90, 1e-3);
    // The line and rectangle turned outside the history, their managers
    // hold it.
    EXPECT_TRUE(recordAgrees<CLineManager>(k.m(l), JQX_GetLineAttrib(k.handle(l))));
    EXPECT_TRUE(recordAgrees<CBoxManager>(k.m(b), JQX_GetBoxAttrib(k.handle(b))));
    // Three components were turned, but the two entries belong to the text alone.
    ASSERT_EQ(k.entries(), 2u);
    // The first Undo puts back the state after the change, the second the one
    // before, byte for byte; the others keep their turn.
    ASSERT_TRUE(k.view.UndoRedo(UndoDirection::Undo));
    EXPECT_NEAR(JQX_GetComponentAngle(k.handle(t)), 30, 1e-3);
    ASSERT_TRUE(k.view.UndoRedo(UndoDirection::Undo));
    EXPECT_EQ(difference({k.data(t)}, {textBefore}), "");
    EXPECT_NEAR(JQX_GetComponentAngle(k.handle(l)), 390, 1e-3);
    // One Redo is enough to reach the turned state again, although it took two Undos to leave it.
    ASSERT_TRUE(k.view.UndoRedo(UndoDirection::Redo));
    EXPECT_NEAR(JQX_GetComponentAngle(k.handle(t)), 30, 1e-3);
}

// --- Select all, delete ------------------------------------------------------

TEST_F(LabelViewCommands, SelectAllThenDeleteIsOneUndoStep)
{
    Kit k;
    k.box(20, 10);
    k.text(40, 20);
    k.barcode(10, 30);
    // Read from the document rather than listed by hand, so it serves both as the expected
    // selection and as the order Undo has to restore.
    const std::vector<ComponentId> order = listOrder(k.doc());
    const std::vector<ComponentData> before = labelData(k.doc());
    k.key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(k.selection(), order);
    k.key(Qt::Key_Delete);
    EXPECT_TRUE(k.doc().components().empty());
    EXPECT_TRUE(k.selection().empty());
    // Three components deleted together must give one entry; otherwise a single Undo would bring
    // back only part of the label.
    ASSERT_EQ(k.entries(), 1u);
    ASSERT_TRUE(k.view.UndoRedo(UndoDirection::Undo));
    EXPECT_EQ(listOrder(k.doc()), order);
    EXPECT_EQ(difference(labelData(k.doc()), before), "");
    ASSERT_TRUE(k.view.UndoRedo(UndoDirection::Redo));
    EXPECT_TRUE(k.doc().components().empty());
    // The same through the command ids.
    ASSERT_TRUE(k.view.UndoRedo(UndoDirection::Undo));
    // The same deletion without keys. It depends on the Undo just before, which put the three
    // components back.
    k.view.SelectAll();
    ASSERT_TRUE(k.view.RunCommand(int(ViewCommand::Delete)));
    EXPECT_TRUE(k.doc().components().empty());
}

// --- The font boxes ----------------------------------------------------------

TEST_F(LabelViewCommands, FontSizeTextsFromTheBox)
{
    struct Row
    {
        const char* text;
        std::optional<int> size;
    };
    // The text is read leniently from the front: leading blanks and a plus sign are accepted and
    // reading stops at the decimal point, so "12.5" gives 12. The number must lie from 1 to 1000.
    // The last row is too long even for a 64-bit integer and must be refused, not wrapped into
    // range.
    const std::vector<Row> rows = {
        {"12", 12},
        {" 14", 14},
        {"12.5", 12},
        {"+9", 9},
        {"1000", 1000},
        {"abc", {}},
        {"0", {}},
        {"-3", {}},
        {"", {}},
        {"  ", {}},
        {"1001", {}},
        {"99999999", {}},
        {"99999999999999999999", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(CLabelView::ParseFontSize(QString::fromUtf8(row.text)), row.size);
    }
}

TEST_F(LabelViewCommands, FontSizeGoesToTheSelectedTextsAndBarcodesAsOneUndoStep)
{
    Kit k;
    // The rectangle is selected but has no font, and the second text has a font but is not
    // selected. Neither may change.
    const ComponentId t = k.text(20, 10), c = k.barcode(20, 25), b = k.box(60, 30);
    const ComponentId other = k.text(60, 5);
    for (ComponentId id : {t, c, b})
        k.doc().select(id);
    const std::vector<ComponentData> before = labelData(k.doc());
    const ComponentData boxBefore = k.data(b), otherBefore = k.data(other);
    // The result counts the components that really changed: the text and the barcode, out of three
    // selected.
    EXPECT_EQ(k.view.ApplyFontSize(QStringLiteral("14")), 2);
    EXPECT_EQ(k.font(t).get(LogFontW::Height), 14);
    EXPECT_EQ(static_cast<CCodebarManager&>(k.m(c)).record().get(BarcodeAttributeRecord::FontSize),
              14);
    EXPECT_EQ(k.data(b), boxBefore);
    EXPECT_EQ(k.data(other), otherBefore);
    EXPECT_TRUE(recordAgrees<CTextManager>(k.m(t), JQX_GetTextAttrib(k.handle(t))));
    ASSERT_EQ(k.entries(), 1u);
    EXPECT_TRUE(k.doc().modified);
    // The same size again changes nothing and pushes nothing.
    EXPECT_EQ(k.view.ApplyFontSize(QStringLiteral("14")), 0);
    // Still one entry: a size that is already set must not leave an undo step that does nothing.
    EXPECT_EQ(k.entries(), 1u);
    ASSERT_TRUE(k.view.UndoRedo(UndoDirection::Undo));
    EXPECT_EQ(difference(labelData(k.doc()), before), "");
    ASSERT_TRUE(k.view.UndoRedo(UndoDirection::Redo));
    EXPECT_EQ(k.font(t).get(LogFontW::Height), 14);
    // Through the command id with the box's text.
    ASSERT_TRUE(k.view.RunCommand(int(ViewCommand::FontSize), QStringLiteral("22")));
    // This needs the text to be still selected after the Undo and Redo above, as the command works
    // on the current selection.
    EXPECT_EQ(k.font(t).get(LogFontW::Height), 22);
}

TEST_F(LabelViewCommands, FontSizesThatAreNoSizeChangeNothing)
{
    Kit k;
    const ComponentId t = k.text(20, 10), c = k.barcode(20, 25);
    k.doc().select(t);
    k.doc().select(c);
    const std::vector<ComponentData> before = labelData(k.doc());
    // Invalid in the same ways as in the parsing test, here carried through to the label: no data
    // changed, no empty undo step and no modified flag that would ask for a needless save.
    for (const char* text : {"abc", "0", "-3", "", "1001", "99999999"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(k.view.ApplyFontSize(QString::fromUtf8(text)), 0);
        EXPECT_EQ(difference(labelData(k.doc()), before), "");
        EXPECT_EQ(k.entries(), 0u);
        EXPECT_FALSE(k.doc().modified);
    }
}

TEST_F(LabelViewCommands, FontNameGoesToTheSelectedTextsAndBarcodesAsOneUndoStep)
{
    Kit k;
    const ComponentId t = k.text(20, 10), c = k.barcode(20, 25), b = k.box(60, 30);
    for (ComponentId id : {t, c, b})
        k.doc().select(id);
    const std::vector<ComponentData> before = labelData(k.doc());
    const ComponentData boxBefore = k.data(b);
    int reports = 0;
    // The connection is kept so that it can be cut later. The lambda expects the first font's name
    // and would fail on the report for the second one.
    const auto reporting = QObject::connect(
        &k.view, &CLabelView::selectionReported, [&](const CLabelView::SelectionReport& r) {
            ++reports;
            EXPECT_EQ(r.font.get(LogFontW::FaceName), u"FONT3 16x24");
        });
    // A printer font: its name in our command language and its cell height.
    EXPECT_EQ(k.view.ApplyFontName(QStringLiteral("FONT3 16x24")), 2);
    // One report for the whole change, not one for each of the two components.
    EXPECT_EQ(reports, 1);
    // A reference into the manager, so the checks after the second font see the new values without
    // fetching the record again. It is not used after the Undos.
    const auto& text = static_cast<CTextManager&>(k.m(t)).record();
    EXPECT_EQ(k.font(t).get(LogFontW::FaceName), u"FONT3 16x24");
    EXPECT_EQ(text.get(TextAttributeRecord::IsBitmapFont), 1);
    // Both values are taken out of the name: from "FONT3 16x24" come the font name "3" and the
    // cell height 24, the number after the x.
    EXPECT_EQ(text.get(TextAttributeRecord::BitmapFontName), u"3");
    EXPECT_EQ(text.get(TextAttributeRecord::BitmapDots), 24);
    EXPECT_EQ(static_cast<CCodebarManager&>(k.m(c)).record().get(BarcodeAttributeRecord::FontName),
              u"FONT3 16x24");
    EXPECT_EQ(k.data(b), boxBefore);
    ASSERT_EQ(k.entries(), 1u);
    // A system font through the command id.
    QObject::disconnect(reporting);
    ASSERT_TRUE(k.view.RunCommand(int(ViewCommand::FontName), QStringLiteral("Noto Sans")));
    EXPECT_EQ(k.font(t).get(LogFontW::FaceName), u"Noto Sans");
    // Going back to a system font has to clear the printer font's flag and name as well, or the
    // record would describe two fonts at once.
    EXPECT_EQ(text.get(TextAttributeRecord::IsBitmapFont), 0);
    EXPECT_EQ(text.get(TextAttributeRecord::BitmapFontName), u"");
    EXPECT_EQ(k.entries(), 2u);
    // An empty box changes nothing.
    EXPECT_EQ(k.view.ApplyFontName(QStringLiteral("  ")), 0);
    EXPECT_EQ(k.entries(), 2u);
    // Two fonts were applied in two steps, so it takes two Undos to reach the starting state.
    ASSERT_TRUE(k.view.UndoRedo(UndoDirection::Undo));
    ASSERT_TRUE(k.view.UndoRedo(UndoDirection::Undo));
    EXPECT_EQ(difference(labelData(k.doc()), before), "");
}

// --- The command table ------------------------------------------------------

TEST_F(LabelViewCommands, EveryCommandIdRunsAndTellsWhetherItCanRun)
{
    struct Row
    {
        ViewCommand command;
        bool withoutSelection; // enabled with nothing selected
        bool withSelection;    // enabled with a text selected
    };
    // Paste is off in both columns because the clipboard is empty, and the database settings
    // because no runner has been set. The checks after the loop change both conditions.
    const std::vector<Row> rows = {
        {ViewCommand::ZoomIn, true, true},         {ViewCommand::ZoomRectangle, true, true},
        {ViewCommand::FitWindow, true, true},      {ViewCommand::Grid, true, true},
        {ViewCommand::DbSettings, false, false},   {ViewCommand::Cut, false, true},
        {ViewCommand::Copy, false, true},          {ViewCommand::Paste, false, false},
        {ViewCommand::ZoomOut, true, true},        {ViewCommand::FontName, false, true},
        {ViewCommand::FontSize, false, true},      {ViewCommand::Delete, false, true},
        {ViewCommand::Attributes, false, true},    {ViewCommand::BringToFront, false, true},
        {ViewCommand::SendToBack, false, true},    {ViewCommand::RotateLeft90, false, true},
        {ViewCommand::RotateLeft180, false, true}, {ViewCommand::RotateLeft1, false, true},
        {ViewCommand::RotateRight1, false, true},
    };
    // One Kit serves the whole table because the loop asks for states and runs nothing, so no row
    // can alter the label for the next.
    Kit k;
    const ComponentId t = k.text(20, 10);
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.command));
        k.doc().clearSelection();
        // The state is optional and empty for unknown ids, so it is asserted before being
        // dereferenced.
        ASSERT_TRUE(k.view.commandState(int(row.command)));
        EXPECT_EQ(k.view.commandState(int(row.command))->enabled, row.withoutSelection);
        k.doc().select(t);
        EXPECT_EQ(k.view.commandState(int(row.command))->enabled, row.withSelection);
    }
    // Paste once there is something to paste, the zoom rectangle checked
    // while armed, the database settings once someone runs them.
    k.view.CopySelection();
    // The copy worked on the text that the last row of the loop left selected.
    EXPECT_TRUE(k.view.commandState(int(ViewCommand::Paste))->enabled);
    k.view.RunCommand(int(ViewCommand::ZoomRectangle));
    EXPECT_EQ(k.view.mode(), ViewMode::ZoomRectangle);
    EXPECT_TRUE(k.view.commandState(int(ViewCommand::ZoomRectangle))->checked);
    k.view.setDbSettingsRunner([](LabelDocument&, QWidget*) { return false; });
    // Having a runner is what enables the command; the runner itself is not called here.
    EXPECT_TRUE(k.view.commandState(int(ViewCommand::DbSettings))->enabled);
    // Ids that are not the view's.
    for (int id : {0, 32822, 32823, 32812}) {
        // False means that the id is not one of the view's, so a caller can offer it elsewhere.
        // Neither call may treat an unknown number as a command.
        EXPECT_FALSE(k.view.RunCommand(id));
        EXPECT_FALSE(k.view.commandState(id));
    }
}

TEST_F(LabelViewCommands, DatabaseSettingsRunThroughTheRunnerGivenAndRepaint)
{
    Kit k;
    // Without a runner the command does nothing.
    EXPECT_TRUE(k.view.RunCommand(int(ViewCommand::DbSettings)));
    // The call above returned true although nothing ran: the result says that the id is known, not
    // that the command had an effect.
    int runs = 0;
    k.view.setDbSettingsRunner([&](LabelDocument& doc, QWidget* parent) {
        ++runs;
        EXPECT_EQ(&doc, &k.doc());
        EXPECT_EQ(parent, &k.view);
        return false;
    });
    EXPECT_TRUE(k.view.RunCommand(int(ViewCommand::DbSettings)));
    EXPECT_EQ(runs, 1);
}

// --- Double click on empty space ---------------------------------------------

TEST_F(LabelViewCommands, ADoubleClickOnEmptySpaceAsksForThePageSettings)
{
    for (bool two : {false, true}) {
        SCOPED_TRACE(two);
        Kit k;
        const ComponentId a = k.box(20, 10);
        // Something must be selected beforehand, or the final check that the double click clears
        // the selection would prove nothing.
        k.doc().select(a);
        k.view.setTwoViews(two);
        WorkAreaStandIn workArea;
        k.view.setWorkAreaWindow(&workArea);
        std::vector<ComponentId> requested;
        QObject::connect(&k.view, &CLabelView::attributesRequested,
                         [&](ComponentId id) { requested.push_back(id); });
        // Five pixels in from the label's lower right corner is still on the label but away from
        // the box near its upper left.
        const QPoint empty = k.view.toViewport(k.view.labelRect().bottomRight() - QPoint(5, 5));
        const QPoint at = k.view.mapTo(k.view.window(), k.vp()->mapTo(&k.view, empty));
        // The mouse events go to the native window, so Qt itself finds the widget under the point,
        // as with a real mouse. That is why the point is mapped from the viewport through the view
        // to the window.
        QWindow* window = k.view.window()->windowHandle();
        QTest::mouseMove(window, at);
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        const auto* page = workArea.last(win::WM_WA_PAGE_SETTING);
        ASSERT_NE(page, nullptr);
        // The message tells the work area which layout is in use: 1 with two views, 0 with one.
        EXPECT_EQ(page->wParam, two ? 1u : 0u);
        EXPECT_TRUE(requested.empty());
        EXPECT_TRUE(k.selection().empty());
    }
}

// --- The undo entries around an attribute dialog ---------------------------------

namespace {

// A dialog stand-in: while it is "open" it does what `act` does to the live
// component under the lock, then answers as told.
CLabelView::AttributeDialogRunner dialog(std::function<void(CComponentManager&)> act, bool ok)
{
    // Both arguments are captured by value because the runner is called after this function has
    // returned.
    return [act, ok](CLabelView& view, ComponentId id) {
        auto lock = view.document().lock();
        // An empty act stands for a dialog left untouched and must not be called, since an empty
        // std::function throws. The component is looked up under the lock and may be null.
        if (CComponentManager* m = view.document().component(id); m && act)
            act(*m);
        return ok;
    };
}

void moveTo(CComponentManager& m, float left)
{
    // The engine is changed first and the manager then pulls from it, so both agree when the
    // dialog closes.
    JQX_SetLeft(m.component(), left);
    m.PullAttributes();
}

} // namespace

TEST_F(LabelViewCommands, AnEditConfirmedInADialogIsTwoUndoEntriesOfOneStep)
{
    Kit k;
    const ComponentId a = k.box(20, 10), b = k.box(40, 10);
    const ComponentData before = k.data(a), bBefore = k.data(b);
    EXPECT_TRUE(
        k.view.EditAttributes(a, dialog([](CComponentManager& m) { moveTo(m, 33); }, true)));
    const ComponentData after = k.data(a);
    EXPECT_FLOAT_EQ(k.left(a), 33);
    EXPECT_TRUE(k.doc().modified);
    // A reference to the live history, so it is read before the first Undo.
    const auto& e = k.doc().history().entries();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].step.id, e[1].step.id);
    EXPECT_EQ(e[0].step.timeStamp, e[1].step.timeStamp);
    EXPECT_EQ(e[0].action, UndoAction::AttributesChanged);
    EXPECT_EQ(e[1].action, UndoAction::AttributesChanged);
    // The first Undo shows no change, the second puts every byte back.
    ASSERT_TRUE(k.view.UndoRedo(UndoDirection::Undo));
    EXPECT_EQ(k.data(a), after);
    ASSERT_TRUE(k.view.UndoRedo(UndoDirection::Undo));
    EXPECT_EQ(k.data(a), before);
    EXPECT_EQ(k.data(b), bBefore);
    // Back at the starting state the label no longer counts as modified, so the flag follows Undo
    // as well as edits.
    EXPECT_FALSE(k.doc().modified);
    ASSERT_TRUE(k.view.UndoRedo(UndoDirection::Redo));
    EXPECT_EQ(k.data(a), after);
}

TEST_F(LabelViewCommands, CancelAnUntouchedOkAndAComponentGoneMeanwhilePushNothing)
{
    struct Row
    {
        const char* name;
        CLabelView::AttributeDialogRunner run;
    };
    // Three ways for a dialog to end with nothing to record. The second and third answer true, so
    // the answer alone must not decide whether entries are pushed.
    const std::vector<Row> rows = {
        {"Cancel", dialog({}, false)},
        {"OK untouched", dialog({}, true)},
        {"the component deleted while open",
         [](CLabelView& view, ComponentId id) {
             auto lock = view.document().lock();
             view.document().removeComponent(id);
             return true;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Kit k;
        const ComponentId a = k.box(20, 10);
        k.box(40, 10);
        const std::vector<ComponentData> before = labelData(k.doc());
        // The result tells whether the component was changed, not how the dialog was closed: OK on
        // an untouched component gives false too.
        EXPECT_FALSE(k.view.EditAttributes(a, row.run));
        // In the last row the component is gone and the label rightly differs from before, so the
        // comparison applies to the other two rows.
        if (k.doc().component(a)) {
            EXPECT_EQ(difference(labelData(k.doc()), before), "");
        }
        EXPECT_EQ(k.entries(), 0u);
        EXPECT_FALSE(k.doc().modified);
    }
}

TEST_F(LabelViewCommands, TheDialogStartsFromWhatTheEngineShows)
{
    Kit k;
    const ComponentId a = k.box(20, 10);
    // Moved in the engine alone, as the engine's own edits do.
    JQX_ShiftVert(k.handle(a), 5);
    // Stays 0 if the runner is never called, so the final comparison with the engine's left edge
    // would then fail.
    float seen = 0;
    k.view.EditAttributes(a, [&](CLabelView& view, ComponentId id) {
        auto lock = view.document().lock();
        // Read from the manager inside the runner, which shows that the engine's state was pulled
        // before the dialog opened and not after it closed.
        seen = view.document().component(id)->GetLeft();
        return false;
    });
    EXPECT_FLOAT_EQ(seen, k.left(a));
}

TEST_F(LabelViewCommands, EnterAndAttribRunTheDialogConnectedToTheRequest)
{
    Kit k;
    const ComponentId a = k.box(20, 10), b = k.box(40, 10);
    // b is selected first although a comes first in the list. The request must go to the first one
    // selected, which neither the list order nor the latest selection would give.
    k.doc().select(b);
    k.doc().select(a);
    std::vector<ComponentId> edited;
    QObject::connect(&k.view, &CLabelView::attributesRequested, &k.view, [&](ComponentId id) {
        k.view.EditAttributes(id, [&](CLabelView&, ComponentId which) {
            edited.push_back(which);
            // Answering as Cancel leaves the label unchanged, so the second request starts from
            // the same state as the first.
            return false;
        });
    });
    k.key(Qt::Key_Return);
    k.view.RunCommand(int(ViewCommand::Attributes));
    // One b comes from the Enter key and one from the command id, which shows that both lead to
    // the same signal.
    EXPECT_EQ(edited, (std::vector<ComponentId>{b, b}));
}
