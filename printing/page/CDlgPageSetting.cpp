/*
 * Runs the page setting dialog on page_, its own copy of the caller's page. The paper and printer
 * tabs and the preview share a pointer to the record inside that copy, and the pattern tab points
 * to the whole copy, so an edit in one place is seen by the others without being passed on.
 * Changes reach repaintPreview either through the printer tab's signal or through window messages.
 * RunPageSetting copies the results out after OK and drops everything after Cancel.
 */
#include "printing/page/CDlgPageSetting.h"

#include "app/controls/CPreviewStatic.h"
#include "platform/language/Language.h"
#include "printing/page/CDlgChildPage.h"
#include "printing/page/CDlgChildPrinterPara.h"
#include "printing/page/PaperSizeTable.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tk {

CDlgPageSetting::CDlgPageSetting(const CPage& page, std::vector<DbConnectionRecord> connections,
                                 QWidget* owner, PageMessage show,
                                 CDlgChildPagePattern::PickPicture pick)
    : QDialog(owner), page_(page), connections_(std::move(connections)), show_(std::move(show)),
      tabs_(new QTabWidget(this)), preview_(new CPreviewStatic(this)), paper_(nullptr),
      printer_(nullptr), pattern_(nullptr), ok_(new QPushButton(this)),
      cancel_(new QPushButton(this))
{
    receiveMessagesOn(this);
    tabs_->setObjectName("1114");
    preview_->setObjectName("1170");
    ok_->setObjectName("1");
    cancel_->setObjectName("2");
    // Points into page_, so it stays valid only as long as the dialog does. Assigning a new page
    // to page_ keeps the address, but the tabs would go on showing the old values.
    PageRecord* record = &page_.record();
    paper_ = new CDlgChildPage(record, this);
    printer_ = new CDlgChildPrinterPara(record);
    // Uses show_ because the parameter show was already moved from in the initializer list. It is
    // copied, not moved, since accept() needs it for its own warning.
    pattern_ = new CDlgChildPagePattern(&page_, this, nullptr, std::move(pick), show_);
    paper_->setObjectName("402");
    printer_->setObjectName("404");
    pattern_->setObjectName("474");
    // The tab widget takes over the pages as children, including the two created without a parent.
    // The order fixes the indexes that applyTexts uses for the titles.
    tabs_->addTab(paper_, QString());
    tabs_->addTab(printer_, QString());
    tabs_->addTab(pattern_, QString());
    tabs_->setCurrentIndex(0);
    connect(printer_, &CDlgChildPrinterPara::pageChanged, this, &CDlgPageSetting::repaintPreview);
    preview_->setPage(record);
    preview_->setMinimumSize(240, 240);

    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CDlgPageSetting::accept);
    connect(cancel_, &QPushButton::clicked, this, &CDlgPageSetting::reject);
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(tabs_, 1);
    row->addWidget(preview_, 1);
    column->addLayout(row, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    column->addLayout(buttons);
    // Must follow the addTab calls, as setTabText does nothing for an index that does not exist
    // yet.
    applyTexts();
}

void CDlgPageSetting::applyTexts()
{
    setWindowTitle(LangText(10110));
    tabs_->setTabText(0, LangText(10111));
    tabs_->setTabText(1, LangText(10114));
    tabs_->setTabText(2, LangText(10185));
    ok_->setText(LangText(10010));
    cancel_->setText(LangText(10012));
}

void CDlgPageSetting::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QDialog::changeEvent(event);
}

win::LResult CDlgPageSetting::onMessage(win::MessageId message, win::WParam, win::LParam)
{
    // Messages and buttons share the same functions, so WM_PAGE_OK gives the same paper width
    // warning as a click on OK.
    switch (message) {
    case win::WM_PAGE_PREVIEW_CHANGED:
    case win::WM_PAGE_PREVIEW_RESIZED:
        repaintPreview();
        return 0;
    case win::WM_PAGE_OK:
        accept();
        return 0;
    case win::WM_PAGE_CANCEL:
        reject();
        return 0;
    default:
        return 0;
    }
}

void CDlgPageSetting::repaintPreview()
{
    // Counts requests, not paints: update() only schedules a repaint, and Qt may merge several
    // calls into one.
    ++repaints_;
    preview_->update();
}

void CDlgPageSetting::CopyDbRecordList(std::vector<DbConnectionRecord>& destination) const
{
    destination = connections_;
}

bool CDlgPageSetting::applyToAll() const
{
    // Asked from the paper tab itself, so it has to be read while the dialog still exists.
    return paper_->applyToAll();
}

void CDlgPageSetting::accept()
{
    // The paper is kept as entered; what lies beyond the head is not printed.
    if (PaperWiderThanPrintable(page_.record()))
        ShowPageMessage(show_, this, LangText(10261));
    // Reached with or without the warning: a paper that is too wide is reported but does not keep
    // the dialog open, and its width is not changed.
    QDialog::accept();
}

std::optional<PageSettingResult>
RunPageSetting(const CPage& page, std::vector<DbConnectionRecord> connections, QWidget* owner)
{
    CDlgPageSetting dialog(page, std::move(connections), owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The results are copied out before the local dialog is destroyed. The connections start empty
    // in the initializer and are filled by the call below.
    PageSettingResult result{dialog.workingPage(), {}, dialog.applyToAll()};
    dialog.CopyDbRecordList(result.connections);
    return result;
}

} // namespace tk
