// Start-up and shutdown with the system's services recorded: the order of the
// steps, the port library missing, whole or lacking one function, the three
// forms of the command line, and ending from the start-up dialog.

#include "FrameTestSupport.h"

#include "app/frame/CommandIds.h"
#include "editor/workarea/CWorkAreaView.h"
#include "platform/language/Language.h"
#include "platform/database/Database.h"
#include "platform/datasource/DataSource.h"
#include "printing/print/CDlgChildNetPrint.h"
#include "printing/print/CDlgChildPrint.h"
#include "printing/print/CDlgPrint.h"
#include "printing/progress/PrintProgressDialog.h"
#include "tests/editor/workarea/WorkAreaFixture.h"
#include "tests/printing/PrintDialogDriver.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTest>

namespace tk {
namespace {

using frame::CBrovanelApp;

// The library's own watch, replaced for the order test.
std::vector<std::string>* gSteps = nullptr;
// Called through a plain function pointer, so it cannot capture the recorder and writes through
// gSteps, which must point at a live vector whenever the program calls it. The callback is
// dropped, so no printer is ever reported.
int32_t FakeFind(uintptr_t, JQX_FinderCallback)
{
    gSteps->push_back("usb watch");
    return 0;
}
int32_t FakeEnd()
{
    gSteps->push_back("usb watch ended");
    return 0;
}
// Stands in for all the other names whatever their real signatures, so it may be bound and counted
// but is not meant to be called.
int32_t FakeOther()
{
    return -1;
}

TEST(Startup, RunsItsStepsInOrderAndShutsDownInOrder)
{
    QTemporaryDir dir;
    test::RecordedStart rec;
    // The fakes append to the same list as the recorded services, which is what makes their places
    // in the order comparable.
    gSteps = &rec.steps;
    auto s = rec.services(dir.path());
    // Only the address matters: it serves as a non-null library handle, which the replaced lookup
    // ignores.
    int module = 0;
    // Replaced before the app is built from s. The lambda captures rec and module by reference, so
    // both are declared ahead of app and outlive it.
    s.loadLibrary = [&](const QString& path) -> void* {
        rec.steps.push_back("load " + path.toStdString());
        return &module;
    };
    // Answers every name with a non-null pointer, so no function counts as lacking and no message
    // is raised.
    s.lookup = [](void*, const char* name) -> void* {
        if (std::string(name) == "JQX_FindActiveUsb")
            return reinterpret_cast<void*>(&FakeFind);
        if (std::string(name) == "JQX_EndFindActiveUsb")
            return reinterpret_cast<void*>(&FakeEnd);
        return reinterpret_cast<void*>(&FakeOther);
    };
    CBrovanelApp app(s);
    ASSERT_TRUE(app.InitInstance({}));
    // The replaced loader never opens this path, so no such file has to exist.
    const std::string lib = (dir.path() + QStringLiteral("/libPrentiq.so")).toStdString();
    const std::vector<std::string> start = {
        "settings Kestrove.xml",
        "language",
        "register .ZRF tarnwick",
        "register .ZRX tarnwick",
        "load " + lib,
        "fonts, frame shown",
        "usb watch",
        "start-up dialog",
    };
    // The whole list is compared, so an extra, missing or swapped step fails the test.
    EXPECT_EQ(rec.steps, start);
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_EQ(app.portLibrary().boundCount(), 15);
    ASSERT_NE(app.mainFrame(), nullptr);
    EXPECT_EQ(app.mainFrame()->children().size(), 1u); // the dialog's answer: a new label
    // Emptied so that the next comparison sees the shutdown steps alone.
    rec.steps.clear();
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(rec.steps, (std::vector<std::string>{"free settings", "usb watch ended"}));
    // rec ends with this test, and the pointer must not be left aiming at its list.
    gSteps = nullptr;
}

TEST(Startup, TheInterfaceLanguageFollowsTheLocale)
{
    // Region decides as well as language: zh-CN, zh-Hans-CN and zh-SG give Chinese, while zh-TW
    // and zh-HK get English like the Japanese and German rows.
    const struct
    {
        const char* locale;
        const char* language;
    } rows[] = {
        {"zh-CN", "Chinese"}, {"zh-Hans-CN", "Chinese"}, {"zh-SG", "Chinese"}, {"zh-TW", "English"},
        {"zh-HK", "English"}, {"ja-JP", "English"},      {"en-US", "English"}, {"de-DE", "English"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(CBrovanelApp::LanguageForLocale({QString::fromLatin1(r.locale)}),
                  QString::fromLatin1(r.language))
            << r.locale;
    // With no preferred language at all, English is the answer.
    EXPECT_EQ(CBrovanelApp::LanguageForLocale({}), QStringLiteral("English"));

    QTemporaryDir dir;
    test::RecordedStart rec;
    // The first preference wins: en-US in second place does not turn the interface to English.
    rec.languages = {QStringLiteral("zh-CN"), QStringLiteral("en-US")};
    CBrovanelApp app(rec.services(dir.path()));
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(app.mainFrame()->languageName(), QStringLiteral("Chinese"));
    EXPECT_EQ(tk::lang::CurrentName(), u"Chinese");
    app.ExitInstance();
    // The loaded language is shared by the whole process, so it is put back for the tests that run
    // after this one.
    Lang_LoadLanguage(u"English");
}

// The three states of the port library, each followed by a request to print.
TEST(Startup, ThePortLibraryMissingWholeOrLackingAFunction)
{
    QTemporaryDir empty;
    // Each row pairs a library folder with the functions expected to bind and the messages
    // expected at start-up. Fifteen bound means silence; none or fourteen means one message, and
    // start-up still succeeds.
    const struct
    {
        const char* name;
        QString dir;
        int bound;
        int messages;
        const char* lacking; // the one function left null
    } rows[] = {
        {"no library", empty.path(), 0, 1, ""},
        {"all fifteen", QStringLiteral(TK_STUB_ALL_DIR), 15, 0, ""},
        {"fourteen of fifteen", QStringLiteral(TK_STUB_PARTIAL_DIR), 14, 1, "JQX_SendBuffer"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        test::RecordedStart rec;
        CBrovanelApp app(rec.services(r.dir));
        ASSERT_TRUE(app.InitInstance({}));
        const frame::PortLibraryTable& t = app.portLibrary();
        EXPECT_EQ(t.boundCount(), r.bound);
        EXPECT_EQ(std::count(rec.steps.begin(), rec.steps.end(), "message"), r.messages);
        // An assertion rather than an expectation, because the front() calls below need a message
        // to be there.
        ASSERT_EQ(int(rec.messages.size()), r.messages);
        if (r.bound == 0) {
            EXPECT_EQ(t.module, nullptr);
            EXPECT_EQ(rec.messages.front(), LangText(46221));
            EXPECT_EQ(std::count(rec.steps.begin(), rec.steps.end(), "usb watch"), 0);
        }
        // Of the three rows just the partial one gets here. The message has to name the missing
        // function, and sendCmd being bound shows that one gap does not empty the rest of the
        // table.
        if (*r.lacking) {
            EXPECT_EQ(t.sendBuffer, nullptr);
            EXPECT_NE(t.sendCmd, nullptr);
            EXPECT_TRUE(rec.messages.front().contains(QString::fromLatin1(r.lacking)));
        }
        // Printing the new label: the print dialog, then the progress
        // dialog says that nothing can print and closes; nothing is called
        // through a null entry.
        frame::CMainFrame* f = app.mainFrame();
        CWorkAreaView* area = f->FindActiveWorkArea();
        ASSERT_NE(area, nullptr);
        // A printer on the network chosen in the print dialog, then Print.
        bool asked = false;
        // Both handlers are set up before the command runs, since the dialogs open inside
        // runCommand and must be answered before it can return.
        test::whenModal<CDlgPrint>([&asked](CDlgPrint* d) {
            asked = true;
            // The network page is brought up first because the two fields typed into next belong
            // to it. The target is the local machine.
            test::clickTab(d->printPage()->portTabs(), 1);
            test::retype(d->printPage()->netPage()->addressEdit(), QStringLiteral("127.0.0.1"));
            test::retype(d->printPage()->netPage()->portEdit(), QStringLiteral("9"));
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        bool shown = false;
        test::whenModal<PrintProgressDialog>([&](PrintProgressDialog* d) {
            shown = true;
            // Waits for the dialog to stop running, so that the click closes a finished dialog
            // instead of interrupting a job.
            TK_WAIT_FOR(!d->running());
            QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        });
        EXPECT_TRUE(f->runCommand(frame::cmd::Print));
        // Without these two flags, a command that returned true but opened no dialog would pass.
        EXPECT_TRUE(asked);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(area->printing());
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    // A library is only ever loaded by its absolute path.
    EXPECT_EQ(frame::LoadPortLibrary(QStringLiteral("libPrentiq.so")), nullptr);
}

TEST(Startup, TheCommandLineOpensAFileOnlyInItsOpenForm)
{
    QTemporaryDir dir;
    // Works on a copy in the temporary folder, so the fixture itself is not opened by the program.
    const QString file =
        test::CopyFixture(dir, QStringLiteral("two_views.zrx"), QStringLiteral("opened.zrx"));
    const struct
    {
        const char* name;
        QStringList args;
        // Compared directly with a count of steps: false stands for 0 start-up dialogs, true for
        // exactly 1.
        bool dialog;
        bool opened;
    } rows[] = {
        {"--open <file>", {QStringLiteral("--open"), file}, false, true},
        {"a bare path", {file}, true, false},
        {"nothing", {}, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        test::RecordedStart rec;
        CBrovanelApp app(rec.services(QStringLiteral(TK_STUB_ALL_DIR)));
        ASSERT_TRUE(app.InitInstance(r.args));
        EXPECT_EQ(std::count(rec.steps.begin(), rec.steps.end(), "start-up dialog"), r.dialog);
        // One label is open in each row: the file itself after --open, otherwise the new label
        // that the recorded dialog answer gives.
        ASSERT_EQ(app.mainFrame()->children().size(), 1u);
        CWorkAreaView* area = app.mainFrame()->FindActiveWorkArea();
        // A new label has an empty path, so a bare path on the command line must leave no trace
        // here.
        EXPECT_EQ(area->filePath(), r.opened ? file : QString());
        app.ExitInstance();
    }
}

TEST(Startup, QuittingTheStartupDialogEndsWithZeroAfterTheUsbWatchEnded)
{
    test::RecordedStart rec;
    // The recorded dialog answers 0, which makes InitInstance return false.
    rec.answer = 0;
    CBrovanelApp app(rec.services(QStringLiteral(TK_STUB_ALL_DIR)));
    // The counters are static data inside the library. The test names the same file as the program
    // does, so that both reach one loaded copy and see the same numbers.
    void* stub = frame::LoadPortLibrary(QStringLiteral(TK_STUB_ALL_DIR "/libPrentiq.so"));
    ASSERT_NE(stub, nullptr);
    auto running = test::StubFunction<int32_t (*)()>(stub, "Stub_WatchRunning");
    auto finds = test::StubFunction<int32_t (*)()>(stub, "Stub_FindCalls");
    auto ends = test::StubFunction<int32_t (*)()>(stub, "Stub_EndCalls");
    // Other tests in the same process may already have raised the counters, so differences are
    // checked instead of totals.
    const int findsBefore = finds();
    const int endsBefore = ends();
    // ExitInstance is not called in this test, so a failed InitInstance has to end the USB watch
    // by itself.
    EXPECT_FALSE(app.InitInstance({}));
    EXPECT_EQ(app.exitCode(), 0);
    EXPECT_EQ(finds(), findsBefore + 1); // the watch had started
    EXPECT_EQ(ends(), endsBefore + 1);
    EXPECT_EQ(running(), 0); // and its thread has been joined
    EXPECT_FALSE(app.watchingUsb());
    // The frame exists by then, but no label has been made in it.
    EXPECT_TRUE(app.mainFrame()->children().empty());
}

// Database sources read their field from their connection only in a started
// program: start-up gives the data-source library its reader, shutdown takes
// it back.
TEST(Startup, DatabaseSourcesReadTheirFieldWhileTheProgramRuns)
{
    QTemporaryDir dir;
    QFile csv(dir.filePath(QStringLiteral("parts.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // A heading line and two records. HeaderFlag, set below, goes with that first line, and the
    // source later asks for its column by the name code.
    csv.write("code\nP-101\nP-102\n");
    // Closed before the connection opens the file, so that the buffered text has reached the disk.
    csv.close();
    const std::int32_t connection = Ado_CreateInstance();
    DbStructRecord s;
    s.set(DbStructRecord::Kind, DbKindText);
    s.set(DbStructRecord::Path, csv.fileName().toStdU16String());
    s.set(DbStructRecord::TableList, u",");
    s.set(DbStructRecord::HeaderFlag, 1);
    // The calls build on one another: describe, connect, open, then fetch a record. Each must
    // return 0 before the next is tried.
    ASSERT_EQ(Ado_SetDbStruct(connection, s), 0);
    ASSERT_EQ(Ado_Connect(connection), 0);
    ASSERT_EQ(Ado_Open(connection, 0), 0);
    // As the print job does before it draws a label: this label's record.
    ASSERT_EQ(Ado_UpdateRecord(connection), 0);

    DataSource field;
    field.rec.set(DataSourceRecord::Kind, kSourceDatabase);
    // Comes after Kind is set and before typedAs is used to fill in the connection and field name.
    AllocTypedSourceRecord(field);
    field.typedAs<DatabaseSourceRecord>()->set(DatabaseSourceRecord::Connection, connection);
    field.typedAs<DatabaseSourceRecord>()->set(DatabaseSourceRecord::FieldName, u"code");
    const std::int32_t manager = DS_CreateDataSourceManager(u"");
    ASSERT_TRUE(DS_SetDataSourceList(manager, {field}));
    // Updates, then reads. The update must succeed even with the program shut down, when the
    // content is merely empty.
    const auto content = [&] {
        EXPECT_TRUE(DS_UpdateContent(manager));
        return DS_GetObjectContent(manager);
    };

    test::RecordedStart rec;
    CBrovanelApp app(rec.services(dir.path()));
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(content(), u"P-101");
    app.ExitInstance();
    // Manager, connection and record are the same as for P-101; only the program has ended in
    // between.
    EXPECT_EQ(content(), u"");

    // The manager goes first, as its field still refers to the connection.
    DS_ReleaseDataSourceManager(manager);
    Ado_ReleaseInstance(connection);
}

} // namespace
} // namespace tk
