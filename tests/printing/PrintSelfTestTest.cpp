// The self-test chosen in the print dialog reaches the test printer through
// the port library, over TCP and over a pseudo-terminal; a printer that is not
// there ends the command at once with the failure.
#include "tests/printing/GonePrinter.h"
#include "tests/printing/PrintDialogDriver.h"
#include "tests/support/PortLibrary.h"

#include "editor/print/PrintCommand.h"
#include "editor/view/LabelDocument.h"
#include "platform/win/Message.h"
#include "printing/print/CDlgChildComPrint.h"
#include "printing/print/CDlgChildNetPrint.h"
#include "printing/print/CDlgChildPrint.h"
#include "printing/print/PrintDialogEntry.h"
#include "tools/printer-emulator/lib/PrinterEmulator.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace tk {
namespace {

namespace fs = std::filesystem;
using test::chooseByKeys;
using test::click;
using test::clickTab;
using test::retype;

// The serial devices the port library looks for live in a folder of this
// process, set before the library reads its settings.
const fs::path& deviceFolder()
{
    // A function-local static filled by a lambda: the folder is made and the environment variable
    // set on the first call, and later calls just return the same path. The process id in the name
    // keeps test processes that run side by side apart.
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("tk-selftest-dev-" + std::to_string(::getpid()));
        fs::create_directories(d);
        ::setenv("PRENTIQ_DEV_ROOT", d.c_str(), 1);
        return d;
    }();
    return dir;
}
// A namespace-scope value, so the first call of deviceFolder() happens while the program starts.
// The serial test asserts it, which also keeps it in use.
const bool kDeviceFolderSet = !deviceFolder().empty();

// Its object is defined after kDeviceFolderSet, and statics go in reverse order, so this
// destructor runs while the path held by deviceFolder() still exists.
struct FolderRemover
{
    ~FolderRemover()
    {
        // The error_code overload reports a failure instead of throwing; an exception leaving a
        // destructor would end the process.
        std::error_code ec;
        fs::remove_all(deviceFolder(), ec);
    }
} removeFolderAtExit;

class WorkArea : public QObject, public win::MessageReceiver
{
public:
    // Stands in for the window that is told to start printing: it registers itself as a receiver,
    // and its address is handed to the print command.
    WorkArea() { receiveMessagesOn(this); }
    win::LResult onMessage(win::MessageId m, win::WParam, win::LParam) override
    {
        // The comparison adds 1 for a start message and 0 for any other message.
        starts += m == win::WM_WA_START_PRINT;
        return 0;
    }
    int starts = 0;
};

// Looks through all parameter commands of the session, so what the link sends before the self-test
// does not matter. The wait is needed because the command can return before the printer has read
// the bytes.
bool selfTestReceived(emu::PrinterEmulator& printer)
{
    return printer.waitFor(
        [](const emu::Session& s) {
            for (const emu::ParameterCommand& c : s.parameters)
                if (c.code == 294 && c.item == "PRTSELF")
                    return true;
            return false;
        },
        std::chrono::seconds(10));
}

// The Print command with the real dialog, driven by `drive` once it is open.
print::PrintCommandOutcome runCommand(LabelDocument& doc, std::vector<QString>& messages,
                                      std::vector<std::int32_t> serialPorts,
                                      std::function<void(CDlgPrint&)> drive)
{
    WorkArea area;
    PrintDialogSetup setup;
    setup.parts.serialPorts = std::move(serialPorts);
    // Messages go into the caller's vector instead of a box on the screen, which would hold up the
    // test.
    setup.showMessage = [&](const QString& t) { messages.push_back(t); };
    setup.opened = std::move(drive);
    const auto outcome = print::RunPrintDialog(doc, MakePrintDialogRunner(setup),
                                               test::boundPortLibrary(), 0, &area);
    // Checked for every run: a self-test leaves the dialog without asking the work area to print
    // labels.
    EXPECT_EQ(area.starts, 0);
    return outcome;
}

// Goes through the widgets as a user would, tab first, so that the dialog itself moves the values
// into its settings.
void chooseNetworkPrinter(CDlgPrint& d, std::uint16_t port)
{
    clickTab(d.printPage()->portTabs(), 1);
    retype(d.printPage()->netPage()->addressEdit(), "127.0.0.1");
    retype(d.printPage()->netPage()->portEdit(), QString::number(port));
}

TEST(PrintSelfTest, ReachesTheTestPrinterOverTcp)
{
    emu::PrinterEmulator printer;
    // The tests pass 0 and read the port really in use from printer.port(), so no fixed port has
    // to be free.
    ASSERT_TRUE(printer.startTcp(0));
    LabelDocument doc;
    std::vector<QString> messages;
    const auto outcome = runCommand(doc, messages, {}, [&](CDlgPrint& d) {
        chooseNetworkPrinter(d, printer.port());
        click(d.selfTestButton());
    });
    EXPECT_EQ(outcome, print::PrintCommandOutcome::SelfTestSent);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(selfTestReceived(printer));
    // The self-test is a parameter command and not a label, so nothing may have been printed.
    EXPECT_TRUE(printer.session().labels.empty());
    // The typed port is kept in the document's print settings even though the dialog ended through
    // the self-test button.
    EXPECT_EQ(doc.printSettings().get(PrintSettingsBlock::NetworkPort), printer.port());
}

TEST(PrintSelfTest, APrinterThatIsNotThereFailsAtOnce)
{
    std::uint16_t port = 0;
    // An ASSERT inside a helper leaves just the helper; this macro ends the test as well, so it
    // does not go on with port 0.
    ASSERT_NO_FATAL_FAILURE(test::portOfAGonePrinter(port));
    LabelDocument doc;
    std::vector<QString> messages;
    const auto outcome = runCommand(doc, messages, {}, [&](CDlgPrint& d) {
        chooseNetworkPrinter(d, port);
        click(d.selfTestButton());
    });
    EXPECT_EQ(outcome, print::PrintCommandOutcome::SelfTestFailed);
}

TEST(PrintSelfTest, ReachesTheTestPrinterOnASerialLine)
{
    ASSERT_TRUE(kDeviceFolderSet);
    emu::PrinterEmulator printer;
    ASSERT_TRUE(printer.startPty());
    const fs::path node = deviceFolder() / "ttyUSB0"; // COM101
    std::error_code ec;
    // Creating a link over an existing name fails, so an old one goes first. A missing link is no
    // error here.
    fs::remove(node, ec);
    fs::create_symlink(printer.ptyPath(), node);
    ASSERT_NE(test::boundPortLibrary().openCom, nullptr);
    const std::vector<std::int32_t> ports = SerialPortsOf(test::serialPortFinder());
    // The whole list is compared: a second device in the folder would fail this as much as a
    // missing one.
    ASSERT_EQ(ports, std::vector<std::int32_t>{101});

    LabelDocument doc;
    std::vector<QString> messages;
    const auto outcome = runCommand(doc, messages, ports, [&](CDlgPrint& d) {
        clickTab(d.printPage()->portTabs(), 2);
        QComboBox* combo = d.printPage()->comPage()->portCombo();
        // The entry is found by its full text, so this also checks how a port number and its
        // device are shown together.
        chooseByKeys(combo, combo->findText("COM101 (/dev/ttyUSB0)"));
        click(d.selfTestButton());
    });
    EXPECT_EQ(outcome, print::PrintCommandOutcome::SelfTestSent);
    EXPECT_EQ(doc.printSettings().get(PrintSettingsBlock::PortKind), PortSerial);
    EXPECT_EQ(doc.printSettings().get(PrintSettingsBlock::SerialPort), 101);
    EXPECT_TRUE(selfTestReceived(printer));
    // The link points at the pseudo-terminal of this printer, which goes away with the test.
    fs::remove(node, ec);
}

} // namespace
} // namespace tk
