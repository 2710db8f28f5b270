// The list of a component's sources on the data-source page: adding,
// retyping, deleting and moving sources, with the page under the list and the
// processing panel following the selected source; the counter page's rows,
// tab stops and texts as a person meets them.

#include "platform/datasource/DataSourceList.h"
#include "properties/source/CDlgChildScreenData.h"
#include "properties/source/CDlgEmpty.h"

#include "app/controls/InterfaceLanguage.h"

#include "tests/properties/source/SourcePageHarness.h"
#include "tests/support/FormLayout.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QStackedWidget>

namespace tk {
namespace {

using test::SourcePageHost;

DataSource source(int kind, std::u16string_view prefix)
{
    DataSource s;
    s.rec.set(DataSourceRecord::Kind, kind);
    AllocTypedSourceRecord(s);
    s.rec.set(DataSourceRecord::Prefix, prefix);
    return s;
}

// Five sources told apart by their prefixes.
DataSourceList five()
{
    return {source(kSourceScreen, u"s0"), source(kSourceDate, u"s1"),
            source(kSourceTime, u"s2"), source(kSourceSerial, u"s3"),
            source(kSourceKeyboard, u"s4")};
}

std::vector<std::u16string> prefixes(const DataSourceList& list)
{
    std::vector<std::u16string> out;
    for (const DataSource& s : list)
        out.push_back(s.rec.get(DataSourceRecord::Prefix));
    return out;
}

// The panel edits the selected source: what is typed into its prefix edit
// lands in that source and in no other.
void expectPanelOn(SourcePageHost& host, int row)
{
    ASSERT_TRUE(host.panel->isVisible());
    host.panelTab(0);
    test::retype(host.onPanel<QLineEdit>("1035"), "P");
    for (std::size_t i = 0; i < host.working.size(); ++i) {
        const bool edited = host.working[i].rec.get(DataSourceRecord::Prefix) == u"P";
        EXPECT_EQ(edited, int(i) == row) << "source " << i;
    }
    if (row >= 0)
        EXPECT_EQ(host.panel->record(), &host.working[std::size_t(row)].rec);
    else
        EXPECT_EQ(host.panel->record(), nullptr);
}

TEST(SourceList, RetypeDeleteAndMoveInAListOfFiveWithThePanelFollowing)
{
    SourcePageHost host(five());
    QTreeWidget* list = host.list();
    ASSERT_EQ(list->topLevelItemCount(), 6); // five sources and the "add" row
    EXPECT_EQ(host.page->currentRow(), 0);

    host.selectRow(2);
    host.showPanel();
    EXPECT_EQ(host.panel->record(), &host.working[2].rec);
    EXPECT_EQ(host.panel->findChild<QLineEdit*>("1035")->text(), "s2");

    // Up: the time source moves to row 1; row 2 (now the date source) stays selected.
    test::press(host.find<QPushButton>("1056"));
    EXPECT_EQ(prefixes(host.working),
              (std::vector<std::u16string>{u"s0", u"s2", u"s1", u"s3", u"s4"}));
    EXPECT_EQ(host.page->currentRow(), 2);
    EXPECT_EQ(host.panel->findChild<QLineEdit*>("1035")->text(), "s1");
    EXPECT_EQ(list->topLevelItem(1)->text(1), QString::number(kSourceTime));

    // Down from row 3: the counter and the keyboard source change places.
    host.selectRow(3);
    test::press(host.find<QPushButton>("1057"));
    EXPECT_EQ(prefixes(host.working),
              (std::vector<std::u16string>{u"s0", u"s2", u"s1", u"s4", u"s3"}));
    // The first up and the last down stay where they are.
    host.selectRow(0);
    test::press(host.find<QPushButton>("1056"));
    host.selectRow(4);
    test::press(host.find<QPushButton>("1057"));
    EXPECT_EQ(prefixes(host.working),
              (std::vector<std::u16string>{u"s0", u"s2", u"s1", u"s4", u"s3"}));

    // Retyping row 2 (a date) to a counter: a new counter record, the rest kept.
    host.selectRow(2);
    host.retypeTo(kSourceSerial);
    EXPECT_EQ(host.working[2].kind(), kSourceSerial);
    ASSERT_NE(host.working[2].typedAs<SerialSourceRecord>(), nullptr);
    EXPECT_EQ(host.working[2].typedAs<SerialSourceRecord>()->get(SerialSourceRecord::CurrentValue),
              u"0001");
    EXPECT_EQ(host.working[2].rec.get(DataSourceRecord::Prefix), u"s1");
    EXPECT_EQ(host.onPage<CSpinEditEx>("1105")->text(), "0001");
    EXPECT_EQ(list->topLevelItem(2)->text(1), QString::number(kSourceSerial));
    // Typing on the counter page reaches the new record.
    test::retype(host.onPage<CSpinEditEx>("1105")->edit(), "A-7");
    EXPECT_EQ(host.working[2].typedAs<SerialSourceRecord>()->get(SerialSourceRecord::CurrentValue),
              u"A-7");

    // Deleting the source the panel shows: the panel follows the source that
    // takes its row, and typing into it writes there.
    test::press(host.find<QPushButton>("1055"));
    EXPECT_EQ(prefixes(host.working), (std::vector<std::u16string>{u"s0", u"s2", u"s4", u"s3"}));
    expectPanelOn(host, 2);

    // Deleting the last source leaves the "add" row selected: the panel holds nothing.
    host.selectRow(3);
    test::press(host.find<QPushButton>("1055"));
    EXPECT_EQ(host.working.size(), 3u);
    EXPECT_EQ(host.page->currentRow(), 3);
    EXPECT_EQ(host.panel->record(), nullptr);
    EXPECT_NE(qobject_cast<CDlgEmpty*>(host.page->currentSubPage()), nullptr);
    host.panelTab(0);
    test::retype(host.onPanel<QLineEdit>("1035"), "lost");
    for (const DataSource& s : host.working)
        EXPECT_NE(s.rec.get(DataSourceRecord::Prefix), u"lost");

    // Down to one source: Delete is disabled.
    host.selectRow(0);
    test::press(host.find<QPushButton>("1055"));
    test::press(host.find<QPushButton>("1055"));
    EXPECT_EQ(host.working.size(), 1u);
    EXPECT_FALSE(host.find<QPushButton>("1055")->isEnabled());
    test::press(host.find<QPushButton>("1055"));
    EXPECT_EQ(host.working.size(), 1u);

    // The panel closes and opens again on the selected source.
    test::press(host.find<QPushButton>("1015"));
    EXPECT_FALSE(host.panel->isVisible());
    EXPECT_EQ(host.find<QPushButton>("1015")->text(), ">>>");
    host.showPanel();
    EXPECT_EQ(host.find<QPushButton>("1015")->text(), "<<<");
    expectPanelOn(host, 0);
}

TEST(SourceList, AddingAndRetypingMakeTheRecordsOfTheKindChosen)
{
    SourcePageHost host;
    QTreeWidget* list = host.list();
    // No sources: only the "add" row, under it the empty page.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "-1");
    EXPECT_NE(qobject_cast<CDlgEmpty*>(host.page->currentSubPage()), nullptr);
    EXPECT_EQ(host.find<QComboBox>("1054")->currentIndex(), -1);
    EXPECT_FALSE(host.find<QPushButton>("1055")->isEnabled());

    // A new screen source gets no sample text; a date retyped to one does.
    host.add(kSourceScreen);
    ASSERT_EQ(host.working.size(), 1u);
    EXPECT_EQ(host.page->currentRow(), 0);
    EXPECT_EQ(host.working[0].rec.get(DataSourceRecord::ObjContent), u"");
    EXPECT_NE(qobject_cast<CDlgChildScreenData*>(host.page->currentSubPage()), nullptr);
    host.add(kSourceDate);
    EXPECT_EQ(host.page->currentRow(), 1);
    host.retypeTo(kSourceScreen);
    EXPECT_EQ(host.working[1].rec.get(DataSourceRecord::ObjContent), u"样本文本 工");
    EXPECT_EQ(host.working[1].typedAs<DateSourceRecord>(), nullptr);
    ASSERT_NE(host.working[1].typedAs<ScreenSourceRecord>(), nullptr);

    // Kind 12 shows the empty page; every kind gets its own typed record.
    for (int kind = kSourceScreen; kind <= kSourceKeyboard; ++kind) {
        host.retypeTo(kind);
        EXPECT_EQ(host.working[1].kind(), kind);
        EXPECT_EQ(typedSourceBytes(host.working[1]).size(), typedSourceRecordSize(kind));
        EXPECT_EQ(qobject_cast<CDlgEmpty*>(host.page->currentSubPage()) != nullptr,
                  kind == kSourceCopied)
            << kind;
    }
    // Choosing the kind a source has already changes nothing.
    const DataSourceList before = host.working;
    host.retypeTo(kSourceKeyboard);
    EXPECT_EQ(host.working, before);
}

TEST(SourceList, TextsFollowTheInterfaceLanguage)
{
    SourcePageHost host(five());
    host.showPanel();
    ASSERT_TRUE(ApplyInterfaceLanguage("Chinese"));
    EXPECT_EQ(host.list()->topLevelItem(5)->text(0), "添加数据源");
    EXPECT_EQ(host.list()->topLevelItem(1)->text(0), "日期");
    EXPECT_EQ(host.find<QComboBox>("1054")->itemText(6), "序列号");
    EXPECT_EQ(host.panel->tabs()->tabText(2), "最大长度");
    ASSERT_TRUE(ApplyInterfaceLanguage("English"));
    EXPECT_EQ(host.list()->topLevelItem(5)->text(0), "Add a data source");
    EXPECT_EQ(host.find<QPushButton>("1055")->text(), "Delete");
}

// The counter page: each label beside its field, the rows in their order, the
// Tab key's way through the fields, and the texts in either language.
TEST(SourceList, TheCounterPageShowsItsLabelledRowsAndTabStopsInOrder)
{
    SourcePageHost host;
    host.add(kSourceSerial);
    QWidget* page = host.page->currentSubPage();
    const test::FormRow rows[] = {
        {"1003", "1105"}, {"1004", "1106"}, {"1006", "1107"}, {"1005", "1109"},
        {"1108", "1110"}, {"1007", "1093"}, {"1008", "1111"}, {"nextLabel", "nextValues"},
    };
    test::expectFormRows(page, rows);

    // The focus leaves the page after the last of them.
    const QStringList stops = test::tabStops(host.onPage<CSpinEditEx>("1105")->edit(), 8);
    EXPECT_EQ(stops.mid(0, 8).join(u' ').toStdString(), "1105 1093 1111 1106 1107 1109 1108 1110");
    EXPECT_EQ(page->findChild<QWidget*>(stops.last()), nullptr) << stops.last().toStdString();

    const test::ShownText texts[] = {{"1003", 30413}, {"1004", 30414}, {"1005", 30416},
                                     {"1006", 30415}, {"1007", 30419}, {"1008", 30420},
                                     {"1108", 30418}, {"1110", 30417}, {"nextLabel", 30627}};
    for (const char* language : {"Chinese", "English"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(ApplyInterfaceLanguage(QString::fromLatin1(language)));
        test::expectTexts(page, texts);
        EXPECT_EQ(host.onPage<QComboBox>("1106")->itemText(0), LangText(30598));
        EXPECT_EQ(host.onPage<QComboBox>("1106")->itemText(1), LangText(30599));
    }
}

} // namespace
} // namespace tk
