// Editing a text's fixed content in place, driven as a user does: the box
// opens over the text with its raw text, keys typed into it show at once,
// Return and leaving the box keep the edit, Esc puts everything back byte for
// byte, zooming and scrolling close it, and what is typed is bounded as the
// record holds it.

#include "editor/view/InputTextBox.h"
#include "editor/view/LabelView.h"
#include "model/components/ComponentFactory.h"
#include "model/components/ContentLinks.h"
#include "platform/datasource/DataSource.h"
#include "platform/datasource/DataSourceList.h"
#include "tests/editor/LabelViewTestData.h"

#include <gtest/gtest.h>

#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

using namespace tk;
using namespace tk::test;

namespace {

DataSourceList libraryList(const CComponentManager& m)
{
    // Asks the data source manager for its sources, not the component manager's own list from
    // dataSources(). The two are separate copies and can differ, which is why Snapshot keeps both.
    DataSourceList list;
    DS_GetTextDataSourceList(m.dataSourceManager(), list);
    return list;
}

std::u16string rawText(const CComponentManager& m)
{
    // The text as typed, without its prefix: for "abc" with the prefix "P-" this is "abc", while
    // engineContent gives "P-abc". The result is empty when there is no source or the first one is
    // not a fixed text.
    const DataSourceList list = libraryList(m);
    return list.empty() || !list[0].typedAs<ScreenSourceRecord>()
               ? u""
               : list[0].typedAs<ScreenSourceRecord>()->get(ScreenSourceRecord::Text);
}

bool sameSources(const DataSourceList& a, const DataSourceList& b)
{
    // The sizes are compared first because the loop indexes both lists by one counter. Order
    // counts: the same sources in another order are not the same.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i].rec == b[i].rec) || !(a[i].typed == b[i].typed))
            return false;
    return true;
}

DataSource counterSource()
{
    // A serial source stands for any text that is not fixed and so cannot be edited in place.
    DataSource s = typedSource(kSourceSerial);
    s.typedAs<SerialSourceRecord>()->setDefaults();
    return s;
}

// Everything a component holds: both copies of its record, both of its data
// sources, and its content.
struct Snapshot
{
    // Everything is copied by value, so a snapshot stays as it was while the component is edited.
    // The engine's text record is dereferenced unchecked, so the component must be a text.
    explicit Snapshot(CTextManager& m)
        : engine(*JQX_GetTextAttrib(m.component())), manager(m.record()), library(libraryList(m)),
          mirror(m.dataSources()), content(engineContent(m))
    {
    }
    TextAttributeRecord engine;
    TextAttributeRecord manager;
    DataSourceList library;
    DataSourceList mirror;
    std::u16string content;
};

void expectSame(const Snapshot& a, const Snapshot& b)
{
    // Each part is checked with EXPECT, so one run names every part that was not restored.
    EXPECT_TRUE(a.engine == b.engine) << "the engine's record";
    EXPECT_TRUE(a.manager == b.manager) << "the manager's record";
    EXPECT_TRUE(sameSources(a.library, b.library)) << "the library's sources";
    EXPECT_TRUE(sameSources(a.mirror, b.mirror)) << "the manager's sources";
    EXPECT_EQ(a.content, b.content);
}

// A window with a label view and another field to move the focus to; the
// view shows one selected text of the given sources.
struct Harness
{
    Harness()
    {
        auto* layout = new QHBoxLayout(&window);
        // Adding the widgets to the layout makes them children of `window`, which deletes them
        // with itself. The plain pointers own nothing, and a test may delete the view earlier.
        view = new CLabelView;
        other = new QLineEdit;
        layout->addWidget(view, 1);
        layout->addWidget(other);
        window.resize(800, 400);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        view->ApplyPageRecord(pageOf(100, 50));
        LabelDocument& d = view->document();
        // Records each finished edit as the document is told of it. The ids pile up, so a step
        // handed on twice shows, while `before` keeps just the last state received.
        d.editHooks.contentEdited = [this](ComponentId id, std::unique_ptr<CComponentManager> b) {
            editedIds.push_back(id);
            before = std::move(b);
        };
    }

    CTextManager* addText(DataSourceList sources, bool select = true)
    {
        LabelDocument& d = view->document();
        auto m = CreateTextComponent(10, 10, u"", view->scaleX(), view->scaleY(), 8);
        // The text is made empty and given its sources afterwards. They are pushed and the content
        // refreshed before the document takes the component, so it enters the document already
        // showing them.
        m->GetDataSourceList() = std::move(sources);
        m->PushAttributes();
        RefreshComponentContent(m.get());
        // Taken before the move, after which `m` is null. The pointer is good only while the
        // document keeps the component.
        CTextManager* raw = m.get();
        const ComponentId id = d.addComponent(std::move(m));
        if (select)
            d.select(id);
        // Reset last, so that a set flag in a test comes from the edit and not from adding or
        // selecting the text.
        d.modified = false;
        return raw;
    }

    CInputTextBox* box() const { return view->inputTextBox(); }
    // The view may have no box yet, so a null one counts as not shown.
    bool boxShown() const { return box() && box()->isVisible(); }

    QWidget window;
    CLabelView* view = nullptr;
    QLineEdit* other = nullptr;
    std::vector<ComponentId> editedIds;
    std::unique_ptr<CComponentManager> before;
};

} // namespace

TEST(LabelViewInPlaceEdit, OfferedOnlyForATextOfOneFixedText)
{
    struct Row
    {
        const char* what;
        std::function<void(Harness&)> setUp;
        // One expected answer for three things that must agree: what BeginInPlaceEdit returns,
        // whether the box is visible and whether the document is marked as editing.
        bool shown;
    };
    const std::vector<Row> rows = {
        {"one fixed text", [](Harness& h) { h.addText({screenSource(u"abc")}); }, true},
        {"a counter", [](Harness& h) { h.addText({counterSource()}); }, false},
        {"two fixed texts",
         [](Harness& h) {
             h.addText({screenSource(u"a"), screenSource(u"b")});
         },
         false},
        {"a barcode",
         [](Harness& h) {
             JqxDevice dc;
             LabelDocument& d = h.view->document();
             d.select(d.addComponent(CreateBarcodeComponent(&dc, 1, 1, 1, 1, 8)));
         },
         false},
        {"nothing selected", [](Harness& h) { h.addText({screenSource(u"abc")}, false); }, false},
        {"the first selected decides",
         [](Harness& h) {
             // Both texts end up selected. The counter was selected first, so no box is offered
             // although the second text alone would get one.
             h.addText({counterSource()});
             h.addText({screenSource(u"abc")});
         },
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Harness h;
        r.setUp(h);
        EXPECT_EQ(h.view->BeginInPlaceEdit(), r.shown);
        EXPECT_EQ(h.boxShown(), r.shown);
        EXPECT_EQ(h.view->document().editing, r.shown);
        EXPECT_FALSE(h.view->document().modified);
    }
}

TEST(LabelViewInPlaceEdit, TheBoxStandsOverTheTextAtThePresentZoom)
{
    Harness h;
    CTextManager* t = h.addText({screenSource(u"Over here")});
    for (float zoom : {1.0f, 2.5f}) {
        SCOPED_TRACE(zoom);
        h.view->setZoom(zoom);
        ASSERT_TRUE(h.view->BeginInPlaceEdit());
        JqxRect px;
        // The rectangle is read again after each zoom and moved into viewport coordinates. The box
        // is a child of the viewport, so its geometry can be compared with it directly.
        JQX_GetCrisisRectPx(t->component(), &px);
        const QPoint topLeft = h.view->toViewport(QPoint(px.left, px.top));
        EXPECT_EQ(h.box()->geometry(),
                  QRect(topLeft, QSize(px.right - px.left, px.bottom - px.top)));
        EXPECT_EQ(h.box()->parentWidget(), h.view->viewport());
        EXPECT_TRUE(h.box()->hasFocus());
        // The whole text is selected on opening, so keys typed straight away replace it. The tests
        // that want to append press End first.
        EXPECT_EQ(h.box()->selectedText(), QStringLiteral("Over here"));
        QTest::keyClick(h.box(), Qt::Key_Return);
        EXPECT_FALSE(h.boxShown());
    }
    EXPECT_FALSE(h.view->document().modified) << "nothing was typed";
    EXPECT_TRUE(h.editedIds.empty());
}

TEST(LabelViewInPlaceEdit, TheRawTextIsEditedAndThePrefixIsNotDoubled)
{
    Harness h;
    // The prefix belongs to the source and is put in front when the content is made. A box opened
    // on the content "P-abc" would write that back as the raw text and show "P-P-abc".
    CTextManager* t = h.addText({prefixed(screenSource(u"abc"), u"P-")});
    ASSERT_EQ(engineContent(*t), u"P-abc");
    ASSERT_TRUE(h.view->BeginInPlaceEdit());
    EXPECT_EQ(h.box()->text(), QStringLiteral("abc")) << "the raw text, not the content";
    EXPECT_EQ(rawText(*t), u"abc") << "opening the box writes nothing";

    QTest::keyClick(h.box(), Qt::Key_End);
    QTest::keyClick(h.box(), Qt::Key_X);
    EXPECT_EQ(rawText(*t), u"abcx");
    EXPECT_EQ(engineContent(*t), u"P-abcx") << "shown after every keystroke";
    QTest::keyClick(h.box(), Qt::Key_Y);
    EXPECT_EQ(rawText(*t), u"abcxy");
    EXPECT_EQ(engineContent(*t), u"P-abcxy");
    EXPECT_TRUE(h.editedIds.empty()) << "the step is handed on when the edit ends";

    QTest::keyClick(h.box(), Qt::Key_Return);
    EXPECT_FALSE(h.boxShown());
    EXPECT_FALSE(h.view->document().editing);
    EXPECT_TRUE(h.view->document().modified);
    EXPECT_EQ(rawText(*t), u"abcxy");
    EXPECT_EQ(t->dataSources()[0].typedAs<ScreenSourceRecord>()->get(ScreenSourceRecord::Text),
              u"abcxy")
        << "the manager's sources follow";
    // Two keystrokes were typed, yet the whole edit is handed on as one step.
    ASSERT_EQ(h.editedIds.size(), 1u);
    EXPECT_EQ(h.editedIds[0], h.view->document().components()[0].id);
    ASSERT_NE(h.before, nullptr);
    EXPECT_EQ(
        h.before->dataSources()[0].typedAs<ScreenSourceRecord>()->get(ScreenSourceRecord::Text),
        u"abc")
        << "the state before the edit";

    // A second edit starts from the raw text again.
    ASSERT_TRUE(h.view->BeginInPlaceEdit());
    EXPECT_EQ(h.box()->text(), QStringLiteral("abcxy"));
    // No End this time, so the typed text replaces "abcxy" instead of following it.
    QTest::keyClicks(h.box(), "new");
    QTest::keyClick(h.box(), Qt::Key_Return);
    EXPECT_EQ(engineContent(*t), u"P-new");
}

TEST(LabelViewInPlaceEdit, EscPutsEverythingBackByteForByte)
{
    Harness h;
    CTextManager* shower = nullptr;
    CTextManager* t = h.addText({prefixed(screenSource(u"keep me"), u"K:")});
    {
        // A text showing the edited one's content is put back too.
        DataSource obj;
        obj.rec.set(DataSourceRecord::Kind, kSourceObject);
        AllocTypedSourceRecord(obj);
        obj.typedAs<ObjectSourceRecord>()->set(ObjectSourceRecord::Link,
                                               std::uint32_t(t->dataSourceManager()));
        shower = h.addText({obj}, false);
        // The link has to be entered on both sides: the shower lists its source, and the edited
        // text lists who depends on it. Refreshing the edited text then carries its content on to
        // the shower.
        shower->GetSourceList().push_back(t);
        t->GetDependentList().push_back(shower);
        RefreshComponentContent(t);
    }
    // Makes sure the link works before the snapshots are taken; without it the shower would have
    // nothing to restore.
    ASSERT_EQ(engineContent(*shower), u"K:keep me");
    const Snapshot before(*t);
    const Snapshot showerBefore(*shower);

    ASSERT_TRUE(h.view->BeginInPlaceEdit());
    QTest::keyClicks(h.box(), "something else entirely");
    // The typing has reached the second text as well, so Esc has two components to put back.
    ASSERT_EQ(engineContent(*shower), u"K:something else entirely");
    QTest::keyClick(h.box(), Qt::Key_Escape);

    EXPECT_FALSE(h.boxShown());
    EXPECT_FALSE(h.view->document().editing);
    EXPECT_FALSE(h.view->document().modified);
    EXPECT_TRUE(h.editedIds.empty());
    expectSame(Snapshot(*t), before);
    expectSame(Snapshot(*shower), showerBefore);
}

TEST(LabelViewInPlaceEdit, LeavingTheBoxKeepsTheEdit)
{
    Harness h;
    CTextManager* t = h.addText({screenSource(u"left")});
    ASSERT_TRUE(h.view->BeginInPlaceEdit());
    QTest::keyClick(h.box(), Qt::Key_End);
    QTest::keyClicks(h.box(), " behind");
    // A real click on the other field moves the focus, which is what ends the edit here; no key is
    // sent to the box.
    QTest::mouseClick(h.other, Qt::LeftButton);
    TK_WAIT_FOR(h.other->hasFocus());
    EXPECT_FALSE(h.boxShown());
    EXPECT_EQ(rawText(*t), u"left behind");
    EXPECT_TRUE(h.view->document().modified);
    // Seven keystrokes make one step.
    EXPECT_EQ(h.editedIds.size(), 1u);
}

// Attrib chosen while a text is edited in place: the edit ends, its step is
// handed on, and the dialog opens on what was typed.
TEST(LabelViewInPlaceEdit, AttribKeepsTheEditAndOpensTheDialogOnIt)
{
    Harness h;
    CTextManager* t = h.addText({screenSource(u"abc")});
    const ComponentId id = h.view->document().components()[0].id;
    ASSERT_TRUE(h.view->BeginInPlaceEdit());
    QTest::keyClick(h.box(), Qt::Key_End);
    QTest::keyClick(h.box(), Qt::Key_X);
    // What the opener finds at the moment it is called. Looking after RunCommand returned could
    // not tell whether the edit ended before the dialog opened or after it.
    struct Opened
    {
        ComponentId id;
        bool editing;
        std::u16string raw;
        std::size_t steps;
    };
    std::vector<Opened> opened;
    QObject::connect(h.view, &CLabelView::attributesRequested, h.view, [&](ComponentId which) {
        h.view->EditAttributes(which, [&](CLabelView& view, ComponentId i) {
            opened.push_back({i, view.isEditingInPlace(), rawText(*t), h.editedIds.size()});
            return false;
        });
    });
    h.view->RunCommand(int(ViewCommand::Attributes));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].id, id);
    EXPECT_FALSE(opened[0].editing);
    EXPECT_EQ(opened[0].raw, u"abcx");
    // The step had already been handed on when the opener ran, so the edit and the dialog do not
    // mix.
    EXPECT_EQ(opened[0].steps, 1u);
    EXPECT_FALSE(h.boxShown());
    EXPECT_EQ(rawText(*t), u"abcx");
    // The opener returned false, and no second step has been added to the one from typing.
    EXPECT_EQ(h.editedIds, std::vector<ComponentId>{id});
}

TEST(LabelViewInPlaceEdit, ZoomingAndScrollingCloseTheBoxAndKeepTheEdit)
{
    struct Row
    {
        const char* what;
        std::function<void(CLabelView&)> act;
    };
    const Row rows[] = {
        {"zoom", [](CLabelView& v) { v.setZoom(2.0f); }},
        {"scroll",
         [](CLabelView& v) {
             v.horizontalScrollBar()->setValue(v.horizontalScrollBar()->value() + 30);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Harness h;
        CTextManager* t = h.addText({screenSource(u"z")});
        ASSERT_TRUE(h.view->BeginInPlaceEdit());
        // Typing replaces the selected "z", so the raw text to be kept is "typed" alone.
        QTest::keyClicks(h.box(), "typed");
        r.act(*h.view);
        EXPECT_FALSE(h.boxShown());
        EXPECT_FALSE(h.view->isEditingInPlace());
        EXPECT_EQ(rawText(*t), u"typed");
        EXPECT_TRUE(h.view->document().modified);
        // Typing after the box closed reaches nothing.
        QTest::keyClicks(h.box(), "more");
        EXPECT_EQ(rawText(*t), u"typed");
    }
}

TEST(LabelViewInPlaceEdit, AVeryLongTextIsKeptAsTheRecordHoldsIt)
{
    // 3000 characters, with a character of two units across the record's
    // last unit: it is left out whole, never cut in half.
    const std::size_t keep = ScreenSourceRecord::Text.units - 2;
    // With N units in the Text field, the letters fill units 0 to N-3 and the two-unit character
    // would take N-2 and N-1. It does not fit whole, so N-2 letters are expected to remain.
    QString pasted(int(keep), QChar(u'a'));
    pasted += QString::fromUtf16(u"\U0001F600");
    while (pasted.size() < 3000)
        pasted += QChar(u'b');
    // Also fails if the field ever grows so large that the letters and the wide character alone
    // pass 3000, when the text would no longer overrun the record as intended.
    ASSERT_EQ(pasted.size(), 3000);

    Harness h;
    CTextManager* t = h.addText({screenSource(u"short")});
    QGuiApplication::clipboard()->setText(pasted);
    // The clipboard belongs to the platform and may not take the text; this tells such a failure
    // from one of the box.
    ASSERT_EQ(QGuiApplication::clipboard()->text(), pasted);
    ASSERT_TRUE(h.view->BeginInPlaceEdit());
    QTest::keyClick(h.box(), Qt::Key_V, Qt::ControlModifier);

    const std::u16string expected(keep, u'a');
    EXPECT_EQ(rawText(*t), expected);
    // The content shown is read into the engine's content buffer.
    EXPECT_EQ(engineContent(*t), expected.substr(0, kContentBufferUnits - 1));
    // The box is cut back to the kept text too, so Return has nothing longer to write.
    EXPECT_EQ(h.box()->text().toStdU16String(), expected) << "the box keeps what is kept";
    QTest::keyClick(h.box(), Qt::Key_Return);
    EXPECT_EQ(rawText(*t), expected);
    EXPECT_TRUE(h.view->document().modified);
}

TEST(LabelViewInPlaceEdit, TheEditEndsWhenItsTextGoesAway)
{
    Harness h;
    CTextManager* t = h.addText({screenSource(u"doomed")});
    CTextManager* survivor = h.addText({screenSource(u"stays")}, false);
    ASSERT_TRUE(h.view->BeginInPlaceEdit());
    LabelDocument& d = h.view->document();
    // The id is looked up while the text is still in the document; `t` is not used after the
    // removal.
    const ComponentId id = d.idOf(t);
    d.removeComponent(id);
    // Selecting the other text sets a trap: an edit that wrote to the current selection, not to
    // the text it began on, would change "stays".
    d.select(d.idOf(survivor));
    QTest::keyClicks(h.box(), "x");
    EXPECT_FALSE(h.boxShown());
    EXPECT_EQ(rawText(*survivor), u"stays") << "no other text is written";
    EXPECT_TRUE(h.editedIds.empty());
}

TEST(LabelViewInPlaceEdit, ClosingTheViewWhileEditingIsSafe)
{
    Harness h;
    h.addText({screenSource(u"open")});
    ASSERT_TRUE(h.view->BeginInPlaceEdit());
    QTest::keyClicks(h.box(), "typed");
    ASSERT_TRUE(h.box()->hasFocus());
    // The view goes while its box is open and holds the focus. The box is a child of the viewport
    // and is destroyed with it, so the edit has to end without using either afterwards.
    delete h.view;
    // box() and boxShown() go through this pointer and must not be called from here on.
    h.view = nullptr;
    EXPECT_TRUE(h.editedIds.empty());
    // The window and its other field outlive the view and must still take keys.
    QTest::keyClicks(h.other, "still here");
    EXPECT_EQ(h.other->text(), QStringLiteral("still here"));
}
