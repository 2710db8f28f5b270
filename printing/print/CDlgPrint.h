#pragma once
// CDlgPrint: the dialog a label view runs before it prints. It works on a copy
// of the view's print settings block and a copy of its page record: OK checks
// the counts, the direction and the printer and only then writes the block
// back (the caller copies the page record back); the self-test button writes
// back the port choice alone and closes; Cancel writes nothing.
//
// Tabs: the print page (CDlgChildPrint) and the printer parameters
// (CDlgChildPrinterPara, or a page the host makes) over the working page
// record. The out-of-paper setting asks the service password, then the
// sensor (the host may give its own steps).

#include "platform/records/DbConnectionRecord.h"
#include "platform/records/PageRecord.h"
#include "platform/records/PrintSettingsBlock.h"
#include "printing/page/PageMessages.h"
#include "printing/print/PrintLabelFacts.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPushButton;
class QTabWidget;

namespace tk {

class CDlgChildPrint;
class ConnectedPrinters;

// The out-of-paper setting's two modal steps.
struct OutPaperSteps
{
    // True when the service password was given.
    std::function<bool(QWidget* parent)> askPassword;
    // The sensor chosen (1 or 2) from the current value; none on Cancel.
    // Both empty: the service password and sensor dialogs.
    std::function<std::optional<std::int32_t>(QWidget* parent, std::int32_t current)> chooseSensor;
};

// What the host adds to the dialog.
struct PrintDialogParts
{
    // The numbers n of the COMn the serial page offers.
    std::vector<std::int32_t> serialPorts;
    OutPaperSteps outPaper;
    // Makes the printer-parameter page over the working page record; empty:
    // CDlgChildPrinterPara.
    std::function<QWidget*(PageRecord* workingPage)> parameterPage;
};

class CDlgPrint : public QDialog
{
    Q_OBJECT
public:
    CDlgPrint(PrintSettingsBlock* block, const PageRecord& page,
              std::vector<DbConnectionRecord> connections, const PrintLabelFacts& facts,
              ConnectedPrinters* printers, PrintDialogParts parts = {}, QWidget* parent = nullptr);

    // Refusals go here; empty: a message box.
    void setShowMessage(PageMessage show) { showMessage_ = std::move(show); }

    // Results, read after the dialog closed.
    bool selfTest() const { return selfTest_ != 0; }
    bool advancedSetting() const { return advanced_ != 0; }
    const PageRecord& workingPage() const { return page_; }
    void CopyDbRecordList(std::vector<DbConnectionRecord>& destination) const;

    CDlgChildPrint* printPage() const { return printPage_; }
    QTabWidget* tabs() const { return tabs_; } // 1141
    QWidget* parameterPage() const { return parameterPage_; }
    QPushButton* okButton() const { return ok_; }          // 1 (Print)
    QPushButton* cancelButton() const { return cancel_; }  // 2
    QPushButton* selfTestButton() const { return test_; }  // 3
    QPushButton* outPaperButton() const { return paper_; } // 1239

public slots:
    void accept() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    void refuse(int textId);
    void runSelfTest();
    void runOutPaperSetting();

    PrintSettingsBlock* block_;
    PrintSettingsBlock working_;
    PageRecord page_;
    std::vector<DbConnectionRecord> connections_;
    PrintLabelFacts facts_;
    OutPaperSteps outPaper_;
    PageMessage showMessage_;
    std::int32_t advanced_ = 0;
    std::int32_t selfTest_ = 0;
    QTabWidget* tabs_ = nullptr;
    CDlgChildPrint* printPage_ = nullptr;
    QWidget* parameterPage_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* test_ = nullptr;
    QPushButton* paper_ = nullptr;
};

} // namespace tk
