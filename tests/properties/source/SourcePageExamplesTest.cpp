// Sources configured only through the pages, by clicks and keys, give in the
// data-source library the content of the examples of docs/variable-data.md.

#include "platform/database/Database.h"
#include "properties/source/CDlgChildDateTime.h"
#include "properties/source/DateTimeFormats.h"

#include "tests/platform/database/DbTestSupport.h"
#include "tests/properties/source/SourcePageHarness.h"
#include "tests/support/DocExampleTable.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace tk {
namespace {

using test::exampleTable;
using test::parseClock;
using test::Row;
using test::SourcePageHost;
using test::where;

// Table cells are UTF-8 while the library's texts are UTF-16, so the two overloads bring both to
// the type the widgets take and show.
QString qs(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// The length is passed along because a view need not end in a zero; the description cut from a
// list entry below is such a view.
QString qs(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// The library's hooks as a test left them are put back.
class SourcePageExamples : public ::testing::Test
{
protected:
    // Runs also when an ASSERT has ended the test body early. The resolver of the object test
    // holds a local map by reference, so it must not stay installed once that test is over.
    void TearDown() override
    {
        DS_SetClock({});
        DS_SetObjectResolver({});
        DS_SetDatabaseFieldReader({});
    }

    // Sets the moment for the page alone. The library has a clock hook of its own, which the tests
    // set to the same moment through DS_SetClock. The lambda copies `t`, so the context may
    // outlive the argument.
    static DataSourcePageContext atClock(const ds::DateTime& t)
    {
        DataSourcePageContext context;
        context.clock = [t] { return t; };
        return context;
    }
};

// The row of the page's list that offers `entry`, -1 when none.
template <std::size_t N>
int offered(const std::array<std::u16string_view, N>& entries, std::u16string_view entry)
{
    // The whole entry is compared, description and format, so an entry with the same format under
    // another description does not count as offered.
    for (std::size_t i = 0; i < N; ++i)
        if (entries[i] == entry)
            return int(i);
    return -1;
}

// The row whose format (the text after "|") is that of `entry`.
template <std::size_t N>
int offeredFormat(const std::array<std::u16string_view, N>& entries, std::u16string_view entry)
{
    // Descriptions are left out of the comparison, and the first row wins when several share a
    // format. That is enough for the shift examples, which check the content and not the text of
    // the list row.
    for (std::size_t i = 0; i < N; ++i)
        if (ds::formatOfEntry(entries[i]) == ds::formatOfEntry(entry))
            return int(i);
    return -1;
}

// In these tables cell 1 is the clock, cell 2 the list entry and cell 3 the expected content.
// Every offered row gets a host of its own, so nothing chosen for one example reaches the next.
TEST_F(SourcePageExamples, DatesAndTimesChosenOnThePagesShowAndGiveTheExamples)
{
    // Counts the rows really tried. Rows that are not offered are skipped silently, so without the
    // total at the end the test would pass even if no row matched.
    int checked = 0;
    for (const char* table : {"date", "time"}) {
        const bool date = std::string(table) == "date";
        for (const Row& row : exampleTable(table)) {
            const std::u16string entry = test::text(row.cells[2]);
            const int at = date ? offered(sourcepage::kDateFormats, entry)
                                : offered(sourcepage::kTimeFormats, entry);
            if (at < 0)
                continue; // a format the page does not offer
            SCOPED_TRACE(where(row));
            const ds::DateTime clock = parseClock(row.cells[1]);
            SourcePageHost host({}, atClock(clock));
            host.add(date ? kSourceDate : kSourceTime);
            auto* list = host.onPage<QListWidget>(date ? "1103" : "1104");
            ASSERT_NE(list, nullptr);
            test::clickRow(list, at);
            // The row shows its example at the page's clock, then its description.
            const std::u16string expected = test::text(row.cells[3]);
            // With no "|" in the entry, find gives npos and substr takes the whole entry. The view
            // points into `entry`, which lives until the end of this pass.
            const std::u16string_view description =
                std::u16string_view(entry).substr(0, entry.find(u'|'));
            // The example and the description are joined with nothing between them, so any space
            // in the row has to come from the description itself.
            EXPECT_EQ(list->item(at)->text(), qs(expected) + qs(description));
            ASSERT_EQ(host.working.size(), 1u);
            // The row's text came from the page's clock; the content is made by the library, which
            // needs its own hook set first. The hook left by the previous row is replaced here.
            DS_SetClock([clock] { return clock; });
            EXPECT_EQ(host.content(), expected);
            ++checked;
        }
    }
    // 22 date rows and 13 time rows are offered. Adding an example to the document or a format to
    // the page's lists can change these numbers.
    EXPECT_EQ(checked, 22 + 13);
}

// Cell 3 holds the amount and the unit as two words, and cell 4 the content expected after the
// shift.
TEST_F(SourcePageExamples, ShiftsSetOnThePagesGiveTheExamples)
{
    int checked = 0;
    for (const Row& row : exampleTable("shift")) {
        const std::u16string entry = test::text(row.cells[2]);
        const std::vector<std::string> shift = test::words(row.cells[3]);
        ASSERT_EQ(shift.size(), 2u);
        // The unit decides the kind of source: year, month and day make a date, any other word a
        // time.
        const bool date = shift[1] == "year" || shift[1] == "month" || shift[1] == "day";
        const int at = date ? offeredFormat(sourcepage::kDateFormats, entry)
                            : offeredFormat(sourcepage::kTimeFormats, entry);
        if (at < 0)
            continue;
        SCOPED_TRACE(where(row));
        const ds::DateTime clock = parseClock(row.cells[1]);
        SourcePageHost host({}, atClock(clock));
        host.add(date ? kSourceDate : kSourceTime);
        test::clickRow(host.onPage<QListWidget>(date ? "1103" : "1104"), at);
        test::toggle(host.onPage<QCheckBox>("1006"));
        auto* amount = host.onPage<CSpinEditEx>("1007");
        // A leading plus is dropped before typing, so "+3" is typed as "3", while "-3" keeps its
        // sign.
        test::retype(amount->edit(), qs(shift[0]).remove(u'+'));
        // The unit list is addressed by position, and dates and times share the numbering: year or
        // hour is 0, month or minute 1, and whatever remains, such as day, 2. An unknown word
        // would also end up at 2.
        const int unit = shift[1] == "year" || shift[1] == "hour"     ? 0
                         : shift[1] == "month" || shift[1] == "minute" ? 1
                                                                       : 2;
        test::chooseInList(host.onPage<QComboBox>("1005"), unit);
        DS_SetClock([clock] { return clock; });
        EXPECT_EQ(host.content(), test::text(row.cells[4]));
        ++checked;
    }
    EXPECT_EQ(checked, 11);
}

// Cell 1 is the starting value, cell 2 the settings and cell 3 the values that follow the start,
// in order.
TEST_F(SourcePageExamples, CountersSetOnThePageStepAsTheExamples)
{
    int checked = 0;
    for (const Row& row : exampleTable("counter")) {
        const auto settings = test::settings(row.cells[2]);
        // The change count and the integer forms of the limits are not on the page.
        if (settings.count("count") || settings.count("limitInt") || settings.count("resetInt"))
            continue;
        SCOPED_TRACE(where(row));
        SourcePageHost host;
        host.add(kSourceSerial);
        auto* value = host.onPage<CSpinEditEx>("1105");
        // A new counter already shows a value, so a row that starts with that same value runs on
        // the page's default without any typing.
        if (value->text() != qs(test::text(row.cells[1])))
            test::retype(value->edit(), qs(test::text(row.cells[1])));
        // For `dir`, `keep` and `auto` the value is not read: their presence picks the second
        // direction or flips the check box. An unknown key ends the whole test through FAIL, so a
        // new kind of setting in the table cannot be passed over.
        for (const auto& [key, v] : settings) {
            if (key == "step")
                test::retype(host.onPage<QLineEdit>("1107"), qs(v));
            else if (key == "freq")
                test::retype(host.onPage<QLineEdit>("1109"), qs(v));
            else if (key == "dir")
                test::chooseInList(host.onPage<QComboBox>("1106"), 1);
            else if (key == "keep")
                test::toggle(host.onPage<QCheckBox>("1110"));
            else if (key == "auto")
                test::toggle(host.onPage<QCheckBox>("1108"));
            else if (key == "limit")
                test::retype(host.onPage<QLineEdit>("1093"), qs(v));
            else if (key == "reset")
                test::retype(host.onPage<QLineEdit>("1111"), qs(v));
            else
                FAIL() << key;
        }
        const std::vector<std::string> values = test::words(row.cells[3]);
        // The page shows what the next labels print.
        QStringList next;
        // At most three values are compared, and as a beginning, because the label may show more
        // than the table lists. Values 0002 0003 0004 0005 ask for a label that starts with "0002
        // 0003 0004".
        for (std::size_t i = 0; i < values.size() && i < 3; ++i)
            next << qs(values[i]);
        EXPECT_TRUE(host.onPage<QLabel>("nextValues")->text().startsWith(next.join(u' ')))
            << host.onPage<QLabel>("nextValues")->text().toStdString();

        // The manager is driven directly here because one handle has to keep its state from label
        // to label. Between creating and releasing it there are only EXPECT checks, which do not
        // leave the body, so a wrong value still reaches the release.
        const Handle h = DS_CreateDataSourceManager(u"");
        DS_SetDataSourceList(h, host.working);
        DS_UpdateContent(h);
        // Before any increase the content is the starting value itself; the table's list begins
        // with the label after it.
        EXPECT_EQ(DS_GetObjectContent(h), test::text(row.cells[1]));
        for (const std::string& v : values) {
            // The order matters: increase the parameters, update the content, then read it.
            // Reading without the update would not show the step just made.
            DS_ParameterIncrease(h);
            DS_UpdateContent(h);
            EXPECT_EQ(DS_GetObjectContent(h), test::text(v));
        }
        DS_ReleaseDataSourceManager(h);
        ++checked;
    }
    EXPECT_EQ(checked, 18);
}

// Cell 1 is the text typed into a screen source, cell 2 the processing settings and cell 3 the
// content that results.
TEST_F(SourcePageExamples, ProcessingSetOnThePanelGivesTheExamples)
{
    int checked = 0;
    for (const Row& row : exampleTable("processing")) {
        // The search for "=-" runs over the raw cell, so it leaves out a row in which any setting
        // starts with a minus, a prefix or suffix included.
        const auto settings = test::settings(row.cells[2]);
        // The panel makes the two cases exclude each other and takes no
        // negative count.
        if ((settings.count("upper") && settings.count("lower")) ||
            row.cells[2].find("=-") != std::string::npos)
            continue;
        SCOPED_TRACE(where(row));
        SourcePageHost host;
        host.add(kSourceScreen);
        test::retype(host.onPage<QLineEdit>("1102"), qs(test::text(row.cells[1])));
        host.showPanel();
        // Serves the four settings that pair a check box with a number on tab 1. It selects the
        // tab itself, since the setting handled before may have left another one open.
        auto count = [&](const char* check, const char* edit, const std::string& v) {
            host.panelTab(1);
            test::toggle(host.onPanel<QCheckBox>(check));
            test::retype(host.onPanel<QLineEdit>(edit), qs(v));
        };
        for (const auto& [key, v] : settings) {
            const QString value = qs(test::text(v));
            if (key == "trimL" || key == "trimR") {
                host.panelTab(1);
                // Trimming takes no number, so the key alone flips the box and `v` is not used.
                test::toggle(host.onPanel<QCheckBox>(key == "trimL" ? "1020" : "1021"));
            } else if (key == "cutL") {
                count("1022", "1030", v);
            } else if (key == "cutR") {
                count("1023", "1025", v);
            } else if (key == "keepL") {
                count("1026", "1027", v);
            } else if (key == "keepR") {
                count("1028", "1029", v);
            } else if (key == "upper" || key == "lower") {
                host.panelTab(0);
                test::toggle(host.onPanel<QCheckBox>(key == "upper" ? "1032" : "1033"));
            } else if (key == "prefix" || key == "suffix") {
                host.panelTab(0);
                test::retype(host.onPanel<QLineEdit>(key == "prefix" ? "1035" : "1034"), value);
            } else if (key == "max") {
                host.panelTab(2);
                test::toggle(host.onPanel<QCheckBox>("1042"));
                test::retype(host.onPanel<CSpinEditEx>("1043")->edit(), value);
            } else if (key == "maxSide") {
                host.panelTab(2);
                // The side is given in the table as a position in the list, counted from 0. Text
                // that is not a number would become 0 and pick the first entry.
                test::chooseInList(host.onPanel<QComboBox>("1044"), value.toInt());
            } else if (key == "min") {
                host.panelTab(3);
                test::toggle(host.onPanel<QCheckBox>("1040"));
                test::retype(host.onPanel<CSpinEditEx>("1041")->edit(), value);
            } else if (key == "fillSide") {
                host.panelTab(3);
                // The fill side is a list position too, read in the same way as the side of the
                // maximum length.
                test::chooseInList(host.onPanel<QComboBox>("1038"), value.toInt());
            } else if (key == "fill") {
                host.panelTab(3);
                test::retype(host.onPanel<QLineEdit>("1039"), value);
            } else {
                FAIL() << key;
            }
        }
        EXPECT_EQ(host.content(), test::text(row.cells[3]));
        ++checked;
    }
    EXPECT_EQ(checked, 28);
}

// Each add leaves the new source selected, so the lookups that follow find the widgets of its
// page. The content joins the sources in the order they were added: "No.", "0001", "(10)", "A7".
TEST_F(SourcePageExamples, ScreenCounterIdentifierAndKeyboardMakeTheListExample)
{
    // [screen "No.", counter "0001", application identifier 10, keyboard "A7"]
    SourcePageHost host;
    host.add(kSourceScreen);
    test::retype(host.onPage<QLineEdit>("1102"), "No.");
    host.add(kSourceSerial);
    host.add(kSourceAiCode);
    auto* ai = host.onPage<QTreeWidget>("1073");
    // An exact match is needed, as a looser one could also find longer identifiers that contain
    // "10".
    const QList<QTreeWidgetItem*> ten = ai->findItems("10", Qt::MatchExactly, 0);
    ASSERT_EQ(ten.size(), 1);
    test::clickRow(ai, 0); // away and back: the row chosen is what counts
    test::clickRow(ai, ai->indexOfTopLevelItem(ten.front()));
    // The label shows the bare identifier; the parentheses appear only in the content checked at
    // the end.
    EXPECT_EQ(host.onPage<QLabel>("1071")->text(), "10");
    host.add(kSourceKeyboard);
    test::retype(host.onPage<QLineEdit>("1142"), "A7");
    EXPECT_EQ(host.content(), u"No.0001(10)A7");
}

TEST_F(SourcePageExamples, ObjectSourcesShowOtherComponentsAndNeverCloseACircle)
{
    // A = "a" + object B, B = "b" + object A: the view links A to B, then
    // refuses B's link back, so B shows only "b" and A shows "ab".
    std::map<std::u16string, std::u16string> contents;
    // The map is held by reference, so a content stored after the hook is installed is found as
    // well. A name that is not in the map gives nullopt, which is different from a component with
    // empty content.
    DS_SetObjectResolver([&](Handle, std::u16string_view name) -> std::optional<std::u16string> {
        auto at = contents.find(std::u16string(name));
        if (at == contents.end())
            return std::nullopt;
        return at->second;
    });

    DataSourcePageContext forB;
    forB.ownName = "B";
    // Each entry names a component and the components it shows. A already shows B, so choosing A
    // while editing B would close the circle.
    forB.components = {{"A", {"B"}}, {"C", {}}};
    SourcePageHost b({}, forB);
    b.add(kSourceScreen);
    test::retype(b.onPage<QLineEdit>("1102"), "b");
    b.add(kSourceObject);
    auto* names = b.onPage<QComboBox>("1030");
    ASSERT_EQ(names->count(), 2);
    test::chooseInList(names, "A");
    EXPECT_TRUE(b.onPage<QLabel>("refusal")->isVisible());
    // A refusal also clears the choice, and the record keeps an empty object name, so the source
    // adds nothing to B's content.
    EXPECT_EQ(names->currentIndex(), -1);
    EXPECT_EQ(b.working[1].typedAs<ObjectSourceRecord>()->get(ObjectSourceRecord::ObjectName),
              u"");
    // B's content has to be stored before A's is asked for, because the resolver answers from this
    // map.
    contents[u"B"] = b.content();
    EXPECT_EQ(contents[u"B"], u"b");

    DataSourcePageContext forA;
    forA.ownName = "A";
    // B is listed without links here, since its link to A was refused above. Nothing leads from B
    // back to A, and the choice is accepted.
    forA.components = {{"B", {}}, {"C", {}}};
    SourcePageHost a({}, forA);
    a.add(kSourceScreen);
    test::retype(a.onPage<QLineEdit>("1102"), "a");
    a.add(kSourceObject);
    test::chooseInList(a.onPage<QComboBox>("1030"), "B");
    EXPECT_FALSE(a.onPage<QLabel>("refusal")->isVisible());
    EXPECT_EQ(a.content(), u"ab");

    // A component that bears the edited one's own name, or shows it through
    // a longer circle, is refused too.
    DataSourcePageContext self;
    self.ownName = "A";
    // Seen from A: A is the component itself, C shows A directly, and B reaches A through C. D
    // shows only itself, so following its links must come to an end without ever meeting A.
    self.components = {{"A", {}}, {"B", {"C"}}, {"C", {"A"}}, {"D", {"D"}}};
    SourcePageHost s({}, self);
    s.add(kSourceObject);
    for (const char* refused : {"A", "B", "C"}) {
        test::chooseInList(s.onPage<QComboBox>("1030"), refused);
        EXPECT_TRUE(s.onPage<QLabel>("refusal")->isVisible()) << refused;
        EXPECT_EQ(s.working[0].typedAs<ObjectSourceRecord>()->get(ObjectSourceRecord::ObjectName),
                  u"")
            << refused;
    }
    // A circle that does not pass through A is no reason to refuse.
    test::chooseInList(s.onPage<QComboBox>("1030"), "D");
    // The label was still visible from the refusal of C, so this also checks that an accepted
    // choice takes the message away.
    EXPECT_FALSE(s.onPage<QLabel>("refusal")->isVisible());
    EXPECT_EQ(s.working[0].typedAs<ObjectSourceRecord>()->get(ObjectSourceRecord::ObjectName),
              u"D");
}

TEST_F(SourcePageExamples, DatabaseFieldsComeFromTheConnectionChosen)
{
    // Declared before the connection, so it is destroyed after it and the file is still there
    // while the connection closes.
    test::TempDir dir;
    test::Connection parts(test::makeRecord(
        DbKindText, dir.write("parts.csv", "code,name\nA001,螺丝\nA002,垫圈\n"), u","));
    ASSERT_EQ(parts.result(), 0) << std::string(parts.error().begin(), parts.error().end());
    // The page gets a record with the handle of the connection opened above, so the page and the
    // field reader work on the same one. The name is what the person picks in the list.
    DbConnectionRecord record = test::makeRecord(DbKindText, dir.file("parts.csv"), u",");
    record.set(DbConnectionRecord::Handle, parts.handle());
    record.set(DbConnectionRecord::Name, u"parts");
    DataSourcePageContext context;
    DbConnectionRecord other;
    other.set(DbConnectionRecord::Name, u"none");
    // The wanted connection stands second, so a page that simply took the first one would fail.
    context.connections = {other, record};
    // The current record is refreshed before the field is read. When that fails the reader reports
    // false and leaves `out` as it was.
    DS_SetDatabaseFieldReader([](std::int32_t c, std::u16string_view field, std::u16string& out) {
        if (Ado_UpdateRecord(c) != 0)
            return false;
        out = Ado_GetFieldValue(c, field);
        return true;
    });

    SourcePageHost host({}, context);
    host.add(kSourceDatabase);
    test::chooseInList(host.onPage<QComboBox>("1049"), "parts");
    auto* fields = host.onPage<QComboBox>("1053");
    // The two fields come from the file's header line. The first one, "code", is in use without
    // being chosen, which gives "A001" from the first data row.
    ASSERT_EQ(fields->count(), 2);
    EXPECT_EQ(fields->itemText(0), "code");
    EXPECT_EQ(host.content(), u"A001");
    test::chooseInList(fields, "name");
    EXPECT_EQ(host.content(), u"螺丝");
    // Points into the source being edited, so the edits below are seen through it at once. It is
    // not used after the next source is added, since changing the list may move or replace
    // records.
    const auto* r = host.working[0].typedAs<DatabaseSourceRecord>();
    EXPECT_EQ(r->get(DatabaseSourceRecord::ConnectionName), u"parts");
    EXPECT_EQ(r->get(DatabaseSourceRecord::Connection), parts.handle());
    EXPECT_EQ(r->get(DatabaseSourceRecord::FieldName), u"name");

    // The stepping fields kept with the source, each in its place.
    const struct
    {
        const char* spin;
        const char* typed;
        I32Field field;
        int stored;
    } numbers[] = {{"1105", "7", DatabaseSourceRecord::CurrentRecord, 7},
                   {"1093", "-100", DatabaseSourceRecord::ResetLimit, -100},
                   {"1107", "2", DatabaseSourceRecord::Step, 2},
                   {"1109", "3", DatabaseSourceRecord::ChangeFrequency, 3},
                   {"1111", "12", DatabaseSourceRecord::ResetValue, 12}};
    // The widget numbers are those of the counter page, but here all five are spin edits, so the
    // type asked for differs. The stored values all differ, so a number landing in the wrong field
    // does not match by chance.
    for (const auto& n : numbers) {
        test::retype(host.onPage<CSpinEditEx>(n.spin)->edit(), n.typed);
        EXPECT_EQ(r->get(n.field), n.stored) << n.spin;
    }
    // The list position and the stored direction run opposite ways: position 1 stores 0 and
    // position 0 stores 1. Going to 1 first makes the return to 0 a real change.
    test::chooseInList(host.onPage<QComboBox>("1106"), 1);
    EXPECT_EQ(r->get(DatabaseSourceRecord::Direction), 0);
    test::chooseInList(host.onPage<QComboBox>("1106"), 0);
    EXPECT_EQ(r->get(DatabaseSourceRecord::Direction), 1);
    test::toggle(host.onPage<QCheckBox>("1108"));
    EXPECT_EQ(r->get(DatabaseSourceRecord::AutoReset), 1);
    // Shown again, the page shows what the source holds.
    host.add(kSourceScreen);
    // Coming back from another source makes the page fill its widgets from the record. The stored
    // direction 1 must turn into position 0 again, the reverse of the mapping checked above.
    host.selectRow(0);
    EXPECT_EQ(host.onPage<QComboBox>("1053")->currentText(), "name");
    EXPECT_EQ(host.onPage<CSpinEditEx>("1093")->text(), "-100");
    EXPECT_EQ(host.onPage<QComboBox>("1106")->currentIndex(), 0);
    EXPECT_TRUE(host.onPage<QCheckBox>("1108")->isChecked());
}

} // namespace
} // namespace tk
