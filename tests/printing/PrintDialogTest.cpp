// The print dialog: opening it and pressing OK or Cancel changes no record,
// the checks of OK with their messages and stored values, the self-test and
// the out-of-paper setting.
#include "tests/printing/PrintDialogDriver.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "app/controls/InterfaceLanguage.h"
#include "platform/language/Language.h"
#include "printing/print/CDlgChildComPrint.h"
#include "printing/print/CDlgChildNetPrint.h"
#include "printing/print/CDlgChildPrint.h"
#include "printing/print/CDlgChildUsbPrint.h"
#include "printing/print/PrintDialogEntry.h"

#include <QLabel>
#include <QTabWidget>

// Qt's own threads (the language switch starts some) are not instrumented.
extern "C" const char* __tsan_default_options()
{
    // ThreadSanitizer's runtime finds this function by its name at start-up, hence the C linkage.
    // In a build without the sanitizer nothing calls it.
    return "ignore_noninstrumented_modules=1";
}

namespace tk {
namespace {

using test::chooseByKeys;
using test::click;
using test::clickTab;
using test::DialogRun;
using test::retype;

// A variant of the records the dialog opens on.
struct RecordCase
{
    // Goes into SCOPED_TRACE, so a failed check names the case it came from.
    const char* name;
    // Changes the run after its constructor has filled in the defaults and before open() hands
    // block, page and facts to the dialog.
    std::function<void(DialogRun&)> make;
};

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<RecordCase>& recordCases()
{
    // A case states just its difference from distinctBlock() and distinctPage(). The first changes
    // nothing: its stored path, usb:1a2b:0003:SN7, is that of the first printer in DialogRun.
    static const std::vector<RecordCase> cases = {
        {"usb printer connected", [](DialogRun&) {}},
        {"usb printer not connected",
         [](DialogRun& r) { r.block.set(PrintSettingsBlock::UsbDevicePath, u"usb:9:9:GONE"); }},
        {"landscape",
         [](DialogRun& r) {
             // For a landscape page OK writes Orientation 1 and Compress 0 into the block, as
             // DirectionsShownAndStored checks. The block must start with those values, because
             // distinctBlock()'s Compress of 1 would make an untouched OK count as a change.
             r.page.set(PageRecord::Orientation, 1);
             r.block.set(PrintSettingsBlock::Orientation, 1);
             r.block.set(PrintSettingsBlock::PrintDirection, 3);
             r.block.set(PrintSettingsBlock::Compress, 0);
         }},
        {"two faces",
         [](DialogRun& r) {
             // With two faces the stored directions start at 100, so 101 opens on the second entry
             // of the combo box.
             r.facts.twoFaces = true;
             r.block.set(PrintSettingsBlock::PrintDirection, 101);
         }},
        {"direction out of range",
         [](DialogRun& r) { r.block.set(PrintSettingsBlock::PrintDirection, 9); }},
        {"two-face direction on one face",
         [](DialogRun& r) { r.block.set(PrintSettingsBlock::PrintDirection, 102); }},
        {"serialised label",
         [](DialogRun& r) {
             // Without this flag OK would refuse the count of 25 with text 10242, and the case
             // could not be accepted untouched.
             r.facts.serialised = true;
             r.block.set(PrintSettingsBlock::SerialLabelCount, 25);
         }},
        {"network", [](DialogRun& r) { r.block.set(PrintSettingsBlock::PortKind, PortNetwork); }},
        {"serial", [](DialogRun& r) { r.block.set(PrintSettingsBlock::PortKind, PortSerial); }},
        {"serial port not listed",
         [](DialogRun& r) {
             // DialogRun's parts list the ports 1, 3 and 101, so 250 matches none of them. OK must
             // still keep it in the block.
             r.block.set(PrintSettingsBlock::PortKind, PortSerial);
             r.block.set(PrintSettingsBlock::SerialPort, 250);
             r.block.set(PrintSettingsBlock::BaudRate, 4800);
         }},
    };
    return cases;
}

// Runs `check` on the dialog opened over each case's records, with the
// records as they were before it opened.
void forEachRecordCase(
    const std::function<void(DialogRun&, const PrintSettingsBlock&, const PageRecord&)>& check)
{
    for (const RecordCase& c : recordCases()) {
        SCOPED_TRACE(c.name);
        // A new run for each case, so no edit, message or dialog carries over to the next.
        DialogRun run;
        c.make(run);
        // Copied after make() and before open(): a write made by merely opening the dialog then
        // shows as a difference too.
        const PrintSettingsBlock block = run.block;
        const PageRecord page = run.page;
        run.open();
        check(run, block, page);
    }
}

// Compares whole records, not single fields. As distinctBlock() and distinctPage() give the fields
// values of their own, a control that fell back to a default on the way through would show.
TEST(PrintDialog, OkUntouchedLeavesEveryRecordByteIdentical)
{
    forEachRecordCase([](DialogRun& run, const PrintSettingsBlock& block, const PageRecord& page) {
        CDlgPrint& d = *run.dialog;
        click(d.okButton());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty vector.
        EXPECT_TRUE(run.messages.empty()) << run.messages.front().toStdString();
        EXPECT_TRUE(run.block == block);
        // The page is read from the dialog's working copy, while the block is the run's own, which
        // the dialog holds by pointer.
        EXPECT_TRUE(d.workingPage() == page);
        EXPECT_FALSE(d.selfTest());
    });
}

TEST(PrintDialog, ThePortTabsOpenOnTheBlocksPortKind)
{
    forEachRecordCase([](DialogRun& run, const PrintSettingsBlock& block, const PageRecord&) {
        CDlgChildPrint* p = run.dialog->printPage();
        // The tab bar must also be reachable by its object name, 1159, and be the same object the
        // accessor returns.
        ASSERT_EQ(p->findChild<QTabBar*>("1159"), p->portTabs());
        const std::int32_t kind = block.get(PrintSettingsBlock::PortKind);
        // Any kind other than network or serial opens the first tab, USB.
        EXPECT_EQ(p->portTabs()->currentIndex(), kind == PortNetwork  ? 1
                                                 : kind == PortSerial ? 2
                                                                      : 0);
        // A page on a tab that is not current is hidden, so this holds the net page to the network
        // kind in both directions.
        EXPECT_TRUE(p->netPage()->isVisible() == (kind == PortNetwork));
    });
}

// Touches the counts, the direction and all three port tabs before Cancel, so a control that wrote
// straight into the block would be caught whichever tab it sits on.
TEST(PrintDialog, CancelAfterEditsLeavesEveryRecordByteIdentical)
{
    forEachRecordCase([](DialogRun& run, const PrintSettingsBlock& block, const PageRecord&) {
        CDlgPrint& d = *run.dialog;
        CDlgChildPrint* p = d.printPage();
        retype(p->serialCountEdit()->edit(), "3");
        click(p->copiesEdit()->upArrow());
        chooseByKeys(p->directionCombo(), 1);
        // Each tab is opened before its controls are used, because a hidden widget does not take
        // the focus that typing needs.
        clickTab(p->portTabs(), 0);
        chooseByKeys(p->usbPage()->printerCombo(), 1);
        clickTab(p->portTabs(), 1);
        retype(p->netPage()->addressEdit(), "172.16.0.9");
        retype(p->netPage()->portEdit(), "9300");
        clickTab(p->portTabs(), 2);
        chooseByKeys(p->comPage()->portCombo(), 0);
        chooseByKeys(p->comPage()->parityCombo(), 3);
        click(d.cancelButton());
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_TRUE(run.block == block);
    });
}

// One row of OK's decisions: what the user left in the dialog, and what OK did.
struct OkRow
{
    const char* name;
    // Kept as the text to be typed, so that a row can hold an empty count or one too long for an
    // integer.
    QString serial, copies;
    bool serialised = false;
    std::int32_t portKind = PortUsb;
    // When false, the run gets an empty printer list and an empty stored device path.
    bool usbPrinters = true;
    int refusal = 0; // the text id shown; 0: accepted
    // Read only for accepted rows; refused rows leave them at 0.
    std::int32_t storedSerial = 0, storedCopies = 0;
};

// Each row types two counts, presses OK and expects either one refusal text with the block
// unchanged, or acceptance with the counts stored.
TEST(PrintDialog, OkDecisionTable)
{
    // The limit is on the product of both counts, 2147483647. 50000 x 50000 is 2500000000 and is
    // refused, while 46341 x 46340 is 2147441940 and passes; one copy more would give 2147488281,
    // which is over.
    const OkRow rows[] = {
        {"no labels", "0", "1", true, PortUsb, true, 10240},
        {"no copies", "1", "0", true, PortUsb, true, 10240},
        {"empty count", "", "1", true, PortUsb, true, 10240},
        {"count beyond 32 bits", "99999999999", "1", true, PortUsb, true, 10240},
        {"labels in all beyond 32 bits", "50000", "50000", true, PortUsb, true, 10240},
        {"several labels, nothing serialised", "2", "1", false, PortUsb, true, 10242},
        {"one label, nothing serialised", "1", "5", false, PortUsb, true, 0, 1, 5},
        {"several serialised labels", "2", "3", true, PortUsb, true, 0, 2, 3},
        {"the most labels in all", "46341", "46340", true, PortUsb, true, 0, 46341, 46340},
        {"no usb printer chosen", "1", "1", true, PortUsb, false, 10243},
        {"network needs no usb printer", "1", "1", true, PortNetwork, false, 0, 1, 1},
        {"serial needs no usb printer", "1", "1", true, PortSerial, false, 0, 1, 1},
    };
    for (const OkRow& row : rows) {
        SCOPED_TRACE(row.name);
        DialogRun run;
        run.facts.serialised = row.serialised;
        run.block.set(PrintSettingsBlock::PortKind, row.portKind);
        // Emptying the list is not enough: the case "usb printer not connected" shows that OK
        // accepts a stored path that matches no connected printer. The path is cleared as well, so
        // that nothing is chosen.
        if (!row.usbPrinters) {
            run.printers.apply(std::vector<ConnectedPrinter>{});
            run.block.set(PrintSettingsBlock::UsbDevicePath, std::u16string_view());
        }
        const PrintSettingsBlock before = run.block;
        CDlgPrint& d = run.open();
        retype(d.printPage()->serialCountEdit()->edit(), row.serial);
        retype(d.printPage()->copiesEdit()->edit(), row.copies);
        click(d.okButton());
        if (row.refusal) {
            // Exactly one message: the first failed check ends OK. ASSERT stops the test here, so
            // the next line does not index an empty vector.
            ASSERT_EQ(run.messages.size(), 1u);
            EXPECT_EQ(run.messages[0], LangText(row.refusal));
            EXPECT_TRUE(d.isVisible());
            // 0 is the result of a dialog that has not been closed yet, the same value as
            // QDialog::Rejected, so the visibility check above is needed beside it.
            EXPECT_EQ(d.result(), 0);
            // A refused OK stores nothing, so Cancel keeps the block as it was.
            EXPECT_TRUE(run.block == before);
        } else {
            EXPECT_TRUE(run.messages.empty());
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_EQ(run.block.get(PrintSettingsBlock::SerialLabelCount), row.storedSerial);
            EXPECT_EQ(run.block.get(PrintSettingsBlock::SameLabelCopies), row.storedCopies);
            EXPECT_EQ(run.block.get(PrintSettingsBlock::PortKind), row.portKind);
        }
    }
}

// Compares with literal texts, since the other tests look the expected message up by id and would
// not notice a changed wording.
TEST(PrintDialog, RefusalsAreTheQuotedTextsInBothLanguages)
{
    struct Text
    {
        int id;
        const char16_t* chinese;
        // nullptr where only the Chinese text is checked.
        const char16_t* english;
    };
    const Text texts[] = {
        {10240, u"打印标签数量需要大于0，请核对！", nullptr},
        {10241, u"请选择打印模式", nullptr},
        {10242, u"没有数据源被序列化，请将数量填至写同样标签数量！",
         u"No data source is serialized, please fill in the number to write the same number of "
         u"tags!"},
        {10243, u"请选择要连接的打印机。", u"Please select the printer to connect to."},
        {10244, u"请输入正确的端口号", nullptr},
    };
    // LangText() reads the language loaded last, so each text is looked up after its own load.
    // English comes second in each round, which leaves it loaded when the test ends.
    for (const Text& t : texts) {
        ASSERT_TRUE(Lang_LoadLanguage(u"Chinese"));
        EXPECT_EQ(LangText(t.id), QString::fromUtf16(t.chinese));
        ASSERT_TRUE(Lang_LoadLanguage(u"English"));
        if (t.english) {
            EXPECT_EQ(LangText(t.id), QString::fromUtf16(t.english));
        }
    }
}

TEST(PrintDialog, DirectionsShownAndStored)
{
    struct Row
    {
        const char* name;
        bool twoFaces;
        // The page's orientation and the block's direction, both set before the dialog opens.
        std::int32_t orientation, stored;
        // Indexes into the combo box. For shown, -1 means no entry is selected; for chosen, it
        // means the user leaves the box alone.
        int shown, chosen;
        std::int32_t expected;
    };
    // On one face the stored value is the index, 0 to 7; on two faces it is 100 plus the index,
    // 100 to 102. So choosing entry 1 stores 101, and a value from the other range, such as 3 on
    // two faces, shows nothing. Landscape with a stored 0 opens on 3 and stores 3.
    const Row rows[] = {
        {"portrait keeps its direction", false, 0, 5, 5, -1, 5},
        {"landscape opens turned", false, 1, 0, 3, -1, 3},
        {"a choice is stored", false, 0, 0, 0, 6, 6},
        {"two faces: the second entry is 101", true, 0, 100, 0, 1, 101},
        {"two faces keep their mode", true, 0, 102, 2, -1, 102},
        {"out of range shows none and is kept", false, 0, 9, -1, -1, 9},
        {"out of range, then a choice", false, 0, 101, -1, 4, 4},
        {"two faces with a one-face value: a choice", true, 0, 3, -1, 0, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DialogRun run;
        run.facts.twoFaces = row.twoFaces;
        run.page.set(PageRecord::Orientation, row.orientation);
        run.block.set(PrintSettingsBlock::PrintDirection, row.stored);
        CDlgPrint& d = run.open();
        QComboBox* combo = d.printPage()->directionCombo();
        EXPECT_EQ(combo->count(), row.twoFaces ? 3 : 8);
        EXPECT_EQ(combo->currentIndex(), row.shown);
        if (row.chosen >= 0)
            chooseByKeys(combo, row.chosen);
        click(d.okButton());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(run.block.get(PrintSettingsBlock::PrintDirection), row.expected);
        // The block starts with Compress 1 in every row, so the 0 for landscape is written by OK.
        EXPECT_EQ(run.block.get(PrintSettingsBlock::Compress), row.orientation == 1 ? 0 : 1);
        // The test sets the orientation on the page alone; OK copies it into the block.
        EXPECT_EQ(run.block.get(PrintSettingsBlock::Orientation), row.orientation);
        EXPECT_EQ(run.block.get(PrintSettingsBlock::CommandForm), 1);
        EXPECT_EQ(combo->itemText(0), LangText(row.twoFaces ? 10231 : 10201));
    }
}

TEST(PrintDialog, CountArrowsStepAndNeverGoBelowZero)
{
    DialogRun run;
    // The serial count ends at 2, which OK refuses for a label that is not serialised.
    run.facts.serialised = true;
    CDlgPrint& d = run.open();
    CSpinEditEx* serial = d.printPage()->serialCountEdit();
    CSpinEditEx* copies = d.printPage()->copiesEdit();
    // The starting values 1 and 4 come from distinctBlock().
    EXPECT_EQ(serial->text(), "1");
    EXPECT_EQ(copies->text(), "4");
    click(serial->downArrow());
    EXPECT_EQ(serial->text(), "0");
    // A second step down from 0 must stay at 0, so the two steps up that follow give 2 and not 1.
    click(serial->downArrow());
    EXPECT_EQ(serial->text(), "0");
    click(serial->upArrow());
    click(serial->upArrow());
    click(copies->upArrow());
    EXPECT_EQ(serial->text(), "2");
    EXPECT_EQ(copies->text(), "5");
    // The values reach the block only through OK.
    EXPECT_EQ(run.block.get(PrintSettingsBlock::SerialLabelCount), 1);
    click(d.okButton());
    EXPECT_EQ(run.block.get(PrintSettingsBlock::SerialLabelCount), 2);
    EXPECT_EQ(run.block.get(PrintSettingsBlock::SameLabelCopies), 5);
}

// The key goes to the edit and the OK button is not clicked, so the refusal and the later
// acceptance both come from Enter.
TEST(PrintDialog, EnterInAnEditRunsTheChecksOfOk)
{
    DialogRun run;
    CDlgPrint& d = run.open();
    CEditEx* edit = d.printPage()->serialCountEdit()->edit();
    retype(edit, "0");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0], LangText(10240));
    EXPECT_TRUE(d.isVisible());
    // The dialog stays usable after a refusal. The label is not serialised here, so 1 is the one
    // count that passes.
    retype(edit, "1");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// Leaves both counts at 0, which OK would refuse with text 10240. No message and an accepted
// result show that the checks were skipped.
TEST(PrintDialog, SelfTestClosesWithoutTheChecksAndKeepsOnlyThePortChoice)
{
    DialogRun run;
    const PrintSettingsBlock before = run.block;
    CDlgPrint& d = run.open();
    retype(d.printPage()->serialCountEdit()->edit(), "0");
    retype(d.printPage()->copiesEdit()->edit(), "0");
    clickTab(d.printPage()->portTabs(), 1);
    click(d.selfTestButton());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_TRUE(d.selfTest());
    // Built from the earlier block with one field changed, so the comparison also proves that the
    // zero counts were not stored.
    PrintSettingsBlock expected = before;
    expected.set(PrintSettingsBlock::PortKind, PortNetwork);
    EXPECT_TRUE(run.block == expected);
}

// A printer-parameter page standing in for the real one: its edit writes the
// speed into the working page record as it is typed.
QWidget* speedPage(PageRecord* page)
{
    auto* edit = new QLineEdit;
    // textEdited is sent for typing and not for setText(), once per keystroke. The page is
    // captured as a bare pointer and so must outlive the edit.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [page](const QString& t) { page->set(PageRecord::Speed, t.toInt()); });
    return edit;
}

// Types speed 3 over the record's 5 and closes the dialog in three ways. Print returns 3; Cancel
// and the self-test return the page as it was passed in, with 5.
TEST(PrintDialog, TheWorkingPageRecordIsHandedBackOnlyByPrint)
{
    enum class Close { Print, Cancel, SelfTest };
    const struct
    {
        const char* name;
        Close close;
        print::PrintDialogResult::Choice choice;
        std::int32_t speed;
    } rows[] = {
        {"print", Close::Print, print::PrintDialogResult::Choice::Print, 3},
        {"cancel", Close::Cancel, print::PrintDialogResult::Choice::Cancel, 5},
        {"self-test", Close::SelfTest, print::PrintDialogResult::Choice::SelfTest, 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        test::DialogRun run;
        PrintDialogSetup setup;
        setup.printers = &run.printers;
        setup.parts.parameterPage = speedPage;
        setup.showMessage = [&](const QString& t) { run.messages.push_back(t); };
        // Called with the open dialog. It has to press one of the closing buttons itself, since
        // nothing else in the test closes the dialog before the runner returns its result.
        setup.opened = [&](CDlgPrint& d) {
            clickTab(d.tabs()->tabBar(), 1);
            // If the page were not the edit made by speedPage(), the cast would give null and
            // retype() would fail its assertion.
            retype(qobject_cast<QLineEdit*>(d.parameterPage()), "3");
            click(row.close == Close::Print    ? d.okButton()
                  : row.close == Close::Cancel ? d.cancelButton()
                                               : d.selfTestButton());
        };
        // A handle other than the default shows that the connections come back unchanged for every
        // choice, Cancel included.
        DbConnectionRecord connection;
        connection.set(DbConnectionRecord::Handle, 42);
        const print::PrintDialogResult result =
            MakePrintDialogRunner(setup)(run.block, run.page, {connection});
        EXPECT_EQ(result.choice, row.choice);
        EXPECT_EQ(result.page.get(PageRecord::Speed), row.speed);
        // The page passed in, with just the speed replaced, so a change to any other field fails
        // too.
        PageRecord expected = run.page;
        expected.set(PageRecord::Speed, row.speed);
        EXPECT_TRUE(result.page == expected);
        ASSERT_EQ(result.connections.size(), 1u);
        EXPECT_TRUE(result.connections[0] == connection);
        EXPECT_TRUE(run.messages.empty());
    }
}

TEST(PrintDialog, OutPaperSettingAsksThePasswordThenTheSensor)
{
    struct Row
    {
        const char* name;
        bool password;
        // What the sensor dialog returns; nullopt stands for a cancelled one.
        std::optional<std::int32_t> sensor;
        bool sensorAsked, advanced;
        std::int32_t stored;
    };
    // distinctBlock() stores sensor 2, so 2 means unchanged. The wrong-password row still offers
    // sensor 1, which would be stored if the password's answer were ignored.
    const Row rows[] = {
        {"wrong password", false, 1, false, false, 2},
        {"sensor chosen", true, 1, true, true, 1},
        {"sensor dialog cancelled", true, std::nullopt, true, false, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DialogRun run;
        bool sensorAsked = false;
        std::int32_t current = 0;
        // Both callbacks are set before open(), which passes the parts to the dialog's
        // constructor.
        run.parts.outPaper.askPassword = [&](QWidget*) { return row.password; };
        run.parts.outPaper.chooseSensor = [&](QWidget*, std::int32_t value) {
            sensorAsked = true;
            current = value;
            return row.sensor;
        };
        CDlgPrint& d = run.open();
        ASSERT_TRUE(d.outPaperButton()->isEnabled());
        click(d.outPaperButton());
        EXPECT_EQ(sensorAsked, row.sensorAsked);
        if (sensorAsked) {
            // The sensor dialog is given the block's present value as its starting choice.
            EXPECT_EQ(current, 2);
        }
        EXPECT_EQ(d.advancedSetting(), row.advanced);
        // The block is read after OK has closed the dialog, in the rows without a new sensor as
        // well.
        click(d.okButton());
        EXPECT_EQ(run.block.get(PrintSettingsBlock::OutPaperSensor), row.stored);
    }
    // Here both callbacks are left empty, and the button must be enabled all the same. It is not
    // clicked.
    DialogRun real; // the service password and sensor dialogs
    EXPECT_TRUE(real.open().outPaperButton()->isEnabled());
}

// Switches the language while the dialog is open: the button, tab and label already on screen must
// change their texts without the dialog being opened again.
TEST(PrintDialog, TextsFollowTheLanguage)
{
    DialogRun run;
    CDlgPrint& d = run.open();
    EXPECT_EQ(d.windowTitle(), LangText(10155));
    ASSERT_TRUE(ApplyInterfaceLanguage(QStringLiteral("Chinese")));
    EXPECT_EQ(d.okButton()->text(), QString::fromUtf16(u"打印"));
    EXPECT_EQ(d.printPage()->portTabs()->tabText(2), QString::fromUtf16(u"串口"));
    EXPECT_EQ(d.printPage()->netPage()->findChild<QLabel*>("1202")->text(),
              QString::fromUtf16(u"端口："));
    // Switching back checks the change in the other direction and leaves English as the language
    // for what runs next.
    ASSERT_TRUE(ApplyInterfaceLanguage(QStringLiteral("English")));
    EXPECT_EQ(d.okButton()->text(), QStringLiteral("Print"));
}

} // namespace
} // namespace tk
