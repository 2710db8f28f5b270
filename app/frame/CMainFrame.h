#pragma once
// CMainFrame: the program's main window. A menu bar and five toolbars built
// from the command tables, the font-name and font-size boxes, two status
// panes, the open labels as tabs (each a CChildFrame with its work area), the
// visual styles, the two interface languages, dropped label files, and the
// list of connected USB printers that the port library reports.
//
// Every command is one QAction of the registry, keyed by its command id, so
// it has one enable and check state wherever it shows. Shortcuts belong to
// the main window: they do not fire while a modal dialog is open.
//
// Files by topic: CMainFrame.cpp (building, texts, status panes, closing),
// CMainFrameCommands.cpp (what the commands do), CMainFramePrinters.cpp (the
// printer list), CMainFrameLooks.cpp (visual styles), CMainFrameDrop.cpp
// (dropped files).

#include "editor/print/PrinterPort.h"
#include "editor/view/LabelView.h"
#include "model/Page.h"
#include "platform/records/UsbPrinterRecord.h"
#include "platform/win/Message.h"

#include <QMainWindow>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

namespace tk {
class CChildFrame;
class CDlgDownloadTemplate;
class CDlgPrint;
class CDlgPrinterAppUpdate;
class ConnectedPrinters;
class CLabelView;
class CWorkAreaView;
} // namespace tk

namespace tk::shell {
class FontLists;
}

namespace tk::frame {

class CMainFrame : public QMainWindow, public win::MessageReceiver
{
    Q_OBJECT

public:
    // What the frame asks of the desktop and the user, replaceable in tests.
    struct Hooks
    {
        // The label browser: the chosen path and its template flag; nothing
        // when cancelled.
        std::function<std::optional<std::pair<QString, bool>>(QWidget* parent)> chooseLabel;
        // A message to read.
        std::function<void(QWidget* parent, const QString& text)> tell;
        // Opens a file or address through the desktop.
        std::function<bool(const QUrl& url)> openUrl;
        // The page setting dialog of a new label: the page after OK, nothing
        // after Cancel.
        std::function<std::optional<PageRecord>(QWidget* parent, const CPage& page)> newLabelPage;
        // Called with every new work area before it is shown.
        std::function<void(CWorkAreaView* area)> prepareWorkArea;
        // Told of the print dialog once it is open (tests drive it from here).
        std::function<void(CDlgPrint& dialog)> printDialogOpened;
        // Told of the template download and firmware update dialogs once open.
        std::function<void(CDlgDownloadTemplate& dialog)> downloadDialogOpened;
        std::function<void(CDlgPrinterAppUpdate& dialog)> updateDialogOpened;
    };
    static Hooks DefaultHooks();

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    void setHooks(Hooks hooks);
    // The port library's print functions, handed to every work area (null:
    // printing is unavailable).
    void setPortFunctions(const print::PortFunctions* port);
    // The port library's listing of serial ports, for the print dialog's
    // serial page (null: none are offered).
    void setSerialPortFinder(JQX_FindActiveSerialPortFn find) { findSerialPorts_ = find; }
    // The port library's file download, for the firmware update (null: the
    // update cannot send a file).
    void setDownloadEx(JQX_DownloadExFn download) { downloadEx_ = download; }
    // The folder of the program (the help file lies under it).
    void setProgramDir(const QString& dir) { programDir_ = dir; }

    // --- Commands ---
    QAction* action(int commandId) const;
    // Runs a command as its menu item would; false for an unknown or
    // disabled one.
    bool runCommand(int commandId);
    QMenu* menu(int titleId) const;
    QToolBar* toolBar(int id) const;
    QComboBox* fontNameBox() const { return fontName_; }
    QComboBox* fontSizeBox() const { return fontSize_; }
    // The font lists of the application, shown in the boxes; they must
    // outlive the frame.
    void FillFontBoxes(const shell::FontLists& fonts);
    // Shows the selected component's font in the boxes and the style
    // buttons' checks. A name or size the person chooses or types in a box
    // (Enter or leaving it) goes to the selection of the active label view;
    // the style buttons go to the selection of every view of the label.
    void ShowSelectionFont(const CLabelView::SelectionReport& report);

    // --- Language ---
    // "Chinese", "English" or empty.
    void SetLanguageName(const QString& name);
    QString languageName() const { return language_; }
    // The language commands: the name stored, the texts loaded, every
    // window's texts set again.
    void OnLanguage(const QString& name);

    // --- Documents ---
    QMdiArea* mdiArea() const { return mdi_; }
    // A new child frame with its work area, shown as the active tab.
    CChildFrame* NewDocument();
    CChildFrame* activeChild() const;
    std::vector<CChildFrame*> children() const;
    // The work area of the active child, or null.
    CWorkAreaView* FindActiveWorkArea() const;
    void OnNewLabel();
    void OnNewTemplate();
    void OnOpenLabel();
    // Opens a label file into the active work area (a new one when none is
    // open), after that work area agreed to give up what it holds.
    bool OpenLabelFile(const QString& path, bool isTemplate);

    // --- Dropped files (CMainFrameDrop.cpp) ---
    // A dropped file that opens: a local file whose extension is ZRF or ZRX
    // in any case.
    static bool IsDroppableLabelFile(const QUrl& url);
    // Opens each droppable file in turn; the number opened.
    int OpenDroppedFiles(const QList<QUrl>& urls);

    // --- Printing (CMainFramePrint.cpp) ---
    // The Print command: the print dialog over the active view's label, then,
    // after its OK, the work area prints its views; the self-test goes to
    // the printer from the dialog.
    void OnPrint();
    // The template download, once for every label view of the active work
    // area, and the firmware update of a printer.
    void OnDownloadTemplates();
    void OnFirmwareUpdate();

    // --- Printers (CMainFramePrinters.cpp) ---
    const ConnectedPrinters& connectedPrinters() const { return *printers_; }
    // The printer list of a report, then the active work area's printer
    // text and the language a printer asks for.
    void OnDeviceListChanged(const std::vector<UsbPrinterRecord>& records);
    void SwitchLanguageForPrinterModel();

    // --- Visual styles (CMainFrameLooks.cpp) ---
    void OnApplicationLook(int id);
    // The style kept in the settings ("ApplicationLook", 210 when none).
    static int StoredApplicationLook();
    int applicationLook() const { return look_; }

    // --- Status panes ---
    void SetPointerPositionText(double xMm, double yMm);
    void SetPaintTimeText(qint64 ms);
    QLabel* positionPane() const { return position_; }
    QLabel* paintTimePane() const { return paintTime_; }

    // The enable and check states of the commands, from the active work
    // area and its label views. Run after every batch of the person's input
    // and after every command.
    void updateCommandStates();

    win::LResult onMessage(win::MessageId message, win::WParam wParam, win::LParam lParam) override;

signals:
    void languageChanged(const QString& name);
    // The connected printers changed (for the print dialog's USB page).
    void printersChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void buildMenus();
    void buildToolBars();
    void buildStatusBar();
    void applyTexts();
    void connectCommands();
    void watchWorkArea(CWorkAreaView* area);
    void watchLabelView(CLabelView* view);
    void forEachView(const std::function<void(CLabelView&)>& fn);
    // The active label view of the active work area, or null.
    CLabelView* activeView() const;
    void applyFontBox(int commandId, const QString& text);
    // One update of the command states after the events now waiting.
    void scheduleCommandStates();
    void showHelp();
    // Messages of the printer dialogs, through the hooks' tell.
    std::function<void(const QString& text)> tellFunction();
    void showAbout();

    Hooks hooks_;
    const print::PortFunctions* port_ = nullptr;
    JQX_FindActiveSerialPortFn findSerialPorts_ = nullptr;
    JQX_DownloadExFn downloadEx_ = nullptr;
    // The connected printers, as the port library last reported them; the
    // printer dialogs' USB pages follow it.
    ConnectedPrinters* printers_ = nullptr;
    QString programDir_;
    QString language_;
    int look_ = 210;
    int newLabels_ = 1;
    int newTemplates_ = 1;
    bool lace_ = false;
    bool statesPending_ = false;

    std::map<int, QAction*> actions_;
    std::map<int, QMenu*> menus_;
    std::map<int, QToolBar*> toolBars_;
    QMenu* lookMenu_ = nullptr;
    QComboBox* fontName_ = nullptr;
    QComboBox* fontSize_ = nullptr;
    const shell::FontLists* fonts_ = nullptr;
    QLabel* position_ = nullptr;
    QLabel* paintTime_ = nullptr;
    QMdiArea* mdi_ = nullptr;
};

} // namespace tk::frame
