// Arranging the selection of a label view: aligning, centring on the page,
// equal spacing and the z-order, over selections of one, two and three
// components, rotated ones among them (arranged by what they cover). Each
// arrangement that changes something is one undo step and modifies the
// label; one that changes nothing leaves the label and its history alone.

#include "editor/view/LabelView.h"
#include "model/components/ComponentFactory.h"
#include "tests/editor/LabelViewTestData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace tk;
using namespace tk::test;

namespace {

// JQX_SetComponentAngle is given radians while the tables below are written in degrees, so a row's
// 90 becomes about 1.5708.
constexpr float kDegree = 3.1415926f / 180.0f;

// The frame of a box before it is turned, in mm. The angle has a default, so a row of four numbers
// means an unturned box.
struct Spec
{
    float left, top, width, height;
    float degrees = 0;
};

// The members are public because expectOneStep, a free function, works on the fixture as well as
// the tests do.
class LabelViewArrange : public ::testing::Test
{
public:
    // The centring test counts on this size: the middle of a 72 x 40 page is 36 across and 20
    // down.
    void SetUp() override { view.ApplyPageRecord(pageOf(72, 40)); }

    // Boxes of those places, the first `selected` of them selected in order.
    std::vector<ComponentId> make(const std::vector<Spec>& specs, std::size_t selected)
    {
        // Ids are returned in the order of the specs, so a test can use one index for a spec, its
        // id and its expected value.
        std::vector<ComponentId> ids;
        for (const Spec& s : specs) {
            auto m = CreateBoxComponent(nullptr, s.left, s.top, 4, 4, 8);
            const JqxHandle h = m->component();
            JQX_SetWidth(h, s.width);
            JQX_SetHeight(h, s.height);
            JQX_MoveTo(h, s.left, s.top);
            // The turn is about the centre of the frame and leaves the frame's own left and top
            // alone: a 20 x 4 box at top 30, turned by 90 degrees, still reports top 30 but covers
            // 22 to 42.
            if (s.degrees != 0)
                JQX_SetComponentAngle(h, s.degrees * kDegree);
            // The setters above worked on the engine's component through its handle, so the
            // manager has to catch up with it. This must come before addComponent, which takes the
            // manager over and leaves m empty.
            m->PullAttributes();
            ids.push_back(doc().addComponent(std::move(m)));
        }
        // Selecting in the order of the specs makes the first box the reference for aligning. A
        // count beyond the number of boxes selects them all.
        for (std::size_t i = 0; i < selected && i < ids.size(); ++i)
            doc().select(ids[i]);
        // Last, so that the set-up itself does not count as a change: expectOneStep expects
        // `modified` to be false after an arrangement that moves nothing, and again after the
        // undo.
        doc().history().markClean(doc());
        return ids;
    }

    // The upright rectangle the component covers, not its frame. For a 20 x 4 box turned by 90
    // degrees it is 4 wide and 20 high.
    JqxRectF rect(ComponentId id) const
    {
        JqxRectF r;
        JQX_GetCrisisRect(view.document().component(id)->component(), &r);
        return r;
    }

    std::vector<ComponentData> label() const { return labelData(view.document()); }

    // The z-order from back to front: the last id in the list is the topmost component.
    std::vector<ComponentId> order() const
    {
        std::vector<ComponentId> out;
        for (const LabelComponent& c : view.document().components())
            out.push_back(c.id);
        return out;
    }

    LabelDocument& doc() { return view.document(); }

    CLabelView view;
};

// What an arrangement did, and the undo step it must be.
void expectOneStep(LabelViewArrange& t, const std::function<bool()>& arrange, bool changes,
                   const std::string& row)
{
    // All three are taken before the arrangement runs, as they are what the undo has to bring
    // back.
    const auto before = t.label();
    const auto orderBefore = t.order();
    const auto entries = t.doc().history().entries().size();
    // The arrangement runs here, once, and every check below depends on its result.
    EXPECT_EQ(arrange(), changes) << row;
    EXPECT_EQ(t.doc().modified, changes) << row;
    // One entry however many components moved, so that a single undo takes all of them back.
    EXPECT_EQ(t.doc().history().entries().size(), entries + (changes ? 1 : 0)) << row;
    // Without a step of its own there is nothing to undo, so the undo and redo below are left out.
    if (!changes) {
        EXPECT_EQ(t.label(), before) << row;
        EXPECT_EQ(t.order(), orderBefore) << row;
        return;
    }
    const auto after = t.label();
    const auto orderAfter = t.order();
    // A failed ASSERT leaves only this function; the calling test goes on with its own checks.
    ASSERT_TRUE(t.view.UndoRedo(UndoDirection::Undo)) << row;
    EXPECT_EQ(t.label(), before) << row << ": undone";
    EXPECT_EQ(t.order(), orderBefore) << row << ": undone";
    EXPECT_FALSE(t.doc().modified) << row << ": undone to the clean point";
    // The redo also leaves the label arranged for the caller. Positions and orders that the tests
    // check afterwards have therefore been through one undo and one redo, and the ids from make
    // must still be valid then.
    ASSERT_TRUE(t.view.UndoRedo(UndoDirection::Redo)) << row;
    EXPECT_EQ(t.label(), after) << row << ": redone";
    EXPECT_EQ(t.order(), orderAfter) << row << ": redone";
}

} // namespace

// The first selected component stays where it is, and the others move until the same edge of what
// they cover meets its edge. An alignment may push a box off the page: in the "right" row the
// edges are 15 and 32, so the second box moves by -17 and its left ends at -5.
TEST_F(LabelViewArrange, AlignTakesTheFirstSelectedEdge)
{
    using M = CLabelView::AlignMode;
    struct Row
    {
        const char* name;
        M mode;
        std::vector<Spec> boxes;
        std::size_t selected;
        bool changes;
    };
    // In "left of three" the box turned by 90 degrees has its centre at 12, 15 and covers 9 to 15
    // across, so it moves by 11 to reach 20. In "bottom with a rotated reference" the first box
    // covers -3 to 17 down, so the bottoms at 18 and 26 both go to 17.
    const Row rows[] = {
        {"one selected does nothing", M::Left, {{5, 5, 10, 5}, {12, 9, 10, 5}}, 1, false},
        {"left: lefts 5 and 12, the second by -7",
         M::Left,
         {{5, 5, 10, 5}, {12, 9, 10, 5}},
         2,
         true},
        {"right", M::Right, {{5, 5, 10, 5}, {12, 9, 20, 5}}, 2, true},
        {"top", M::Top, {{5, 5, 10, 5}, {12, 9, 10, 5}}, 2, true},
        {"bottom", M::Bottom, {{5, 5, 10, 8}, {12, 9, 10, 5}}, 2, true},
        {"left of three, a rotated one among them",
         M::Left,
         {{20, 5, 10, 4}, {2, 12, 20, 6, 90}, {30, 20, 6, 6, 30}},
         3,
         true},
        {"bottom with a rotated reference",
         M::Bottom,
         {{20, 5, 20, 4, 90}, {2, 12, 8, 6}, {30, 20, 6, 6}},
         3,
         true},
        {"already aligned: nothing moves", M::Top, {{5, 5, 10, 5}, {20, 5, 3, 9}}, 2, false},
    };
    for (const Row& row : rows) {
        // Each row starts from an empty document, so neither boxes nor selection carry over from
        // the row before.
        doc().releaseContents();
        const auto ids = make(row.boxes, row.selected);
        // Measured before the arrangement, for comparison afterwards. Every row needs at least two
        // boxes, as ids[1] is read even when only one is selected.
        const auto first = rect(ids[0]);
        const auto second = rect(ids[1]);
        const auto unselected = row.selected < ids.size() ? rect(ids.back()) : JqxRectF{};
        expectOneStep(
            *this, [&] { return view.AlignSelection(row.mode); }, row.changes, row.name);
        const auto edge = [&](const JqxRectF& r) {
            switch (row.mode) {
            case M::Left:
                return r.left;
            case M::Right:
                return r.right;
            case M::Top:
                return r.top;
            case M::Bottom:
                return r.bottom;
            }
            return 0.0f;
        };
        EXPECT_FLOAT_EQ(rect(ids[0]).left, first.left) << row.name << ": the reference stays";
        EXPECT_FLOAT_EQ(rect(ids[0]).top, first.top) << row.name;
        // Starts after the reference, so a row with one selected component checks nothing here.
        for (std::size_t i = 1; i < row.selected; ++i) {
            EXPECT_NEAR(edge(rect(ids[i])), edge(first), 1e-4) << row.name << " #" << i;
        }
        if (row.selected >= 2) {
            // Only the one coordinate changes.
            const bool across = row.mode == M::Left || row.mode == M::Right;
            // Aligning left or right must leave the top alone, and aligning top or bottom the
            // left.
            EXPECT_FLOAT_EQ(across ? rect(ids[1]).top : rect(ids[1]).left,
                            across ? second.top : second.left)
                << row.name;
        }
        if (row.selected < ids.size()) {
            EXPECT_FLOAT_EQ(rect(ids.back()).left, unselected.left) << row.name << ": unselected";
            EXPECT_FLOAT_EQ(rect(ids.back()).top, unselected.top) << row.name;
        }
    }
    // The table's second row in numbers.
    doc().releaseContents();
    // The loop compares edges only with each other; this pins the actual place: 12 - 7 = 5, with
    // the top still 9.
    const auto ids = make({{5, 5, 10, 5}, {12, 9, 10, 5}}, 2);
    view.AlignSelection(M::Left);
    EXPECT_FLOAT_EQ(rect(ids[1]).left, 5);
    EXPECT_FLOAT_EQ(rect(ids[1]).top, 9);
}

// Components are centred one by one, not as a group, so several selected ones may end up on top of
// each other. In "two across" the 20 mm box goes to left 26 and the 10 mm box to left 31, both
// with their middle at 36.
TEST_F(LabelViewArrange, CenterPutsEachSelectedInTheMiddleOfThePage)
{
    using D = CLabelView::Direction;
    struct Row
    {
        const char* name;
        D direction;
        std::vector<Spec> boxes;
        std::size_t selected;
        bool changes;
    };
    const Row rows[] = {
        {"none selected does nothing", D::Horizontal, {{0, 0, 20, 5}}, 0, false},
        {"across: 20 mm at 0 on 72 mm goes to 26", D::Horizontal, {{0, 0, 20, 5}}, 1, true},
        {"down on 40 mm", D::Vertical, {{3, 2, 20, 10}}, 1, true},
        {"two across, each on its own", D::Horizontal, {{0, 0, 20, 5}, {40, 9, 10, 5}}, 2, true},
        {"three down, rotated ones by what they cover",
         D::Vertical,
         {{0, 0, 20, 5, 90}, {40, 9, 10, 5, 45}, {10, 30, 6, 6}},
         3,
         true},
        {"already centred", D::Horizontal, {{26, 3, 20, 5}}, 1, false},
    };
    for (const Row& row : rows) {
        // The page is applied once, in SetUp, and has to outlast this call: every row expects the
        // middle of the same 72 x 40 page.
        doc().releaseContents();
        const auto ids = make(row.boxes, row.selected);
        std::vector<JqxRectF> was;
        for (ComponentId id : ids)
            was.push_back(rect(id));
        expectOneStep(
            *this, [&] { return view.CenterSelection(row.direction); }, row.changes, row.name);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const JqxRectF r = rect(ids[i]);
            // Boxes past the selected count were not selected and must stay where they were.
            if (i >= row.selected) {
                EXPECT_FLOAT_EQ(r.left, was[i].left) << row.name;
                continue;
            }
            if (row.direction == D::Horizontal) {
                EXPECT_NEAR((r.left + r.right) / 2, 36, 1e-4) << row.name << " #" << i;
                EXPECT_FLOAT_EQ(r.top, was[i].top) << row.name;
            } else {
                EXPECT_NEAR((r.top + r.bottom) / 2, 20, 1e-4) << row.name << " #" << i;
                EXPECT_FLOAT_EQ(r.left, was[i].left) << row.name;
            }
        }
    }
    doc().releaseContents();
    const auto ids = make({{0, 0, 20, 5}}, 1);
    view.CenterSelection(D::Horizontal);
    // (72 - 20) / 2 = 26.
    EXPECT_FLOAT_EQ(rect(ids[0]).left, 26);
}

// The outermost two stay and the free length between them is shared equally. For tops 0, 30 and 10
// with heights of 5, the span is 35 and the boxes take 15, which leaves two gaps of 10, so the
// middle one starts at 0 + 5 + 10 = 15. Fewer than three selected have no gap to share.
TEST_F(LabelViewArrange, SpaceEvenlyKeepsTheOutermostAndSharesTheGaps)
{
    using D = CLabelView::Direction;
    struct Row
    {
        const char* name;
        D direction;
        std::vector<Spec> boxes;
        std::size_t selected;
        bool changes;
        // The tops (down) or lefts (across) after, per component.
        std::vector<float> expected;
    };
    // In the row of four, the span is 44 and the boxes take 16, so each of the three gaps is 28 /
    // 3. The two boxes at top 20 tie, and the one selected first gets the upper place: about
    // 13.33, the other about 26.67. Where one box spans the rest, it is both the first and the
    // last, so nothing moves.
    const Row rows[] = {
        {"two selected do nothing", D::Vertical, {{0, 0, 5, 5}, {0, 30, 5, 5}}, 2, false, {0, 30}},
        {"tops 0, 30 and 10: the middle one to 15",
         D::Vertical,
         {{0, 0, 5, 5}, {0, 30, 5, 5}, {0, 10, 5, 5}},
         3,
         true,
         {0, 30, 15}},
        {"across the same way",
         D::Horizontal,
         {{0, 0, 5, 5}, {30, 0, 5, 5}, {10, 0, 5, 5}},
         3,
         true,
         {0, 30, 15}},
        {"four, two middle ones of equal tops in selection order",
         D::Vertical,
         {{0, 0, 4, 4}, {0, 40, 4, 4}, {6, 20, 4, 4}, {12, 20, 4, 4}},
         4,
         true,
         {0, 40, 4 + 28.0f / 3, 8 + 56.0f / 3}},
        {"one spans the others: nothing moves",
         D::Vertical,
         {{0, 0, 5, 40}, {8, 30, 5, 5}, {16, 10, 5, 5}},
         3,
         false,
         {0, 30, 10}},
        {"already even",
         D::Vertical,
         {{0, 0, 5, 5}, {0, 30, 5, 5}, {0, 15, 5, 5}},
         3,
         false,
         {0, 30, 15}},
        // A 20 x 4 box at top 30 turned a quarter covers 20 down about its
        // centre: from 22 to 42. The gap is (50 - 5 - 20) / 2 = 12.5, so what
        // it covers starts at 17.5 and its frame moves up by 4.5.
        {"a rotated one in the middle",
         D::Vertical,
         {{0, 0, 5, 5}, {0, 50, 5, 5}, {30, 30, 20, 4, 90}},
         3,
         true,
         {0, 50, 25.5f}},
    };
    for (const Row& row : rows) {
        doc().releaseContents();
        const auto ids = make(row.boxes, row.selected);
        expectOneStep(
            *this, [&] { return view.SpaceSelectionEvenly(row.direction); }, row.changes, row.name);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // The component's own left or top (for a rotated one, of its frame).
            CComponentManager* m = doc().component(ids[i]);
            // The frame is read here rather than rect(), so the expected value of a turned box is
            // not where its cover starts. In the last row the cover starts 8 above the frame's
            // top: 17.5 + 8 = 25.5.
            const float at = row.direction == D::Vertical ? JQX_GetComponentTop(m->component())
                                                          : JQX_GetComponentLeft(m->component());
            // The looser tolerance leaves room for float rounding in the thirds and in the turned
            // box.
            EXPECT_NEAR(at, row.expected[i], 1e-3) << row.name << " #" << i;
        }
    }
}

// The result is as if each selected component in turn were moved to the end of the list (front) or
// to its start (back). Front therefore keeps the selection order, and back reverses it: for 3, 0,
// 1 the list goes 3 0 1 2, then 0 3 1 2, then 1 0 3 2.
TEST_F(LabelViewArrange, FrontAndBackFollowTheSelectionOrder)
{
    struct Row
    {
        const char* name;
        bool front;
        std::vector<int> selected; // indexes into P, X, Q, Y
        std::vector<int> expected; // the list after, same indexes
    };
    // P, X, Q, Y are 0, 1, 2, 3.
    const Row rows[] = {
        {"front: X, Y", true, {1, 3}, {0, 2, 1, 3}},
        {"back: X, Y (Y ends first)", false, {1, 3}, {3, 1, 0, 2}},
        {"front: one", true, {0}, {1, 2, 3, 0}},
        {"back: one", false, {2}, {2, 0, 1, 3}},
        {"front: three in selection order", true, {3, 0, 1}, {2, 3, 0, 1}},
        {"back: three", false, {3, 0, 1}, {1, 0, 3, 2}},
        {"front: the top one already", true, {3}, {0, 1, 2, 3}},
        {"back: the bottom one already", false, {0}, {0, 1, 2, 3}},
        {"none selected", true, {}, {0, 1, 2, 3}},
    };
    for (const Row& row : rows) {
        doc().releaseContents();
        // Nothing is selected by make, because the rows need selections in an order other than
        // that of the boxes.
        const auto ids = make({{0, 0, 5, 5}, {2, 2, 5, 5}, {4, 4, 5, 5}, {6, 6, 5, 5}}, 0);
        // This follows make's clean point, so selecting must not mark the label as modified, or
        // the rows that change nothing would fail.
        for (int i : row.selected)
            doc().select(ids[std::size_t(i)]);
        // Whether a step is due follows from the expected list: if it equals the starting order,
        // the call must return false and add no entry.
        const bool changes = row.expected != std::vector<int>{0, 1, 2, 3};
        expectOneStep(
            *this, [&] { return row.front ? view.BringToFront() : view.SendToBack(); }, changes,
            row.name);
        std::vector<ComponentId> want;
        for (int i : row.expected)
            want.push_back(ids[std::size_t(i)]);
        EXPECT_EQ(order(), want) << row.name;
        // The selection is kept as it was.
        std::vector<ComponentId> selection;
        for (int i : row.selected)
            selection.push_back(ids[std::size_t(i)]);
        // In the rows that change something this comes after an undo and a redo, so those must
        // keep the selection and its order too.
        EXPECT_EQ(doc().selection(), selection) << row.name;
    }
}

// Three different arrangements are stacked and then undone one at a time, comparing both the data
// and the z-order with what was recorded after each step.
TEST_F(LabelViewArrange, AnArrangementAfterOthersUndoesToEachStateInTurn)
{
    const auto ids = make({{5, 5, 10, 5}, {12, 9, 10, 5}, {30, 20, 6, 6}}, 3);
    // Index 0 holds the state before any arrangement; states and orders grow together, so one
    // index serves both.
    std::vector<std::vector<ComponentData>> states{label()};
    std::vector<std::vector<ComponentId>> orders{order()};
    // Each arrangement has to change something, or there would be fewer undo steps than recorded
    // states.
    ASSERT_TRUE(view.AlignSelection(CLabelView::AlignMode::Left));
    states.push_back(label()), orders.push_back(order());
    // With all three selected this reverses the list, which counts as a change even though no box
    // moves.
    ASSERT_TRUE(view.SendToBack());
    states.push_back(label()), orders.push_back(order());
    ASSERT_TRUE(view.CenterSelection(CLabelView::Direction::Vertical));
    states.push_back(label()), orders.push_back(order());
    // Runs from the last state down to 1 and compares with the one before it. Stopping at i > 0
    // keeps i - 1 from wrapping round, as the index is unsigned.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(view.UndoRedo(UndoDirection::Undo));
        EXPECT_EQ(label(), states[i - 1]) << "undo to state " << i - 1;
        EXPECT_EQ(order(), orders[i - 1]) << "undo to state " << i - 1;
    }
    // Three undos lead back to the clean point set by make.
    EXPECT_FALSE(doc().modified);
    (void)ids;
}
