// The wizard's steps that reach the Database library: connecting the file
// or source, listing its tables, previewing records and finishing.
#include "platform/core/TextCodec.h"
#include "platform/database/Database.h"
#include "platform/language/Language.h"
#include "properties/database/CDlgChildAccessSelectFile.h"
#include "properties/database/CDlgChildExcelSelectFile.h"
#include "properties/database/CDlgChildExcelTable.h"
#include "properties/database/CDlgChildOdbcSource.h"
#include "properties/database/CDlgChildSelectTxtFile.h"
#include "properties/database/CDlgChildTxtDelimiter.h"
#include "properties/database/CDlgChildTxtTitle.h"
#include "properties/database/CDlgDBWizard.h"
#include "properties/database/CExtDbTableName.h"
#include "properties/database/DbPreviewTable.h"
#include "properties/database/DbWizardSteps.h"

#include <QFileInfo>
#include <QLabel>

namespace tk {

using namespace dbwizard;

namespace {

// A table list holds 256 units with the terminator.
constexpr std::size_t kTableListUnits = 255;

} // namespace

// Moves on only when the current step's input works; a failure is told and leaves the step shown.
// File and source steps must connect and list their tables, while a text file only has to connect.
// The header and table steps have no case, as Finish ends them.
void CDlgDBWizard::onNext()
{
    switch (step_) {
    case StepPlatform: {
        // The kind is read back from the wizard's connection, which is first
        // needed here: without one (none could be made, or the handle names
        // none) the wizard says so and stays.
        const std::int32_t kind = Ado_GetDbType(handle_);
        if (kind == -1) {
            say(LangText(45140));
            break;
        }
        showStep(nextStep(step_, kind));
        break;
    }
    case StepWorkbookFile:
    case StepAccessFile:
    case StepOdbcSource: {
        DbFilePage* p = step_ == StepWorkbookFile ? static_cast<DbFilePage*>(workbook_)
                        : step_ == StepAccessFile ? static_cast<DbFilePage*>(access_)
                                                  : static_cast<DbFilePage*>(odbc_);
        QString error;
        if (!connectSource(p, error)) {
            say(error);
            break;
        }
        if (loadTables())
            showStep(nextStep(step_, record_.get(DbConnectionRecord::Kind)));
        break;
    }
    case StepTextFile: {
        QString error;
        if (!connectSource(textFile_, error)) {
            say(error);
            break;
        }
        showStep(StepDelimiter);
        break;
    }
    case StepDelimiter:
        if (delimiter_->kind() == OwnCharacter && delimiter_->delimiter().empty()) {
            say(LangText(50086));
            break;
        }
        showStep(StepHeader);
        break;
    default:
        break;
    }
}

void CDlgDBWizard::browse(DbFilePage* page)
{
    const QString path = hooks_.chooseFile(this, caption_->text(), page->fileFilter());
    // An empty result leaves the path the page already has.
    if (!path.isEmpty())
        page->setPath(path);
}

// Uses the same connectSource as Next, so a test also writes the page's path into record_ and
// reconnects the wizard's handle.
void CDlgDBWizard::testConnection(DbFilePage* page)
{
    QString error;
    if (connectSource(page, error))
        say(LangText(50078));
    else
        say(LangText(50079) + QStringLiteral("\n") + error);
}

bool CDlgDBWizard::connectSource(DbFilePage* page, QString& error)
{
    const QString path = page->path();
    // A folder is refused before record or handle is touched. The ODBC page is exempt because it
    // holds a source name, which may happen to match a folder.
    if (page != odbc_ && QFileInfo(path).isDir()) {
        error = LangText(50077);
        return false;
    }
    // A text file is read with the delimiter and header of the pages after it.
    const bool text = page == textFile_;
    record_.set(DbConnectionRecord::Path, path.toStdU16String());
    // For the other kinds the list is emptied and the flag is 0, so that nothing from a text
    // file's choice reaches their connection.
    record_.set(DbConnectionRecord::TableList, text ? delimiter_->delimiter() : std::u16string());
    record_.set(DbConnectionRecord::HeaderFlag, text ? header_->headerFlag() : 0);
    DbRecordToAdo(record_, handle_);
    // An earlier test or Next may have left the handle connected, so it is closed before
    // connecting with the new settings.
    Ado_Close(handle_);
    if (Ado_Connect(handle_) != 0) {
        error = QString::fromStdU16String(Ado_GetLastError(handle_));
        return false;
    }
    return true;
}

bool CDlgDBWizard::loadTables()
{
    std::vector<DbTableEntry> list;
    // Only a negative result is a failure: an empty list still replaces the old one and lets the
    // wizard go on.
    if (Ado_GetDbTablesList(handle_, list) < 0) {
        say(QString::fromStdU16String(Ado_GetLastError(handle_)));
        return false;
    }
    std::vector<DbTableName> tables;
    for (const DbTableEntry& e : list)
        tables.push_back({AnsiToWide(e.get(DbTableEntry::TableName)),
                          AnsiToWide(e.get(DbTableEntry::TableKind))});
    // A new database: the tables chosen for another one are dropped.
    tables_->setAvailable(std::move(tables));
    return true;
}

void CDlgDBWizard::previewText(int step)
{
    DbPreviewTable* preview = step == StepHeader ? header_->preview() : delimiter_->preview();
    preview->showSource(DbStructFromRecord(record_), hooks_.createConnection);
}

void CDlgDBWizard::previewTable(const QString& table)
{
    // Works on a copy, because a mere click must not change the wizard's own table list. The copy
    // lists one table: a click on Orders gives "Orders;".
    DbConnectionRecord r = record_;
    r.set(DbConnectionRecord::TableList, table.toStdU16String() + u";");
    tables_->preview()->showSource(DbStructFromRecord(r), hooks_.createConnection);
}

// Fills out and leaves record_ alone, so a failure or a cancelled name question keeps the wizard's
// record as it was. The handle is not spared: it is set up from out. On true it is open and offers
// at least one field.
bool CDlgDBWizard::buildConnection(DbConnectionRecord& out)
{
    out = record_;
    const std::int32_t kind = record_.get(DbConnectionRecord::Kind);
    if (kind == DbKindText) {
        out.set(DbConnectionRecord::TableList, delimiter_->delimiter());
        out.set(DbConnectionRecord::HeaderFlag, header_->headerFlag());
        out.set(DbConnectionRecord::QueryText, std::u16string_view());
    } else {
        const std::vector<std::u16string> names = tables_->chosenNames();
        if (names.empty()) {
            say(LangText(50080));
            return false;
        }
        const std::u16string list = tableList(names);
        // The joined list is measured, not the single names: 255 units fit, 256 are refused.
        if (list.size() > kTableListUnits) {
            say(LangText(50085));
            return false;
        }
        out.set(DbConnectionRecord::TableList, list);
        out.set(DbConnectionRecord::HeaderFlag, 0);
        out.set(DbConnectionRecord::QueryText, queryText(names, kind));
    }
    // The connection must give records as printing reads them.
    std::vector<DbFieldEntry> fields;
    // The order matters: settings, open, then field list. The test stops at the first failure, so
    // the error read below belongs to the call that failed.
    if (DbRecordToAdo(out, handle_) != 0 || Ado_Open(handle_, 0) != 0 ||
        Ado_GetDbFieldList(handle_, fields) < 0) {
        say(QString::fromStdU16String(Ado_GetLastError(handle_)));
        return false;
    }
    if (fields.empty()) {
        say(LangText(50081));
        return false;
    }
    return true;
}

void CDlgDBWizard::onFinish()
{
    if (!choosesTables(step_) && step_ != StepHeader)
        return;
    DbConnectionRecord built;
    if (!buildConnection(built))
        return;
    // The name is asked for only after the connection has proved to work; cancelling here returns
    // to the wizard with record_ unchanged.
    CExtDbTableName ask(taken_, hooks_.message, this);
    if (hooks_.run(ask) != QDialog::Accepted)
        return;
    built.set(DbConnectionRecord::Name, ask.name());
    record_ = built;
    // The handle was set up without the name, so the record is written to it once more.
    DbRecordToAdo(record_, handle_);
    Ado_UpdateRecord(handle_);
    // From here on the destructor leaves the handle alone, as it goes out with the record.
    finished_ = true;
    accept();
}

} // namespace tk
