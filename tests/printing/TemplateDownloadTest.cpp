// The template download dialog against the test printer: the file's bytes go
// out exactly, up to 128 KiB; the printer's answer, its absence and a late
// answer each show their message; refusals send nothing.
#include "tests/printing/GonePrinter.h"
#include "tests/printing/PortTabsDriver.h"
#include "tests/printing/SerialDevices.h"
#include "tests/support/PortLibrary.h"
#include "tests/support/WaitFor.h"

#include "platform/language/Language.h"
#include "printing/download/CDlgDownloadTemplate.h"
#include "printing/print/CDlgChildComPrint.h"
#include "printing/print/CDlgChildNetPrint.h"
#include "printing/print/PortPageTabs.h"
#include "printing/print/PrintDialogEntry.h"
#include "tools/printer-emulator/lib/PrinterEmulator.h"

#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>

namespace tk {
namespace {

using test::click;

// Made while the suite starts, before the port library reads its settings.
[[maybe_unused]] const bool kSerialDevices = (test::serialDevices(), true);

// A template of exactly `size` bytes: DOWNLOAD, a size, blank lines, EOP.
QByteArray templateOfSize(qsizetype size)
{
    // Head and tail take 33 and 5 bytes, and the rest is filled with line feeds: a size of 100
    // gets 62 of them. Single-byte line ends let any size from 38 bytes up be met exactly.
    const QByteArray head = "DOWNLOAD \"T1\"\r\nSIZE 40 mm,30 mm\r\n";
    const QByteArray tail = "EOP\r\n";
    QByteArray bytes = head;
    bytes.append(QByteArray(size - head.size() - tail.size(), '\n'));
    bytes.append(tail);
    return bytes;
}

struct Fixture
{
    // The callbacks keep a pointer to this fixture, so it must stay where it is and outlive the
    // dialog. The tests declare it before the dialog for that reason.
    explicit Fixture(int timeoutMs = 10000)
    {
        setup.port = test::boundPortLibrary();
        setup.timeoutMs = timeoutMs;
        setup.showMessage = [this](const QString& t) { messages.push_back(t); };
        // Replaces the file chooser: it returns the path the test has put in `picked` and
        // remembers the filter it was asked with.
        setup.pickFile = [this](QWidget*, const QString& filter) {
            pickedWith = filter;
            return picked;
        };
    }
    QString write(const QByteArray& bytes, const QString& name = "Label.FRM")
    {
        return test::writeFile(dir, name, bytes);
    }
    void chooseNetwork(CDlgDownloadTemplate& d, std::uint16_t port)
    {
        test::chooseNetworkPrinter(d.portTabs(), port);
    }
    void download(CDlgDownloadTemplate& d, const QString& path)
    {
        picked = path;
        click(d.chooseButton());
        // Choosing must have filled the field before the download starts. As this is a helper, a
        // failure here leaves the helper and not the test.
        ASSERT_EQ(d.fileEdit()->text(), path);
        click(d.downloadButton());
    }
    // Shows the dialog and downloads a small template to the printer on `port`.
    void downloadSmallTo(CDlgDownloadTemplate& d, std::uint16_t port)
    {
        // The dialog is shown first, since the tab, the fields and the buttons are worked through
        // real input.
        d.show();
        chooseNetwork(d, port);
        download(d, write(templateOfSize(200)));
    }
    // Deletes the written templates together with the fixture.
    QTemporaryDir dir;
    DownloadTemplateSetup setup;
    std::vector<QString> messages;
    QString picked, pickedWith;
};

// A test printer answering templates with `answer`, after `replyDelayMs`.
emu::EmulatorOptions answeringTemplates(emu::Answer answer, int replyDelayMs = 0)
{
    // Just the answer to a template and its delay are changed; everything else stays at the
    // emulator's defaults.
    emu::EmulatorOptions options;
    options.engine.templateAnswer = answer;
    options.faults.replyDelayMs = replyDelayMs;
    return options;
}

// The dialog's message and the printer's record of the template are made independently, so a test
// waits here before it reads the session.
bool templateReceived(emu::PrinterEmulator& printer)
{
    return printer.waitFor([](const emu::Session& s) { return !s.templates.empty(); },
                           std::chrono::seconds(10));
}

TEST(TemplateDownload, AFileOfExactly128KiBGoesOutAsItIs)
{
    emu::PrinterEmulator printer;
    ASSERT_TRUE(printer.startTcp(0));
    Fixture f;
    CDlgDownloadTemplate d(f.setup);
    d.show();
    f.chooseNetwork(d, printer.port());
    // The largest size that is accepted; the next test shows that one byte more is refused.
    const QByteArray bytes = templateOfSize(CDlgDownloadTemplate::kMaxTemplateBytes);
    f.download(d, f.write(bytes));
    // The click returns while the answer is still outstanding: the dialog waits, the button is
    // locked against a second start and the bar has not moved.
    EXPECT_TRUE(d.waiting());
    EXPECT_FALSE(d.downloadButton()->isEnabled());
    EXPECT_EQ(d.progressBar()->value(), 0);
    TK_WAIT_FOR(!f.messages.empty());
    // Compares the whole list, so a second message would fail too.
    EXPECT_EQ(f.messages, std::vector<QString>{LangText(47007)});
    EXPECT_TRUE(d.downloadButton()->isEnabled());
    EXPECT_EQ(d.progressBar()->value(), 100);
    ASSERT_TRUE(templateReceived(printer));
    const emu::Session s = printer.session();
    ASSERT_EQ(s.templates.size(), 1u);
    EXPECT_EQ(s.templates[0].name, "T1");
    EXPECT_TRUE(s.templates[0].complete);
    EXPECT_TRUE(s.errors.empty());
    EXPECT_TRUE(s.unknownCommands.empty());
    // The text the emulator kept has to match the file from its start but may be shorter; the byte
    // count below covers the rest.
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromStdString(s.templates[0].raw)));
    // Nothing but the link's announcement and the file's bytes: no NUL after
    // its last byte, no second copy.
    std::size_t announced = 0;
    // Each parameter command counts with its text and two bytes more that the text does not hold;
    // a text of 20 characters adds 22.
    for (const emu::ParameterCommand& p : s.parameters)
        announced += p.text.size() + 2;
    // An exact sum: one extra byte after the 131072 of the file would already fail it.
    EXPECT_EQ(s.bytesReceived, std::size_t(bytes.size()) + announced);
}

TEST(TemplateDownload, RefusesWhatCannotBeSentAndSendsNothing)
{
    struct Case
    {
        const char* what;
        qsizetype size; // -1: no file
        int message;
    };
    // Each case has its own message: too large and not readable are told apart.
    const Case cases[] = {
        {"one byte over 128 KiB", CDlgDownloadTemplate::kMaxTemplateBytes + 1, 47006},
        {"a file that is not there", -1, 47005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emu::PrinterEmulator printer;
        // The printer is running and reachable, so the zero connections below come from the
        // refusal and not from a missing printer.
        ASSERT_TRUE(printer.startTcp(0));
        Fixture f;
        CDlgDownloadTemplate d(f.setup);
        d.show();
        f.chooseNetwork(d, printer.port());
        // For a negative size the path is made up without writing a file.
        const QString path =
            c.size < 0 ? f.dir.filePath("gone.FRM") : f.write(templateOfSize(c.size));
        f.download(d, path);
        EXPECT_EQ(f.messages, std::vector<QString>{LangText(c.message)});
        EXPECT_FALSE(d.waiting());
        EXPECT_TRUE(d.downloadButton()->isEnabled());
        // The file is checked before the link is opened, so the printer does not even see a
        // connection.
        EXPECT_EQ(printer.session().connections, 0);
    }
}

TEST(TemplateDownload, EachAnswerOfThePrinterShowsItsMessage)
{
    struct Case
    {
        const char* what;
        emu::Answer answer;
        int replyDelayMs;
        std::vector<int> messages;
    };
    // The time-out is 100 ms here: a silent printer times out, a late "OK"
    // comes after the time-out and still counts.
    const Case cases[] = {
        {"OK", emu::Answer::Ok, 0, {47007}},
        {"another answer", emu::Answer::Error, 0, {47008}},
        {"no answer", emu::Answer::Silent, 0, {47009}},
        {"OK after the time-out", emu::Answer::Ok, 600, {47009, 47007}},
    };
    // A new printer and dialog for each case, so the count of received templates starts at zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emu::PrinterEmulator printer(answeringTemplates(c.answer, c.replyDelayMs));
        ASSERT_TRUE(printer.startTcp(0));
        Fixture f(100);
        CDlgDownloadTemplate d(f.setup);
        f.downloadSmallTo(d, printer.port());
        // A second click while waiting starts nothing.
        click(d.downloadButton());
        std::vector<QString> expected;
        for (int id : c.messages)
            expected.push_back(LangText(id));
        // Waits for at least the expected number, so that a surplus message shows up in the
        // comparison below and does not hang the wait.
        TK_WAIT_FOR(f.messages.size() >= expected.size());
        ASSERT_TRUE(templateReceived(printer));
        EXPECT_EQ(f.messages, expected);
        EXPECT_TRUE(d.downloadButton()->isEnabled());
        // The bar ends at 100 whatever the outcome, also after an error or a time-out; it shows
        // that the wait is over and not that it succeeded.
        EXPECT_EQ(d.progressBar()->value(), 100);
        // One template although the button was clicked twice.
        EXPECT_EQ(printer.session().templates.size(), 1u);
    }
}

TEST(TemplateDownload, WhileTheAnswerIsAwaitedTheBarStandsAtTen)
{
    emu::PrinterEmulator printer(answeringTemplates(emu::Answer::Silent));
    ASSERT_TRUE(printer.startTcp(0));
    // A time-out of 100 seconds cannot run out during the checks, and the silent printer does not
    // end the wait either, so the waiting state holds still.
    Fixture f(100000);
    CDlgDownloadTemplate d(f.setup);
    f.downloadSmallTo(d, printer.port());
    EXPECT_EQ(d.progressBar()->value(), 0);
    // The bar moves from 0 to 10 some time after the click, so the value has to be waited for.
    TK_WAIT_FOR(d.progressBar()->value() == 10);
    ASSERT_TRUE(templateReceived(printer));
    EXPECT_TRUE(d.waiting());
    EXPECT_EQ(d.progressBar()->value(), 10);
    EXPECT_TRUE(f.messages.empty());
    // Closing the dialog must end the wait, though neither an answer nor the time-out has come.
    d.reject();
    EXPECT_FALSE(d.waiting());
}

TEST(TemplateDownload, APrinterThatIsNotThereFailsAtOnce)
{
    std::uint16_t port = 0;
    // Ends the test if no such port could be had, instead of going on with 0.
    ASSERT_NO_FATAL_FAILURE(test::portOfAGonePrinter(port));
    Fixture f;
    CDlgDownloadTemplate d(f.setup);
    d.show();
    f.chooseNetwork(d, port);
    f.download(d, f.write(templateOfSize(100)));
    // Read straight after the click with no waiting: the failure is reported within the click
    // itself, with the message that an error answer also gives.
    EXPECT_EQ(f.messages, std::vector<QString>{LangText(47008)});
    EXPECT_FALSE(d.waiting());
    EXPECT_TRUE(d.downloadButton()->isEnabled());
}

TEST(TemplateDownload, TheChooserOffersTemplatesInAnyCase)
{
    Fixture f;
    CDlgDownloadTemplate d(f.setup);
    d.show();
    // The content is no template, which does not matter here: choosing fills the field and leaves
    // the file unsent. The name checks that characters outside ASCII come through unchanged.
    f.picked = f.write("x", QStringLiteral("标签.FRM"));
    click(d.chooseButton());
    EXPECT_EQ(d.fileEdit()->text(), f.picked);
    // The pattern spells out both cases of each letter, so "Label.FRM" and "label.frm" are both
    // offered on a file system that tells them apart.
    EXPECT_TRUE(f.pickedWith.contains("*.[fF][rR][mM]"));
    // No tab was clicked, so this is the kind of port the dialog starts with.
    EXPECT_EQ(d.settings().get(PrintSettingsBlock::PortKind), PortUsb);
}

TEST(TemplateDownload, ReachesTheTestPrinterOnASerialLine)
{
    emu::PrinterEmulator printer;
    ASSERT_TRUE(printer.startPty());
    // Must come before the ports are listed below, as the finder sees the printer through this
    // link.
    test::serialDevices().attach(printer);
    Fixture f;
    // Set before the dialog is built, because the dialog gets its setup in the constructor.
    f.setup.serialPorts = SerialPortsOf(test::serialPortFinder());
    ASSERT_EQ(f.setup.serialPorts, std::vector<std::int32_t>{101});
    CDlgDownloadTemplate d(f.setup);
    d.show();
    test::chooseSerialPrinter(d.portTabs());
    EXPECT_EQ(d.settings().get(PrintSettingsBlock::PortKind), PortSerial);
    EXPECT_EQ(d.settings().get(PrintSettingsBlock::SerialPort), 101);
    f.download(d, f.write(templateOfSize(4096)));
    TK_WAIT_FOR(!f.messages.empty());
    EXPECT_EQ(f.messages, std::vector<QString>{LangText(47007)});
    ASSERT_TRUE(templateReceived(printer));
}

TEST(TemplateDownload, TheCommandRunsTheDialogOnceForEachLabelView)
{
    Fixture f;
    int opened = 0;
    // The callback runs with the dialog already open and has to close it, or the run for that view
    // would not end.
    const int runs = RunDownloadTemplateForViews(3, f.setup, nullptr, [&](CDlgDownloadTemplate& d) {
        ++opened;
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    // A dialog that was cancelled still counts as a run, and cancelling one does not stop those
    // that follow.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(opened, 3);
}

} // namespace
} // namespace tk
