#pragma once
// CDlgPrinterAppUpdate: updates a printer's firmware from an update file,
// chosen locally (".jqx" in any case) or fetched from the update server.
//
// Update (1214) asks for the password first when online, then for a
// confirmation, connects through the chosen port page, reads the printer's
// version (0x80), checks the file's header against it, reads the running
// state (0x138), restarts an "App" printer into its boot state (0x139, once)
// and downloads the file's body to a "Boot" printer. Every end, good or bad,
// shows its message and turns Update on again; the dialog cannot be closed
// while the printer is being restarted or updated. Nothing reaches the
// printer before the file has passed its checks.

#include "editor/print/PrinterPort.h"
#include "platform/records/PrintSettingsBlock.h"
#include "printing/download/DialogPrompts.h"
#include "printing/firmware/UpdateFile.h"
#include "printing/firmware/UpdateSettings.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDialog>
#include <QSslConfiguration>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tk {

class ConnectedPrinters;
class PortPageTabs;
class PrinterLinkHub;
struct LinkEvent;

namespace firmware {
class UpdateServerClient;
}

struct PrinterAppUpdateSetup
{
    print::PortFunctions port;
    JQX_DownloadExFn downloadEx = nullptr;
    ConnectedPrinters* printers = nullptr;
    std::vector<std::int32_t> serialPorts;
    firmware::UpdateSettings settings;
    // TLS settings for the update server (tests add their own authority).
    std::optional<QSslConfiguration> ssl;
    // Messages; empty: message boxes.
    PageMessage showMessage;
    // Yes/No questions, true for Yes; empty: message boxes.
    std::function<bool(const QString& text)> ask;
    // The file chosen with 1157; empty: a file dialog.
    PickFile pickFile;
    // Runs the password dialog with the server's text; true for OK. Empty:
    // CDlgUpdatePassword, modally.
    std::function<bool(QWidget* parent, const QByteArray& serverText)> askPassword;
    // How long after the restart command the printer is asked again.
    int restartPollMs = 2000;
    int dotsMs = 1000;
};

class CDlgPrinterAppUpdate : public QDialog
{
    Q_OBJECT
public:
    enum class Step {
        Idle,
        FetchingPassword,
        ReadingVersion,
        FetchingFile,
        ReadingState,
        Restarting,
        Downloading
    };

    explicit CDlgPrinterAppUpdate(PrinterAppUpdateSetup setup, QWidget* parent = nullptr);
    ~CDlgPrinterAppUpdate() override;

    static QString FileFilter();

    QRadioButton* onlineRadio() const { return online_; } // 1017
    QRadioButton* localRadio() const { return local_; }   // 1016
    QLineEdit* fileEdit() const { return file_; }         // 1215
    QPushButton* chooseButton() const { return choose_; } // 1157
    QPushButton* updateButton() const { return update_; } // 1214
    QLabel* statusLabel() const { return status_; }       // 1216
    PortPageTabs* portTabs() const { return tabs_; }      // 1213
    Step step() const { return step_; }

    void reject() override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void applyTexts();
    void chooseFile();
    void startUpdate();
    void afterPassword();
    bool connectPrinter();
    // A new request id whose reply reaches onReply while it is the current one.
    void listenForReply();
    void send(std::int32_t code, Step next);
    void onReply(const LinkEvent& event);
    void onFrame(const LinkEvent& event);
    void versionRead(const LinkEvent& event);
    void fileReady(QByteArray file);
    void stateRead(const LinkEvent& event);
    void restartPoll();
    void startDownload();
    void downloadReply(const LinkEvent& event);
    void finished(int textId);
    void fail(int textId, bool asStatus = false);
    void endFlow();
    void tell(const QString& text);
    bool askYes(const QString& text);
    void setStatus(int textId);
    // Shows `textId` with a growing row of dots until the next status.
    void startDots(int textId);
    void showDots();

    PrinterAppUpdateSetup setup_;
    PrintSettingsBlock block_;
    std::unique_ptr<PrinterLinkHub> hub_;
    std::unique_ptr<firmware::UpdateServerClient> server_;
    QRadioButton* online_ = nullptr;
    QRadioButton* local_ = nullptr;
    QLabel* label_ = nullptr;
    QLineEdit* file_ = nullptr;
    QPushButton* choose_ = nullptr;
    QPushButton* update_ = nullptr;
    QLabel* status_ = nullptr;
    PortPageTabs* tabs_ = nullptr;

    Step step_ = Step::Idle;
    std::int32_t link_ = 0;
    std::int32_t request_ = 0;
    std::optional<firmware::PrinterVersion> printer_;
    QByteArray updateFile_;
    bool restarted_ = false;
    QDeadlineTimer restartDeadline_;
    QTimer restartTimer_;
    QTimer dotsTimer_;
    int dots_ = 0;
    int dotsText_ = 0;
};

// The firmware update command: the dialog, modally.
void RunPrinterAppUpdate(const PrinterAppUpdateSetup& setup, QWidget* parent);

} // namespace tk
