// The undo history of a label: every kind of entry taken back and brought
// again leaves every record byte for byte as it was, a long random run of
// edits, undos and redos ends where the same edits alone end, the modified
// flag follows the clean point, a deleted component comes back whole and
// linked, and nothing is undone while a modal dialog is open.

#include "editor/view/ComponentPlacing.h"
#include "editor/view/InputTextBox.h"
#include "editor/view/LabelView.h"
#include "model/components/ComponentFactory.h"
#include "model/components/ContentLinks.h"
#include "platform/datasource/DataSource.h"
#include "platform/datasource/DataSourceList.h"
#include "tests/model/components/TestComponents.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace tk;

namespace {

constexpr float kScale = 4.0f;
constexpr float kDots = 8.0f;

UndoApplyContext context()
{
    UndoApplyContext c;
    c.pxPerMmX = kScale;
    c.pxPerMmY = kScale;
    c.dotsPerMm = kDots;
    return c;
}

using test::objectSource;
using test::keyboardSource;
using test::screenSource;

// The sources set, counted and pushed, and the content shown from them.
void setSources(CComponentManager& m, DataSourceList list)
{
    m.GetDataSourceList() = std::move(list);
    m.setDataSourceCount(std::int32_t(m.GetDataSourceList().size()));
    m.PushAttributes();
    RefreshComponentContent(&m);
}

// Kinds the engine can make again, each with something of its own.
enum class Kind { Text, Barcode, Box, Line, Ellipse, Picture };
constexpr Kind kKinds[] = {Kind::Text, Kind::Barcode, Kind::Box,
                           Kind::Line, Kind::Ellipse, Kind::Picture};

std::unique_ptr<CComponentManager> make(Kind kind, float x, float y, int n)
{
    switch (kind) {
    case Kind::Text: {
        auto m = CreateTextComponent(x, y, u"Text", kScale, kScale, kDots);
        setSources(*m, {screenSource(u"Lot " + std::u16string(1, char16_t(u'A' + n % 26))),
                        keyboardSource(u"sample " + std::u16string(1, char16_t(u'0' + n % 10)),
                                       u"Which lot?")});
        return m;
    }
    case Kind::Barcode: {
        auto m = CreateBarcodeComponent(nullptr, x, y, kScale, kScale, kDots);
        setSources(*m, {screenSource(u"4006381"), keyboardSource(u"33393", u"Check digits?")});
        return m;
    }
    case Kind::Box:
        return CreateBoxComponent(nullptr, x, y, kScale, kScale, kDots);
    case Kind::Line:
        return CreateLineComponent(nullptr, x, y, kScale, kScale, kDots);
    case Kind::Ellipse:
        return CreateEllipseComponent(nullptr, x, y, kScale, kScale, kDots);
    case Kind::Picture: {
        auto m = CreatePictureComponent(nullptr, x, y, kScale, kScale, kDots);
        m->source().setImage({0x89, 'P', 'N', 'G', std::uint8_t(n), 2, 3});
        m->PushAttributes();
        return m;
    }
    }
    return nullptr;
}

// Every component's data in list order, with its id.
using LabelState = std::vector<std::pair<ComponentId, ComponentData>>;

LabelState stateOf(const LabelDocument& doc)
{
    LabelState s;
    for (const LabelComponent& c : doc.components())
        s.emplace_back(c.id, SnapshotComponent(*c.manager));
    return s;
}

// The first difference, for the failure message; empty when equal.
std::string difference(const LabelState& a, const LabelState& b)
{
    if (a.size() != b.size())
        return "component count " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].first != b[i].first)
            return "id at " + std::to_string(i);
        if (!(a[i].second == b[i].second)) {
            const ComponentData& x = a[i].second;
            const ComponentData& y = b[i].second;
            std::string what = x.attributes != y.attributes ? "attributes"
                               : x.sources != y.sources     ? "sources"
                                                            : "picture";
            if (x.attributes != y.attributes && x.attributes.size() == y.attributes.size())
                for (std::size_t k = 0; k < x.attributes.size(); ++k)
                    if (x.attributes[k] != y.attributes[k]) {
                        what += " from byte " + std::to_string(k);
                        break;
                    }
            return what + " of component " + std::to_string(a[i].first) + " at " +
                   std::to_string(i);
        }
    }
    return {};
}

// The data alone, for documents whose ids differ.
std::string dataDifference(const LabelState& a, const LabelState& b)
{
    if (a.size() != b.size())
        return "component count " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i].second == b[i].second))
            return "data at " + std::to_string(i) + " " +
                   difference({a[i]}, {{a[i].first, b[i].second}});
    return {};
}

// A drag as the mouse makes it: moved in the engine, then pulled.
void moveBy(CComponentManager& m, float dx, float dy)
{
    JQX_Moving(m.component(), dx, dy);
    JQX_MoveFinish(m.component());
    m.PullAttributes();
}

// An edit through a working copy: the change made, then the pair pushed.
void changeThroughCopy(LabelDocument& doc, ComponentId id,
                       const std::function<void(CComponentManager&)>& change)
{
    CComponentManager* m = doc.component(id);
    const ComponentData before = SnapshotComponent(*m);
    change(*m);
    doc.history().pushChange(doc, id, before, doc.history().newStep());
}

void deleteSelection(LabelDocument& doc, std::vector<ComponentId> ids)
{
    doc.history().pushSelection(doc, ids, UndoAction::Deleted);
    for (ComponentId id : ids)
        doc.removeComponent(id);
}

class UndoHistoryTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        int n = 0;
        for (Kind k : kKinds)
            ids.push_back(doc.addComponent(make(k, 2.0f + float(n), 3.0f + float(n), n))), ++n;
        doc.history().markClean(doc);
    }

    bool undo() { return doc.history().apply(doc, UndoDirection::Undo, context()); }
    bool redo() { return doc.history().apply(doc, UndoDirection::Redo, context()); }

    LabelDocument doc;
    std::vector<ComponentId> ids;
};

} // namespace

// Each kind of entry, taken back and brought again twice, so that the
// alternating actions run in both directions: every record byte for byte as
// it was before and after the edit, in the same z-order, under the same ids.
TEST_F(UndoHistoryTest, EveryActionUndoneAndRedoneRestoresEveryRecord)
{
    struct Case
    {
        const char* name;
        std::function<void(UndoHistoryTest&)> edit;
        std::size_t entries;
    };
    const Case cases[] = {
        {"attributes through a working copy (a pair of one step)",
         [](UndoHistoryTest& t) {
             changeThroughCopy(t.doc, t.ids[0], [](CComponentManager& m) {
                 // As a dialog's copy back: the record, then the sources,
                 // then the content refreshed.
                 m.SetName(u"Renamed");
                 setSources(m, {keyboardSource(u"new sample", u"New prompt?")});
             });
         },
         2},
        {"move of the selection, after states at the end of the drag",
         [](UndoHistoryTest& t) {
             const std::vector<ComponentId> sel = {t.ids[2], t.ids[5], t.ids[1]};
             t.doc.history().pushSelection(t.doc, sel, UndoAction::AttributesChanged);
             for (ComponentId id : sel)
                 moveBy(*t.doc.component(id), 4.5f, -1.25f);
             t.doc.history().recordAfterStates(t.doc);
         },
         1},
        {"resize of two, one entry each of one step, each its own after state",
         [](UndoHistoryTest& t) {
             const UndoStep step = t.doc.history().newStep();
             t.doc.history().push(t.doc, t.ids[2], UndoAction::AttributesChanged, step);
             t.doc.history().push(t.doc, t.ids[4], UndoAction::AttributesChanged, step);
             moveBy(*t.doc.component(t.ids[2]), 1, 2);
             moveBy(*t.doc.component(t.ids[4]), -3, 5);
             t.doc.history().recordAfterStates(t.doc);
         },
         2},
        {"created",
         [](UndoHistoryTest& t) {
             const ComponentId id = t.doc.addComponent(make(Kind::Text, 9, 9, 7));
             t.doc.history().push(t.doc, id, UndoAction::Created, t.doc.history().newStep());
         },
         1},
        {"created by a paste of several",
         [](UndoHistoryTest& t) {
             std::vector<ComponentId> pasted;
             for (Kind k : {Kind::Picture, Kind::Barcode, Kind::Ellipse})
                 pasted.push_back(t.doc.addComponent(make(k, 12, 12, 3)));
             t.doc.history().pushSelection(t.doc, pasted, UndoAction::Created);
         },
         1},
        {"deleted: a selection from the middle and the bottom",
         [](UndoHistoryTest& t) {
             deleteSelection(t.doc, {t.ids[3], t.ids[0], t.ids[4]});
         },
         1},
    };
    std::set<UndoAction> applied;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.releaseContents();
        ids.clear();
        SetUp();
        const LabelState before = stateOf(doc);
        c.edit(*this);
        const LabelState after = stateOf(doc);
        ASSERT_EQ(doc.history().entries().size(), c.entries);
        ASSERT_NE(difference(before, after), "");
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            for (std::size_t i = 0; i < c.entries; ++i) {
                applied.insert(doc.history().entries()[c.entries - 1 - i].action);
                ASSERT_TRUE(undo());
            }
            EXPECT_FALSE(undo());
            EXPECT_EQ(difference(stateOf(doc), before), "");
            for (std::size_t i = 0; i < c.entries; ++i) {
                applied.insert(doc.history().entries()[i].action);
                ASSERT_TRUE(redo());
            }
            EXPECT_FALSE(redo());
            EXPECT_EQ(difference(stateOf(doc), after), "");
        }
    }
    // All five actions were applied.
    EXPECT_EQ(applied.size(), 5u);
}

// A seeded random run of 2000 edits, undos and redos ends with the label
// that the edits left in place give when they are made alone, with no
// history; undoing everything then gives the starting label and redoing
// everything the end. Set TK_UNDO_SEED to run another seed, and
// TK_UNDO_EVERY to compare after every step rather than every 250.
TEST_F(UndoHistoryTest, RandomEditsUndosAndRedosEndAsTheEditsAlone)
{
    std::uint32_t seed = 20261231;
    if (const char* s = std::getenv("TK_UNDO_SEED"))
        seed = std::uint32_t(std::strtoul(s, nullptr, 10));
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };

    // An edit as data, so that it can be made again in another document:
    // its targets are ids of this document.
    struct Edit
    {
        enum { Create, Change, Move, Resize, Delete } what;
        std::vector<ComponentId> targets;
        Kind kind = Kind::Box;
        float dx = 0, dy = 0;
        int n = 0;
        ComponentId created = 0;
        // How many of its entries are still in the history.
        std::size_t kept = std::size_t(-1);
    };
    auto run = [](LabelDocument& d, const Edit& e, const std::vector<ComponentId>& targets,
                  bool withHistory) -> ComponentId {
        UndoHistory& h = d.history();
        switch (e.what) {
        case Edit::Create: {
            const ComponentId id = d.addComponent(make(e.kind, e.dx, e.dy, e.n));
            if (withHistory)
                h.push(d, id, UndoAction::Created, h.newStep());
            return id;
        }
        case Edit::Change: {
            CComponentManager* m = d.component(targets[0]);
            const ComponentData before = SnapshotComponent(*m);
            if (m->kind() == ComponentKind::Text || m->kind() == ComponentKind::Barcode)
                setSources(*m, {keyboardSource(u"s" + std::u16string(1, char16_t(u'a' + e.n % 26)),
                                               u"p?")});
            else
                moveBy(*m, e.dx, e.dy);
            if (withHistory)
                h.pushChange(d, targets[0], before, h.newStep());
            return 0;
        }
        case Edit::Move:
            if (withHistory)
                h.pushSelection(d, targets, UndoAction::AttributesChanged);
            for (ComponentId id : targets)
                moveBy(*d.component(id), e.dx, e.dy);
            if (withHistory)
                h.recordAfterStates(d);
            return 0;
        case Edit::Resize: {
            const UndoStep step = h.newStep();
            for (ComponentId id : targets)
                if (withHistory)
                    h.push(d, id, UndoAction::AttributesChanged, step);
            float k = 1;
            for (ComponentId id : targets)
                moveBy(*d.component(id), e.dx * k, e.dy), k += 0.5f;
            if (withHistory)
                h.recordAfterStates(d);
            return 0;
        }
        case Edit::Delete:
            if (withHistory)
                h.pushSelection(d, targets, UndoAction::Deleted);
            for (ComponentId id : targets)
                d.removeComponent(id);
            return 0;
        }
        return 0;
    };

    const LabelState start = stateOf(doc);
    // The edits in the history with the index of their first entry.
    std::vector<std::pair<Edit, std::size_t>> edits;
    // The same edits alone, those whose first entry is still applied, made
    // in a document of their own.
    auto replayDifference = [&] {
        LabelDocument replay;
        std::map<ComponentId, ComponentId> toReplay;
        int n = 0;
        for (Kind k : kKinds) {
            toReplay[ids[std::size_t(n)]] =
                replay.addComponent(make(k, 2.0f + float(n), 3.0f + float(n), n));
            ++n;
        }
        const std::size_t position = doc.history().position();
        for (const auto& [e, first] : edits) {
            if (first >= position)
                continue;
            // A resize has an entry per component, undone one at a time.
            std::size_t count = e.targets.size();
            if (e.what == Edit::Resize)
                count = std::min({count, position - first, e.kept});
            std::vector<ComponentId> targets;
            for (std::size_t j = 0; j < count; ++j)
                targets.push_back(toReplay.at(e.targets[j]));
            const ComponentId made = run(replay, e, targets, false);
            if (e.what == Edit::Create)
                toReplay[e.created] = made;
        }
        return dataDifference(stateOf(doc), stateOf(replay));
    };

    int undone = 0, redone = 0, deletesUndone = 0;
    for (int stepNo = 0; stepNo < 2000; ++stepNo) {
        SCOPED_TRACE("step " + std::to_string(stepNo));
        const int r = pick(10);
        const auto& live = doc.components();
        if (r < 2) {
            const auto& all = doc.history().entries();
            const std::size_t at = doc.history().position();
            const bool reCreates = at > 0 && (all[at - 1].action == UndoAction::Deleted ||
                                              all[at - 1].action == UndoAction::Removed);
            if (undo())
                ++undone, deletesUndone += reCreates;
        } else if (r < 4) {
            redone += redo();
        } else {
            Edit e;
            e.n = pick(1000);
            e.dx = float(pick(40)) / 4.0f - 5.0f;
            e.dy = float(pick(40)) / 4.0f - 5.0f;
            // Creating twice as often as the rest keeps the label filled.
            const int what = live.empty() ? 0 : std::max(0, pick(6) - 1);
            e.what = decltype(e.what)(what);
            e.kind = kKinds[pick(6)];
            if (e.what != Edit::Create) {
                const int count =
                    e.what == Edit::Change ? 1 : 1 + pick(std::min<int>(3, int(live.size())));
                std::vector<ComponentId> pool;
                for (const LabelComponent& c : live)
                    pool.push_back(c.id);
                std::shuffle(pool.begin(), pool.end(), rng);
                e.targets.assign(pool.begin(), pool.begin() + count);
            }
            const std::size_t first = doc.history().position();
            e.created = run(doc, e, e.targets, true);
            // The new edit's entries replaced the undone ones.
            edits.erase(std::remove_if(edits.begin(), edits.end(),
                                       [&](const auto& p) { return p.second >= first; }),
                        edits.end());
            for (auto& [older, at] : edits)
                older.kept = std::min(older.kept, first - at);
            edits.emplace_back(e, first);
        }
        // Checked now and then, so that a failure names the steps it
        // happened between.
        if (std::getenv("TK_UNDO_EVERY") || stepNo % 250 == 249) {
            ASSERT_EQ(replayDifference(), "");
        }
    }
    EXPECT_EQ(replayDifference(), "");
    // The run did what it is meant to.
    EXPECT_GT(undone, 200);
    EXPECT_GT(redone, 50);
    EXPECT_GT(deletesUndone, 20);
    EXPECT_FALSE(doc.components().empty());
    EXPECT_GT(doc.history().position(), 50u);

    const LabelState end = stateOf(doc);
    const std::size_t endPosition = doc.history().position();
    while (undo()) {
    }
    EXPECT_EQ(difference(stateOf(doc), start), "");
    EXPECT_FALSE(doc.modified);
    while (doc.history().position() < endPosition)
        ASSERT_TRUE(redo());
    EXPECT_EQ(difference(stateOf(doc), end), "");
}

// The modified flag follows the clean point: saving marks it, undo and redo
// step away from it and back, and a new edit after undoing past it makes it
// unreachable.
TEST_F(UndoHistoryTest, ModifiedFollowsTheCleanPoint)
{
    auto edit = [&](float dx) {
        const UndoStep step = doc.history().newStep();
        doc.history().push(doc, ids[2], UndoAction::AttributesChanged, step);
        moveBy(*doc.component(ids[2]), dx, 0);
        doc.history().recordAfterStates(doc);
    };
    EXPECT_FALSE(doc.modified);
    edit(1);
    EXPECT_TRUE(doc.modified);
    edit(2);
    doc.history().markClean(doc); // saved after two edits
    EXPECT_FALSE(doc.modified);

    struct Step
    {
        const char* what;
        std::function<void()> run;
        bool modified;
    };
    const Step script[] = {
        {"undo from the saved point", [&] { undo(); }, true},
        {"undo the oldest", [&] { undo(); }, true},
        {"nothing left to undo", [&] { undo(); }, true},
        {"redo one", [&] { redo(); }, true},
        {"redo back to the saved point", [&] { redo(); }, false},
        {"nothing left to redo", [&] { redo(); }, false},
        {"edit after the saved point", [&] { edit(3); }, true},
        {"undo back to the saved point", [&] { undo(); }, false},
        {"undo past it", [&] { undo(); }, true},
        {"a new edit drops the saved point", [&] { edit(4); }, true},
        {"undo", [&] { undo(); }, true},
        {"undo again: the history's start is not the file", [&] { undo(); }, true},
        {"redo", [&] { redo(); }, true},
        {"saved again", [&] { doc.history().markClean(doc); }, false},
        {"a change outside the history (a nudge)", [&] { doc.history().noteChangeOutside(doc); },
         true},
        {"undo and redo cannot reach the file again", [&] { undo(), redo(); }, true},
    };
    for (const Step& s : script) {
        SCOPED_TRACE(s.what);
        s.run();
        EXPECT_EQ(doc.modified, s.modified);
    }
}

// A change that only sets the modified flag, as nudging does, is seen at the
// clean point: undoing from there still leaves the label modified.
TEST_F(UndoHistoryTest, AChangeThatOnlySetsModifiedKeepsTheLabelModified)
{
    changeThroughCopy(doc, ids[1], [](CComponentManager& m) { moveBy(m, 1, 1); });
    doc.history().markClean(doc);
    doc.modified = true; // a nudge
    undo();
    redo();
    EXPECT_TRUE(doc.modified);
}

// A deleted text comes back under its id with every field, keyboard source
// sample and prompt included, linked again both ways to the text that shows
// its content, which shows it again.
TEST_F(UndoHistoryTest, ADeletedComponentComesBackWholeAndLinked)
{
    LabelDocument d;
    auto source = CreateTextComponent(1, 1, u"x", kScale, kScale, kDots);
    source->SetName(u"Lot");
    setSources(*source, {keyboardSource(u"L-42", u"Lot number?")});
    auto shower = CreateTextComponent(1, 9, u"y", kScale, kScale, kDots);
    setSources(*shower, {objectSource(u"Lot")});
    const ComponentId a = d.addComponent(std::move(source));
    const ComponentId b = d.addComponent(std::move(shower));
    RelinkObjectSources(d, *d.component(b));
    RefreshComponentContent(d.component(a));
    auto content = [&](ComponentId id) {
        std::u16string out;
        JQX_GetContent(d.component(id)->component(), &out);
        return out;
    };
    ASSERT_EQ(content(b), u"L-42");
    const ComponentData was = SnapshotComponent(*d.component(a));

    struct Case
    {
        const char* name;
        ComponentId removed;
    };
    for (const Case& c : {Case{"the source", a}, Case{"the one that shows it", b}}) {
        SCOPED_TRACE(c.name);
        d.history().pushSelection(d, {c.removed}, UndoAction::Deleted);
        d.removeComponent(c.removed);
        ASSERT_EQ(d.component(c.removed), nullptr);
        ASSERT_TRUE(d.history().apply(d, UndoDirection::Undo, context()));

        CComponentManager* ma = d.component(a);
        CComponentManager* mb = d.component(b);
        ASSERT_NE(ma, nullptr);
        ASSERT_NE(mb, nullptr);
        EXPECT_EQ(d.indexOf(a), 0);
        EXPECT_TRUE(SnapshotComponent(*ma) == was);
        const auto* kb = ma->GetDataSourceList().at(0).typedAs<KeyboardSourceRecord>();
        ASSERT_NE(kb, nullptr);
        EXPECT_EQ(kb->get(KeyboardSourceRecord::Text), u"L-42");
        EXPECT_EQ(kb->get(KeyboardSourceRecord::Prompt), u"Lot number?");
        EXPECT_EQ(mb->sourceList(), ComponentManagerList{ma});
        EXPECT_EQ(ma->dependentList(), ComponentManagerList{mb});
        EXPECT_EQ(mb->GetDataSourceList().at(0).typedAs<ObjectSourceRecord>()->get(
                      ObjectSourceRecord::Link),
                  std::uint32_t(ma->dataSourceManager()));
        EXPECT_EQ(content(b), u"L-42");
    }
}

// An entry whose component is gone (removed outside the history) applies to
// what is left and never to another component.
TEST_F(UndoHistoryTest, AnEntryWhoseComponentIsGoneSkipsIt)
{
    changeThroughCopy(doc, ids[2], [](CComponentManager& m) { moveBy(m, 3, 3); });
    doc.removeComponent(ids[2]);
    const LabelState left = stateOf(doc);
    EXPECT_TRUE(undo());
    EXPECT_TRUE(undo());
    EXPECT_EQ(difference(stateOf(doc), left), "");
}

// The Undo and Redo commands step every view given by one entry each, and
// nothing while a modal dialog is open.
TEST(LabelViewUndo, StepsEveryViewAndNothingUnderAModalDialog)
{
    CLabelView first;
    CLabelView second;
    for (CLabelView* v : {&first, &second}) {
        LabelDocument& d = v->document();
        const ComponentId id = d.addComponent(make(Kind::Box, 1, 1, 0));
        d.history().push(d, id, UndoAction::Created, d.history().newStep());
    }
    const std::vector<CLabelView*> views = {&first, &second};
    EXPECT_TRUE(first.canUndo());

    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(UndoRedoViews(views, UndoDirection::Undo));
    EXPECT_EQ(first.document().components().size(), 1u);
    dialog.hide();
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);

    std::vector<std::pair<bool, bool>> flags;
    first.document().history().stateChanged = [&](bool u, bool r) { flags.emplace_back(u, r); };
    EXPECT_TRUE(UndoRedoViews(views, UndoDirection::Undo));
    EXPECT_TRUE(first.document().components().empty());
    EXPECT_TRUE(second.document().components().empty());
    EXPECT_FALSE(first.canUndo());
    EXPECT_TRUE(second.canRedo());
    EXPECT_FALSE(UndoRedoViews(views, UndoDirection::Undo));
    EXPECT_TRUE(UndoRedoViews(views, UndoDirection::Redo));
    EXPECT_EQ(second.document().components().size(), 1u);
    EXPECT_EQ(flags, (std::vector<std::pair<bool, bool>>{{false, true}, {true, false}}));
}

// Placing a component and editing a text in place are steps of the history:
// Undo takes them back, Redo brings them again, under the same id.
TEST(LabelViewUndo, PlacingAndInPlaceEditingAreUndone)
{
    CLabelView view;
    LabelDocument& d = view.document();
    const ComponentId box = view.PlaceBarcode(5, 5);
    const ComponentId text = view.PlaceText(20, 10);
    ASSERT_NE(box, 0u);
    ASSERT_NE(text, 0u);
    const LabelState placed = stateOf(d);

    // The text's content as the edit box leaves it, the copy taken at its
    // start handed on.
    auto before = d.component(text)->Clone();
    setSources(*d.component(text), {screenSource(u"typed")});
    d.editHooks.edited(text, std::move(before));
    const LabelState edited = stateOf(d);
    ASSERT_EQ(d.history().entries().size(), 4u);

    ASSERT_TRUE(view.UndoRedo(UndoDirection::Undo));
    ASSERT_TRUE(view.UndoRedo(UndoDirection::Undo));
    EXPECT_EQ(difference(stateOf(d), placed), "");
    ASSERT_TRUE(view.UndoRedo(UndoDirection::Undo));
    ASSERT_TRUE(view.UndoRedo(UndoDirection::Undo));
    EXPECT_TRUE(d.components().empty());
    EXPECT_FALSE(d.modified);
    while (view.UndoRedo(UndoDirection::Redo)) {
    }
    EXPECT_EQ(difference(stateOf(d), edited), "");
    EXPECT_TRUE(d.modified);

    // Releasing the label's contents ends its history.
    view.ReleaseLabelContents();
    EXPECT_FALSE(view.canUndo());
    EXPECT_FALSE(view.canRedo());
    EXPECT_FALSE(view.UndoRedo(UndoDirection::Undo));
}

// An edit in place still open when Undo comes is committed first, as its own
// step: the box closes, the first Undo takes back the typed text's second
// entry and the next the text itself.
TEST(LabelViewUndo, AnOpenInPlaceEditIsCommittedFirst)
{
    QWidget window;
    window.resize(400, 300);
    auto* view = new CLabelView(&window);
    view->resize(400, 300);
    window.show();
    const ComponentId text = view->PlaceText(10, 10);
    LabelDocument& d = view->document();
    setSources(*d.component(text), {screenSource(u"old")});
    const LabelState before = stateOf(d);
    ASSERT_TRUE(view->BeginInPlaceEdit());
    QTest::keyClicks(view->inputTextBox(), "new");
    ASSERT_TRUE(view->isEditingInPlace());

    ASSERT_TRUE(view->UndoRedo(UndoDirection::Undo));
    EXPECT_FALSE(view->isEditingInPlace());
    EXPECT_NE(difference(stateOf(d), before), "");
    ASSERT_TRUE(view->UndoRedo(UndoDirection::Undo));
    EXPECT_EQ(difference(stateOf(d), before), "");
}
