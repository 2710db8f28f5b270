#pragma once
// The wizard page that chooses tables: the tables the database offers
// (list 1025) and the tables the connection uses (list 1026), each with its
// name and kind, the buttons that move them across, and a preview of the
// first records of the table last clicked.
//
// A table is used at most once, and a name that a table list cannot hold
// (one with ";") is refused: what the list shows is what the connection keeps.

#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tk {

class DbPreviewTable;

struct DbTableName
{
    std::u16string name;
    std::u16string kind;
};

class CDlgChildExcelTable : public QWidget
{
    Q_OBJECT
public:
    explicit CDlgChildExcelTable(QWidget* parent = nullptr);

    // A new database: its tables offered, none used.
    void setAvailable(std::vector<DbTableName> tables);
    const std::vector<DbTableName>& available() const { return available_; }
    const std::vector<DbTableName>& chosen() const { return chosen_; }
    std::vector<std::u16string> chosenNames() const;

    QTreeWidget* availableList() const { return availableList_; }
    QTreeWidget* chosenList() const { return chosenList_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* addAllButton() const { return addAll_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* removeAllButton() const { return removeAll_; }
    DbPreviewTable* preview() const { return preview_; }
    void applyTexts();

signals:
    // A table of either list was clicked: its records are to be previewed.
    void previewRequested(const QString& table);
    // A table could not be used because its name cannot be stored.
    void refused(const QString& table);

protected:
    void changeEvent(QEvent* event) override;

private:
    void addTable(const DbTableName& table);
    void refill();

    std::vector<DbTableName> available_;
    std::vector<DbTableName> chosen_;
    QLabel* availableLabel_;
    QLabel* chosenLabel_;
    QTreeWidget* availableList_;
    QTreeWidget* chosenList_;
    QPushButton* add_;
    QPushButton* addAll_;
    QPushButton* remove_;
    QPushButton* removeAll_;
    DbPreviewTable* preview_;
};

} // namespace tk
