// The port pages on their own: the USB page over the connected-printer list
// as printers come and go, the network page's address and port, the serial
// page's choices; the port tabs over them; and the connected-printer list
// itself.
#include "tests/printing/PrintDialogDriver.h"

#include "platform/language/Language.h"
#include "printing/print/CDlgChildComPrint.h"
#include "printing/print/CDlgChildNetPrint.h"
#include "printing/print/CDlgChildUsbPrint.h"
#include "printing/print/PortPageTabs.h"

#include <QSignalSpy>

namespace tk {
namespace {

using test::chooseByKeys;
using test::clickTab;
using test::retype;
using test::usbPrinter;

// The first two share a model and differ in place, number and device path; the third has a model
// of its own. The numbers 7, 8 and 9 tell the tests which printer usbChoice() stands for.
const ConnectedPrinter kA = usbPrinter(u"XP-420", u"2-1", 7, u"usb:1a2b:0003:A");
const ConnectedPrinter kB = usbPrinter(u"XP-420", u"2-2", 8, u"usb:1a2b:0003:B");
const ConnectedPrinter kC = usbPrinter(u"KT-700", u"3-1", 9, u"usb:1a2b:0004:C");

std::u16string pathOf(const PrintSettingsBlock& b)
{
    return b.get(PrintSettingsBlock::UsbDevicePath);
}

TEST(ConnectedPrinters, ReportsKeepTheListInLineByDevicePath)
{
    ConnectedPrinters list;
    QSignalSpy changed(&list, &ConnectedPrinters::changed);
    list.apply(std::vector<ConnectedPrinter>{kA, kB});
    EXPECT_EQ(changed.count(), 1);
    // A report in another order is no change: no signal is sent, and the first printer keeps its
    // place at the front.
    list.apply(std::vector<ConnectedPrinter>{kB, kA}); // the same printers: nothing new
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(list.entries().size(), 2u);
    EXPECT_EQ(list.entries()[0], kA);
    list.apply(std::vector<ConnectedPrinter>{kC, kA, kB});
    // Removing neighbours together catches a loop that erases one entry and then steps past the
    // one that moved into its place.
    list.apply(std::vector<ConnectedPrinter>{kC}); // two neighbours go at once
    ASSERT_EQ(list.entries().size(), 1u);
    EXPECT_EQ(list.entries()[0], kC);
    // The element type is spelled out because apply() takes two kinds of list and an empty pair of
    // braces would not say which.
    list.apply(std::vector<UsbPrinterRecord>{});
    EXPECT_TRUE(list.entries().empty());
    // One signal for each report that changed something: two printers added, a third added, two
    // removed, the last removed. The reordered report does not count.
    EXPECT_EQ(changed.count(), 4);

    // The second kind of report, made of raw records. Their fields have to turn up in the entries,
    // and records() has to give the record back as it came.
    UsbPrinterRecord r;
    r.set(UsbPrinterRecord::Dpi, 300);
    r.set(UsbPrinterRecord::Instance, 4);
    r.set(UsbPrinterRecord::Model, u"KT-710");
    r.set(UsbPrinterRecord::DevicePath, u"usb:1:2:S");
    r.set(UsbPrinterRecord::Location, u"1-4");
    list.apply(std::vector<UsbPrinterRecord>{r});
    ASSERT_EQ(list.entries().size(), 1u);
    EXPECT_EQ(list.entries()[0].model, u"KT-710");
    EXPECT_EQ(list.entries()[0].dpi, 300);
    EXPECT_EQ(list.entries()[0].instance, 4);
    ASSERT_EQ(list.records().size(), 1u);
    EXPECT_TRUE(list.records()[0] == r);
}

TEST(ConnectedPrinters, APrinterStillThereTakesItsNewReportInItsPlace)
{
    ConnectedPrinters list;
    list.apply(std::vector<ConnectedPrinter>{kA, kB, kC});
    QSignalSpy changed(&list, &ConnectedPrinters::changed);
    // The same device path with another model, place and number. The path alone says that this is
    // the same printer, so the entry is updated and not removed and added again.
    ConnectedPrinter b2 = usbPrinter(u"XP-460", u"1-7", 18, kB.devicePath);
    b2.dpi = 300;
    b2.paperWidthMm = 80;
    // Reported as third, second, first, yet the list keeps its own order with the new details in
    // the middle place.
    list.apply(std::vector<ConnectedPrinter>{kC, b2, kA});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(list.entries(), (std::vector<ConnectedPrinter>{kA, b2, kC}));
    list.apply(std::vector<ConnectedPrinter>{kA, b2, kC}); // nothing new again
    EXPECT_EQ(changed.count(), 1);
}

// The page receives pointers to the block and the printer list. It is declared last and so
// destroyed first, before the things it points to.
struct UsbRun
{
    PrintSettingsBlock block = PrintSettingsBlock::withDefaults();
    ConnectedPrinters printers;
    std::unique_ptr<CDlgChildUsbPrint> page;
    // Opening is a step of its own so that a test can fill the block and the list before the page
    // reads them, or afterwards.
    CDlgChildUsbPrint& open()
    {
        page = std::make_unique<CDlgChildUsbPrint>(&block, &printers);
        page->show();
        return *page;
    }
};

TEST(UsbPortPage, ListsThePrintersAndChoosesOne)
{
    UsbRun run;
    run.printers.apply(std::vector<ConnectedPrinter>{kA, kB, kC});
    CDlgChildUsbPrint& p = run.open();
    QComboBox* combo = p.printerCombo();
    ASSERT_EQ(combo->count(), 3);
    // An entry is the model, a hyphen and the place.
    EXPECT_EQ(combo->itemText(0), "XP-420-2-1");
    EXPECT_EQ(combo->itemText(1), "XP-420-2-2"); // same model, told apart by place
    // A block naming no printer takes the first.
    EXPECT_EQ(combo->currentIndex(), 0);
    // Opening alone writes the block here, because it named no printer yet.
    EXPECT_EQ(pathOf(run.block), kA.devicePath);
    EXPECT_EQ(p.usbChoice(), 7);
    chooseByKeys(combo, 2);
    EXPECT_EQ(pathOf(run.block), kC.devicePath);
    EXPECT_EQ(p.usbChoice(), 9);
}

TEST(UsbPortPage, TheChosenPrinterUnpluggedAmongSeveralLeavesNoneChosen)
{
    UsbRun run;
    run.printers.apply(std::vector<ConnectedPrinter>{kA, kB, kC});
    CDlgChildUsbPrint& p = run.open();
    chooseByKeys(p.printerCombo(), 1);
    ASSERT_EQ(pathOf(run.block), kB.devicePath);
    // The chosen printer goes while two others stay. The page does not pick a substitute: the path
    // is cleared and the number becomes -1.
    run.printers.apply(std::vector<ConnectedPrinter>{kA, kC});
    EXPECT_EQ(p.printerCombo()->count(), 2);
    EXPECT_EQ(p.printerCombo()->currentIndex(), -1);
    EXPECT_TRUE(pathOf(run.block).empty());
    EXPECT_EQ(p.usbChoice(), -1);
    // Another printer unplugged that is not the chosen one changes no choice.
    chooseByKeys(p.printerCombo(), 1);
    // The chosen printer moves from index 1 to index 0 when the one before it goes, so the choice
    // has to follow the device path and not the position. The text is checked for the same reason.
    run.printers.apply(std::vector<ConnectedPrinter>{kA, kC, kB});
    run.printers.apply(std::vector<ConnectedPrinter>{kC, kB});
    EXPECT_EQ(p.printerCombo()->currentText(), "KT-700-3-1");
    EXPECT_EQ(pathOf(run.block), kC.devicePath);
}

TEST(UsbPortPage, OnePrinterIsChosenAtOnceAndASecondChangesNothing)
{
    UsbRun run;
    CDlgChildUsbPrint& p = run.open();
    EXPECT_EQ(p.printerCombo()->count(), 0);
    run.printers.apply(std::vector<ConnectedPrinter>{kA});
    EXPECT_EQ(p.printerCombo()->currentIndex(), 0);
    EXPECT_EQ(pathOf(run.block), kA.devicePath);
    run.printers.apply(std::vector<ConnectedPrinter>{kA, kB});
    EXPECT_EQ(p.printerCombo()->count(), 2);
    EXPECT_EQ(p.printerCombo()->currentIndex(), 0);
    EXPECT_EQ(pathOf(run.block), kA.devicePath);
    // The chosen printer goes and a single one is left, which is taken at once; with several left,
    // none would be chosen.
    run.printers.apply(std::vector<ConnectedPrinter>{kB});
    EXPECT_EQ(p.printerCombo()->currentText(), "XP-420-2-2");
    EXPECT_EQ(pathOf(run.block), kB.devicePath);
    // The last one unplugged: the choice stays as it was.
    run.printers.apply(std::vector<ConnectedPrinter>{});
    EXPECT_EQ(p.printerCombo()->count(), 0);
    EXPECT_EQ(pathOf(run.block), kB.devicePath);
    EXPECT_EQ(p.usbChoice(), 8);
}

TEST(UsbPortPage, TheBlocksPrinterIsKeptUntilItIsPluggedInAgain)
{
    UsbRun run;
    // The block names a printer that is not plugged in, as when settings are opened again later.
    run.block.set(PrintSettingsBlock::UsbDevicePath, kB.devicePath);
    run.block.set(PrintSettingsBlock::UsbChoice, 8);
    run.printers.apply(std::vector<ConnectedPrinter>{kA, kC});
    CDlgChildUsbPrint& p = run.open();
    // Nothing is selected, but the path and number survive. A printer absent from the start is
    // treated differently from a chosen one that goes away among several, which clears the path.
    EXPECT_EQ(p.printerCombo()->currentIndex(), -1);
    EXPECT_EQ(pathOf(run.block), kB.devicePath);
    EXPECT_EQ(p.usbChoice(), 8);
    // Plugged in again, the printer is selected without any click because its path matches the
    // block's.
    run.printers.apply(std::vector<ConnectedPrinter>{kA, kC, kB});
    EXPECT_EQ(p.printerCombo()->currentText(), "XP-420-2-2");
    EXPECT_EQ(pathOf(run.block), kB.devicePath);
    EXPECT_EQ(p.usbChoice(), 8);
}

TEST(UsbPortPage, APrinterThatStaysShowsItsNewReportInItsPlaceAndStaysChosen)
{
    UsbRun run;
    run.printers.apply(std::vector<ConnectedPrinter>{kA, kB, kC});
    CDlgChildUsbPrint& p = run.open();
    QComboBox* combo = p.printerCombo();
    chooseByKeys(combo, 1);
    ASSERT_EQ(p.usbChoice(), 8);
    // A copy taken before the new reports, to show that they do not write to the block.
    const PrintSettingsBlock chosen = run.block;
    // The chosen printer and another one report new details.
    const ConnectedPrinter a2 = usbPrinter(u"KT-710", u"4-1", 7, kA.devicePath);
    const ConnectedPrinter b2 = usbPrinter(u"XP-460", u"1-7", 18, kB.devicePath);
    run.printers.apply(std::vector<ConnectedPrinter>{a2, b2, kC});
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), "KT-710-4-1");
    EXPECT_EQ(combo->itemText(1), "XP-460-1-7");
    EXPECT_EQ(combo->itemText(2), "KT-700-3-1");
    EXPECT_EQ(combo->currentIndex(), 1);
    // The path that names the printer is the same, so the block stays equal, while usbChoice()
    // gives the number of the new report, 18 in place of 8.
    EXPECT_TRUE(run.block == chosen);
    EXPECT_EQ(p.usbChoice(), 18);
}

// Underscores and carets stand in the model, the place and the path. A page that joined these into
// one string and split it again at such a character would hand back the wrong piece.
TEST(UsbPortPage, NamesHoldingSeparatorsGiveTheExactPathAndNumber)
{
    const ConnectedPrinter odd[] = {
        usbPrinter(u"XP_420^B", u"a_b^c", 12, u"usb:1a2b:0003:S_N^1"),
        usbPrinter(u"^_", u"_", 13, u"usb:_^:x"),
    };
    for (const ConnectedPrinter& printer : odd) {
        UsbRun run;
        // The ordinary printer comes first and is taken on opening, so choosing entry 1 is a real
        // change of choice.
        run.printers.apply(std::vector<ConnectedPrinter>{kA, printer});
        CDlgChildUsbPrint& p = run.open();
        chooseByKeys(p.printerCombo(), 1);
        EXPECT_EQ(p.printerCombo()->currentText(),
                  QString::fromStdU16String(printer.model + u"-" + printer.location));
        EXPECT_EQ(pathOf(run.block), printer.devicePath);
        EXPECT_EQ(p.usbChoice(), printer.instance);
    }
}

TEST(PortTabs, OpenOnTheBlocksPortKindWritingNothingAndTheChosenTabIsThePortKind)
{
    // The last row has a kind of 7, which has no tab of its own and opens the first tab. The block
    // must still hold 7 afterwards, as opening writes nothing.
    const struct
    {
        std::int32_t kind;
        int tab;
    } rows[] = {{PortUsb, 0}, {PortNetwork, 1}, {PortSerial, 2}, {7, 0}};
    const std::int32_t kindOfTab[] = {PortUsb, PortNetwork, PortSerial};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        PrintSettingsBlock block = test::distinctBlock();
        block.set(PrintSettingsBlock::PortKind, row.kind);
        const PrintSettingsBlock before = block;
        ConnectedPrinters printers;
        printers.apply(std::vector<ConnectedPrinter>{kA, kB});
        PortPageTabs tabs(1213, &block, &printers, {1, 3}, [](const QString&) {});
        tabs.show();
        QTabBar* bar = tabs.findChild<QTabBar*>("1213");
        ASSERT_EQ(bar, tabs.tabs());
        EXPECT_EQ(bar->tabText(0), LangText(10158));
        EXPECT_EQ(bar->tabText(1), LangText(10159));
        EXPECT_EQ(bar->tabText(2), LangText(10160));
        EXPECT_EQ(bar->currentIndex(), row.tab);
        // Listed in tab order, so that one index serves for the tab, its page and its kind in
        // kindOfTab.
        QWidget* const pages[] = {tabs.usbPage(), tabs.netPage(), tabs.comPage()};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pages[i]->isVisible(), i == row.tab) << i;
        EXPECT_TRUE(block == before);
        // Goes to the next tab and wraps round, 2 to 0, so the click always lands on a tab that is
        // not the current one.
        const int other = (row.tab + 1) % 3;
        clickTab(bar, other);
        EXPECT_EQ(block.get(PrintSettingsBlock::PortKind), kindOfTab[other]);
        EXPECT_TRUE(pages[other]->isVisible());
    }
}

// As with the USB page, the page is declared last: the block and the message list, which its
// callback writes to, outlive it.
struct NetRun
{
    PrintSettingsBlock block = PrintSettingsBlock::withDefaults();
    std::vector<QString> messages;
    std::unique_ptr<CDlgChildNetPrint> page;
    CDlgChildNetPrint& open()
    {
        page = std::make_unique<CDlgChildNetPrint>(
            &block, [this](const QString& t) { messages.push_back(t); });
        page->show();
        return *page;
    }
};

TEST(NetworkPortPage, OpensOnTheBlocksPrinterOrTheDefault)
{
    NetRun given;
    // The address is one number with the first part in the highest byte: 0A, 01, 02, 03 read as
    // 10.1.2.3.
    given.block.set(PrintSettingsBlock::NetworkAddress, 0x0A010203u);
    given.block.set(PrintSettingsBlock::NetworkPort, 10001);
    CDlgChildNetPrint& g = given.open();
    EXPECT_EQ(g.addressEdit()->text(), "10.1.2.3");
    EXPECT_EQ(g.portEdit()->text(), "10001");
    EXPECT_EQ(given.block.get(PrintSettingsBlock::NetworkPort), 10001);

    NetRun none;
    CDlgChildNetPrint& n = none.open();
    EXPECT_EQ(n.addressEdit()->text(), "192.168.1.100");
    EXPECT_EQ(n.portEdit()->text(), "9100");
    // C0, A8, 01, 64 are 192, 168, 1 and 100. The default is written into the block on opening and
    // not just shown, so it counts even if nobody types.
    EXPECT_EQ(none.block.get(PrintSettingsBlock::NetworkAddress), 0xC0A80164u);
    EXPECT_EQ(none.block.get(PrintSettingsBlock::NetworkPort), 9100);
}

TEST(NetworkPortPage, PortsOutsideOneTo65535AreRefusedWithTheMessage)
{
    struct Row
    {
        QString typed;
        // What the block holds once typing has ended. "65536" passes through 6, 65, 655 and 6553,
        // and the last digit is refused, so 6553 stays. "0" and an empty text have no good value
        // on the way, so the default 9100 stays.
        std::int32_t stored;
        bool message;
    };
    // Each change is checked as it is typed: a number that grows too big
    // leaves the block at its last good value.
    const Row rows[] = {
        {"9101", 9101, false},   {"1", 1, false},
        {"65535", 65535, false}, {"0", 9100, true},
        {"", 9100, true},        {"65536", 6553, true},
        {"70000", 7000, true},   {"99999999999999999999", 9999, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        NetRun run;
        CDlgChildNetPrint& p = run.open();
        retype(p.portEdit(), row.typed);
        EXPECT_EQ(run.block.get(PrintSettingsBlock::NetworkPort), row.stored);
        EXPECT_EQ(!run.messages.empty(), row.message);
        // The last message is compared because one entry can be refused several times: the row of
        // twenty nines is too big from the fifth digit on.
        if (!run.messages.empty()) {
            EXPECT_EQ(run.messages.back(), LangText(10244));
        }
    }
}

TEST(NetworkPortPage, ACompleteAddressIsStoredAsTyped)
{
    NetRun run;
    CDlgChildNetPrint& p = run.open();
    retype(p.addressEdit(), "10.1.2.3");
    EXPECT_EQ(run.block.get(PrintSettingsBlock::NetworkAddress), 0x0A010203u);
    retype(p.addressEdit(), "10.1.2"); // not complete: the last address stays
    EXPECT_EQ(run.block.get(PrintSettingsBlock::NetworkAddress), 0x0A010203u);
    // Each change is taken as it is typed: "10.1.2.25" was complete on the way.
    retype(p.addressEdit(), "10.1.2.256");
    EXPECT_EQ(run.block.get(PrintSettingsBlock::NetworkAddress), 0x0A010219u);
    // Incomplete or impossible addresses are passed over silently, unlike a refused port, which
    // gives a message.
    EXPECT_TRUE(run.messages.empty());
}

TEST(SerialPortPage, ListsBothNamesAndStoresTheChoices)
{
    PrintSettingsBlock block = PrintSettingsBlock::withDefaults();
    const PrintSettingsBlock before = block;
    CDlgChildComPrint p(&block, {3, 101, 202});
    p.show();
    QComboBox* ports = p.portCombo();
    // Three ports are handed in, and the block's own port 1 makes the fourth, placed in number
    // order. Without it the combo could not show the stored choice.
    ASSERT_EQ(ports->count(), 4); // the block's COM1 is shown too
    EXPECT_EQ(ports->itemText(0), "COM1 (/dev/ttyS0)");
    EXPECT_EQ(ports->itemText(1), "COM3 (/dev/ttyS2)");
    // The number decides the device name: 1 and 3 give ttyS0 and ttyS2, 101 gives ttyUSB0 and 202
    // gives ttyACM1.
    EXPECT_EQ(ports->itemText(2), "COM101 (/dev/ttyUSB0)");
    EXPECT_EQ(ports->itemText(3), "COM202 (/dev/ttyACM1)");
    EXPECT_EQ(ports->currentIndex(), 0);
    EXPECT_EQ(p.baudCombo()->currentText(), "19200");
    EXPECT_EQ(p.parityCombo()->currentText(), "N");
    // Adding and selecting the block's port must not count as a choice, so the block is still
    // equal to its copy.
    EXPECT_TRUE(block == before);

    chooseByKeys(ports, 2);
    EXPECT_EQ(block.get(PrintSettingsBlock::SerialPort), 101);
    // Looked up by its text, so the test does not depend on where this rate stands in the list.
    chooseByKeys(p.baudCombo(), p.baudCombo()->findText("115200"));
    EXPECT_EQ(block.get(PrintSettingsBlock::BaudRate), 115200);
    chooseByKeys(p.parityCombo(), 2);
    EXPECT_EQ(block.parity(), u'E');
    chooseByKeys(p.parityCombo(), 4);
    EXPECT_EQ(block.parity(), u'S');
}

} // namespace
} // namespace tk
