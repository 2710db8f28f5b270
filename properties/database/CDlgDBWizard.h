#pragma once
// The database wizard: builds one new database connection in a few steps.
// First the platform (Access, Excel, a delimited text file or an ODBC
// source; the kinds the Database library keeps but cannot connect here are
// refused on the spot), then the file or source name, then the tables to use
// or, for a text file, its delimiter and whether its first record names the
// fields. Every step that reads data reads it through the Database library,
// and the pages preview the first records as printing will read them.
//
// The wizard owns one connection handle of the library from its start, made
// through its hooks. When it ends with Finish the handle belongs to the
// record it hands out, set up and opened; otherwise the wizard releases it.
// When none could be made, Next on the platform page says so and the wizard
// goes no further; it can still be cancelled.

#include "platform/records/DbConnectionRecord.h"
#include "properties/database/DbDialogHooks.h"

#include <QDialog>

#include <map>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace tk {

class CDlgChildAccessSelectFile;
class CDlgChildDBPlat;
class CDlgChildExcelSelectFile;
class CDlgChildExcelTable;
class CDlgChildOdbcSource;
class CDlgChildSelectTxtFile;
class CDlgChildTxtDelimiter;
class CDlgChildTxtTitle;
class DbFilePage;

class CDlgDBWizard : public QDialog
{
    Q_OBJECT
public:
    // takenNames: the names of the label's connections, which the new one
    // may not take.
    explicit CDlgDBWizard(std::vector<std::u16string> takenNames, DbDialogHooks hooks = {},
                          QWidget* parent = nullptr);
    ~CDlgDBWizard() override;

    // The finished connection, once the wizard ended with Finish.
    const DbConnectionRecord& record() const { return record_; }
    std::int32_t handle() const { return handle_; }
    int step() const { return step_; }
    int previousStep() const { return previous_; }
    QWidget* page(int step) const;

    CDlgChildDBPlat* platformPage() const { return platform_; }
    CDlgChildExcelSelectFile* workbookPage() const { return workbook_; }
    CDlgChildAccessSelectFile* accessPage() const { return access_; }
    CDlgChildOdbcSource* odbcPage() const { return odbc_; }
    CDlgChildSelectTxtFile* textFilePage() const { return textFile_; }
    CDlgChildExcelTable* tablePage() const { return tables_; }
    CDlgChildTxtDelimiter* delimiterPage() const { return delimiter_; }
    CDlgChildTxtTitle* headerPage() const { return header_; }
    QLabel* caption() const { return caption_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* finishButton() const { return finish_; }
    QPushButton* cancelButton() const { return cancel_; }
    void applyTexts();

protected:
    void changeEvent(QEvent* event) override;

private:
    void choosePlatform(int buttonId);
    void showStep(int step);
    void updateButtons();
    void onNext();
    void onBack();
    void onFinish();
    void browse(DbFilePage* page);
    void testConnection(DbFilePage* page);
    // Names the database of the file or source page and connects it; false
    // with the reason when it cannot be connected.
    bool connectSource(DbFilePage* page, QString& error);
    bool loadTables();
    void previewText(int step);
    void previewTable(const QString& table);
    // The record as Finish would make it, without its name; false with a
    // message when it cannot be made.
    bool buildConnection(DbConnectionRecord& out);
    void say(const QString& text);

    DbDialogHooks hooks_;
    std::vector<std::u16string> taken_;
    DbConnectionRecord record_;
    std::int32_t handle_ = 0;
    bool finished_ = false;
    int step_ = 0;
    int previous_ = -1;

    QLabel* caption_;
    QStackedWidget* frame_;
    std::map<int, QWidget*> pages_;
    CDlgChildDBPlat* platform_;
    CDlgChildExcelSelectFile* workbook_;
    CDlgChildSelectTxtFile* textFile_;
    CDlgChildExcelTable* tables_;
    CDlgChildTxtDelimiter* delimiter_;
    CDlgChildTxtTitle* header_;
    CDlgChildAccessSelectFile* access_;
    CDlgChildOdbcSource* odbc_;
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* finish_;
    QPushButton* cancel_;
};

} // namespace tk
