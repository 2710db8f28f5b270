#pragma once
// CWorkAreaView: the single view of an open label file's child frame. It
// holds one label view, or two for a two-faced label, side by side in
// containers of their own, a horizontal ruler above them and a vertical one
// to their left, a hidden tip area and a bar at the bottom with two buttons
// and the printer-model text.
//
// The label views talk to it by window messages 2025 to 2033 (ruler origin
// and scale, active view, page, print, one or two views, page dialog); the
// print job and the printer's status callback by 12028 to 12030. It runs the
// print progress dialog, whose 12029 starts the job on its worker thread,
// and holds the job's printer link and abort flag.
//
// Opening and saving go through it (CWorkAreaViewFiles.cpp): the file form by
// extension, the save dialog, the overwrite question, the question before a
// modified label closes. Dialogs and questions are asked through Prompts,
// whose defaults are the toolkit's own dialogs (the file dialog is the
// toolkit's, not the desktop's, so that it can be driven like any window).
//
// Files by topic: CWorkAreaView.cpp (children, layout, messages, pages),
// CWorkAreaViewFiles.cpp (opening, saving, closing), CWorkAreaViewPrint.cpp
// (the progress dialog and the print job).

#include "editor/files/LabelViewFiles.h"
#include "editor/print/PrintJob.h"
#include "editor/print/PrintJobRunner.h"
#include "editor/view/LabelView.h"
#include "editor/workarea/WorkAreaLayout.h"
#include "platform/records/UsbPrinterRecord.h"
#include "platform/win/Message.h"

#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tk {

class CRulerView;
class CTipsView;
class LabelViewPrintFace;
class PrintProgressDialog;

class CWorkAreaView : public QWidget, public win::MessageReceiver, public files::LabelViewHost
{
    Q_OBJECT

public:
    // What the work area asks the user, replaceable as a whole or in part.
    struct Prompts
    {
        // The save dialog: the caption, the filters (";;" between them) and
        // the filter to start with. The chosen path with the chosen filter in
        // *selectedFilter; empty when cancelled.
        std::function<QString(QWidget* parent, const QString& caption, const QString& filters,
                              QString* selectedFilter)>
            saveFileName;
        // A question with the buttons given; the button pressed.
        std::function<QMessageBox::StandardButton(QWidget* parent, const QString& caption,
                                                  const QString& text,
                                                  QMessageBox::StandardButtons buttons)>
            ask;
        // A message to read (an error, a notice).
        std::function<void(QWidget* parent, const QString& text)> tell;
    };
    // The toolkit's dialogs.
    static Prompts DefaultPrompts();

    // The page setting dialog over a copy of the active view's page record
    // and connections: its results on OK, nothing otherwise.
    struct PageSettingResult
    {
        PageRecord page;
        std::vector<DbConnectionRecord> connections;
        bool applyToAllLabels = false; // check box 1037 of its paper page
    };
    using PageSettingDialog = std::function<std::optional<PageSettingResult>(
        CLabelView& owner, const PageRecord& page,
        const std::vector<DbConnectionRecord>& connections)>;

    explicit CWorkAreaView(QWidget* parent = nullptr);
    ~CWorkAreaView() override;

    void setPrompts(Prompts prompts);
    void setPageSettingDialog(PageSettingDialog dialog) { pageDialog_ = std::move(dialog); }
    // The port library the print job uses (none: printing is unavailable).
    void setPortFunctions(const print::PortFunctions* port) { port_ = port; }

    // --- Children and layout (CWorkAreaView.cpp) ---
    // Builds the first label view, the tip view and the rulers.
    void OnInitialUpdate();
    // A container and a label view after the last ones.
    CLabelView* AddLabelView();
    // Drops the second face; nothing with fewer than two.
    void RemoveSecondLabelView();
    // Places every child for the client size. Resets every view's zoom.
    void LayoutWorkArea();
    // The printer-model text for the connected printers (none: the text
    // that says so); every view takes the first printer's resolution.
    void ShowPrinterModels(const std::vector<UsbPrinterRecord>& printers = {});
    // Button 1158: the label containers shown, the tip area hidden.
    void ShowLabelArea();

    void SetRulerOrigin(int x, int y);
    void SetRulerScale(float horizontal, float vertical);
    // The view's active flag on, every other's off.
    void MarkActiveView(CLabelView* view);
    // One or two views by the page's two-faces field, the page applied to
    // every view but the active one (its sender), laid out.
    void ApplyPageToViews(const CPage& page);
    void SetLabelViewCount(bool two);
    // The page setting dialog of the active view.
    void EditPageSettings();
    // The order-numbering mode in every view, each with all its components
    // selected.
    void StartOrderNumbering();

    // The active view: the first whose active flag is on, else the first.
    CLabelView* activeView() const;
    std::vector<CLabelView*> labelViews() const;
    QWidget* container(int index) const;
    CRulerView* horizontalRuler() const { return hRuler_; }
    CRulerView* verticalRuler() const { return vRuler_; }
    CTipsView* tipsView() const { return tips_; }
    QWidget* tipArea() const { return tipArea_; }
    QPushButton* showButton() const { return showButton_; }     // 1158
    QPushButton* otherButton() const { return otherButton_; }   // 1157
    QLabel* printerModelText() const { return printerModels_; } // 1162

    // --- LabelViewHost ---
    int viewCount() const override { return int(views_.size()); }
    CLabelView* view(int index) override;
    CLabelView* addView() override { return AddLabelView(); }
    void removeViewsAfterFirst() override;

    // --- Files (CWorkAreaViewFiles.cpp) ---
    // Opens the file into the views. False, with the reason told and the
    // views, path and title as they were, when it cannot be read.
    bool LoadLabelFile(const QString& path);
    // Save (saveAs false) or Save As. True when the file was written; false
    // when the user cancelled (nothing told) or the save failed (the reason
    // told, the old file and the modified flags kept).
    bool SaveWorkArea(bool saveAs);
    bool Save() { return SaveWorkArea(false); }
    bool SaveAs() { return SaveWorkArea(true); }
    // Saves the label (Save), then every face's printer template beside it.
    bool SavePrinterTemplateAs();
    // Every view's label side by side, as the file forms carry it.
    QImage ComposePreviewImage();
    // Asks before a modified label closes. True when the frame may close;
    // the views are then emptied.
    bool QuerySaveWorkArea();

    QString filePath() const { return path_; }
    bool isTemplate() const { return template_; }
    void setTemplate(bool on);
    int xmlHeaderSize() const { return xmlHeaderSize_; }
    bool isModified() const;
    // The file name as the frame shows it (empty for a new label).
    QString title() const { return title_; }

    // --- Printing (CWorkAreaViewPrint.cpp) ---
    // Runs the progress dialog modally; its 12029 starts the job. Cancel
    // while the job runs sets the abort flag.
    void ShowPrintProgress();
    bool printing() const;
    // The status receiver token the views' print links are opened with:
    // the printer's ticks and status reach this work area.
    std::uintptr_t statusToken() const { return statusToken_; }
    std::int32_t printLink() const { return printLink_; }
    std::atomic<int>& abortFlag() { return abort_; }
    PrintProgressDialog* progressWindow() const;

    // The message layer's handler.
    win::LResult onMessage(win::MessageId message, win::WParam wParam, win::LParam lParam) override;

    // The program-wide counter of label view ids (1000 at the start).
    static int nextViewId();

signals:
    // For the main frame: what its commands' enable states follow.
    void activeViewChanged(CLabelView* view);
    void viewCountChanged(int count);
    void titleChanged(const QString& title);
    void printingChanged(bool running);
    // The progress dialog is up (the test's hook into the modal loop).
    void progressDialogShown(PrintProgressDialog* dialog);
    // A label view was made (the first one by OnInitialUpdate): whoever
    // gives the views their dialogs connects here before that.
    void labelViewAdded(CLabelView* view);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Entry
    {
        QWidget* container = nullptr; // owns its view
        CLabelView* view = nullptr;
    };

    void applyTexts();
    void updateTwoViewsFlags();
    void setViewCount(bool two);
    void setTitle(const QString& title);

    // Files.
    std::optional<QString> chooseSavePath();
    bool writeTo(const QString& path);

    // Printing.
    void StartPrintJob(PrintProgressDialog* dialog);
    void finishJob();

    std::vector<Entry> views_;
    QLabel* labelArea_ = nullptr; // 1003
    QLabel* tipArea_ = nullptr;   // 1004
    QLabel* bottomBar_ = nullptr; // 1156
    QPushButton* showButton_ = nullptr;
    QPushButton* otherButton_ = nullptr;
    QLabel* printerModels_ = nullptr;
    CTipsView* tips_ = nullptr;
    CRulerView* hRuler_ = nullptr;
    CRulerView* vRuler_ = nullptr;
    bool initialised_ = false;

    Prompts prompts_;
    PageSettingDialog pageDialog_;
    std::vector<UsbPrinterRecord> printers_;

    bool template_ = false;
    int xmlHeaderSize_ = int(files::kXmlHeaderSize);
    QString path_;
    QString title_;

    const print::PortFunctions* port_ = nullptr;
    std::uintptr_t statusToken_ = 0;
    std::int32_t printLink_ = 0;
    std::atomic<int> abort_{0};
    QPointer<PrintProgressDialog> progress_;
    int ticks_ = 0;
    std::vector<std::unique_ptr<LabelViewPrintFace>> faces_;
    print::PrintJob job_;
    std::unique_ptr<print::PrintJobRunner> runner_;
};

} // namespace tk
