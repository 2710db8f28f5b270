// The database wizard driven through its widgets against real files: an
// Access database, Excel workbooks and delimited text files, read by the
// Database library that printing reads them with.

#include "properties/database/CDlgChildAccessSelectFile.h"
#include "properties/database/CDlgChildExcelSelectFile.h"
#include "properties/database/CDlgChildOdbcSource.h"
#include "properties/database/CDlgChildSelectTxtFile.h"
#include "properties/database/DbWizardSteps.h"
#include "tests/platform/database/OdbcTestSource.h"
#include "tests/properties/database/DbDialogDriver.h"

#include <xlsxwriter.h>

#include <filesystem>

namespace tk {
namespace {

using test::click;
using test::DialogHooks;
using test::qs;
using test::TempDir;
using test::typeInto;
using Rows = std::vector<std::vector<std::u16string>>;
using namespace dbwizard;

// Every record of a connection, stepping as printing steps.
Rows recordsOf(std::int32_t handle)
{
    std::vector<DbFieldEntry> fields;
    // The field list is read once, before any stepping, so every row has the same columns in the
    // same order and two results can be compared cell by cell.
    Ado_GetDbFieldList(handle, fields);
    Rows out;
    // Ado_UpdateRecord gives 0 while there is a record to read, and any other result ends the
    // walk. The order is fetch, read the fields, then advance, so the walk begins with the record
    // the connection stands on. A connection that has no record gives an empty result.
    while (Ado_UpdateRecord(handle) == 0) {
        std::vector<std::u16string> row;
        for (const auto& f : fields)
            row.push_back(Ado_GetFieldValue(handle, f.name));
        out.push_back(row);
        Ado_IncreaseParameter(handle);
    }
    return out;
}

// The record as a label file gives it back: no handle, restored by the
// library, then stepped through.
Rows restoredRecordsOf(DbConnectionRecord record)
{
    // The record was passed by value, so clearing the handle here leaves the caller's record and
    // its open connection alone.
    record.set(DbConnectionRecord::Handle, 0);
    std::u16string error;
    EXPECT_EQ(DbRestoreConnection(record, &error), 0) << qs(error).toStdString();
    // DbRestoreConnection puts the handle of the connection it opened into the record, so it is
    // read only after the restore.
    const std::int32_t h = record.get(DbConnectionRecord::Handle);
    Rows rows = recordsOf(h);
    // This connection is a second one beside the caller's. It is released here because nobody else
    // learns its handle, and the caller still has to release its own.
    Ado_ReleaseInstance(h);
    return rows;
}

// Compares the eight stepping fields with those of a new record given the library's defaults, so
// the test holds no copy of the numbers. A mismatch prints the field's offset, which tells the
// fields apart in the output.
void expectSteppingDefaults(const DbConnectionRecord& r)
{
    DbConnectionRecord d;
    d.setSteppingDefaults();
    for (I32Field f : {DbConnectionRecord::CurrentRecord, DbConnectionRecord::Direction,
                       DbConnectionRecord::ResetLimit, DbConnectionRecord::ResetValue,
                       DbConnectionRecord::Step, DbConnectionRecord::ChangeFrequency,
                       DbConnectionRecord::ChangeCount, DbConnectionRecord::AutoReset})
        EXPECT_EQ(r.get(f), d.get(f)) << f.offset;
}

// Checks the step functions as plain functions, without a dialog. Only nextStep is given the kind,
// since the platform page is where the paths part; previousStep and buttonsOf depend on the step
// alone.
TEST(DbWizardSteps, NextBackAndButtonsOfEveryStep)
{
    struct Row
    {
        int step;
        std::int32_t kind;
        int next;
        int back;
        // In the rows the three flags stand for back, next and finish, in that order.
        StepButtons buttons;
    };
    // A step with nowhere to go answers with itself: the platform page going back, the last page
    // of each path going on, and Oracle, which has no page after the platform page. For example
    // StepTextFile with DbKindText goes on to StepDelimiter, goes back to StepPlatform and has
    // back and next enabled but not finish. The platform row for Oracle still expects next,
    // because buttonsOf does not know the kind; the page itself disables the button for such a
    // kind.
    const Row rows[] = {
        {StepPlatform, DbKindAccess, StepAccessFile, StepPlatform, {false, true, false}},
        {StepPlatform, DbKindExcel, StepWorkbookFile, StepPlatform, {false, true, false}},
        {StepPlatform, DbKindText, StepTextFile, StepPlatform, {false, true, false}},
        {StepPlatform, DbKindOdbc, StepOdbcSource, StepPlatform, {false, true, false}},
        {StepPlatform, DbKindOracle, StepPlatform, StepPlatform, {false, true, false}},
        {StepWorkbookFile, DbKindExcel, StepWorkbookTables, StepPlatform, {true, true, false}},
        {StepTextFile, DbKindText, StepDelimiter, StepPlatform, {true, true, false}},
        {StepWorkbookTables,
         DbKindExcel,
         StepWorkbookTables,
         StepWorkbookFile,
         {true, false, true}},
        {StepDelimiter, DbKindText, StepHeader, StepTextFile, {true, true, false}},
        {StepHeader, DbKindText, StepHeader, StepDelimiter, {true, false, true}},
        {StepAccessFile, DbKindAccess, StepAccessTables, StepPlatform, {true, true, false}},
        {StepAccessTables, DbKindAccess, StepAccessTables, StepAccessFile, {true, false, true}},
        {StepOdbcSource, DbKindOdbc, StepOdbcTables, StepPlatform, {true, true, false}},
        {StepOdbcTables, DbKindOdbc, StepOdbcTables, StepOdbcSource, {true, false, true}},
    };
    for (const Row& r : rows) {
        // The step number is added to each failure, since all rows share the same expectations.
        SCOPED_TRACE(r.step);
        EXPECT_EQ(nextStep(r.step, r.kind), r.next);
        EXPECT_EQ(previousStep(r.step), r.back);
        const StepButtons b = buttonsOf(r.step);
        EXPECT_EQ(b.back, r.buttons.back);
        EXPECT_EQ(b.next, r.buttons.next);
        EXPECT_EQ(b.finish, r.buttons.finish);
    }
}

TEST(DbWizardSteps, TextsOfTheFinishedConnection)
{
    // Every name is followed by a semicolon, the last one too, so one table gives "A;" and two
    // give "A;B;".
    EXPECT_EQ(tableList({u"A", u"B"}), u"A;B;");
    // Only the Excel query puts the names in brackets; the same two names for Access give "Select
    // * from A,B".
    EXPECT_EQ(queryText({u"A", u"B"}, DbKindExcel), u"Select * from [A],[B]");
    EXPECT_EQ(queryText({u"A", u"B"}, DbKindAccess), u"Select * from A,B");
    // A bracket inside a sheet name stays inside its brackets.
    EXPECT_EQ(queryText({u"x]; drop"}, DbKindExcel), u"Select * from [x]]; drop]");
    // With no table there is no query at all, not a "Select * from" with nothing behind it.
    EXPECT_EQ(queryText({}, DbKindExcel), u"");
    // The semicolon ends a name in the table list, so "a;b" would be stored as "a;b;" and could
    // not be told from two tables a and b. An empty name is refused as well.
    EXPECT_FALSE(isStorableTableName(u"a;b"));
    EXPECT_FALSE(isStorableTableName(u""));
    // The own character "|" is passed for every kind but may show up only for OwnCharacter; Tab,
    // for instance, must still give a tab. Fixed width has no delimiter and gives an empty text.
    const std::pair<int, std::u16string> delimiters[] = {
        {CommaAndQuote, u",\""}, {QuoteAndComma, u"\","}, {Comma, u","}, {Tab, u"\t"},
        {FixedWidth, u""},       {OwnCharacter, u"|"}};
    for (const auto& [kind, text] : delimiters)
        EXPECT_EQ(delimiterText(kind, u"|"), text) << kind;
    // The platform buttons are known by their numbers. 1024 lies just past the last one and must
    // give 0, which stands for no kind.
    const std::pair<int, std::int32_t> buttons[] = {
        {1016, DbKindAccess}, {1017, DbKindExcel}, {1018, DbKindSqlServer},
        {1019, DbKindOracle}, {1020, DbKindOleDb}, {1021, DbKindUdl},
        {1022, DbKindOdbc},   {1023, DbKindText},  {1024, 0}};
    for (const auto& [button, kind] : buttons)
        EXPECT_EQ(kindOfPlatformButton(button), kind) << button;
}

// Gives each test its own dialog answers and its own folder for files. The tests set fields of
// hooks before the click that opens a dialog, and read from it afterwards which messages were
// shown and how often a name was asked for.
class DbWizard : public testing::Test
{
protected:
    // The loaded language outlives a test. One test loads Chinese, so English is loaded again
    // after each of them, whether it passed or not.
    void TearDown() override { Lang_LoadLanguage(u"English"); }

    // Finishes with the name dialog answered; the wizard then ends with OK.
    void finish(CDlgDBWizard& w)
    {
        // The name dialog takes its answer from hooks.connectionName, so a test that cares about
        // the name sets it before calling this. If the wizard refuses to end, its last message is
        // printed with the failure.
        click(w.finishButton());
        EXPECT_EQ(w.result(), QDialog::Accepted)
            << test::qs(hooks.lastMessage().toStdU16String()).toStdString();
    }

    DialogHooks hooks;
    TempDir dir;
};

TEST_F(DbWizard, AccessConnectionIsOpenedAndSteppedByTheLibrary)
{
    CDlgDBWizard w({}, hooks.hooks());
    test::showWizard(w);
    // Access is already checked when the wizard opens.
    EXPECT_EQ(w.platformPage()->checkedButton(), 1016);
    // The helper goes through two pages, the platform and the file, and presses Next on both, so a
    // good file leaves the wizard on its table page. With a bad one it stays on the file page, and
    // the last message printed below tells why.
    test::choosePlatformAndFile(w, 1016, QString::fromStdString(test::kDbData + "dates.mdb"));
    ASSERT_EQ(w.step(), StepAccessTables) << hooks.lastMessage().toStdString();
    EXPECT_EQ(w.caption()->text(), LangText(50041));
    // The table's first records, as printing reads them.
    QTreeWidget* list = w.tablePage()->availableList();
    // This has to stop the test when it fails, because the next line takes the first item of the
    // list.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    test::clickItem(list, list->topLevelItem(0));
    const QTableWidget* preview = w.tablePage()->preview()->table();
    EXPECT_EQ(test::headerOf(preview),
              (std::vector<std::u16string>{u"IDCol", u"DateTimeCol", u"DateCol", u"TimeCol",
                                           u"LongTextCol", u"ShortTextCol"}));
    // Checked with ASSERT before a row is picked out by its index.
    ASSERT_EQ(preview->rowCount(), 6);
    EXPECT_EQ(test::rowsOf(preview)[1][4], u"Year 9999");
    test::addTables(w, {QStringLiteral("DateTest")});
    hooks.connectionName = QStringLiteral("dates");
    finish(w);

    const DbConnectionRecord& r = w.record();
    EXPECT_EQ(r.get(DbConnectionRecord::Kind), DbKindAccess);
    EXPECT_EQ(r.get(DbConnectionRecord::Name), u"dates");
    EXPECT_EQ(qs(r.get(DbConnectionRecord::Path)).toStdString(), test::kDbData + "dates.mdb");
    EXPECT_EQ(r.get(DbConnectionRecord::TableList), u"DateTest;");
    // An Access table name goes into the query without brackets, unlike a sheet name.
    EXPECT_EQ(r.get(DbConnectionRecord::QueryText), u"Select * from DateTest");
    EXPECT_EQ(r.get(DbConnectionRecord::HeaderFlag), 0);
    expectSteppingDefaults(r);
    // The wizard's connection is handed over open, on its first record.
    const std::int32_t h = r.get(DbConnectionRecord::Handle);
    ASSERT_EQ(Ado_GetDbType(h), DbKindAccess);
    // Read before any Ado_UpdateRecord, so the value can only be there if the wizard has already
    // fetched the first record.
    EXPECT_EQ(Ado_GetFieldValue(h, u"ShortTextCol"), u"Hello");
    // All six records must still come, the first included: reading a field above did not step the
    // connection on.
    const Rows rows = recordsOf(h);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[2][0], u"3");
    // The stored record alone must lead to the same data. The restore opens a second connection to
    // the file while the wizard's is still open.
    EXPECT_EQ(restoredRecordsOf(r), rows);
    // After an accepted wizard the connection is the caller's to release; a cancelled wizard
    // releases it itself.
    Ado_ReleaseInstance(h);
}

TEST_F(DbWizard, ExcelConnectionOfTwoSheetsReadsTheFirst)
{
    CDlgDBWizard w({}, hooks.hooks());
    test::showWizard(w);
    const QString path = QString::fromStdString(test::kDbData + "cells.xls");
    // The platform and file pages are worked by hand here, not through the helper, so that the
    // browse and test buttons can be tried on the way.
    click(w.platformPage()->button(1017));
    click(w.nextButton());
    ASSERT_EQ(w.step(), StepWorkbookFile);
    // The browse button puts the chosen file into the edit.
    hooks.chosenFile = path;
    click(w.workbookPage()->browseButton());
    EXPECT_EQ(w.workbookPage()->path(), path);
    // The test button tries the file without leaving the page. The message 50078 is also what the
    // ODBC page shows for a source that connects.
    click(w.workbookPage()->testButton());
    EXPECT_EQ(hooks.lastMessage(), LangText(50078));
    click(w.nextButton());
    ASSERT_EQ(w.step(), StepWorkbookTables) << hooks.lastMessage().toStdString();
    click(w.tablePage()->addAllButton());
    // Adding again uses no table twice.
    click(w.tablePage()->addAllButton());
    // The workbook has two sheets, so the second click on Add all must leave the count at 2 and
    // not make it 4.
    EXPECT_EQ(w.tablePage()->chosenList()->topLevelItemCount(), 2);
    hooks.connectionName = QStringLiteral("cells");
    finish(w);

    const DbConnectionRecord& r = w.record();
    EXPECT_EQ(r.get(DbConnectionRecord::Kind), DbKindExcel);
    EXPECT_EQ(r.get(DbConnectionRecord::TableList), u"标签$;Second$;");
    // Both sheets are kept in the record and in the query, yet the records read below are those of
    // the first sheet alone.
    EXPECT_EQ(r.get(DbConnectionRecord::QueryText), u"Select * from [标签$],[Second$]");
    expectSteppingDefaults(r);
    const std::int32_t h = r.get(DbConnectionRecord::Handle);
    const Rows rows = recordsOf(h);
    ASSERT_EQ(rows.size(), 3u);
    // Every cell arrives as text, whatever its type in the sheet: 1.5 keeps its decimal point, a
    // plain date has no time part and a date with a time shows it down to the seconds.
    EXPECT_EQ(rows[0], (std::vector<std::u16string>{u"A001", u"螺丝", u"12", u"1.5", u"2024-02-29",
                                                    u"2024-02-29 13:45:00"}));
    EXPECT_EQ(restoredRecordsOf(r), rows);
    Ado_ReleaseInstance(h);
}

TEST_F(DbWizard, TablesRemovedAndChosenAgainAreWhatTheConnectionKeeps)
{
    CDlgDBWizard w({}, hooks.hooks());
    test::showWizard(w);
    test::choosePlatformAndFile(w, 1017, QString::fromStdString(test::kDbData + "cells.xls"));
    ASSERT_EQ(w.step(), StepWorkbookTables);
    CDlgChildExcelTable* page = w.tablePage();
    click(page->addAllButton());
    // Remove takes away the selected item, so the first chosen sheet is clicked before the button
    // is. What is left must be the second one.
    test::clickItem(page->chosenList(), page->chosenList()->topLevelItem(0));
    click(page->removeButton());
    ASSERT_EQ(page->chosenList()->topLevelItemCount(), 1);
    EXPECT_EQ(page->chosenList()->topLevelItem(0)->text(0), QStringLiteral("Second$"));
    // Back to the file and on again: a new connection starts with no table.
    click(w.backButton());
    click(w.nextButton());
    // Next connects to the file anew, and tables chosen on the earlier connection must not be
    // carried over, even though the file is the same.
    EXPECT_EQ(page->chosenList()->topLevelItemCount(), 0);
    // Finishing without a table is refused before the name is asked for, so the message is shown
    // and the count of name dialogs stays at 0.
    click(w.finishButton());
    EXPECT_EQ(hooks.lastMessage(), LangText(50080));
    EXPECT_EQ(hooks.nameDialogs, 0);
    test::addTables(w, {QStringLiteral("Second$")});
    // A table must become available again once it is removed, or the second addTables could not
    // choose it.
    click(page->removeAllButton());
    test::addTables(w, {QStringLiteral("Second$")});
    finish(w);
    EXPECT_EQ(w.record().get(DbConnectionRecord::TableList), u"Second$;");
    // The second sheet has one column and one record, so this result also shows that the sheet
    // removed above is no longer the one being read.
    EXPECT_EQ(recordsOf(w.handle()), (Rows{{u"y"}}));
    Ado_ReleaseInstance(w.handle());
}

TEST_F(DbWizard, TextConnectionInChineseKeepsTheDefaultDelimiterAndHeader)
{
    // Chosen by the button, not by its text: the same in both languages.
    Lang_LoadLanguage(u"Chinese");
    // The second record has a comma inside quotes. It stays one field, "Nut, hex", only when the
    // quote is part of the delimiter kind, so the data shows which default is in use.
    const std::string path =
        dir.write("items.txt", "code,name\nA1,螺丝\nA2,\"Nut, hex\"\nA3,垫圈\n");
    CDlgDBWizard w({}, hooks.hooks());
    test::showWizard(w);
    EXPECT_EQ(w.platformPage()->button(1023)->text(), QStringLiteral("文本文件"));
    test::choosePlatformAndFile(w, 1023, QString::fromStdString(path));
    ASSERT_EQ(w.step(), StepDelimiter) << hooks.lastMessage().toStdString();
    // The delimiter page is left as it opened, so what the record holds at the end is the wizard's
    // own default.
    click(w.nextButton());
    ASSERT_EQ(w.step(), StepHeader);
    EXPECT_EQ(w.previousStep(), StepDelimiter);
    // The header page is the last one of the text path: Next is disabled there and only Finish
    // leads on.
    EXPECT_FALSE(w.nextButton()->isEnabled());
    hooks.connectionName = QStringLiteral("items");
    finish(w);

    const DbConnectionRecord& r = w.record();
    EXPECT_EQ(r.get(DbConnectionRecord::Kind), DbKindText);
    // A text connection has no tables, and the table list field holds the delimiter text in their
    // place: a comma and a quote for the default kind.
    EXPECT_EQ(r.get(DbConnectionRecord::TableList), u",\"");
    // 1 means that the first line names the fields, so the expected records begin with A1 and not
    // with "code".
    EXPECT_EQ(r.get(DbConnectionRecord::HeaderFlag), 1);
    EXPECT_EQ(r.get(DbConnectionRecord::QueryText), u"");
    expectSteppingDefaults(r);
    const Rows expected = {{u"A1", u"螺丝"}, {u"A2", u"Nut, hex"}, {u"A3", u"垫圈"}};
    EXPECT_EQ(recordsOf(r.get(DbConnectionRecord::Handle)), expected);
    EXPECT_EQ(restoredRecordsOf(r), expected);
    Ado_ReleaseInstance(r.get(DbConnectionRecord::Handle));
}

// Every delimiter kind, with and without a header row, previewed on the
// delimiter page and the header page as the library reads the file.
TEST_F(DbWizard, TextPreviewOfEveryDelimiterWithAndWithoutHeader)
{
    // One file and what the pages must show for it. own is typed into the edit for the own
    // character when it isn't empty, and refused marks a kind whose file gives no preview and no
    // connection.
    struct Case
    {
        int kind;
        std::string bytes;
        QString own;
        std::vector<std::u16string> header;
        Rows rows; // below the header row
        bool refused = false;
    };
    // These bytes are made with the program's own conversion, so the file is in the code page the
    // library is expected to read, not in the encoding of this source.
    const std::string gbName = WideToAnsi(u"名称");
    const std::string gbValue = WideToAnsi(u"螺丝");
    // The first two kinds differ in their delimiter text but must read the same line alike: "A,1"
    // in quotes is one field. For the plain comma the quotes stay in the value. The last row is
    // refused, so it expects no header and no records.
    const Case cases[] = {
        {CommaAndQuote, "code,name\n\"A,1\",x\n", {}, {u"code", u"name"}, {{u"A,1", u"x"}}},
        {QuoteAndComma, "code,name\n\"A,1\",x\n", {}, {u"code", u"name"}, {{u"A,1", u"x"}}},
        // Quotes are plain characters for the plain comma.
        {Comma, "code,name\n\"A\",x\n", {}, {u"code", u"name"}, {{u"\"A\"", u"x"}}},
        // A file in the program's code page.
        {Tab,
         "code\t" + gbName + "\nA1\t" + gbValue + "\n",
         {},
         {u"code", u"名称"},
         {{u"A1", u"螺丝"}}},
        {OwnCharacter,
         "code|name\nA1|x\n",
         QStringLiteral("|"),
         {u"code", u"name"},
         {{u"A1", u"x"}}},
        {FixedWidth, "code name\nA1   x\n", {}, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string path = dir.write("preview" + std::to_string(c.kind) + ".txt", c.bytes);
        // Each case gets a new wizard and a file named after its kind, so no choice or data of one
        // case reaches the next. The hooks, however, are shared by all of them.
        CDlgDBWizard w({}, hooks.hooks());
        test::showWizard(w);
        test::choosePlatformAndFile(w, 1023, QString::fromStdString(path));
        ASSERT_EQ(w.step(), StepDelimiter);
        CDlgChildTxtDelimiter* page = w.delimiterPage();
        test::chooseByKeys(page->kindBox(), c.kind);
        // The edit for the own character can be used only while that kind is chosen.
        EXPECT_EQ(page->ownEdit()->isEnabled(), c.kind == OwnCharacter);
        if (!c.own.isEmpty())
            typeInto(page->ownEdit(), c.own);
        const DbPreviewTable* preview = page->preview();
        // A refused kind leaves the table without columns and puts the reason into the error
        // label. In the other cases the label must be empty, so an error beside good data would
        // fail too.
        if (c.refused) {
            EXPECT_EQ(preview->table()->columnCount(), 0);
            EXPECT_FALSE(preview->errorLabel()->text().isEmpty());
        } else {
            EXPECT_EQ(test::headerOf(preview->table()), c.header);
            EXPECT_EQ(test::rowsOf(preview->table()), c.rows);
            EXPECT_TRUE(preview->errorLabel()->text().isEmpty());
        }
        // Next works after a refused preview as well; such a file is turned down only at Finish.
        click(w.nextButton());
        ASSERT_EQ(w.step(), StepHeader);
        CDlgChildTxtTitle* title = w.headerPage();
        if (!c.refused) {
            EXPECT_EQ(test::headerOf(title->preview()->table()), c.header);
        }
        // Without a header row the first record is data and the fields are
        // named by their position.
        click(title->noButton());
        if (c.refused) {
            EXPECT_EQ(title->preview()->table()->columnCount(), 0);
            // The hooks are shared by the cases, and the earlier ones have already counted name
            // dialogs. The count is therefore compared with its value just before the click, not
            // with 0.
            const int asked = hooks.nameDialogs;
            click(w.finishButton());
            EXPECT_NE(w.result(), QDialog::Accepted);
            EXPECT_EQ(hooks.nameDialogs, asked);
            EXPECT_TRUE(hooks.lastMessage().contains(QStringLiteral("固定宽度")));
            continue;
        }
        EXPECT_EQ(test::headerOf(title->preview()->table()),
                  (std::vector<std::u16string>{u"F1", u"F2"}));
        // Without a header the names from the first line become the first record. For the own
        // character the rows are then {code, name} and {A1, x}.
        Rows all = {c.header};
        all.insert(all.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(test::rowsOf(title->preview()->table()), all);
        // Yes must bring the names back, so the choice can be changed both ways. No is clicked
        // once more because the finished record is expected to have no header.
        click(title->yesButton());
        EXPECT_EQ(test::headerOf(title->preview()->table()), c.header);
        click(title->noButton());
        finish(w);
        EXPECT_EQ(w.record().get(DbConnectionRecord::HeaderFlag), 0);
        EXPECT_EQ(w.record().get(DbConnectionRecord::TableList),
                  delimiterText(c.kind, c.own.toStdU16String()));
        // The finished connection must give exactly the rows that the preview showed without a
        // header.
        EXPECT_EQ(recordsOf(w.handle()), all);
        Ado_ReleaseInstance(w.handle());
    }
}

// Writes a workbook with two sheets: "Empty" has no cell at all, and "Full" has the heading code
// with one record A1 below it. One file thus serves for a sheet that must be refused and for one
// that must work.
std::string writeWorkbook(const TempDir& dir, const std::string& name)
{
    const std::string path = dir.file(name);
    lxw_workbook_options options{};
    // The library's temporary files go into the test's folder as well. The option wants a char
    // pointer that isn't const, hence the cast; the string behind it belongs to dir, which
    // outlives the workbook.
    options.tmpdir = const_cast<char*>(dir.path().c_str());
    lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
    workbook_add_worksheet(wb, "Empty");
    lxw_worksheet* full = workbook_add_worksheet(wb, "Full");
    worksheet_write_string(full, 0, 0, "code", nullptr);
    worksheet_write_string(full, 1, 0, "A1", nullptr);
    // Closing is what writes the file, so the path is of no use to a reader before this call has
    // succeeded.
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
    return path;
}

// Bad files: each is told in the wizard, which stays where it is, adds
// nothing and keeps running.
TEST_F(DbWizard, BadFilesAreToldAndNothingIsMade)
{
    // The folders have the endings of data files. Their paths exist, so a check for existence
    // alone would let them through, and they get a message of their own, apart from the one for a
    // missing file.
    std::filesystem::create_directory(dir.file("folder.mdb"));
    std::filesystem::create_directory(dir.file("folder.txt"));
    const std::string damagedMdb = dir.write("damaged.mdb", std::string(4096, '\x5a'));
    // The file begins with the four signature bytes of a zip archive, as a real xlsx does, and
    // goes on with bytes that are no archive. The start alone therefore doesn't give the damage
    // away.
    const std::string damagedXlsx =
        dir.write("damaged.xlsx", std::string("PK\x03\x04", 4) + std::string(600, '\x11'));
    const std::string workbook = writeWorkbook(dir, "sheets.xlsx");
    const std::string emptyText = dir.write("empty.txt", "");
    const QString folder = LangText(50077);
    const QString missing = qs(u"连接数据库文件不存在，请核对！");
    const QString noColumns = LangText(50081);
    // One bad file, the page where the wizard must stop and the message it must show. For the
    // damaged files the message is left empty, and then any text that isn't blank will do.
    struct Case
    {
        const char* why;
        int radio;
        std::string path;
        QString table;   // chosen on the table page, when the file opened
        QString message; // empty: any message
        int stopsAt;
    };
    const Case cases[] = {
        {"missing Access file", 1016, dir.file("none.mdb"), {}, missing, StepAccessFile},
        {"Access path that is a folder", 1016, dir.file("folder.mdb"), {}, folder, StepAccessFile},
        {"damaged Access file", 1016, damagedMdb, {}, {}, StepAccessFile},
        {"missing workbook", 1017, dir.file("none.xls"), {}, missing, StepWorkbookFile},
        {"damaged workbook", 1017, damagedXlsx, {}, {}, StepWorkbookFile},
        {"sheet without columns", 1017, workbook, QStringLiteral("Empty$"), noColumns,
         StepWorkbookTables},
        {"missing text file", 1023, dir.file("none.txt"), {}, missing, StepTextFile},
        {"text path that is a folder", 1023, dir.file("folder.txt"), {}, folder, StepTextFile},
        {"text file without columns", 1023, emptyText, {}, noColumns, StepHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Own hooks for each case let the messages and the count of name dialogs start from
        // nothing.
        DialogHooks h;
        // Kept outside the block because it is needed after the wizard is gone.
        std::int32_t handle = 0;
        {
            CDlgDBWizard w({}, h.hooks());
            handle = w.handle();
            test::showWizard(w);
            test::choosePlatformAndFile(w, c.radio, QString::fromStdString(c.path));
            // From here the case goes on only as far as the wizard lets it, and each step is taken
            // only if its page was reached. The empty text file, for instance, passes the
            // delimiter page, reaches the header page and is refused at Finish with 50081, while a
            // missing file triggers none of the three conditions.
            if (w.step() == StepWorkbookTables)
                test::addTables(w, {c.table});
            if (w.step() == StepDelimiter)
                click(w.nextButton());
            if (w.step() == StepWorkbookTables || w.step() == StepHeader)
                click(w.finishButton());
            EXPECT_EQ(w.step(), c.stopsAt);
            // lastMessage is compared below, so the test stops here if nothing was shown.
            ASSERT_FALSE(h.messages.empty());
            if (!c.message.isEmpty()) {
                EXPECT_EQ(h.lastMessage(), c.message);
            } else {
                EXPECT_FALSE(h.lastMessage().trimmed().isEmpty());
            }
            EXPECT_EQ(h.nameDialogs, 0);
            EXPECT_TRUE(w.isVisible());
            EXPECT_NE(w.result(), QDialog::Accepted);
        }
        // The wizard let its connection go.
        EXPECT_EQ(Ado_GetDbType(handle), -1);
    }
    // The good sheet of the same workbook works.
    CDlgDBWizard w({}, hooks.hooks());
    // The same file that was refused for its sheet "Empty" connects with "Full", so the refusal
    // was about the sheet and not about the workbook.
    test::showWizard(w);
    test::choosePlatformAndFile(w, 1017, QString::fromStdString(workbook));
    test::addTables(w, {QStringLiteral("Full$")});
    finish(w);
    EXPECT_EQ(recordsOf(w.handle()), (Rows{{u"A1"}}));
    Ado_ReleaseInstance(w.handle());
}

TEST_F(DbWizard, OdbcConnectionByDataSourceName)
{
    // The source must exist before the wizard connects to it. It has one table with two records,
    // one of them with a Chinese name, so the text is checked on its way through the driver too.
    test::setUpOdbcTestSource({"CREATE TABLE parts (code TEXT, name TEXT)",
                               "INSERT INTO parts VALUES ('P1', '螺丝')",
                               "INSERT INTO parts VALUES ('P2', 'nut')"});
    CDlgDBWizard w({}, hooks.hooks());
    test::showWizard(w);
    // Names that are no source, or could be taken for more than a name.
    for (const char* name : {"NoSuchSource", "TkTestSource;Driver=x"}) {
        SCOPED_TRACE(name);
        // For ODBC the helper types a source name where the other kinds have a path. The second
        // name begins with the real source and adds a driver setting; it must be refused as a
        // whole and not connect through its first part.
        test::choosePlatformAndFile(w, 1022, QString::fromLatin1(name));
        EXPECT_EQ(w.step(), StepOdbcSource);
        EXPECT_FALSE(hooks.lastMessage().isEmpty());
        // Cleared so that the next name has to bring a message of its own.
        hooks.messages.clear();
        // The helper begins on the platform page, so the wizard is taken back there after each
        // refusal.
        click(w.backButton());
    }
    test::choosePlatformAndFile(w, 1022, QStringLiteral("TkTestSource"));
    ASSERT_EQ(w.step(), StepOdbcTables) << hooks.lastMessage().toStdString();
    // Back on the source page, the test button connects again.
    click(w.backButton());
    click(w.odbcPage()->testButton());
    EXPECT_EQ(hooks.lastMessage(), LangText(50078));
    click(w.nextButton());
    test::addTables(w, {QStringLiteral("parts")});
    finish(w);
    const DbConnectionRecord& r = w.record();
    EXPECT_EQ(r.get(DbConnectionRecord::Kind), DbKindOdbc);
    // The path field of the record holds the name of the data source for this kind.
    EXPECT_EQ(r.get(DbConnectionRecord::Path), u"TkTestSource");
    EXPECT_EQ(r.get(DbConnectionRecord::TableList), u"parts;");
    EXPECT_EQ(r.get(DbConnectionRecord::QueryText), u"Select * from parts");
    const Rows expected = {{u"P1", u"螺丝"}, {u"P2", u"nut"}};
    EXPECT_EQ(recordsOf(w.handle()), expected);
    EXPECT_EQ(restoredRecordsOf(r), expected);
    Ado_ReleaseInstance(w.handle());
}

// The four refused buttons are SQL Server, Oracle, OLE DB and UDL. The page tells this in a note
// as soon as the button is chosen, without a message box, and disables Next.
TEST_F(DbWizard, KindsThatCannotConnectHereAreToldOnThePlatformPage)
{
    CDlgDBWizard w({}, hooks.hooks());
    test::showWizard(w);
    for (int radio : {1018, 1019, 1020, 1021}) {
        SCOPED_TRACE(radio);
        click(w.platformPage()->button(radio));
        EXPECT_TRUE(w.platformPage()->note()->text().contains(QStringLiteral("不支持")));
        EXPECT_FALSE(w.nextButton()->isEnabled());
    }
    // Choosing a kind that can connect must take the note away and enable Next again, so a refused
    // choice leaves nothing behind.
    for (int radio : {1016, 1017, 1022, 1023}) {
        SCOPED_TRACE(radio);
        click(w.platformPage()->button(radio));
        EXPECT_TRUE(w.platformPage()->note()->text().isEmpty());
        EXPECT_TRUE(w.nextButton()->isEnabled());
    }
    // The loop ended with 1023 checked, so Next leads to the page for text files.
    click(w.nextButton());
    EXPECT_EQ(w.step(), StepTextFile);
}

// Without a connection of its own the wizard says so once, on the platform
// page where it first needs one, for every platform it could connect; a kind
// it refuses says so in its note; the wizard stays on its first page and
// Cancel still ends it.
TEST_F(DbWizard, WithoutAConnectionThePlatformPageSaysSoOnceAndCancelStillEnds)
{
    for (const test::NoConnection& none : test::noConnections()) {
        SCOPED_TRACE(none.name);
        DialogHooks h;
        DbDialogHooks withNone = h.hooks();
        // Only the making of connections is replaced. The other dialogs are still answered by h,
        // which counts the messages.
        withNone.createConnection = none.make;
        CDlgDBWizard w({}, withNone);
        test::showWizard(w);
        // Opening the wizard without a connection is silent; the message waits until Next needs
        // one.
        EXPECT_TRUE(h.messages.empty());
        for (int radio : {1016, 1017, 1022, 1023}) {
            SCOPED_TRACE(radio);
            // Cleared before each platform, so the size of 1 below means one message for this
            // click alone.
            h.messages.clear();
            click(w.platformPage()->button(radio));
            EXPECT_TRUE(w.platformPage()->note()->text().isEmpty());
            click(w.nextButton());
            ASSERT_EQ(h.messages.size(), 1u);
            EXPECT_EQ(h.messages[0], LangText(45140));
            EXPECT_EQ(w.step(), StepPlatform);
            EXPECT_EQ(w.caption()->text(), LangText(50002));
        }
        h.messages.clear();
        // Oracle is refused by its kind, so its note appears at once and Next can't be clicked. No
        // message box may be shown as well.
        click(w.platformPage()->button(1019));
        EXPECT_EQ(w.platformPage()->note()->text(), LangText(45140));
        EXPECT_FALSE(w.nextButton()->isEnabled());
        EXPECT_TRUE(h.messages.empty());
        click(w.cancelButton());
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(h.nameDialogs, 0);
    }
}

// Each preview reads on a connection of its own: when none can be had, the
// preview says so in place of the records, and the wizard, which has its
// own, goes on to a finished connection.
TEST_F(DbWizard, PreviewsWithoutAConnectionOfTheirOwnSaySoAndTheWizardGoesOn)
{
    const std::string path = dir.write("p.txt", "code,name\nA1,x\nA2,y\n");
    for (const test::NoConnection& none : test::noConnections()) {
        SCOPED_TRACE(none.name);
        // Captured by reference in the function below, so it has to outlive both wizards and can
        // be set back between them.
        int made = 0;
        DbDialogHooks withNone = hooks.hooks();
        // The first connection is the wizard's own.
        withNone.createConnection = [&made, &none] {
            // The count is compared before it is raised: the first call sees 0 and gets a real
            // connection, and the second sees 1 and gets none, as do all later ones.
            return made++ == 0 ? Ado_CreateInstance() : none.make();
        };
        auto expectRefused = [](const DbPreviewTable* preview) {
            EXPECT_EQ(preview->table()->columnCount(), 0);
            EXPECT_EQ(preview->table()->rowCount(), 0);
            // A widget counts as visible only while its page and the wizard are shown, so this is
            // checked on the page that is open at that moment.
            EXPECT_TRUE(preview->errorLabel()->isVisible());
            EXPECT_EQ(preview->errorLabel()->text(), LangText(45140));
        };
        hooks.messages.clear();
        {
            CDlgDBWizard w({}, withNone);
            test::showWizard(w);
            test::choosePlatformAndFile(w, 1023, QString::fromStdString(path));
            ASSERT_EQ(w.step(), StepDelimiter) << hooks.lastMessage().toStdString();
            expectRefused(w.delimiterPage()->preview());
            click(w.nextButton());
            ASSERT_EQ(w.step(), StepHeader);
            expectRefused(w.headerPage()->preview());
            // Three is the least there can be: the wizard's own connection and one try for each of
            // the two previews. More tries are allowed, as a preview may read again.
            EXPECT_GE(made, 3);
            // The previews report in their own label, so no message box may have appeared on the
            // way.
            EXPECT_TRUE(hooks.messages.empty()) << hooks.lastMessage().toStdString();
            finish(w);
            EXPECT_EQ(recordsOf(w.handle()), (Rows{{u"A1", u"x"}, {u"A2", u"y"}}));
            Ado_ReleaseInstance(w.handle());
        }
        // Set back so that the second wizard's first connection is a real one again.
        made = 0;
        CDlgDBWizard w({}, withNone);
        test::showWizard(w);
        test::choosePlatformAndFile(w, 1016, QString::fromStdString(test::kDbData + "dates.mdb"));
        ASSERT_EQ(w.step(), StepAccessTables) << hooks.lastMessage().toStdString();
        QTreeWidget* list = w.tablePage()->availableList();
        ASSERT_EQ(list->topLevelItemCount(), 1);
        test::clickItem(list, list->topLevelItem(0));
        expectRefused(w.tablePage()->preview());
        EXPECT_TRUE(hooks.messages.empty()) << hooks.lastMessage().toStdString();
    }
}

TEST_F(DbWizard, NameMustBeGivenAndNewToTheLabel)
{
    const std::string path = dir.write("n.txt", "code\nA1\n");
    // The first argument holds the connection names that the label already has.
    CDlgDBWizard w({u"taken"}, hooks.hooks());
    test::showWizard(w);
    test::choosePlatformAndFile(w, 1023, QString::fromStdString(path));
    click(w.nextButton());
    // The name is judged after its dialog was answered. A refusal leaves the wizard open, so the
    // same wizard can be finished further down with another name.
    hooks.connectionName = QStringLiteral("taken");
    click(w.finishButton());
    EXPECT_EQ(hooks.lastMessage(), LangText(50083));
    EXPECT_NE(w.result(), QDialog::Accepted);
    // A name made of spaces counts as no name and gets a different message from one that is taken.
    hooks.connectionName = QStringLiteral("  ");
    click(w.finishButton());
    EXPECT_EQ(hooks.lastMessage(), LangText(50082));
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_TRUE(w.isVisible());
    hooks.connectionName = QStringLiteral("fresh");
    finish(w);
    EXPECT_EQ(w.record().get(DbConnectionRecord::Name), u"fresh");
    Ado_ReleaseInstance(w.handle());
}

TEST_F(DbWizard, CancelAtAnyStepReleasesTheConnection)
{
    const std::string path = dir.write("c.txt", "code\nA1\n");
    // 0 cancels on the platform page, 1 on the delimiter page and 2 on the header page. The helper
    // already goes as far as the delimiter page, so the inner loop starts at 1 and clicks Next one
    // time fewer than steps.
    for (int steps = 0; steps < 3; ++steps) {
        SCOPED_TRACE(steps);
        std::int32_t handle = 0;
        {
            CDlgDBWizard w({}, hooks.hooks());
            handle = w.handle();
            test::showWizard(w);
            if (steps > 0)
                test::choosePlatformAndFile(w, 1023, QString::fromStdString(path));
            for (int i = 1; i < steps; ++i)
                click(w.nextButton());
            // The connection must be open at this point, or the -1 after the block would prove
            // nothing.
            EXPECT_NE(Ado_GetDbType(handle), -1);
            click(w.cancelButton());
            EXPECT_EQ(w.result(), QDialog::Rejected);
        }
        EXPECT_EQ(Ado_GetDbType(handle), -1);
    }
}

} // namespace
} // namespace tk
