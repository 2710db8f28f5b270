/*
 * Drives the connection wizard: it builds the pages, moves between steps and keeps the buttons in
 * line with the step. The order of steps comes from the dbwizard functions; this class holds the
 * current step, the record being filled and one library handle. The text pages' signals write into
 * the record first and then refresh the preview, since previews are built from the record. The
 * table steps of three kinds share one page, so the step number, not the visible page, tells where
 * the wizard is. The handle is released on destruction unless Finish has handed it on.
 */
#include "properties/database/CDlgDBWizard.h"

#include "platform/database/Database.h"
#include "platform/language/Language.h"
#include "properties/database/CDlgChildAccessSelectFile.h"
#include "properties/database/CDlgChildDBPlat.h"
#include "properties/database/CDlgChildExcelSelectFile.h"
#include "properties/database/CDlgChildExcelTable.h"
#include "properties/database/CDlgChildOdbcSource.h"
#include "properties/database/CDlgChildSelectTxtFile.h"
#include "properties/database/CDlgChildTxtDelimiter.h"
#include "properties/database/CDlgChildTxtTitle.h"
#include "properties/database/DbDialogButton.h"
#include "properties/database/DbWizardSteps.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tk {

using namespace dbwizard;

namespace {

// The three table steps share a caption as they share a page; a value without a case gives an
// empty caption.
QString captionOf(int step)
{
    switch (step) {
    case StepPlatform:
        return LangText(50002);
    case StepWorkbookFile:
        return LangText(50003);
    case StepTextFile:
        return LangText(50030);
    case StepDelimiter:
        return LangText(50042);
    case StepHeader:
        return LangText(50040);
    case StepAccessFile:
        return LangText(50004);
    case StepOdbcSource:
        return LangText(50061);
    case StepWorkbookTables:
    case StepAccessTables:
    case StepOdbcTables:
        return LangText(50041);
    default:
        return {};
    }
}

} // namespace

// The pages take frame_ as their parent, so frame_ must stay declared before them in the class:
// members are initialised in declaration order, not in the order written here.
CDlgDBWizard::CDlgDBWizard(std::vector<std::u16string> takenNames, DbDialogHooks hooks,
                           QWidget* parent)
    : QDialog(parent), hooks_(hooks.withDefaults()), taken_(std::move(takenNames)),
      caption_(new QLabel(this)), frame_(new QStackedWidget(this)),
      platform_(new CDlgChildDBPlat(frame_)), workbook_(new CDlgChildExcelSelectFile(frame_)),
      textFile_(new CDlgChildSelectTxtFile(frame_)), tables_(new CDlgChildExcelTable(frame_)),
      delimiter_(new CDlgChildTxtDelimiter(frame_)), header_(new CDlgChildTxtTitle(frame_)),
      access_(new CDlgChildAccessSelectFile(frame_)), odbc_(new CDlgChildOdbcSource(frame_)),
      back_(DbDialogButton(this, "1004")), next_(DbDialogButton(this, "1013")),
      finish_(DbDialogButton(this, "1014")), cancel_(DbDialogButton(this, "2"))
{
    caption_->setObjectName(QStringLiteral("1031"));
    frame_->setObjectName(QStringLiteral("frame"));
    // None may be had: the platform step tells so when it needs it.
    handle_ = hooks_.createConnection();
    record_.setSteppingDefaults();
    // The record carries the handle from the start, so a finished record names the connection it
    // was set up on.
    record_.set(DbConnectionRecord::Handle, handle_);

    // tables_ serves three steps, so it is entered three times here but added to the stack once
    // below.
    pages_ = {{StepPlatform, platform_},   {StepWorkbookFile, workbook_},
              {StepTextFile, textFile_},   {StepWorkbookTables, tables_},
              {StepDelimiter, delimiter_}, {StepHeader, header_},
              {StepAccessFile, access_},   {StepAccessTables, tables_},
              {StepOdbcSource, odbc_},     {StepOdbcTables, tables_}};
    for (QWidget* p : {static_cast<QWidget*>(platform_), static_cast<QWidget*>(workbook_),
                       static_cast<QWidget*>(textFile_), static_cast<QWidget*>(tables_),
                       static_cast<QWidget*>(delimiter_), static_cast<QWidget*>(header_),
                       static_cast<QWidget*>(access_), static_cast<QWidget*>(odbc_)})
        frame_->addWidget(p);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {back_, next_, finish_, cancel_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addWidget(frame_, 1);
    layout->addLayout(buttons);
    resize(560, 460);

    connect(platform_, &CDlgChildDBPlat::platformChosen, this, &CDlgDBWizard::choosePlatform);
    connect(next_, &QPushButton::clicked, this, &CDlgDBWizard::onNext);
    connect(back_, &QPushButton::clicked, this, &CDlgDBWizard::onBack);
    connect(finish_, &QPushButton::clicked, this, &CDlgDBWizard::onFinish);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The four pages share their signals through DbFilePage; each lambda carries its page, so one
    // handler serves them all.
    for (DbFilePage* p : {static_cast<DbFilePage*>(workbook_), static_cast<DbFilePage*>(access_),
                          static_cast<DbFilePage*>(textFile_), static_cast<DbFilePage*>(odbc_)}) {
        connect(p, &DbFilePage::browseClicked, this, [this, p] { browse(p); });
        connect(p, &DbFilePage::testClicked, this, [this, p] { testConnection(p); });
    }
    connect(tables_, &CDlgChildExcelTable::previewRequested, this, &CDlgDBWizard::previewTable);
    connect(tables_, &CDlgChildExcelTable::refused, this,
            [this](const QString& table) { say(LangText(50084).arg(table)); });
    connect(delimiter_, &CDlgChildTxtDelimiter::delimiterChanged, this, [this] {
        record_.set(DbConnectionRecord::TableList, delimiter_->delimiter());
        previewText(StepDelimiter);
    });
    connect(header_, &CDlgChildTxtTitle::headerChanged, this, [this] {
        record_.set(DbConnectionRecord::HeaderFlag, header_->headerFlag());
        previewText(StepHeader);
    });

    // The first delimiter and the header row are what a text file has
    // unless the user says otherwise.
    record_.set(DbConnectionRecord::TableList, delimiter_->delimiter());
    record_.set(DbConnectionRecord::HeaderFlag, header_->headerFlag());
    applyTexts();
    showStep(StepPlatform);
    platform_->check(1016);
    // The direct call sets the kind, the note and the Next button without relying on check to emit
    // platformChosen.
    choosePlatform(1016);
}

CDlgDBWizard::~CDlgDBWizard()
{
    if (!finished_)
        Ado_ReleaseInstance(handle_);
}

// Gives null for an unknown step; showStep then leaves the frame as it is.
QWidget* CDlgDBWizard::page(int step) const
{
    const auto it = pages_.find(step);
    return it == pages_.end() ? nullptr : it->second;
}

// An id that maps to no kind is ignored and leaves record and note as they were. Otherwise the
// kind goes to the handle and the record alike, because onNext reads it from the handle and
// updateButtons from the record.
void CDlgDBWizard::choosePlatform(int buttonId)
{
    const std::int32_t kind = kindOfPlatformButton(buttonId);
    if (kind == 0)
        return;
    const bool connection = Ado_SetDbType(handle_, kind) == 0;
    record_.set(DbConnectionRecord::Kind, kind);
    // The kinds our Database library keeps for label files but cannot
    // connect here are told at once, in the library's own words when the
    // wizard has a connection to ask.
    QString note;
    if (!isConnectableKind(kind)) {
        if (connection) {
            // Called for its error text alone: the result is ignored and the message it leaves is
            // read next.
            Ado_Connect(handle_);
            note = QString::fromStdU16String(Ado_GetLastError(handle_));
        } else {
            note = LangText(45140);
        }
    }
    // An empty note clears what an earlier, unconnectable choice left behind.
    platform_->note()->setText(note);
    updateButtons();
}

// Asking for the step already shown does nothing, so its preview is not read again. previous_ is
// the step just left in either direction, -1 at the start; it is not where Back leads, which
// dbwizard::previousStep works out.
void CDlgDBWizard::showStep(int step)
{
    if (step == step_)
        return;
    previous_ = step_ == 0 ? -1 : step_;
    step_ = step;
    if (QWidget* p = page(step))
        frame_->setCurrentWidget(p);
    caption_->setText(captionOf(step));
    // The page's current value is stored before the preview, which is built from record_ and not
    // from the page's controls.
    if (step == StepDelimiter) {
        record_.set(DbConnectionRecord::TableList, delimiter_->delimiter());
        previewText(StepDelimiter);
    } else if (step == StepHeader) {
        record_.set(DbConnectionRecord::HeaderFlag, header_->headerFlag());
        previewText(StepHeader);
    }
    updateButtons();
}

// Next has one more condition on the platform page: the kind in the record must be connectable.
// That is why choosePlatform calls this after storing the kind.
void CDlgDBWizard::updateButtons()
{
    const StepButtons b = buttonsOf(step_);
    back_->setEnabled(b.back);
    next_->setEnabled(b.next && (step_ != StepPlatform ||
                                 isConnectableKind(record_.get(DbConnectionRecord::Kind))));
    finish_->setEnabled(b.finish);
}

void CDlgDBWizard::onBack()
{
    showStep(dbwizard::previousStep(step_));
}

void CDlgDBWizard::say(const QString& text)
{
    hooks_.message(this, text);
}

void CDlgDBWizard::applyTexts()
{
    setWindowTitle(LangText(50001));
    back_->setText(LangText(50005));
    next_->setText(LangText(50006));
    finish_->setText(LangText(50007));
    cancel_->setText(LangText(50008));
    caption_->setText(captionOf(step_));
}

void CDlgDBWizard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QDialog::changeEvent(event);
}

} // namespace tk
