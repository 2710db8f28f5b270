/*
 * Runs the print dialog on private copies of the settings block and the page record, which the two
 * tab pages edit directly. The caller's block is written when the dialog closes by Print or by the
 * self-test button. accept() first checks the counts, the mode and the USB path and completes the
 * working block, while runSelfTest() closes without those checks. The getters then tell the caller
 * which button closed the dialog and hand over the edited page.
 */
#include "printing/print/CDlgPrint.h"

#include "app/controls/CSpinEditEx.h"
#include "platform/language/Language.h"
#include "printing/page/CAdvancedSetting.h"
#include "printing/page/CDlgChildPrinterPara.h"
#include "printing/page/CDlgOutPaperPassWord.h"
#include "printing/print/CDlgChildPrint.h"
#include "printing/print/CDlgChildUsbPrint.h"
#include "printing/print/PrintCounts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tk {

CDlgPrint::CDlgPrint(PrintSettingsBlock* block, const PageRecord& page,
                     std::vector<DbConnectionRecord> connections, const PrintLabelFacts& facts,
                     ConnectedPrinters* printers, PrintDialogParts parts, QWidget* parent)
    : QDialog(parent), block_(block), working_(*block), page_(page),
      connections_(std::move(connections)), facts_(facts), outPaper_(std::move(parts.outPaper))
{
    setObjectName(QStringLiteral("408"));
    // The built-in steps come in only when the host gave neither; a host that gives just one gets
    // the button disabled below.
    if (!outPaper_.askPassword && !outPaper_.chooseSensor) {
        outPaper_.askPassword = &AskServicePassword;
        outPaper_.chooseSensor = &ChooseOutPaperSensor;
    }
    // The block prints in the page's orientation.
    working_.set(PrintSettingsBlock::Orientation, page_.get(PageRecord::Orientation));

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("1141"));
    // The lambda looks up showMessage_ at the moment of a refusal, so a function set after
    // construction is used too.
    printPage_ = new CDlgChildPrint(
        &working_, facts_.twoFaces, printers, std::move(parts.serialPorts),
        [this](const QString& text) { ShowPageMessage(showMessage_, this, text); });
    parameterPage_ =
        parts.parameterPage ? parts.parameterPage(&page_) : new CDlgChildPrinterPara(&page_);
    tabs_->addTab(printPage_, QString());
    tabs_->addTab(parameterPage_, QString());

    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("1"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("2"));
    test_ = new QPushButton(this);
    test_->setObjectName(QStringLiteral("3"));
    paper_ = new QPushButton(this);
    paper_->setObjectName(QStringLiteral("1239"));
    paper_->setEnabled(outPaper_.askPassword && outPaper_.chooseSensor);
    // Push buttons in a QDialog are auto-default and take Enter when focused; with that off, Enter
    // goes to the default button ok_.
    for (QPushButton* b : {test_, paper_, cancel_})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(test_);
    buttons->addWidget(paper_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs_, 1);
    column->addLayout(buttons);
    // Sets text on the tabs and all four buttons, so it has to follow their creation.
    applyTexts();

    connect(ok_, &QPushButton::clicked, this, &CDlgPrint::accept);
    connect(cancel_, &QPushButton::clicked, this, &CDlgPrint::reject);
    connect(test_, &QPushButton::clicked, this, &CDlgPrint::runSelfTest);
    connect(paper_, &QPushButton::clicked, this, &CDlgPrint::runOutPaperSetting);
}

void CDlgPrint::CopyDbRecordList(std::vector<DbConnectionRecord>& destination) const
{
    destination = connections_;
}

// Returns nothing, so accept() can leave through it; the dialog stays open because
// QDialog::accept() is not reached.
void CDlgPrint::refuse(int textId)
{
    ShowPageMessage(showMessage_, this, LangText(textId));
}

void CDlgPrint::accept()
{
    // Clears what an earlier self-test of this object left, since selfTest() is how the caller
    // tells the two accepted outcomes apart.
    selfTest_ = 0;
    const ParsedCount serial = ParseCount(printPage_->serialCountEdit()->text());
    const ParsedCount copies = ParseCount(printPage_->copiesEdit()->text());
    // Also bounds the product: 50000 labels of 50000 copies are refused although each count fits.
    // Past this point both casts to 32 bits keep their value.
    if (!CountsPrintable(serial, copies))
        return refuse(10240);
    const std::int32_t kind = working_.get(PrintSettingsBlock::PortKind);
    const int mode = printPage_->modeSelection();
    // A negative mode means none is selected. USB may go on without one, and the block then keeps
    // its stored CommandForm.
    if (kind != PortUsb && mode < 0)
        return refuse(10241);
    // Limits only the number of different labels: a label that never changes may still be printed
    // as 1 label of 20 copies.
    if (!facts_.serialised && serial.value > 1)
        return refuse(10242);
    if (kind == PortUsb && working_.get(PrintSettingsBlock::UsbDevicePath).empty())
        return refuse(10243);

    // Every check passed: only now does anything reach the block.
    working_.set(PrintSettingsBlock::SerialLabelCount, std::int32_t(serial.value));
    working_.set(PrintSettingsBlock::SameLabelCopies, std::int32_t(copies.value));
    working_.set(PrintSettingsBlock::Compress, page_.get(PageRecord::Orientation) == 1 ? 0 : 1);
    working_.set(PrintSettingsBlock::PrintDirection, printPage_->chosenDirection());
    if (mode >= 0)
        working_.set(PrintSettingsBlock::CommandForm, mode);
    // The USB page writes just the path into the block by itself, so its number is fetched here,
    // before the copy back.
    if (kind == PortUsb)
        working_.set(PrintSettingsBlock::UsbChoice, printPage_->usbPage()->usbChoice());
    *block_ = working_;
    QDialog::accept();
}

void CDlgPrint::runSelfTest()
{
    // The printer chosen on the port pages is asked; nothing else is kept.
    selfTest_ = 1;
    *block_ = working_;
    // Calls the base directly, because CDlgPrint::accept() would run the checks and reset
    // selfTest_.
    QDialog::accept();
}

void CDlgPrint::runOutPaperSetting()
{
    // The password step stands last, so it opens only when both steps exist; a refusal ends here
    // without showing the sensors.
    if (!outPaper_.askPassword || !outPaper_.chooseSensor || !outPaper_.askPassword(this))
        return;
    const std::optional<std::int32_t> sensor =
        outPaper_.chooseSensor(this, working_.get(PrintSettingsBlock::OutPaperSensor));
    if (!sensor)
        return;
    // Marks that a sensor was confirmed, even if it equals the current one; a cancelled step
    // leaves the mark alone.
    advanced_ = 1;
    working_.set(PrintSettingsBlock::OutPaperSensor, *sensor);
}

void CDlgPrint::applyTexts()
{
    setWindowTitle(LangText(10155));
    tabs_->setTabText(0, LangText(10156));
    tabs_->setTabText(1, LangText(10157));
    ok_->setText(LangText(10188));
    cancel_->setText(LangText(10012));
    test_->setText(LangText(40049));
    paper_->setText(LangText(10187));
}

void CDlgPrint::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QDialog::changeEvent(event);
}

} // namespace tk
