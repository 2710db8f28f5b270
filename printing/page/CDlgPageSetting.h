#pragma once
// CDlgPageSetting: the page setting dialog. It works on a copy of a label
// view's page (the page record and its decoration pictures): the paper page,
// the printer parameters and the page pattern edit the copy in place, and
// the preview beside the tabs is repainted after every change. The caller
// takes the copy back only after OK, with the database list and the
// apply-to-all choice; after Cancel the caller's page is as it was.
//
// The work area's page settings and the New label command run it through
// RunPageSetting; both then store the defaults for new labels
// (StorePageSettingDefaults).

#include "model/Page.h"
#include "platform/records/DbConnectionRecord.h"
#include "platform/win/Message.h"
#include "printing/page/CDlgChildPagePattern.h"
#include "printing/page/PageMessages.h"

#include <QDialog>

#include <optional>
#include <vector>

class QPushButton;
class QTabWidget;

namespace tk {

class CDlgChildPage;
class CDlgChildPrinterPara;
class CPreviewStatic;

class CDlgPageSetting : public QDialog, public win::MessageReceiver
{
    Q_OBJECT
public:
    // `owner` is the label view whose page is edited (none for a new label).
    explicit CDlgPageSetting(const CPage& page, std::vector<DbConnectionRecord> connections = {},
                             QWidget* owner = nullptr, PageMessage show = {},
                             CDlgChildPagePattern::PickPicture pick = {});

    // Results, read after OK.
    const CPage& workingPage() const { return page_; }
    CPage& workingPage() { return page_; }
    void CopyDbRecordList(std::vector<DbConnectionRecord>& destination) const;
    bool applyToAll() const;

    win::LResult onMessage(win::MessageId message, win::WParam wParam, win::LParam lParam) override;

    CDlgChildPage* paperPage() const { return paper_; }
    CDlgChildPrinterPara* printerPage() const { return printer_; }
    CDlgChildPagePattern* patternPage() const { return pattern_; }
    CPreviewStatic* preview() const { return preview_; } // 1170
    QTabWidget* tabs() const { return tabs_; }           // 1114
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    // How often a page asked for the preview to be repainted.
    int previewRepaints() const { return repaints_; }

public slots:
    // OK: warns when the paper is wider than the head prints, then closes.
    void accept() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    void repaintPreview();

    CPage page_;
    std::vector<DbConnectionRecord> connections_;
    PageMessage show_;
    int repaints_ = 0;
    QTabWidget* tabs_;
    CPreviewStatic* preview_;
    CDlgChildPage* paper_;
    CDlgChildPrinterPara* printer_;
    CDlgChildPagePattern* pattern_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// What the caller takes back after OK.
struct PageSettingResult
{
    CPage page;
    std::vector<DbConnectionRecord> connections;
    bool applyToAll = false;
};

// Runs the dialog modally over a copy of `page` and `connections`: the
// edited copies after OK, none after Cancel.
std::optional<PageSettingResult>
RunPageSetting(const CPage& page, std::vector<DbConnectionRecord> connections, QWidget* owner);

} // namespace tk
