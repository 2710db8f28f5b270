#pragma once
// The database settings of a label: its connections as a tree (each
// connection's kind, then its name and file, then its tables and fields),
// adding a connection through the wizard, deleting one, and the stepping
// page of the connection chosen.
//
// The dialog edits its own copy of the list; the caller takes records()
// back after OK. Connections added and then deleted or cancelled here are
// released here; those of the caller's list are left to the caller.

#include "platform/records/DbConnectionRecord.h"
#include "properties/database/DbDialogHooks.h"

#include <QDialog>

#include <optional>
#include <set>
#include <string>
#include <vector>

class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tk {

class CDlgChildExcelSelectFile;
class CDlgDbPrintSetting;

class CDlgDbSetting : public QDialog
{
    Q_OBJECT
public:
    // What a tree item stands for (its Qt::UserRole); the record's index in
    // the list is at Qt::UserRole + 1.
    enum ItemKind { RootItem = 0, KindItem, NameItem, TableItem, FieldItem };

    explicit CDlgDbSetting(std::vector<DbConnectionRecord> records, DbDialogHooks hooks = {},
                           QWidget* parent = nullptr);
    // Releases the connections made here unless OK handed them on.
    ~CDlgDbSetting() override;

    const std::vector<DbConnectionRecord>& records() const { return records_; }

    QTreeWidget* tree() const { return tree_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QTabWidget* tabs() const { return tabs_; }
    CDlgDbPrintSetting* steppingPage() const { return stepping_; }
    CDlgChildExcelSelectFile* filePage() const { return file_; }
    // The kind item of the record at `index`.
    QTreeWidgetItem* recordItem(int index) const;
    void applyTexts();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void addConnection();
    void releaseAdded();
    void deleteConnection();
    void fillTree();
    void itemChosen(QTreeWidgetItem* item);
    int selectedRecord() const;

    std::vector<DbConnectionRecord> records_;
    // The field names of each record's connection, in the list's order:
    // read once, when the tree first shows the connection (none when the
    // read failed); refilling the tree shows them again without opening the
    // database. A connection deleted takes its names along; one made again
    // is read anew.
    std::vector<std::optional<std::vector<std::u16string>>> fields_;
    DbDialogHooks hooks_;
    // Handles of the connections the wizard made in this dialog.
    std::set<std::int32_t> added_;
    bool opened_ = false;
    QTreeWidget* tree_;
    QPushButton* add_;
    QPushButton* delete_;
    QTabWidget* tabs_;
    CDlgDbPrintSetting* stepping_;
    CDlgChildExcelSelectFile* file_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace tk
