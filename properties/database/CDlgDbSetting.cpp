#include "properties/database/CDlgDbSetting.h"

#include "platform/database/Database.h"
#include "platform/language/Language.h"
#include "properties/database/CDlgChildExcelSelectFile.h"
#include "properties/database/CDlgDBWizard.h"
#include "properties/database/CDlgDbPrintSetting.h"
#include "properties/database/DbDialogButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tk {

namespace {

QString kindName(std::int32_t kind)
{
    switch (kind) {
    case DbKindAccess:
        return LangText(50095);
    case DbKindExcel:
        return LangText(50096);
    case DbKindSqlServer:
        return LangText(50097);
    case DbKindOracle:
        return LangText(50098);
    case DbKindOleDb:
        return LangText(50099);
    case DbKindUdl:
        return LangText(50100);
    case DbKindOdbc:
        return LangText(50101);
    case DbKindText:
        return LangText(50102);
    default:
        return QString::number(kind);
    }
}

QTreeWidgetItem* item(QTreeWidgetItem* parent, const QString& text, int kind, int index)
{
    auto* it = new QTreeWidgetItem(parent, {text});
    it->setData(0, Qt::UserRole, kind);
    it->setData(0, Qt::UserRole + 1, index);
    return it;
}

} // namespace

CDlgDbSetting::CDlgDbSetting(std::vector<DbConnectionRecord> records, DbDialogHooks hooks,
                             QWidget* parent)
    : QDialog(parent), records_(std::move(records)), fields_(records_.size()),
      hooks_(hooks.withDefaults()), tree_(new QTreeWidget(this)),
      add_(DbDialogButton(this, "1097")), delete_(DbDialogButton(this, "1055")),
      tabs_(new QTabWidget(this)), stepping_(new CDlgDbPrintSetting),
      file_(new CDlgChildExcelSelectFile), ok_(DbDialogButton(this, "1")),
      cancel_(DbDialogButton(this, "2"))
{
    tree_->setObjectName(QStringLiteral("1096"));
    tabs_->setObjectName(QStringLiteral("1098"));
    tree_->setHeaderHidden(true);
    ok_->setDefault(true);
    // The file page shows where the connection reads; it is re-pointed by
    // making the connection again.
    file_->pathEdit()->setReadOnly(true);
    file_->browseButton()->hide();
    auto* pages = new QWidget;
    auto* pageLayout = new QVBoxLayout(pages);
    pageLayout->setContentsMargins(2, 2, 2, 2);
    pageLayout->addWidget(stepping_);
    pageLayout->addWidget(file_);
    stepping_->hide();
    file_->hide();
    tabs_->addTab(pages, QString());

    auto* left = new QVBoxLayout;
    left->addWidget(tree_, 1);
    auto* treeButtons = new QHBoxLayout;
    treeButtons->addWidget(add_);
    treeButtons->addWidget(delete_);
    left->addLayout(treeButtons);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(tabs_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(add_, &QPushButton::clicked, this, &CDlgDbSetting::addConnection);
    connect(delete_, &QPushButton::clicked, this, &CDlgDbSetting::deleteConnection);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { itemChosen(current); });
    connect(file_, &DbFilePage::testClicked, this, [this] {
        const int index = selectedRecord();
        if (index < 0)
            return;
        // A connection of its own, so that the label's is left as it is.
        const std::int32_t h = hooks_.createConnection();
        if (h == 0 || DbRecordToAdo(records_[std::size_t(index)], h) != 0)
            hooks_.message(this, LangText(45140));
        else if (Ado_Open(h, 0) == 0)
            hooks_.message(this, LangText(50078));
        else
            hooks_.message(this, LangText(50079) + QStringLiteral("\n") +
                                     QString::fromStdU16String(Ado_GetLastError(h)));
        Ado_ReleaseInstance(h);
    });
    applyTexts();
    fillTree();
}

QTreeWidgetItem* CDlgDbSetting::recordItem(int index) const
{
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    return root && index >= 0 && index < root->childCount() ? root->child(index) : nullptr;
}

void CDlgDbSetting::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A label without connections starts with the wizard, once: Qt shows a
    // window again after it was minimised.
    if (!opened_) {
        opened_ = true;
        if (records_.empty())
            QTimer::singleShot(0, this, &CDlgDbSetting::addConnection);
    }
}

void CDlgDbSetting::addConnection()
{
    std::vector<std::u16string> names;
    for (const DbConnectionRecord& r : records_)
        names.push_back(r.get(DbConnectionRecord::Name));
    CDlgDBWizard wizard(std::move(names), hooks_, this);
    if (hooks_.run(wizard) != QDialog::Accepted)
        return;
    records_.push_back(wizard.record());
    fields_.emplace_back();
    added_.insert(wizard.record().get(DbConnectionRecord::Handle));
    // The list may have moved in memory: nothing may keep a record's address.
    stepping_->bind(nullptr);
    fillTree();
    tree_->setCurrentItem(recordItem(int(records_.size()) - 1));
}

void CDlgDbSetting::deleteConnection()
{
    const int index = selectedRecord();
    if (index < 0)
        return;
    const DbConnectionRecord& r = records_[std::size_t(index)];
    if (!hooks_.confirm(
            this, LangText(50103).arg(QString::fromStdU16String(r.get(DbConnectionRecord::Name)))))
        return;
    const std::int32_t h = r.get(DbConnectionRecord::Handle);
    if (added_.erase(h))
        Ado_ReleaseInstance(h);
    stepping_->bind(nullptr);
    records_.erase(records_.begin() + index);
    fields_.erase(fields_.begin() + index);
    fillTree();
}

int CDlgDbSetting::selectedRecord() const
{
    const QTreeWidgetItem* it = tree_->currentItem();
    if (!it || it->data(0, Qt::UserRole).toInt() == RootItem)
        return -1;
    const int index = it->data(0, Qt::UserRole + 1).toInt();
    return index >= 0 && index < int(records_.size()) ? index : -1;
}

void CDlgDbSetting::fillTree()
{
    const QSignalBlocker blocker(tree_);
    tree_->clear();
    auto* root = new QTreeWidgetItem(tree_, {LangText(50094)});
    root->setData(0, Qt::UserRole, int(RootItem));
    root->setData(0, Qt::UserRole + 1, -1);
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const DbConnectionRecord& r = records_[i];
        const int index = int(i);
        const std::int32_t h = r.get(DbConnectionRecord::Handle);
        // A connection that could not be restored still shows its own kind.
        std::int32_t kind = Ado_GetDbType(h);
        if (kind < 0)
            kind = r.get(DbConnectionRecord::Kind);
        QTreeWidgetItem* kindItem = item(root, kindName(kind), KindItem, index);
        QTreeWidgetItem* nameItem =
            item(kindItem,
                 QStringLiteral("%1(/*%2*/)")
                     .arg(QString::fromStdU16String(r.get(DbConnectionRecord::Name)),
                          QString::fromStdU16String(r.get(DbConnectionRecord::Path))),
                 NameItem, index);
        QTreeWidgetItem* fieldsUnder = nameItem;
        if (kind != DbKindText) {
            const QStringList tables =
                QString::fromStdU16String(r.get(DbConnectionRecord::TableList))
                    .split(u';', Qt::SkipEmptyParts);
            for (const QString& t : tables) {
                QTreeWidgetItem* tableItem = item(nameItem, t, TableItem, index);
                // The connection reads its first table.
                if (fieldsUnder == nameItem)
                    fieldsUnder = tableItem;
            }
        }
        std::optional<std::vector<std::u16string>>& names = fields_[i];
        if (!names) {
            std::vector<DbFieldEntry> fields;
            names.emplace();
            if (h != 0 && Ado_GetDbFieldList(h, fields) > 0)
                for (DbFieldEntry& f : fields)
                    names->push_back(std::move(f.name));
        }
        for (const std::u16string& name : *names)
            item(fieldsUnder, QString::fromStdU16String(name), FieldItem, index);
    }
    tree_->expandAll();
    itemChosen(nullptr);
}

void CDlgDbSetting::itemChosen(QTreeWidgetItem* it)
{
    const int kind = it ? it->data(0, Qt::UserRole).toInt() : int(RootItem);
    const int index = selectedRecord();
    if (kind == KindItem && index >= 0) {
        stepping_->bind(&records_[std::size_t(index)]);
        stepping_->show();
    } else {
        stepping_->bind(nullptr);
        stepping_->hide();
    }
    if (kind == NameItem && index >= 0) {
        file_->setPath(
            QString::fromStdU16String(records_[std::size_t(index)].get(DbConnectionRecord::Path)));
        file_->show();
    } else {
        file_->hide();
    }
}

CDlgDbSetting::~CDlgDbSetting()
{
    releaseAdded();
}

void CDlgDbSetting::releaseAdded()
{
    for (std::int32_t h : added_)
        Ado_ReleaseInstance(h);
    added_.clear();
}

void CDlgDbSetting::done(int result)
{
    // After OK the connections made here belong to the list handed back.
    if (result == QDialog::Accepted)
        added_.clear();
    else
        releaseAdded();
    QDialog::done(result);
}

void CDlgDbSetting::applyTexts()
{
    setWindowTitle(LangText(50090));
    add_->setText(LangText(50091));
    delete_->setText(LangText(50092));
    tabs_->setTabText(0, LangText(50093));
    ok_->setText(LangText(10010));
    cancel_->setText(LangText(10012));
    if (QTreeWidgetItem* root = tree_->topLevelItem(0))
        root->setText(0, LangText(50094));
}

void CDlgDbSetting::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        applyTexts();
        // The kind names are texts of the language too.
        if (tree_->topLevelItem(0)) {
            const int index = selectedRecord();
            fillTree();
            tree_->setCurrentItem(index >= 0 ? recordItem(index) : nullptr);
        }
    }
    QDialog::changeEvent(event);
}

} // namespace tk
