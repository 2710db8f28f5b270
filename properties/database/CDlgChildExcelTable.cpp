/*
 * Lets the user move tables from an available list to a chosen one. Two vectors, available_ and
 * chosen_, hold the state and the tree widgets merely display them: each button changes chosen_
 * and then calls refill(). Row numbers double as vector indexes, so the lists must be refilled
 * after every change. Clicking a row in either list asks for a preview by table name.
 */
#include "properties/database/CDlgChildExcelTable.h"

#include "platform/language/Language.h"
#include "properties/database/DbDialogButton.h"
#include "properties/database/DbPreviewTable.h"
#include "properties/database/DbWizardSteps.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace tk {

namespace {

QTreeWidget* tableList(QWidget* parent, const char* id)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(id));
    list->setColumnCount(2);
    list->setRootIsDecorated(false);
    // Several rows can be selected at once, which is why the add and remove handlers collect sets
    // of rows.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

// Writes the rows in vector order, so row n shows element n; the button handlers depend on this,
// and sorting the widget would break it. Signals are blocked so that clearing the list does not
// report selection changes.
void fill(QTreeWidget* list, const std::vector<DbTableName>& tables)
{
    const QSignalBlocker blocker(list);
    list->clear();
    for (const DbTableName& t : tables)
        list->addTopLevelItem(new QTreeWidgetItem(
            {QString::fromStdU16String(t.name), QString::fromStdU16String(t.kind)}));
}

} // namespace

CDlgChildExcelTable::CDlgChildExcelTable(QWidget* parent)
    : QWidget(parent), availableLabel_(new QLabel(this)), chosenLabel_(new QLabel(this)),
      availableList_(tableList(this, "1025")), chosenList_(tableList(this, "1026")),
      add_(DbDialogButton(this, "1039")), addAll_(DbDialogButton(this, "1040")),
      remove_(DbDialogButton(this, "1041")), removeAll_(DbDialogButton(this, "1027")),
      preview_(new DbPreviewTable(this))
{
    availableLabel_->setObjectName(QStringLiteral("1009"));
    chosenLabel_->setObjectName(QStringLiteral("1010"));
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {add_, addAll_, remove_, removeAll_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(availableLabel_, 0, 0);
    grid->addWidget(chosenLabel_, 0, 2);
    grid->addWidget(availableList_, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(chosenList_, 1, 2);
    grid->addWidget(preview_, 2, 0, 1, 3);
    grid->setRowStretch(1, 1);
    grid->setRowStretch(2, 1);

    connect(add_, &QPushButton::clicked, this, [this] {
        // In the order of the list, not of the clicks.
        std::set<int> rows;
        // The set sorts the rows: selecting row 3 and then row 1 still adds 1 before 3.
        for (QTreeWidgetItem* item : availableList_->selectedItems())
            rows.insert(availableList_->indexOfTopLevelItem(item));
        for (int row : rows)
            if (row >= 0 && std::size_t(row) < available_.size())
                addTable(available_[std::size_t(row)]);
        refill();
    });
    connect(addAll_, &QPushButton::clicked, this, [this] {
        // A refused name does not stop the loop; the remaining tables are still added.
        for (const DbTableName& t : available_)
            addTable(t);
        refill();
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        std::set<int> rows;
        for (QTreeWidgetItem* item : chosenList_->selectedItems())
            rows.insert(chosenList_->indexOfTopLevelItem(item));
        // Erased from the highest row down, because each erase shifts the later elements. With A,
        // B, C and rows 0 and 2, C goes first, then A, leaving B. Going upwards, erasing A would
        // leave two elements, row 2 would fail the bounds check and C would stay.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if (*it >= 0 && std::size_t(*it) < chosen_.size())
                chosen_.erase(chosen_.begin() + *it);
        refill();
    });
    connect(removeAll_, &QPushButton::clicked, this, [this] {
        chosen_.clear();
        refill();
    });
    for (QTreeWidget* list : {availableList_, chosenList_})
        connect(list, &QTreeWidget::itemClicked, this,
                [this](QTreeWidgetItem* item) { emit previewRequested(item->text(0)); });
    applyTexts();
}

void CDlgChildExcelTable::setAvailable(std::vector<DbTableName> tables)
{
    available_ = std::move(tables);
    // A new set of tables drops the earlier choice and the preview, as both may refer to tables
    // that are no longer offered.
    chosen_.clear();
    refill();
    preview_->clearPreview();
}

std::vector<std::u16string> CDlgChildExcelTable::chosenNames() const
{
    std::vector<std::u16string> names;
    for (const DbTableName& t : chosen_)
        names.push_back(t.name);
    return names;
}

// Appends a table to chosen_ unless its name cannot be stored, which emits refused(), or is
// already there, which is silently ignored. It does not redraw, so callers run refill() once after
// their last addition.
void CDlgChildExcelTable::addTable(const DbTableName& table)
{
    if (!dbwizard::isStorableTableName(table.name)) {
        emit refused(QString::fromStdU16String(table.name));
        return;
    }
    // Compares names alone, exactly as written, since chosenNames() returns names without kinds.
    // Two entries with the same name but different kinds therefore give one chosen table, the
    // first added.
    const bool used = std::any_of(chosen_.begin(), chosen_.end(),
                                  [&](const DbTableName& t) { return t.name == table.name; });
    if (!used)
        chosen_.push_back(table);
}

void CDlgChildExcelTable::refill()
{
    // Both lists are rebuilt, so the selection in each is lost after every button press.
    fill(availableList_, available_);
    fill(chosenList_, chosen_);
}

void CDlgChildExcelTable::applyTexts()
{
    availableLabel_->setText(LangText(50020));
    chosenLabel_->setText(LangText(50022));
    for (QTreeWidget* list : {availableList_, chosenList_})
        list->setHeaderLabels({LangText(50074), LangText(50075)});
    add_->setText(LangText(50024));
    addAll_->setText(LangText(50026));
    remove_->setText(LangText(50025));
    removeAll_->setText(LangText(50027));
}

void CDlgChildExcelTable::changeEvent(QEvent* event)
{
    // Only the labels, headers and buttons are translated again; the rows and the choice are left
    // alone.
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

} // namespace tk
