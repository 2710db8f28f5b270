// The firmware update dialog against the test printer: the version and the
// running state read, a printer in its application restarted into boot once,
// the file's body downloaded; bad files and failures end in their message
// with nothing sent and Update on again; the online update from a local
// https server, its password and its refusals.
#include "tests/printing/LocalUpdateServer.h"
#include "tests/support/PortLibrary.h"
#include "tests/printing/PortTabsDriver.h"
#include "tests/printing/SerialDevices.h"
#include "tests/support/WaitFor.h"

#include "app/controls/InterfaceLanguage.h"
#include "platform/language/Language.h"
#include "printing/download/CDlgDownloadTemplate.h"
#include "printing/firmware/CDlgPrinterAppUpdate.h"
#include "printing/firmware/CDlgUpdatePassword.h"
#include "printing/print/CDlgChildComPrint.h"
#include "printing/print/CDlgChildNetPrint.h"
#include "printing/print/ConnectedPrinters.h"
#include "printing/print/PortPageTabs.h"
#include "printing/print/PrintDialogEntry.h"
#include "tools/printer-emulator/lib/PrinterEmulator.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>


#include <chrono>
#include <cstdlib>

namespace tk {
namespace {

using Step = CDlgPrinterAppUpdate::Step;
using test::click;
using test::retype;

// Made while the suite starts, before the port library reads its settings.
[[maybe_unused]] const bool kSerialDevices = (test::serialDevices(), true);
// A short reply time-out, so that a silent printer ends the version read soon.
[[maybe_unused]] const bool kShortCommandTimeout = [] {
    ::setenv("PRENTIQ_COMMAND_TIMEOUT_MS", "1500", 1);
    // The value is of no use in itself; initialising the constant is what runs setenv, and its
    // last argument replaces a value already in the environment.
    return true;
}();

// Gets the one function the dialog needs besides the bound port library. Opening a library that is
// already loaded yields the same instance, so both work on the same state. The handle is not
// closed, which keeps the returned pointer valid; the result is null if the library or the name
// cannot be found.
JQX_DownloadExFn downloadEx()
{
    test::boundPortLibrary();
    void* lib = ::dlopen(TK_BIN_DIR "/libPrentiq.so", RTLD_NOW | RTLD_LOCAL);
    return lib ? reinterpret_cast<JQX_DownloadExFn>(::dlsym(lib, "JQX_DownloadEx")) : nullptr;
}

// Builds a fixed-width field by filling up with zero bytes. The text must fit into size, or the
// fields behind it would not start where the reader expects them.
QByteArray padded(const QByteArray& text, qsizetype size)
{
    return text + QByteArray(size - text.size(), '\0');
}

// The test printer's model and version (its defaults) and identifier.
const QByteArray kModel = "EMU-203";
// The files' versions are measured against this one: V1.01 counts as newer, V0.99 as older and
// V1.00 as the same, and the last two bring up a question of their own.
const QByteArray kVersion = "V1.00";
const QByteArray kOnlinePassword = "password=Tern42";

// Four fields of 5, 15, 60 and 20 bytes, 100 in all. The online tests give this as the printer's
// answer, and its first three values return in the path of the requested file: EMU, then EMU-203,
// then A1.jqx.
std::string versionReply()
{
    const QByteArray r =
        padded("EMU", 5) + padded("A1", 15) + padded(kModel, 60) + padded(kVersion, 20);
    return r.toStdString();
}

// Lays out a 60-byte header of three 20-byte fields, the '#' counting as part of the first, and
// then the body. The printer must receive the body alone, so tests compare with mid(60). A
// bodyBytes of 0 gives a file that is nothing but header.
QByteArray updateFile(const QByteArray& model, const QByteArray& version, qsizetype bodyBytes)
{
    QByteArray body(bodyBytes, '\0');
    // The values run 3, 10, 17 and so on and repeat only after 256 bytes, so lost or shifted data
    // does not go unnoticed.
    for (qsizetype i = 0; i < body.size(); ++i)
        body[i] = char(i * 7 + 3);
    return padded("#" + model, 20) + padded(version, 20) + QByteArray(20, 'z') + body;
}

// Replaces the dialog's message box, question and file picker with functions that record what they
// are given and answer at once, so no test waits for a user. These functions hold a pointer to the
// fixture: it must stay where it was made and outlive the dialog, which is why tests declare it
// first.
struct Fixture
{
    Fixture()
    {
        setup.port = test::boundPortLibrary();
        setup.downloadEx = downloadEx();
        setup.printers = &printers;
        // Polling every 20 ms keeps the restart cases short, while the ten seconds allowed for a
        // restart leave room for a slow machine.
        setup.restartPollMs = 20;
        setup.dotsMs = 20;
        setup.settings.restartWaitSeconds = 10;
        setup.showMessage = [this](const QString& t) { messages.push_back(t); };
        setup.ask = [this](const QString& t) {
            questions.push_back(t);
            return yes;
        };
        setup.pickFile = [this](QWidget*, const QString& filter) {
            filterSeen = filter;
            // Returns whatever the test has put into picked, which therefore has to be set before
            // the choose button is clicked.
            return picked;
        };
    }
    QString write(const QByteArray& bytes, const QString& name = "app.JQX")
    {
        return test::writeFile(dir, name, bytes);
    }
    void chooseNetwork(CDlgPrinterAppUpdate& d, std::uint16_t port)
    {
        test::chooseNetworkPrinter(d.portTabs(), port);
    }
    // Local file, network printer: Update, then wait for the end.
    void updateLocal(CDlgPrinterAppUpdate& d, std::uint16_t port, const QString& path)
    {
        chooseNetwork(d, port);
        click(d.localRadio());
        picked = path;
        click(d.chooseButton());
        // A failed ASSERT leaves this helper but not the calling test, which then goes on to its
        // own checks.
        ASSERT_EQ(d.fileEdit()->text(), path);
        click(d.updateButton());
        TK_WAIT_FOR(d.step() == Step::Idle);
    }
    // Looks the texts up at the moment of the call, so the expectations follow whichever interface
    // language is set.
    static std::vector<QString> texts(std::initializer_list<int> ids)
    {
        std::vector<QString> t;
        for (int id : ids)
            t.push_back(LangText(id));
        return t;
    }

    QTemporaryDir dir;
    ConnectedPrinters printers;
    PrinterAppUpdateSetup setup;
    std::vector<QString> messages, questions;
    bool yes = true;
    QString picked, filterSeen;
};

// Counts by adding the comparison's 0 or 1. The tests use it for 312, the question for the running
// state, and 313, the restart.
int commandsWithCode(const emu::Session& s, int code)
{
    int n = 0;
    for (const emu::ParameterCommand& p : s.parameters)
        n += p.code == code;
    return n;
}

// Waits up to ten seconds for the emulator to record the first file as complete, so that its data
// is not compared while still arriving.
bool downloadDone(emu::PrinterEmulator& printer)
{
    return printer.waitFor(
        [](const emu::Session& s) {
            return !s.fileDownloads.empty() && s.fileDownloads[0].complete;
        },
        std::chrono::seconds(10));
}

TEST(FirmwareUpdate, LocalFileToThePrinterAsItsStateAndVersionSay)
{
    struct Case
    {
        const char* what;
        const char* runState; // fixed answer to the running-state query; null: the printer's own
        QByteArray fileVersion;
        bool yes;
        // For the case that stops, this list and the messages are replaced further down; for the
        // others they are the full expected sequence.
        std::vector<int> questions;
        std::vector<int> messages;
        int restarts;
        bool downloaded;
    };
    const Case cases[] = {
        {"in its application, a newer file",
         nullptr,
         "V1.01",
         true,
         {47025},
         {47026, 47047},
         1,
         true},
        {"already in boot", "Boot", "V1.01", true, {47025}, {47026, 47047}, 0, true},
        {"an older file, go on", nullptr, "V0.99", true, {47025, 47039}, {47026, 47047}, 1, true},
        {"an older file, stop", nullptr, "V0.99", false, {47025}, {}, 0, false},
        {"the same version, go on", "Boot", "V1.00", true, {47025, 47040}, {47026, 47047}, 0, true},
        {"still in its application after the restart",
         "App",
         "V1.01",
         true,
         {47025},
         {47026, 47043},
         1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emu::PrinterEmulator printer;
        // Without a fixed answer the emulator reports its own state, which changes to boot after
        // the restart. With "App" fixed it seems to stay in its application, and the update ends
        // with 47043 after one restart.
        if (c.runState)
            printer.setReport(312, c.runState);
        ASSERT_TRUE(printer.startTcp(0));
        Fixture f;
        // "stop" answers Yes to the first question and No to the version's.
        f.setup.ask = [&f, &c](const QString& t) {
            f.questions.push_back(t);
            // The size is read after the push, so it is 1 for the first question, which gets Yes;
            // later ones get the case's answer.
            return f.questions.size() == 1 || c.yes;
        };
        CDlgPrinterAppUpdate d(f.setup);
        d.show();
        const QByteArray file = updateFile(kModel, c.fileVersion, 150000);
        f.updateLocal(d, printer.port(), f.write(file));
        std::vector<QString> asked, told;
        for (int id : c.questions)
            asked.push_back(LangText(id));
        for (int id : c.messages)
            told.push_back(LangText(id));
        // Refusing the older version happens before the restart: both questions have been asked,
        // 47026 is the only message, and the printer has seen neither a restart nor a file.
        if (!c.yes) {
            asked = Fixture::texts({47025, 47039});
            told = Fixture::texts({47026});
        }
        EXPECT_EQ(f.questions, asked);
        EXPECT_EQ(f.messages, told);
        EXPECT_TRUE(d.updateButton()->isEnabled());
        if (c.downloaded) {
            ASSERT_TRUE(downloadDone(printer));
            const emu::Session s = printer.session();
            ASSERT_EQ(s.fileDownloads.size(), 1u);
            EXPECT_EQ(s.fileDownloads[0].kind, "SYSTEM");
            EXPECT_EQ(QByteArray::fromStdString(s.fileDownloads[0].data), file.mid(60));
            EXPECT_EQ(d.statusLabel()->text(), LangText(47047));
        } else {
            EXPECT_TRUE(printer.session().fileDownloads.empty());
        }
        // The count also shows that a restart is not repeated when the printer still reports its
        // application afterwards.
        EXPECT_EQ(commandsWithCode(printer.session(), 313), c.restarts);
    }
}

TEST(FirmwareUpdate, BadFilesAreRefusedBeforeAnythingIsSent)
{
    struct Case
    {
        const char* what;
        QString name;
        QByteArray bytes; // empty with a name: no file
        int message;
        // Name, existence and size are judged without the printer, so those cases must end with no
        // connection at all. The mark and the model are judged after the version has been read.
        bool versionRead;
    };
    // In the case without a mark, mid(1) takes the '#' away and the added "x" restores the length
    // of 160 bytes, so the size check still passes and the mark alone is at fault.
    const Case cases[] = {
        {"not an update file's name", "app.bin", updateFile(kModel, "V2", 100), 47033, false},
        {"not there", "gone.jqx", {}, 47034, false},
        {"only a header", "short.jqx", updateFile(kModel, "V2", 0), 47035, false},
        {"no version mark", "nomark.jqx", updateFile(kModel, "V2", 100).mid(1) + "x", 47036, true},
        {"another model", "other.jqx", updateFile("EMU-300", "V2", 100), 47038, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emu::PrinterEmulator printer;
        ASSERT_TRUE(printer.startTcp(0));
        Fixture f;
        CDlgPrinterAppUpdate d(f.setup);
        d.show();
        const QString path = c.bytes.isEmpty() ? f.dir.filePath(c.name) : f.write(c.bytes, c.name);
        f.updateLocal(d, printer.port(), path);
        EXPECT_EQ(f.messages.back(), LangText(c.message));
        EXPECT_TRUE(d.updateButton()->isEnabled());
        const emu::Session s = printer.session();
        EXPECT_TRUE(s.fileDownloads.empty());
        EXPECT_EQ(commandsWithCode(s, 313), 0);
        // Even where the version was read, the running state has not been asked for: the file has
        // to be accepted first.
        EXPECT_EQ(commandsWithCode(s, 312), 0);
        if (!c.versionRead) {
            EXPECT_EQ(s.connections, 0);
        }
    }
}

TEST(FirmwareUpdate, EveryFailureOfThePrinterEndsInItsMessageWithUpdateOnAgain)
{
    struct Case
    {
        const char* what;
        emu::EmulatorOptions options;
        int message;
    };
    std::vector<Case> cases(3);
    cases[0] = {"the printer reports an error", {}, 47048};
    cases[0].options.engine.fileDownloadAnswer = emu::Answer::Error;
    cases[1] = {"the printer goes away in the middle", {}, 47048};
    // The line closes after 60000 bytes, well inside the body of 200000, so the failure falls into
    // the download itself.
    cases[1].options.faults.closeAfterBytes = 60000;
    cases[2] = {"no version reply", {}, 47021};
    // The silent printer is given up after the 1500 ms set at the top, which ends the version read
    // with 47021.
    cases[2].options.faults.silent = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emu::PrinterEmulator printer(c.options);
        // A printer already in boot needs no restart, so the failures come from the version read
        // or the download and not from the wait for its return.
        printer.setReport(312, "Boot");
        ASSERT_TRUE(printer.startTcp(0));
        Fixture f;
        CDlgPrinterAppUpdate d(f.setup);
        d.show();
        f.updateLocal(d, printer.port(), f.write(updateFile(kModel, "V1.01", 200000)));
        EXPECT_EQ(f.messages, Fixture::texts({47026, c.message}));
        EXPECT_TRUE(d.updateButton()->isEnabled());
        EXPECT_EQ(d.step(), Step::Idle);
    }
}

TEST(FirmwareUpdate, APrinterThatDoesNotComeBackFromItsRestartTimesOut)
{
    emu::PrinterEmulator printer;
    ASSERT_TRUE(printer.startTcp(0));
    Fixture f;
    // One second with a poll every 100 ms leaves about ten attempts before the dialog gives up
    // with 47049.
    f.setup.settings.restartWaitSeconds = 1;
    f.setup.restartPollMs = 100;
    CDlgPrinterAppUpdate d(f.setup);
    d.show();
    // The steps of updateLocal are written out here because that helper waits for the end, while
    // this test has to stop the printer in the middle.
    f.chooseNetwork(d, printer.port());
    click(d.localRadio());
    f.picked = f.write(updateFile(kModel, "V1.01", 1000));
    click(d.chooseButton());
    click(d.updateButton());
    TK_WAIT_FOR(d.step() == Step::Restarting);
    printer.stop();
    TK_WAIT_FOR(d.step() == Step::Idle);
    EXPECT_EQ(f.messages, Fixture::texts({47026, 47049}));
    EXPECT_EQ(d.statusLabel()->text(), LangText(47049));
    EXPECT_TRUE(d.updateButton()->isEnabled());
    EXPECT_TRUE(printer.session().fileDownloads.empty());
}

TEST(FirmwareUpdate, TheDialogStaysWhileThePrinterIsBeingUpdated)
{
    emu::EmulatorOptions options;
    // The emulator stops reading after 2000 of some 100000 bytes, which holds the dialog in its
    // download step until resumeReading is called.
    options.faults.stallAfterBytes = 2000;
    emu::PrinterEmulator printer(options);
    printer.setReport(312, "Boot");
    ASSERT_TRUE(printer.startTcp(0));
    Fixture f;
    CDlgPrinterAppUpdate d(f.setup);
    d.show();
    f.chooseNetwork(d, printer.port());
    click(d.localRadio());
    f.picked = f.write(updateFile(kModel, "V1.01", 100000));
    click(d.chooseButton());
    click(d.updateButton());
    TK_WAIT_FOR(d.step() == Step::Downloading);
    EXPECT_FALSE(d.updateButton()->isEnabled());
    QTest::keyClick(&d, Qt::Key_Escape);
    d.close();
    EXPECT_TRUE(d.isVisible());
    // Escape and close() are each turned away with 47058, hence the message twice. Once the update
    // has ended, the same key closes the dialog.
    EXPECT_EQ(f.messages, Fixture::texts({47026, 47058, 47058}));
    printer.resumeReading();
    TK_WAIT_FOR(d.step() == Step::Idle);
    EXPECT_EQ(f.messages.back(), LangText(47047));
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

TEST(FirmwareUpdate, TextsAndMessagesFollowTheInterfaceLanguage)
{
    struct Case
    {
        const char* language;
        const char* title;
        const char* update;
        const char* message;
        const char* templateTitle;
    };
    const Case cases[] = {
        {"Chinese", "打印机升级", "升级", "未知文件，升级失败", "下载打印模板"},
        {"English", "printer update", "Update", "Unknown file, update failed.",
         "Download printer template"},
    };
    Fixture f;
    // Both dialogs are built before the language changes, so their texts have to be renewed in
    // place; the template dialog is not even shown.
    CDlgPrinterAppUpdate d(f.setup);
    CDlgDownloadTemplate t(DownloadTemplateSetup{});
    d.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(ApplyInterfaceLanguage(c.language));
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(d.updateButton()->text(), QString::fromUtf8(c.update));
        EXPECT_EQ(t.windowTitle(), QString::fromUtf8(c.templateTitle));
        f.messages.clear();
        click(d.localRadio());
        // The wrong ending is refused during the click, without a printer, so the message can be
        // compared right away.
        f.picked = f.write("x", "app.bin");
        click(d.chooseButton());
        click(d.updateButton());
        EXPECT_EQ(f.messages, std::vector<QString>{QString::fromUtf8(c.message)});
    }
}

TEST(FirmwareUpdate, AUsbUpdateNeedsExactlyOnePrinter)
{
    for (int count : {0, 2}) {
        SCOPED_TRACE(count);
        Fixture f;
        std::vector<ConnectedPrinter> list;
        // Each printer gets its own names, "1-1" with an id ending in a and "1-2" with one ending
        // in b, so that the two are not taken for one.
        for (int i = 0; i < count; ++i)
            list.push_back(test::usbPrinter(u"EMU-203", u"1-" + std::u16string(1, u'1' + i), i,
                                            u"usb:1:2:" + std::u16string(1, u'a' + i)));
        f.printers.apply(list);
        CDlgPrinterAppUpdate d(f.setup);
        d.show();
        click(d.localRadio());
        f.picked = f.write(updateFile(kModel, "V1.01", 100));
        click(d.chooseButton());
        click(d.updateButton());
        // No printer gives 47028 and two give 47029, while the status line shows 47030 for both.
        // No port is chosen here: the dialog starts out on USB.
        EXPECT_EQ(f.messages, Fixture::texts({47026, count == 0 ? 47028 : 47029}));
        EXPECT_EQ(d.statusLabel()->text(), LangText(47030));
        EXPECT_TRUE(d.updateButton()->isEnabled());
        EXPECT_TRUE(f.filterSeen.contains("*.[jJ][qQ][xX]"));
    }
}

TEST(FirmwareUpdate, ReachesTheTestPrinterOnASerialLine)
{
    emu::PrinterEmulator printer;
    ASSERT_TRUE(printer.startPty());
    // The emulator is attached before the ports are listed, since the list handed to the dialog
    // must already hold port 101.
    test::serialDevices().attach(printer);
    Fixture f;
    f.setup.serialPorts = SerialPortsOf(test::serialPortFinder());
    ASSERT_EQ(f.setup.serialPorts, std::vector<std::int32_t>{101});
    CDlgPrinterAppUpdate d(f.setup);
    d.show();
    test::chooseSerialPrinter(d.portTabs());
    click(d.localRadio());
    f.picked = f.write(updateFile(kModel, "V1.01", 3000));
    click(d.chooseButton());
    click(d.updateButton());
    TK_WAIT_FOR(d.step() == Step::Idle);
    EXPECT_EQ(f.messages, Fixture::texts({47026, 47047}));
    ASSERT_TRUE(downloadDone(printer));
    // The serial line goes through the same course as the network one: the printer starts in its
    // application and is restarted once.
    EXPECT_EQ(commandsWithCode(printer.session(), 313), 1);
}

// The online update: the password text and the file from a local server.
struct Online
{
    enum class Password { Right, WrongThenCancel };

    // Prepares a complete update that succeeds; tests then spoil one part of it before run(). The
    // checks are EXPECT because an ASSERT returns from its function, which a constructor does not
    // allow.
    explicit Online(bool tls = true) : server(tls)
    {
        EXPECT_TRUE(test::TestCertificate::get().valid());
        printer.setReport(128, versionReply());
        EXPECT_TRUE(printer.startTcp(0));
        f.setup.settings.serverBase = QUrl(server.base());
        // The address is relative and is joined to the server's base, so the request arrives as
        // "/service/pw.txt".
        f.setup.settings.passwordAddress = QUrl("service/pw.txt");
        f.setup.settings.timeoutSeconds = 10;
        f.setup.ssl = test::TestCertificate::get().trusting();
        server.set("/service/pw.txt", {200, kOnlinePassword, {}});
        server.set(kFilePath, {200, file, {}});
    }
    // Runs one online update to its end. The password prompt is answered inside the callback while
    // the update waits for it, and the return value says whether it was accepted.
    void run(Password password = Password::Right)
    {
        f.setup.askPassword = [this, password](QWidget* parent, const QByteArray& text) {
            CDlgUpdatePassword p(text, f.setup.showMessage, parent);
            p.show();
            if (password == Password::WrongThenCancel) {
                retype(p.passwordEdit(), "Tern43");
                click(p.okButton());
                EXPECT_TRUE(p.isVisible());
                // A result of 0 alone could also mean a cancelled prompt; together with the prompt
                // still being visible it shows that the wrong password left it open.
                EXPECT_EQ(p.result(), 0);
                click(p.cancelButton());
            } else {
                // The text from the server has "Tern42", so this entry also shows that upper and
                // lower case are not told apart.
                retype(p.passwordEdit(), "TERN42");
                EXPECT_EQ(p.passwordEdit()->echoMode(), QLineEdit::Password);
                click(p.okButton());
            }
            return p.result() == QDialog::Accepted;
        };
        CDlgPrinterAppUpdate d(f.setup);
        d.show();
        f.chooseNetwork(d, printer.port());
        EXPECT_TRUE(d.onlineRadio()->isChecked());
        click(d.updateButton());
        // An idle step is not enough to tell the end: there must be a message too, and one other
        // than 47026, which comes before the outcome.
        TK_WAIT_FOR(d.step() == Step::Idle && !f.messages.empty() &&
                    f.messages.back() != LangText(47026));
        status = d.statusLabel()->text();
        EXPECT_TRUE(d.updateButton()->isEnabled());
    }
    static inline const QString kFilePath = "/uploads/soft/APP/EMU/EMU-203/A1.jqx";
    const QByteArray file = updateFile(kModel, "V1.01", 5000);
    test::LocalUpdateServer server;
    emu::PrinterEmulator printer;
    Fixture f;
    QString status;
};

TEST(FirmwareUpdateOnline, TheRightPasswordFetchesTheFileAndSendsIt)
{
    Online o;
    o.run();
    EXPECT_EQ(o.f.messages, Fixture::texts({47026, 47047}));
    // The order counts: the password text is fetched first and the file after it, with no further
    // request.
    EXPECT_EQ(o.server.requests(), QStringList({"/service/pw.txt", Online::kFilePath}));
    ASSERT_TRUE(downloadDone(o.printer));
    EXPECT_EQ(QByteArray::fromStdString(o.printer.session().fileDownloads[0].data), o.file.mid(60));
    // The password shows nowhere.
    std::vector<QString> shown = o.f.messages;
    shown.insert(shown.end(), o.f.questions.begin(), o.f.questions.end());
    shown.push_back(o.status);
    for (const QString& t : shown)
        EXPECT_FALSE(t.contains("Tern42", Qt::CaseInsensitive)) << t.toStdString();
}

TEST(FirmwareUpdateOnline, AWrongPasswordKeepsThePromptAndSendsNothing)
{
    Online o;
    o.run(Online::Password::WrongThenCancel);
    EXPECT_EQ(o.f.messages, Fixture::texts({47051}));
    EXPECT_EQ(o.server.requests(), QStringList({"/service/pw.txt"}));
    // The password stands before any contact with the printer, so cancelling leaves it without a
    // single connection and without the 47026 message.
    EXPECT_EQ(o.printer.session().connections, 0);
}

TEST(FirmwareUpdateOnline, WhatTheServerMayNotGiveIsRefused)
{
    struct Case
    {
        const char* what;
        bool tls;
        bool trusted;
        const char* path; // the address answered differently
        test::LocalUpdateServer::Answer answer;
        // Also decides the expected messages: 47026 comes first once the password has passed,
        // otherwise the refusal stands alone and the printer has no connection.
        bool printerAsked; // the password passed, the file was refused
    };
    const Case cases[] = {
        {"plain http", false, true, nullptr, {}, false},
        {"a certificate nobody vouches for", true, false, nullptr, {}, false},
        {"no password text", true, true, "/service/pw.txt", {404, "gone", {}}, false},
        {"a password text that is too long",
         true,
         true,
         "/service/pw.txt",
         {200, "password=" + QByteArray(200, 'a'), {}},
         false},
        {"no file", true, true, "/uploads/soft/APP/EMU/EMU-203/A1.jqx", {404, "gone", {}}, true},
        {"a file of 2 MiB",
         true,
         true,
         "/uploads/soft/APP/EMU/EMU-203/A1.jqx",
         {200, updateFile(kModel, "V1.01", 2 << 20), {}},
         true},
        {"a file of only its header",
         true,
         true,
         "/uploads/soft/APP/EMU/EMU-203/A1.jqx",
         {200, updateFile(kModel, "V1.01", 0), {}},
         true},
        {"moved to plain http",
         true,
         true,
         "/uploads/soft/APP/EMU/EMU-203/A1.jqx",
         {302, {}, "Location: http://127.0.0.1:9/A1.jqx\r\n"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Online o(c.tls);
        // Without the configuration that trusts the test certificate, the server's certificate is
        // not accepted and the password text is not obtained.
        if (!c.trusted)
            o.f.setup.ssl.reset();
        if (c.path)
            o.server.set(c.path, c.answer);
        o.run();
        // The header-only file is recognised by the word "header" in the case's label, so renaming
        // that case changes its expectation. It gets 47035 like a short local file; the other
        // refusals share 47055.
        const int refusal = QByteArray(c.what).contains("header") ? 47035 : 47055;
        EXPECT_EQ(o.f.messages,
                  c.printerAsked ? Fixture::texts({47026, refusal}) : Fixture::texts({refusal}));
        const emu::Session s = o.printer.session();
        EXPECT_TRUE(s.fileDownloads.empty());
        EXPECT_EQ(commandsWithCode(s, 313), 0);
        if (!c.printerAsked) {
            EXPECT_EQ(s.connections, 0);
        }
        if (!c.tls) {
            // Plain http is refused before anything goes out, so the server must not have seen
            // even the request for the password.
            EXPECT_TRUE(o.server.requests().isEmpty());
        }
    }
}

} // namespace
} // namespace tk
