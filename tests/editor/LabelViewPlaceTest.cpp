// Placing components in a label view: each tool's kind with its default size,
// font and name, the font size a new text takes from the page, the default
// names, and the links of object data sources (found by name, never a cycle).

#include "editor/view/ComponentPlacing.h"
#include "editor/view/LabelView.h"
#include "model/components/ComponentFactory.h"
#include "model/components/ContentLinks.h"
#include "platform/datasource/DataSourceList.h"
#include "platform/language/Language.h"
#include "tests/editor/LabelViewTestData.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <unordered_set>

using namespace tk;
using namespace tk::test;

namespace {

struct ShownView
{
    explicit ShownView(float w = 100, float h = 30)
    {
        view.resize(640, 400);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.ApplyPageRecord(pageOf(w, h));
    }
    CLabelView view;
};

std::size_t commonBase(ComponentKind kind)
{
    return kind == ComponentKind::Text ? TextAttributeRecord::kCommonBase : 0;
}

// A common field of the engine's own record of the component.
float engineField(const CComponentManager& m, F32Field field)
{
    AttributeCommonBlock block;
    const auto bytes = componentCalls().JQX_GetAttrib(m.kind(), m.component());
    block.assign(bytes.subspan(commonBase(m.kind()), AttributeCommonBlock::kSize));
    return block.get(field);
}

// A text of that name and sources in the document, not yet linked.
CComponentManager* addText(LabelDocument& d, std::u16string_view name, DataSourceList sources)
{
    auto m = CreateTextComponent(0, 0, u"", 1, 1, 8);
    JQX_SetComponentName(m->component(), name);
    m->LoadAttributes();
    m->GetDataSourceList() = std::move(sources);
    m->PushDataSources();
    CComponentManager* raw = m.get();
    d.addComponent(std::move(m));
    return raw;
}

void rename(CComponentManager& m, std::u16string_view name)
{
    JQX_SetComponentName(m.component(), name);
    m.LoadAttributes();
}

bool linked(const CComponentManager& shower, const CComponentManager& source)
{
    const auto& s = shower.sourceList();
    const auto& d = source.dependentList();
    return std::find(s.begin(), s.end(), &source) != s.end() &&
           std::find(d.begin(), d.end(), &shower) != d.end();
}

// No component reaches itself through its sources, and every link is made
// both ways.
void expectNoCycle(const LabelDocument& d)
{
    for (const LabelComponent& c : d.components()) {
        const CComponentManager* m = c.manager.get();
        EXPECT_EQ(IsInSourceChain(m, m), 0) << "a cycle through " << c.id;
        for (const CComponentManager* s : m->sourceList())
            EXPECT_TRUE(linked(*m, *s));
        for (const CComponentManager* dep : m->dependentList())
            EXPECT_TRUE(linked(*dep, *m));
    }
}

// The manager's record holds the name, font and style the engine has.
void expectRecordKeeps(const CTextManager& m, const TextAttributeRecord& engine)
{
    const TextAttributeRecord& own = m.record();
    EXPECT_EQ(own.get(TextAttributeRecord::Style), engine.get(TextAttributeRecord::Style));
    EXPECT_EQ(own.get(TextAttributeRecord::FontHeight),
              engine.get(TextAttributeRecord::FontHeight));
    EXPECT_EQ(own.get(TextAttributeRecord::FontSize), engine.get(TextAttributeRecord::FontSize));
    EXPECT_EQ(m.GetName(),
              engine.get(atCommon(AttributeCommonBlock::Name, TextAttributeRecord::kCommonBase)));
    LogFontW a, b;
    a.assign(std::span(own.bytes()).subspan(TextAttributeRecord::LogFont.offset, LogFontW::kSize));
    b.assign(
        std::span(engine.bytes()).subspan(TextAttributeRecord::LogFont.offset, LogFontW::kSize));
    EXPECT_TRUE(a == b) << "the font";
}

} // namespace

TEST(LabelViewPlace, EachToolPlacesItsKindWithItsDefaults)
{
    struct Row
    {
        const char* tool;
        std::function<ComponentId(CLabelView&, float, float)> place;
        ComponentKind kind;
        float width, height; // the engine's size of a new component
        std::u16string name;
        int fontSize; // 0: the kind has no font
        bool createdStep;
    };
    const std::vector<Row> rows = {
        {"text", &CLabelView::PlaceText, ComponentKind::Text, 30, 6, u"Text0", 56, true},
        {"text again", &CLabelView::PlaceText, ComponentKind::Text, 30, 6, u"Text1", 56, true},
        {"barcode", &CLabelView::PlaceBarcode, ComponentKind::Barcode, 30, 12, u"CodeBar0", 9,
         true},
        {"rectangle", &CLabelView::PlaceRectangle, ComponentKind::Box, 10, 10, u"", 0, false},
        {"ellipse", &CLabelView::PlaceEllipse, ComponentKind::Ellipse, 10, 10, u"", 0, false},
        {"line", &CLabelView::PlaceLine, ComponentKind::Line, 10, 0, u"", 0, false},
        {"picture", &CLabelView::PlacePicture, ComponentKind::Picture, 20, 20, u"Picture0", 0,
         true},
        {"picture again", &CLabelView::PlacePicture, ComponentKind::Picture, 20, 20, u"Picture1", 0,
         true},
        {"rfid", &CLabelView::PlaceRfid, ComponentKind::Rfid, 20, 10, u"", 0, true},
    };
    ShownView shown; // 100 x 30 mm: texts take 30 x 2 / 1.0581 = 56.7
    CLabelView& view = shown.view;
    LabelDocument& d = view.document();
    std::vector<ComponentId> created;
    d.editHooks.componentAdded = [&](ComponentId id) { created.push_back(id); };

    float x = 5;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tool);
        d.modified = false;
        created.clear();
        const std::size_t before = d.components().size();
        const ComponentId id = row.place(view, x, 7);
        ASSERT_NE(id, 0u);
        CComponentManager* m = d.component(id);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(d.components().size(), before + 1);
        EXPECT_EQ(d.components().back().id, id) << "placed on top";
        EXPECT_EQ(d.selection(), std::vector<ComponentId>{id}) << "selected alone";
        EXPECT_EQ(JQX_IsSelected(m->component()), 1);
        for (const LabelComponent& other : d.components()) {
            if (other.id != id) {
                EXPECT_EQ(JQX_IsSelected(other.manager->component()), 0);
            }
        }
        EXPECT_TRUE(d.modified);
        EXPECT_EQ(JQX_GetComponentKind(m->component()), std::int32_t(row.kind));
        EXPECT_FLOAT_EQ(JQX_GetComponentLeft(m->component()), x);
        EXPECT_FLOAT_EQ(JQX_GetComponentTop(m->component()), 7);
        EXPECT_FLOAT_EQ(engineField(*m, AttributeCommonBlock::Width), row.width);
        EXPECT_FLOAT_EQ(engineField(*m, AttributeCommonBlock::Height), row.height);
        EXPECT_EQ(JQX_GetComponentName(m->component()), row.name);
        EXPECT_EQ(m->GetName(), row.name) << "the manager's record keeps the name";
        if (row.fontSize != 0) {
            LogFontW lf;
            ASSERT_EQ(JQX_GetLogFont(m->component(), &lf), 0);
            EXPECT_EQ(lf.get(LogFontW::Height), row.fontSize);
        }
        EXPECT_EQ(created,
                  row.createdStep ? std::vector<ComponentId>{id} : std::vector<ComponentId>{});
        x += 1;
    }
    // A placed text: the interface's sample text, style 5, and the manager's record
    // agrees with the engine's on what placing set (so a later push keeps
    // them).
    const auto* text = dynamic_cast<CTextManager*>(d.component(d.components()[0].id));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(engineContent(*text), LangText(40047).toStdU16String());
    const TextAttributeRecord* engine = JQX_GetTextAttrib(text->component());
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->get(TextAttributeRecord::Style), 5);
    expectRecordKeeps(*text, *engine);
}

TEST(LabelViewPlace, FontSizeOfANewTextFollowsThePage)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        float w, h, ratio;
        int expected;
        const char* why;
    };
    const Row rows[] = {
        {100, 30, 3, 56, "wide: 30 x 2 / 1.0581 = 56.7"},
        {30, 100, 3, 56, "tall: the width counts"},
        {300, 100, 3, 189, "a ratio of exactly 3 counts"},
        {299, 100, 3, 20, "just under 3"},
        {50, 40, 3, 20, "neither"},
        {0, 40, 3, 20, "no width"},
        {40, 0, 3, 20, "no height"},
        {-100, 30, 3, 20, "negative"},
        {nan, 30, 3, 20, "not a number"},
        {1e30f, 1e9f, 3, 1000, "within what the text engine draws"},
        {30, 60, 2, 56, "shop texts test at 2"},
        {59, 30, 2, 20, "just under 2"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DefaultTextFontSize(r.w, r.h, r.ratio), r.expected) << r.why;

    // The view takes the page it shows.
    ShownView tall(30, 100);
    const ComponentId id = tall.view.PlaceText(1, 1);
    LogFontW lf;
    ASSERT_EQ(JQX_GetLogFont(tall.view.document().component(id)->component(), &lf), 0);
    EXPECT_EQ(lf.get(LogFontW::Height), 56);
}

TEST(LabelViewPlace, ShopTextsTakeTheirContentStyleAndFinalSize)
{
    ShownView shown(30, 60);
    CLabelView& view = shown.view;
    LabelDocument& d = view.document();
    int steps = 0;
    d.editHooks.componentAdded = [&](ComponentId) { ++steps; };
    struct Row
    {
        std::u16string content;
        std::u16string shown;
        const char* why;
    };
    const Row rows[] = {{u"Corner shop", u"Corner shop", "the name as given"},
                        {u"", u"  ", "an empty content shows two spaces"}};
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const ComponentId id = view.PlaceTextWithContent(10, 20, r.content, 2);
        const auto* t = dynamic_cast<CTextManager*>(d.component(id));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(engineContent(*t), r.shown);
        const TextAttributeRecord* engine = JQX_GetTextAttrib(t->component());
        EXPECT_EQ(engine->get(TextAttributeRecord::Style), 3);
        LogFontW lf;
        JQX_GetLogFont(t->component(), &lf);
        EXPECT_EQ(lf.get(LogFontW::Height), 36);
        expectRecordKeeps(*t, *engine);
        EXPECT_EQ(JQX_GetComponentName(t->component()), n == 0 ? u"Text0" : u"Text1");
        EXPECT_EQ(d.selection(), std::vector<ComponentId>{id});
        ++n;
    }
    EXPECT_EQ(steps, 2) << "one step per shop text";
}

TEST(LabelViewPlace, DefaultNamesAreTheFirstFreeOfTheKind)
{
    struct Existing
    {
        ComponentKind kind;
        std::u16string name;
    };
    struct Row
    {
        std::vector<Existing> existing;
        ComponentKind kind;
        std::optional<std::u16string> expected;
        const char* why;
    };
    const std::vector<Row> rows = {
        {{}, ComponentKind::Text, u"Text0", "the first"},
        {{{ComponentKind::Text, u"Text0"}, {ComponentKind::Text, u"Text2"}},
         ComponentKind::Text,
         u"Text1",
         "the gap"},
        {{{ComponentKind::Text, u"Text0"}, {ComponentKind::Barcode, u"Text1"}},
         ComponentKind::Text,
         u"Text1",
         "a barcode's name does not block a text's"},
        {{{ComponentKind::Text, u"text0"}}, ComponentKind::Text, u"Text0", "case counts"},
        {{{ComponentKind::Barcode, u"CodeBar0"}}, ComponentKind::Barcode, u"CodeBar1", "barcodes"},
        {{{ComponentKind::Picture, u"Picture0"}}, ComponentKind::Picture, u"Picture1", "pictures"},
        {{}, ComponentKind::Box, std::nullopt, "rectangles get none"},
        {{}, ComponentKind::Rfid, std::nullopt, "RFID fields get none"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        CLabelView view;
        LabelDocument& d = view.document();
        JqxDevice dc;
        for (const Existing& e : r.existing) {
            std::unique_ptr<CComponentManager> m =
                e.kind == ComponentKind::Text
                    ? std::unique_ptr<CComponentManager>(CreateTextComponent(0, 0, u"", 1, 1, 8))
                : e.kind == ComponentKind::Barcode
                    ? std::unique_ptr<CComponentManager>(CreateBarcodeComponent(&dc, 0, 0, 1, 1, 8))
                    : std::unique_ptr<CComponentManager>(
                          CreatePictureComponent(&dc, 0, 0, 1, 1, 8));
            rename(*m, e.name);
            d.addComponent(std::move(m));
        }
        ComponentId id = 0;
        switch (r.kind) {
        case ComponentKind::Text:
            id = view.PlaceText(0, 0);
            break;
        case ComponentKind::Barcode:
            id = view.PlaceBarcode(0, 0);
            break;
        case ComponentKind::Picture:
            id = view.PlacePicture(0, 0);
            break;
        case ComponentKind::Box:
            id = view.PlaceRectangle(0, 0);
            break;
        default:
            id = view.PlaceRfid(0, 0);
        }
        EXPECT_EQ(JQX_GetComponentName(d.component(id)->component()), r.expected.value_or(u""));
    }
}

TEST(LabelViewPlace, WhenEveryNameIsTakenANewTextKeepsNone)
{
    CLabelView view;
    LabelDocument& d = view.document();
    for (int n = 0; n < 10000; ++n) {
        auto m = CreateTextComponent(0, 0, u"", 1, 1, 8);
        std::u16string name = u"Text";
        for (char c : std::to_string(n))
            name.push_back(char16_t(c));
        JQX_SetComponentName(m->component(), name);
        d.addComponent(std::move(m));
    }
    const ComponentId id = view.PlaceText(0, 0);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(JQX_GetComponentName(d.component(id)->component()), u"");
    // One name freed is the one given.
    rename(*d.component(d.components()[4711].id), u"Other");
    EXPECT_EQ(FreeDefaultName(d, *d.component(id)), u"Text4711");
}

TEST(LabelViewRelink, ObjectSourcesAreLinkedByNameEitherWay)
{
    ShownView shown;
    CLabelView& view = shown.view;
    LabelDocument& d = view.document();

    // The shower comes first and names a text that is placed later.
    CComponentManager* shower =
        addText(d, u"Shower", {screenSource(u"<"), objectSource(u"Text1"), screenSource(u">")});
    RelinkObjectSources(d, *shower);
    EXPECT_TRUE(shower->sourceList().empty()) << "nothing of that name yet";
    EXPECT_EQ(engineContent(*shower), u"<>");

    view.PlaceText(0, 0); // Text0
    const ComponentId b = view.PlaceText(0, 10);
    CComponentManager* source = d.component(b);
    ASSERT_EQ(JQX_GetComponentName(source->component()), u"Text1");
    EXPECT_TRUE(linked(*shower, *source)) << "the placed text adopts the shower";
    EXPECT_EQ(shower->dataSources()[1].typedAs<ObjectSourceRecord>()->get(ObjectSourceRecord::Link),
              source->dataSourceManager());
    EXPECT_EQ(engineContent(*shower), u"<" + LangText(40047).toStdU16String() + u">");

    // Editing the source shows in the shower.
    source->SetContentText(0, u"fresh");
    RefreshComponentContent(source);
    EXPECT_EQ(engineContent(*shower), u"<fresh>");

    // A second shower placed after its source finds it by name.
    CComponentManager* second = addText(d, u"Second", {objectSource(u"Text1")});
    RelinkObjectSources(d, *second);
    EXPECT_TRUE(linked(*second, *source));
    EXPECT_EQ(engineContent(*second), u"fresh");

    // A rename of the source carries its dependants' sources along.
    rename(*source, u"Renamed");
    RelinkObjectSources(d, *source);
    EXPECT_TRUE(linked(*shower, *source));
    EXPECT_EQ(
        shower->dataSources()[1].typedAs<ObjectSourceRecord>()->get(ObjectSourceRecord::ObjectName),
        u"Renamed");
    source->SetContentText(0, u"again");
    RefreshComponentContent(source);
    EXPECT_EQ(engineContent(*shower), u"<again>");
    EXPECT_EQ(engineContent(*second), u"again");
    expectNoCycle(d);
}

TEST(LabelViewRelink, LoopsOfNamesEndWithoutACycle)
{
    struct Row
    {
        const char* why;
        std::function<void(LabelDocument&)> build;
        std::function<void(LabelDocument&)> check;
    };
    auto at = [](LabelDocument& d, std::size_t i) { return d.component(d.components()[i].id); };
    const std::vector<Row> rows = {
        {"a text that names itself",
         [](LabelDocument& d) {
             CComponentManager* a = addText(d, u"A", {screenSource(u"["), objectSource(u"A")});
             RelinkObjectSources(d, *a);
         },
         [&](LabelDocument& d) {
             CComponentManager* a = at(d, 0);
             EXPECT_TRUE(a->sourceList().empty());
             EXPECT_EQ(engineContent(*a), u"[");
         }},
        {"A names B and B names A, as a file may hold them",
         [](LabelDocument& d) {
             CComponentManager* a = addText(d, u"A", {screenSource(u"a"), objectSource(u"B")});
             CComponentManager* b = addText(d, u"B", {screenSource(u"b"), objectSource(u"A")});
             RelinkObjectSources(d, *a);
             RelinkObjectSources(d, *b);
             RelinkObjectSources(d, *a);
         },
         [&](LabelDocument& d) {
             CComponentManager* a = at(d, 0);
             CComponentManager* b = at(d, 1);
             EXPECT_NE(linked(*a, *b), linked(*b, *a)) << "one way only";
             // Whichever way was kept, the shower shows the other's own part.
             if (linked(*a, *b)) {
                 EXPECT_EQ(engineContent(*a), u"ab");
             } else {
                 EXPECT_EQ(engineContent(*b), u"ba");
             }
         }},
        {"a rename that closes a loop",
         [](LabelDocument& d) {
             CComponentManager* a = addText(d, u"A", {screenSource(u"a"), objectSource(u"B")});
             CComponentManager* b = addText(d, u"B", {screenSource(u"b"), objectSource(u"Z")});
             RelinkObjectSources(d, *a);
             RelinkObjectSources(d, *b);
             rename(*a, u"Z"); // B names Z, which now shows B
             RelinkObjectSources(d, *a);
         },
         [&](LabelDocument& d) {
             CComponentManager* a = at(d, 0);
             CComponentManager* b = at(d, 1);
             EXPECT_TRUE(linked(*a, *b));
             EXPECT_FALSE(linked(*b, *a));
             EXPECT_EQ(engineContent(*a), u"ab");
             EXPECT_EQ(engineContent(*b), u"b");
         }},
        {"a rename onto the name of one's own source",
         [](LabelDocument& d) {
             CComponentManager* a = addText(d, u"A", {screenSource(u"a"), objectSource(u"B")});
             CComponentManager* b = addText(d, u"B", {screenSource(u"b")});
             RelinkObjectSources(d, *a);
             RelinkObjectSources(d, *b);
             rename(*a, u"B");
             RelinkObjectSources(d, *a);
         },
         [&](LabelDocument& d) {
             CComponentManager* a = at(d, 0);
             CComponentManager* b = at(d, 1);
             EXPECT_TRUE(linked(*a, *b));
             EXPECT_EQ(engineContent(*a), u"ab");
         }},
        {"a ring of three",
         [](LabelDocument& d) {
             CComponentManager* a = addText(d, u"A", {screenSource(u"a"), objectSource(u"B")});
             CComponentManager* b = addText(d, u"B", {screenSource(u"b"), objectSource(u"C")});
             CComponentManager* c = addText(d, u"C", {screenSource(u"c"), objectSource(u"A")});
             for (CComponentManager* m : {a, b, c, a, b, c})
                 RelinkObjectSources(d, *m);
         },
         [&](LabelDocument& d) {
             int links = 0;
             for (std::size_t i = 0; i < 3; ++i)
                 links += int(at(d, i)->sourceList().size());
             EXPECT_EQ(links, 2) << "the link closing the ring is refused";
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        CLabelView view;
        LabelDocument& d = view.document();
        r.build(d);
        expectNoCycle(d);
        // Refreshing everything ends, whatever the names.
        for (const LabelComponent& c : d.components())
            RefreshComponentContent(c.manager.get());
        r.check(d);
    }
}
