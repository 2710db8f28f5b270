// The database settings dialog: the tree of a label's connections, adding
// through the wizard, deleting, the stepping page, and the copy of the list
// that OK hands back and Cancel drops.

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "app/controls/InterfaceLanguage.h"
#include "editor/view/LabelDocument.h"
#include "model/components/ComponentFactory.h"
#include "model/components/ContentLinks.h"
#include "properties/database/CDlgChildExcelSelectFile.h"
#include "properties/database/CDlgDbPrintSetting.h"
#include "properties/database/CDlgDbSetting.h"
#include "properties/database/DbDialogs.h"
#include "tests/app/controls/WidgetTestSupport.h"
#include "tests/editor/DatabaseField.h"
#include "tests/properties/database/DbDialogDriver.h"
#include "tests/support/FormLayout.h"
#include "tests/support/WaitFor.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QToolButton>

#include <filesystem>

namespace tk {
namespace {

using test::click;
using test::DialogHooks;
using test::qs;
using test::TempDir;
using test::typeInto;
using Records = std::vector<DbConnectionRecord>;

DbConnectionRecord restored(std::int32_t kind, const std::string& path, const std::u16string& list,
                            const std::u16string& name, int header = 0)
{
    DbConnectionRecord r = test::makeRecord(kind, path, list, header);
    r.set(DbConnectionRecord::Name, name);
    std::u16string error;
    EXPECT_EQ(DbRestoreConnection(r, &error), 0) << qs(error).toStdString();
    return r;
}

class DbSetting : public testing::Test
{
protected:
    void SetUp() override
    {
        text = dir.write("items.txt", "code,name\nA1,x\nA2,y\n");
        records = fresh();
    }
    // Three connections of the test's own.
    Records fresh()
    {
        Records out = {
            restored(DbKindAccess, test::kDbData + "dates.mdb", u"DateTest;", u"dates"),
            restored(DbKindText, text, u",\"", u"items", 1),
            restored(DbKindExcel, test::kDbData + "cells.xls", u"标签$;Second$;", u"cells"),
        };
        // Values a person would not find at the defaults.
        out[1].set(DbConnectionRecord::Direction, -1);
        out[1].set(DbConnectionRecord::AutoReset, 1);
        out[1].set(DbConnectionRecord::ResetLimit, -3);
        return out;
    }
    // Handles are never used again, so releasing one a document released
    // already is harmless.
    void TearDown() override
    {
        for (const DbConnectionRecord& r : records)
            Ado_ReleaseInstance(r.get(DbConnectionRecord::Handle));
    }

    // The wizard, as the settings dialog runs it: a text connection.
    std::function<int(QDialog&)> makeTextConnection(const std::string& path)
    {
        return [this, path](QDialog& d) -> int {
            auto* w = qobject_cast<CDlgDBWizard*>(&d);
            if (!w)
                return QDialog::Rejected;
            ++wizards;
            test::showWizard(*w);
            test::choosePlatformAndFile(*w, 1023, QString::fromStdString(path));
            click(w->nextButton());
            click(w->finishButton());
            return w->result();
        };
    }

    // The settings dialog as the label runs it: `drive` works it like a
    // person and closes it. A wizard it opens makes a text connection on
    // `wizardFile`, or is refused when none is given.
    std::function<int(QDialog&)> runSettings(std::function<void(CDlgDbSetting&)> drive,
                                             const std::string& wizardFile = {})
    {
        return [this, drive = std::move(drive), wizardFile](QDialog& dialog) -> int {
            if (qobject_cast<CDlgDBWizard*>(&dialog))
                return wizardFile.empty() ? int(QDialog::Rejected)
                                          : makeTextConnection(wizardFile)(dialog);
            auto* d = qobject_cast<CDlgDbSetting*>(&dialog);
            if (!d)
                return QDialog::Rejected;
            test::showActive(*d);
            drive(*d);
            return d->result();
        };
    }

    static void select(CDlgDbSetting& d, QTreeWidgetItem* item)
    {
        test::clickItem(d.tree(), item);
        EXPECT_EQ(d.tree()->currentItem(), item);
    }

    // What the tree shows from an item down, one line per item, indented
    // by depth.
    static std::string shown(const QTreeWidgetItem* item, int depth = 0)
    {
        if (!item)
            return {};
        std::string out =
            std::string(std::size_t(depth) * 2, ' ') + item->text(0).toStdString() + "\n";
        for (int i = 0; i < item->childCount(); ++i)
            out += shown(item->child(i), depth + 1);
        return out;
    }

    TempDir dir;
    std::string text;
    Records records;
    DialogHooks hooks;
    int wizards = 0;
};

TEST_F(DbSetting, TreeShowsEachConnectionsKindNameFileTablesAndFields)
{
    // A connection of a label file that could not be restored keeps its kind.
    DbConnectionRecord unrestored = test::makeRecord(DbKindOracle, "orders", u"");
    Records list = records;
    list.push_back(unrestored);
    CDlgDbSetting d(list, hooks.hooks());
    d.show();
    QTreeWidgetItem* root = d.tree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), LangText(50094));
    ASSERT_EQ(root->childCount(), 4);
    EXPECT_EQ(root->child(3)->text(0), LangText(50098));
    EXPECT_EQ(root->child(3)->child(0)->childCount(), 0);
    EXPECT_EQ(root->child(0)->text(0), LangText(50095));
    EXPECT_EQ(root->child(1)->text(0), LangText(50102));
    EXPECT_EQ(root->child(2)->text(0), LangText(50096));
    QTreeWidgetItem* cells = root->child(2)->child(0);
    EXPECT_EQ(
        cells->text(0),
        QStringLiteral("cells(/*%1*/)").arg(QString::fromStdString(test::kDbData + "cells.xls")));
    ASSERT_EQ(cells->childCount(), 2);
    EXPECT_EQ(cells->child(0)->text(0), QStringLiteral("标签$"));
    EXPECT_EQ(cells->child(1)->text(0), QStringLiteral("Second$"));
    // The fields of the table the connection reads.
    ASSERT_EQ(cells->child(0)->childCount(), 6);
    EXPECT_EQ(cells->child(0)->child(0)->text(0), QStringLiteral("编号"));
    EXPECT_EQ(cells->child(1)->childCount(), 0);
    QTreeWidgetItem* items = root->child(1)->child(0);
    ASSERT_EQ(items->childCount(), 2);
    EXPECT_EQ(items->child(1)->text(0), QStringLiteral("name"));
    EXPECT_TRUE(items->isExpanded());

    // What each item shows.
    struct Row
    {
        QTreeWidgetItem* item;
        bool stepping;
        bool file;
    };
    const Row rows[] = {{root, false, false},
                        {root->child(1), true, false},
                        {items, false, true},
                        {cells->child(0), false, false},
                        {items->child(0), false, false},
                        {root->child(0), true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item->text(0).toStdString());
        select(d, r.item);
        EXPECT_EQ(d.steppingPage()->isVisible(), r.stepping);
        EXPECT_EQ(d.filePage()->isVisible(), r.file);
    }
    select(d, items);
    EXPECT_EQ(d.filePage()->path(), QString::fromStdString(text));
    click(d.filePage()->testButton());
    EXPECT_EQ(hooks.lastMessage(), LangText(50078));
    // A connection whose direction is backward shows the second entry.
    select(d, root->child(1));
    EXPECT_EQ(d.steppingPage()->directionBox()->currentIndex(), 1);
    EXPECT_TRUE(d.steppingPage()->autoResetBox()->isChecked());
    EXPECT_EQ(d.steppingPage()->spin(1093)->text(), QStringLiteral("-3"));
    EXPECT_EQ(d.tabs()->tabText(0), LangText(50093));
}

// Testing a connection when no connection of the library can be made for the
// test: the dialog says so, and the list, the tree and the label's own
// connection stay as they were.
TEST_F(DbSetting, TestingWithoutAConnectionToTestOnSaysSoAndChangesNothing)
{
    const std::int32_t label = records[1].get(DbConnectionRecord::Handle);
    for (const test::NoConnection& row : test::noConnections()) {
        SCOPED_TRACE(row.name);
        hooks.messages.clear();
        DbDialogHooks h = hooks.hooks();
        h.createConnection = row.make;
        CDlgDbSetting d(records, h);
        d.show();
        const std::string before = shown(d.tree()->topLevelItem(0));
        select(d, d.recordItem(1)->child(0));
        click(d.filePage()->testButton());
        ASSERT_EQ(hooks.messages.size(), 1u);
        EXPECT_EQ(hooks.lastMessage().toStdString(), LangText(45140).toStdString());
        EXPECT_EQ(d.records(), records);
        EXPECT_EQ(shown(d.tree()->topLevelItem(0)), before);
        EXPECT_EQ(Ado_GetDbType(label), DbKindText);
        EXPECT_EQ(Ado_GetFieldValue(label, u"code"), u"A1");
    }
}

// Adding from the label's settings when the wizard can have no connection
// of its own: the wizard says so once and is cancelled, and OK leaves the
// label's connections as they were.
TEST_F(DbSetting, AWizardWithoutAConnectionAddsNothingToTheLabel)
{
    for (const test::NoConnection& none : test::noConnections()) {
        SCOPED_TRACE(none.name);
        const Records before = {restored(DbKindText, text, u",\"", u"items", 1)};
        LabelDocument doc;
        doc.connections().append(before[0]);
        hooks.messages.clear();
        wizards = 0;
        hooks.nested = [&](QDialog& dialog) -> int {
            if (auto* w = qobject_cast<CDlgDBWizard*>(&dialog)) {
                ++wizards;
                test::showWizard(*w);
                click(w->nextButton());
                EXPECT_EQ(w->page(w->step()), w->platformPage());
                click(w->cancelButton());
                return w->result();
            }
            auto* d = qobject_cast<CDlgDbSetting*>(&dialog);
            if (!d)
                return QDialog::Rejected;
            d->show();
            click(d->addButton());
            EXPECT_EQ(d->records().size(), 1u);
            click(d->okButton());
            return d->result();
        };
        DbDialogHooks h = hooks.hooks();
        h.createConnection = none.make;
        doc.modified = false;
        EXPECT_TRUE(EditDatabaseSettings(doc, nullptr, h));
        EXPECT_EQ(wizards, 1);
        ASSERT_EQ(hooks.messages.size(), 1u);
        EXPECT_EQ(hooks.lastMessage(), LangText(45140));
        EXPECT_EQ(doc.connections().records(), before);
        EXPECT_FALSE(doc.modified);
        EXPECT_EQ(Ado_GetFieldValue(before[0].get(DbConnectionRecord::Handle), u"code"), u"A1");
    }
}

// Opening, looking at every item and OK, or Cancel after edits: the list
// comes back byte for byte, with one record or with several.
TEST_F(DbSetting, UntouchedOkAndCancelAfterEditsKeepEveryByte)
{
    for (std::size_t n : {std::size_t(1), records.size()}) {
        for (bool edit : {false, true}) {
            SCOPED_TRACE(std::to_string(n) + (edit ? " edited, Cancel" : " untouched, OK"));
            Records before = fresh();
            before.resize(n);
            LabelDocument doc;
            for (const DbConnectionRecord& r : before)
                doc.connections().append(r);
            std::int32_t added = 0;
            hooks.nested = runSettings(
                [&](CDlgDbSetting& d) {
                    QTreeWidgetItem* root = d.tree()->topLevelItem(0);
                    for (int i = 0; i < root->childCount(); ++i) {
                        select(d, root->child(i));
                        select(d, root->child(i)->child(0));
                    }
                    if (!edit) {
                        click(d.okButton());
                        return;
                    }
                    select(d, root->child(0));
                    typeInto(d.steppingPage()->spin(1107)->edit(), QStringLiteral("5"));
                    typeInto(d.steppingPage()->spin(1105)->edit(), QStringLiteral("2"));
                    click(d.steppingPage()->autoResetBox());
                    click(d.addButton());
                    added = d.records().back().get(DbConnectionRecord::Handle);
                    select(d, d.recordItem(0));
                    click(d.deleteButton());
                    EXPECT_EQ(d.records().size(), n);
                    click(d.cancelButton());
                },
                text);
            doc.modified = false;
            EXPECT_EQ(EditDatabaseSettings(doc, nullptr, hooks.hooks()), !edit);
            EXPECT_EQ(doc.connections().records(), before);
            EXPECT_FALSE(doc.modified);
            if (edit) {
                // The connection made and dropped in the dialog is let go;
                // the label's own are kept.
                ASSERT_NE(added, 0);
                EXPECT_EQ(Ado_GetDbType(added), -1);
            }
            for (const DbConnectionRecord& r : before)
                EXPECT_NE(Ado_GetDbType(r.get(DbConnectionRecord::Handle)), -1);
        }
    }
}

TEST_F(DbSetting, AddDeleteAndSteppingEditsAreExactlyWhatOkReturns)
{
    LabelDocument doc;
    doc.connections().append(records[0]);
    doc.connections().append(records[1]);
    const std::string more = dir.write("more.txt", "code\nB1\nB2\n");
    hooks.connectionName = QStringLiteral("more");
    hooks.nested = runSettings(
        [&](CDlgDbSetting& d) {
            click(d.addButton());
            EXPECT_EQ(d.records().size(), 3u);
            // The new connection is chosen and shown.
            EXPECT_EQ(d.tree()->currentItem(), d.recordItem(2));
            // The first record after the list grew: the page edits the record
            // in the list, not where it lay before.
            select(d, d.recordItem(0));
            CDlgDbPrintSetting* page = d.steppingPage();
            typeInto(page->spin(1107)->edit(), QStringLiteral("007"));
            EXPECT_EQ(page->spin(1107)->text(), QStringLiteral("7"));
            EXPECT_EQ(page->spin(1107)->edit()->cursorPosition(), 1);
            // A negative limit can be typed sign first.
            typeInto(page->spin(1093)->edit(), QStringLiteral("-12"));
            EXPECT_EQ(page->spin(1093)->text(), QStringLiteral("-12"));
            typeInto(page->spin(1105)->edit(), QStringLiteral("2"));
            typeInto(page->spin(1109)->edit(), QStringLiteral("3"));
            typeInto(page->spin(1111)->edit(), QStringLiteral("1"));
            test::chooseByKeys(page->directionBox(), 1);
            click(page->autoResetBox());
            select(d, d.recordItem(1));
            click(d.deleteButton());
            EXPECT_EQ(hooks.confirmations, 1);
            click(d.okButton());
        },
        more);
    const std::int32_t deleted = records[1].get(DbConnectionRecord::Handle);
    ASSERT_TRUE(EditDatabaseSettings(doc, nullptr, hooks.hooks()));
    EXPECT_EQ(wizards, 1);
    EXPECT_TRUE(doc.modified);

    const Records& got = doc.connections().records();
    ASSERT_EQ(got.size(), 2u);
    DbConnectionRecord expected = records[0];
    expected.set(DbConnectionRecord::Step, 7);
    expected.set(DbConnectionRecord::ResetLimit, -12);
    expected.set(DbConnectionRecord::CurrentRecord, 2);
    expected.set(DbConnectionRecord::ChangeFrequency, 3);
    expected.set(DbConnectionRecord::ResetValue, 1);
    expected.set(DbConnectionRecord::Direction, -1);
    expected.set(DbConnectionRecord::AutoReset, 1);
    EXPECT_TRUE(got[0] == expected);
    EXPECT_EQ(got[1].get(DbConnectionRecord::Name), u"more");
    EXPECT_EQ(qs(got[1].get(DbConnectionRecord::Path)).toStdString(), more);
    // The label reads its connections as the dialog left them: the first
    // on its record 2 (the third), the new one on its first.
    EXPECT_EQ(Ado_GetFieldValue(got[0].get(DbConnectionRecord::Handle), u"IDCol"), u"3");
    EXPECT_EQ(Ado_GetFieldValue(got[1].get(DbConnectionRecord::Handle), u"code"), u"B1");
    // The deleted connection went with the list that held it.
    EXPECT_EQ(Ado_GetDbType(deleted), -1);
}

TEST_F(DbSetting, AFieldFollowsItsConnectionByNameWhenTheConnectionIsMadeAgain)
{
    // A text showing the field "code" of the label's connection "items",
    // whose first record holds A1.
    const test::DatabaseFieldReading reading;
    LabelDocument doc;
    doc.connections().append(records[1]);
    auto made = CreateTextComponent(2, 2, u"", 4.f, 4.f, 8.f);
    CComponentManager* text = made.get();
    text->GetDataSourceList() = {test::databaseField(records[1], u"code")};
    text->PushAttributes();
    RefreshComponentContent(text);
    doc.addComponent(std::move(made));
    const auto shown = [text] {
        std::u16string content;
        JQX_GetContent(text->component(), &content);
        return content;
    };
    ASSERT_EQ(shown(), u"A1");

    // In the settings "items" is deleted and made again on another file.
    const std::string other = dir.write("other.txt", "code\nB1\nB2\n");
    hooks.connectionName = QStringLiteral("items");
    hooks.nested = runSettings(
        [&](CDlgDbSetting& d) {
            select(d, d.recordItem(0));
            click(d.deleteButton());
            click(d.addButton());
            click(d.okButton());
        },
        other);
    ASSERT_TRUE(EditDatabaseSettings(doc, nullptr, hooks.hooks()));
    const Records& got = doc.connections().records();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].get(DbConnectionRecord::Name), u"items");
    EXPECT_EQ(text->GetDataSourceList()[0].typedAs<DatabaseSourceRecord>()->get(
                  DatabaseSourceRecord::Connection),
              got[0].get(DbConnectionRecord::Handle));
    EXPECT_EQ(shown(), u"B1");

    // Deleted for good: the field shows nothing and names no connection.
    hooks.nested = runSettings([&](CDlgDbSetting& d) {
        select(d, d.recordItem(0));
        click(d.deleteButton());
        click(d.okButton());
    });
    ASSERT_TRUE(EditDatabaseSettings(doc, nullptr, hooks.hooks()));
    EXPECT_TRUE(doc.connections().records().empty());
    EXPECT_EQ(text->GetDataSourceList()[0].typedAs<DatabaseSourceRecord>()->get(
                  DatabaseSourceRecord::Connection),
              0);
    EXPECT_EQ(shown(), u"");
}

// While the dialog is open each connection's fields are what the tree showed
// when the connection first appeared, whatever became of its database since:
// switching the language, adding and deleting show them again unread. A
// connection made again is read anew.
TEST_F(DbSetting, TheTreeKeepsTheFieldsReadWhenEachConnectionFirstShowed)
{
    ASSERT_TRUE(ApplyInterfaceLanguage(QStringLiteral("English")));
    // The fourth connection reads a file that is not there yet.
    const std::string later = dir.file("later.txt");
    DbConnectionRecord missing = test::makeRecord(DbKindText, later, u",\"");
    missing.set(DbConnectionRecord::Name, u"later");
    EXPECT_NE(DbRestoreConnection(missing), 0);
    records.push_back(missing);
    CDlgDbSetting d(records, hooks.hooks());
    d.show();
    std::vector<std::string> before;
    for (int i = 0; i < int(records.size()); ++i)
        before.push_back(shown(d.recordItem(i)));
    ASSERT_EQ(d.recordItem(1)->child(0)->childCount(), 2);
    ASSERT_EQ(d.recordItem(3)->child(0)->childCount(), 0);

    // Meanwhile the text file of "items" goes and its connection lets go of
    // the table it held; the file of "later" appears.
    std::filesystem::remove(text);
    Ado_Close(records[1].get(DbConnectionRecord::Handle));
    dir.write("later.txt", "code\nL1\n");
    const auto expectAsBefore = [&](const char* after, int first) {
        SCOPED_TRACE(after);
        for (int i = first; i < int(records.size()); ++i)
            EXPECT_EQ(shown(d.recordItem(i - first)), before[std::size_t(i)]) << i;
    };
    ASSERT_TRUE(ApplyInterfaceLanguage(QStringLiteral("Chinese")));
    EXPECT_EQ(d.recordItem(1)->child(0)->childCount(), 2);
    ASSERT_TRUE(ApplyInterfaceLanguage(QStringLiteral("English")));
    expectAsBefore("the language switched", 0);

    hooks.connectionName = QStringLiteral("more");
    hooks.nested = makeTextConnection(dir.write("more.txt", "code\nB1\n"));
    click(d.addButton());
    ASSERT_EQ(d.records().size(), records.size() + 1);
    expectAsBefore("a connection added", 0);
    // The first deleted, the others move up with their fields.
    select(d, d.recordItem(0));
    click(d.deleteButton());
    ASSERT_EQ(d.records().size(), records.size());
    expectAsBefore("the first deleted", 1);

    // "later" made again on its file, which is there now.
    select(d, d.recordItem(2));
    click(d.deleteButton());
    hooks.connectionName = QStringLiteral("later");
    hooks.nested = makeTextConnection(later);
    click(d.addButton());
    ASSERT_EQ(d.records().size(), records.size());
    QTreeWidgetItem* remade = d.recordItem(int(records.size()) - 1)->child(0);
    ASSERT_EQ(remade->childCount(), 1);
    EXPECT_EQ(remade->child(0)->text(0), QStringLiteral("code"));
    EXPECT_EQ(shown(d.recordItem(1)), before[2]);
}

TEST_F(DbSetting, EmptyListStartsTheWizardOnceAndCancellingLeavesTheRootOnly)
{
    hooks.nested = [&](QDialog& dialog) -> int {
        if (auto* w = qobject_cast<CDlgDBWizard*>(&dialog)) {
            ++wizards;
            test::showWizard(*w);
            click(w->cancelButton());
            return w->result();
        }
        return QDialog::Rejected;
    };
    CDlgDbSetting d({}, hooks.hooks());
    d.show();
    TK_WAIT_FOR(wizards == 1);
    QTreeWidgetItem* root = d.tree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(d.tree()->topLevelItemCount(), 1);
    d.hide();
    d.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(wizards, 1);
    EXPECT_TRUE(d.records().empty());
}

TEST_F(DbSetting, ConnectionsMadeInADialogClosedWithoutAnAnswerAreReleased)
{
    hooks.nested = makeTextConnection(text);
    std::int32_t added = 0;
    {
        CDlgDbSetting d(records, hooks.hooks());
        d.show();
        click(d.addButton());
        ASSERT_EQ(d.records().size(), records.size() + 1);
        added = d.records().back().get(DbConnectionRecord::Handle);
        EXPECT_EQ(Ado_GetDbType(added), DbKindText);
    }
    EXPECT_EQ(Ado_GetDbType(added), -1);
    for (const DbConnectionRecord& r : records)
        EXPECT_NE(Ado_GetDbType(r.get(DbConnectionRecord::Handle)), -1);
}

// The stepping page: typed text, the arrows, and what reaches the record.
TEST(DbPrintSetting, TypedTextAndArrowsReachTheRecord)
{
    enum Action { Type, Up, Down };
    struct Row
    {
        int control;
        Action action;
        QString typed;
        QString shown;
        I32Field field;
        std::int32_t stored;
    };
    using R = DbConnectionRecord;
    const Row rows[] = {
        {1107, Type, QStringLiteral("007"), QStringLiteral("7"), R::Step, 7},
        {1111, Type, QStringLiteral("042"), QStringLiteral("42"), R::ResetValue, 42},
        {1093, Type, QStringLiteral("0100"), QStringLiteral("100"), R::ResetLimit, 100},
        // The record number and the frequency keep what was typed.
        {1105, Type, QStringLiteral("007"), QStringLiteral("007"), R::CurrentRecord, 7},
        {1109, Type, QStringLiteral("03"), QStringLiteral("03"), R::ChangeFrequency, 3},
        // A sign alone is on its way to a number: the record keeps the last
        // number the edit showed (the "1" of "100000" left before it was
        // emptied), not 0.
        {1093, Type, QStringLiteral("-"), QStringLiteral("-"), R::ResetLimit, 1},
        {1093, Type, QStringLiteral("-5"), QStringLiteral("-5"), R::ResetLimit, -5},
        {1093, Type, QStringLiteral("99999999999"), QStringLiteral("2147483647"), R::ResetLimit,
         2147483647},
        {1107, Up, {}, QStringLiteral("2"), R::Step, 2},
        {1105, Down, {}, QStringLiteral("0"), R::CurrentRecord, 0},
        {1093, Down, {}, QStringLiteral("99999"), R::ResetLimit, 99999},
        {1111, Up, {}, QStringLiteral("1"), R::ResetValue, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.control);
        SCOPED_TRACE(r.typed.toStdString());
        DbConnectionRecord record;
        record.setSteppingDefaults();
        const DbConnectionRecord before = record;
        CDlgDbPrintSetting page;
        page.resize(300, 240);
        page.show();
        page.bind(&record);
        EXPECT_TRUE(record == before); // showing writes nothing
        CSpinEditEx* spin = page.spin(r.control);
        ASSERT_NE(spin, nullptr);
        if (r.action == Type)
            typeInto(spin->edit(), r.typed);
        else
            click(r.action == Up ? spin->upArrow() : spin->downArrow());
        EXPECT_EQ(spin->text(), r.shown);
        EXPECT_EQ(record.get(r.field), r.stored);
        // Nothing else of the record moved.
        DbConnectionRecord others = record;
        others.set(r.field, before.get(r.field));
        EXPECT_TRUE(others == before);
        // Unbound, the page offers nothing to edit.
        page.bind(nullptr);
        EXPECT_FALSE(spin->edit()->isEnabled());
        EXPECT_FALSE(spin->upArrow()->isEnabled());
    }
}

// The stepping page as a person meets it: each label beside its field, the
// rows in their order, the Tab key's way through the fields, and the texts
// in either language.
TEST_F(DbSetting, SteppingPageShowsItsLabelledRowsAndTabStopsInOrder)
{
    CDlgDbSetting d(records, hooks.hooks());
    d.show();
    d.activateWindow();
    TK_WAIT_FOR(QApplication::activeWindow() == &d);
    select(d, d.recordItem(1));
    CDlgDbPrintSetting& page = *d.steppingPage();

    const test::FormRow rows[] = {{"1003", "1105"}, {"1004", "1106"}, {"1005", "1109"},
                                  {"1006", "1107"}, {"1007", "1093"}, {"1008", "1111"}};
    test::expectFormRows(&page, rows);
    // The automatic reset has a row of its own, between the step's and the
    // limit's.
    const QRect reset = test::rectOn(&page, page.autoResetBox());
    EXPECT_GT(reset.top(), test::rectOn(&page, page.spin(1107)).bottom());
    EXPECT_LT(reset.bottom(), test::rectOn(&page, page.spin(1093)).top());

    // The focus leaves the page after the last of them.
    const QStringList stops = test::tabStops(page.spin(1105)->edit(), 7);
    EXPECT_EQ(stops.mid(0, 7).join(u' ').toStdString(), "1105 1109 1107 1093 1111 1106 1108");
    EXPECT_EQ(page.findChild<QWidget*>(stops.last()), nullptr) << stops.last().toStdString();

    const test::ShownText texts[] = {{"1003", 30413}, {"1004", 30414}, {"1005", 30416},
                                     {"1006", 30415}, {"1007", 30419}, {"1008", 30420},
                                     {"1108", 30418}};
    for (const char* language : {"Chinese", "English"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(ApplyInterfaceLanguage(QString::fromLatin1(language)));
        test::expectTexts(&page, texts);
        EXPECT_EQ(page.directionBox()->itemText(0), LangText(30598));
        EXPECT_EQ(page.directionBox()->itemText(1), LangText(30599));
    }
}

// Open dialogs take a new language at once, kind names of the tree included.
TEST_F(DbSetting, OpenDialogsFollowTheInterfaceLanguage)
{
    CDlgDbSetting d(records, hooks.hooks());
    d.show();
    CDlgDBWizard w({}, hooks.hooks());
    test::showWizard(w);
    ASSERT_TRUE(ApplyInterfaceLanguage(QStringLiteral("Chinese")));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("数据库设置"));
    EXPECT_EQ(d.tree()->topLevelItem(0)->text(0), QStringLiteral("所有数据库"));
    EXPECT_EQ(d.recordItem(2)->text(0), QStringLiteral("Excel文件"));
    EXPECT_EQ(d.tabs()->tabText(0), QStringLiteral("打印属性"));
    EXPECT_EQ(w.windowTitle(), LangText(50001));
    EXPECT_EQ(w.platformPage()->button(1023)->text(), QStringLiteral("文本文件"));
    EXPECT_EQ(w.delimiterPage()->kindBox()->itemText(0), QStringLiteral("逗号和引号"));
    EXPECT_EQ(w.caption()->text(), LangText(50002));
    ASSERT_TRUE(ApplyInterfaceLanguage(QStringLiteral("English")));
    EXPECT_EQ(d.recordItem(2)->text(0), QStringLiteral("Excel file"));
    EXPECT_EQ(w.delimiterPage()->kindBox()->itemText(0), QStringLiteral("Comma and quote"));
}

} // namespace
} // namespace tk
