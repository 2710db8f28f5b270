#pragma once
// CDlgDownloadTemplate: sends a printer template file (".FRM", made by saving
// a label as a printer template) unchanged to a printer over USB, the network
// or a serial line, and shows the printer's answer.
//
// The file may hold at most 131072 bytes (128 KiB); its bytes are sent as
// they are, nothing added. The printer answers with a data frame: "OK" is a
// success, anything else a failure. While the answer is awaited the bar
// stands at 10 and Download is off; when none came within the time-out
// (100 s) the time-out is shown and Download is on again, and an answer that
// comes later still shows its message. A link that cannot be opened, or a
// send that fails, is a failure at once.

#include "editor/print/PrinterPort.h"
#include "platform/records/PrintSettingsBlock.h"
#include "printing/download/DialogPrompts.h"

#include <QDialog>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tk {

class ConnectedPrinters;
class PortPageTabs;
class PrinterLinkHub;
struct LinkEvent;

struct DownloadTemplateSetup
{
    print::PortFunctions port;
    ConnectedPrinters* printers = nullptr;
    std::vector<std::int32_t> serialPorts;
    // Messages (refusals, the answer); empty: message boxes.
    PageMessage showMessage;
    // The file chosen with 1157 (the filter given); empty: a file dialog.
    PickFile pickFile;
    int timeoutMs = 100000;
};

class CDlgDownloadTemplate : public QDialog
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxTemplateBytes = 131072;

    explicit CDlgDownloadTemplate(DownloadTemplateSetup setup, QWidget* parent = nullptr);
    ~CDlgDownloadTemplate() override;

    // The file dialog's filter: ".frm" in any case, since templates are saved as ".FRM".
    static QString FileFilter();

    QLineEdit* fileEdit() const { return file_; }             // 1024
    QPushButton* chooseButton() const { return choose_; }     // 1157
    QPushButton* downloadButton() const { return download_; } // 1212
    QProgressBar* progressBar() const { return progress_; }   // 1211
    PortPageTabs* portTabs() const { return tabs_; }          // 1213
    const PrintSettingsBlock& settings() const { return block_; }
    // True while an answer is awaited.
    bool waiting() const { return waiting_; }

protected:
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    void applyTexts();
    void chooseFile();
    void startDownload();
    void onFrame(const LinkEvent& event);
    void answered(bool ok);
    void timedOut();
    void stopWaiting();
    void tell(const QString& text);

    DownloadTemplateSetup setup_;
    PrintSettingsBlock block_;
    std::unique_ptr<PrinterLinkHub> hub_;
    std::set<std::int32_t> listening_;
    QLineEdit* file_ = nullptr;
    QPushButton* choose_ = nullptr;
    QPushButton* download_ = nullptr;
    QProgressBar* progress_ = nullptr;
    PortPageTabs* tabs_ = nullptr;
    QTimer waitingStep_; // moves the bar to its waiting position once
    QTimer deadline_;
    bool waiting_ = false;
};

// The download-template command: the dialog runs modally once for each label
// view of the work area, one after the other. `opened` is told of each dialog
// once it is open (tests drive it from there). The number of runs.
int RunDownloadTemplateForViews(std::size_t viewCount, const DownloadTemplateSetup& setup,
                                QWidget* parent,
                                const std::function<void(CDlgDownloadTemplate&)>& opened = {});

} // namespace tk
