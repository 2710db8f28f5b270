#include "properties/source/CDlgChildDataSource.h"

#include "platform/datasource/DataSourceList.h"
#include "platform/language/Language.h"
#include "properties/source/CDlgChildAiCode.h"
#include "properties/source/CDlgChildDate.h"
#include "properties/source/CDlgChildExtDbField.h"
#include "properties/source/CDlgChildKeyboardData.h"
#include "properties/source/CDlgChildObject.h"
#include "properties/source/CDlgChildScreenData.h"
#include "properties/source/CDlgChildSerialObject.h"
#include "properties/source/CDlgChildTime.h"
#include "properties/source/CDlgEmpty.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <utility>

namespace tk {

namespace {

// The kind of the "add" row.
constexpr int kAddRowKind = -1;

// The text a screen-text source starts with when another kind becomes one.
constexpr std::u16string_view kRetypedScreenText = u"样本文本 工";

QString kindText(int kind)
{
    switch (kind) {
    case kSourceScreen:
        return LangText(30601);
    case kSourceDatabase:
        return LangText(30602);
    case kSourceDate:
        return LangText(30603);
    case kSourceTime:
        return LangText(30604);
    case kSourceObject:
        return LangText(30606);
    case kSourceCopied:
        return LangText(30607);
    case kSourceSerial:
        return LangText(30605);
    case kSourceAiCode:
        return LangText(30608);
    case kSourceKeyboard:
        return LangText(30609);
    default:
        return {};
    }
}

bool knownKind(int kind)
{
    return kind >= CDlgChildDataSource::kFirstKind &&
           kind < CDlgChildDataSource::kFirstKind + CDlgChildDataSource::kKindCount;
}

} // namespace

CDlgChildDataSource::CDlgChildDataSource(DataSourceList& sources, DataSourcePageContext context,
                                         QWidget* parent)
    : QWidget(parent), sources_(sources), context_(std::move(context)),
      list_(new QTreeWidget(this)), kindBox_(new QComboBox(this)),
      delete_(new QPushButton(this)), up_(new QPushButton(this)), down_(new QPushButton(this)),
      panel_(new QPushButton(QStringLiteral(">>>"), this)), kindLabel_(new QLabel(this)),
      stack_(new QStackedWidget(this))
{
    list_->setObjectName("1045");
    kindBox_->setObjectName("1054");
    delete_->setObjectName("1055");
    up_->setObjectName("1056");
    down_->setObjectName("1057");
    panel_->setObjectName("1015");
    kindLabel_->setObjectName("1060");
    stack_->setObjectName("1046");
    // Enter in the host's dialog is OK, never one of these buttons.
    for (QPushButton* b : {delete_, up_, down_, panel_})
        b->setAutoDefault(false);

    list_->setColumnCount(2);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setColumnHidden(1, true);
    list_->header()->setDefaultAlignment(Qt::AlignCenter);

    // The pages of the kinds, in kind order; kind 12 has none of its own.
    auto* db = new CDlgChildExtDbField(context_, stack_);
    pages_ = {new CDlgChildScreenData(stack_),
              db,
              new CDlgChildDate(context_, stack_),
              new CDlgChildTime(context_, stack_),
              new CDlgChildObject(context_, stack_),
              nullptr,
              new CDlgChildSerialObject(stack_),
              new CDlgChildAiCode(stack_),
              new CDlgChildKeyboardData(stack_)};
    empty_ = new CDlgEmpty(stack_);
    pages_[kSourceCopied - kFirstKind] = empty_;
    for (SourceSubPage* p : pages_)
        if (p != empty_)
            stack_->addWidget(p);
    stack_->addWidget(empty_);
    for (SourceSubPage* p : pages_)
        if (p != empty_)
            connect(p, &SourceSubPage::editFocused, this,
                    &CDlgChildDataSource::focusedEditChanged);

    for (int i = 0; i < kKindCount; ++i)
        kindBox_->addItem(QString(), kFirstKind + i);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(kindLabel_);
    buttons->addWidget(kindBox_, 1);
    buttons->addWidget(delete_);
    buttons->addWidget(up_);
    buttons->addWidget(down_);
    buttons->addWidget(panel_);
    auto* box = new QVBoxLayout(this);
    box->addWidget(list_, 1);
    box->addLayout(buttons);
    box->addWidget(stack_, 2);

    connect(list_, &QTreeWidget::currentItemChanged, this, [this] {
        if (!refreshing_)
            SelectSourceRow();
    });
    // Only a person's choice retypes or adds a source.
    connect(kindBox_, &QComboBox::activated, this, [this] { ApplyKindSelection(); });
    connect(delete_, &QPushButton::clicked, this, [this] { DeleteCurrentSource(); });
    connect(up_, &QPushButton::clicked, this, [this] { MoveSourceUp(); });
    connect(down_, &QPushButton::clicked, this, [this] { MoveSourceDown(); });
    connect(panel_, &QPushButton::clicked, this, [this] { ToggleProcessingPanel(); });

    applyTexts();
    currentRow_ = 0;
    RefreshDataSourceList();
}

CDlgChildDataSource::~CDlgChildDataSource() = default;

DataSource* CDlgChildDataSource::currentSource()
{
    if (currentRow_ < 0 || std::size_t(currentRow_) >= sources_.size())
        return nullptr;
    return &sources_[std::size_t(currentRow_)];
}

int CDlgChildDataSource::currentRow() const
{
    return currentRow_;
}

QWidget* CDlgChildDataSource::currentSubPage() const
{
    return stack_->currentWidget();
}

void CDlgChildDataSource::RefreshDataSourceList()
{
    const int remembered = currentRow_;
    refreshing_ = true;
    list_->clear();
    for (const DataSource& s : sources_) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, kindText(s.kind()));
        item->setText(1, QString::number(s.kind()));
        item->setTextAlignment(0, Qt::AlignCenter);
    }
    auto* add = new QTreeWidgetItem(list_);
    add->setText(0, LangText(30620));
    add->setText(1, QString::number(kAddRowKind));
    add->setTextAlignment(0, Qt::AlignCenter);
    delete_->setEnabled(sources_.size() > 1);
    refreshing_ = false;
    selectRow(remembered);
}

void CDlgChildDataSource::selectRow(int row)
{
    QTreeWidgetItem* item = list_->topLevelItem(row);
    if (!item)
        item = list_->topLevelItem(list_->topLevelItemCount() - 1);
    refreshing_ = true;
    list_->setCurrentItem(item);
    refreshing_ = false;
    SelectSourceRow();
}

void CDlgChildDataSource::SelectSourceRow()
{
    QTreeWidgetItem* item = list_->currentItem();
    const int row = item ? list_->indexOfTopLevelItem(item) : -1;
    currentRow_ = row;
    const DataSource* current = currentSource();
    const int kind = current ? current->kind() : kAddRowKind;
    {
        const QSignalBlocker block(kindBox_);
        kindBox_->setCurrentIndex(knownKind(kind) ? kind - kFirstKind : -1);
    }
    showSubPage(kind);
    DataSource* now = currentSource();
    emit currentSourceChanged(now ? &now->rec : nullptr);
}

void CDlgChildDataSource::showSubPage(int kind)
{
    DataSource* current = currentSource();
    SourceSubPage* shown = knownKind(kind) ? pages_[std::size_t(kind - kFirstKind)] : empty_;
    // Only the page shown is bound: the others hold nothing that a change of
    // the list could leave dangling.
    for (SourceSubPage* p : pages_)
        if (p != shown)
            p->bind(nullptr);
    shown->bind(current);
    stack_->setCurrentWidget(shown);
}

void CDlgChildDataSource::ApplyKindSelection()
{
    const int index = kindBox_->currentIndex();
    if (index < 0) {
        showSubPage(kAddRowKind);
        return;
    }
    SetSourceKind(kFirstKind + index);
}

void CDlgChildDataSource::SetSourceKind(int kind)
{
    auto* db = static_cast<CDlgChildExtDbField*>(pages_[kSourceDatabase - kFirstKind]);
    if (DataSource* current = currentSource()) {
        if (current->kind() == kind) {
            showSubPage(kind);
            return;
        }
        FreeTypedSourceRecord(*current);
        current->rec.set(DataSourceRecord::Kind, kind);
        AllocTypedSourceRecord(*current);
        if (kind == kSourceScreen)
            current->rec.set(DataSourceRecord::ObjContent, kRetypedScreenText);
        if (kind == kSourceDatabase)
            db->takeFirstConnection(*current);
    } else {
        DataSource added;
        added.rec.set(DataSourceRecord::Kind, kind);
        AllocTypedSourceRecord(added);
        if (kind == kSourceDatabase)
            db->takeFirstConnection(added);
        // The pages let go of the list before it may move in memory.
        for (SourceSubPage* p : pages_)
            p->bind(nullptr);
        sources_.push_back(std::move(added));
        currentRow_ = int(sources_.size()) - 1;
    }
    RefreshDataSourceList();
}

void CDlgChildDataSource::DeleteCurrentSource()
{
    if (!currentSource())
        return;
    for (SourceSubPage* p : pages_)
        p->bind(nullptr);
    FreeDataSourceRecord(currentSource());
    sources_.erase(sources_.begin() + currentRow_);
    RefreshDataSourceList();
}

void CDlgChildDataSource::MoveSourceUp()
{
    if (!currentSource())
        return;
    if (currentRow_ > 0)
        std::swap(sources_[std::size_t(currentRow_)], sources_[std::size_t(currentRow_ - 1)]);
    RefreshDataSourceList();
}

void CDlgChildDataSource::MoveSourceDown()
{
    if (!currentSource())
        return;
    if (std::size_t(currentRow_) + 1 < sources_.size())
        std::swap(sources_[std::size_t(currentRow_)], sources_[std::size_t(currentRow_ + 1)]);
    RefreshDataSourceList();
}

void CDlgChildDataSource::ToggleProcessingPanel()
{
    panelWide_ = !panelWide_;
    panel_->setText(panelWide_ ? QStringLiteral("<<<") : QStringLiteral(">>>"));
    DataSource* current = currentSource();
    emit panelRequested(panelWide_, panelWide_ && current ? &current->rec : nullptr);
}

void CDlgChildDataSource::applyTexts()
{
    delete_->setText(LangText(30410));
    up_->setText(LangText(30411));
    down_->setText(LangText(30412));
    kindLabel_->setText(LangText(313));
    list_->setHeaderLabels({LangText(30600), QStringLiteral("kind")});
    for (int i = 0; i < kKindCount; ++i)
        kindBox_->setItemText(i, kindText(kFirstKind + i));
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list_->topLevelItem(row);
        const int kind = item->text(1).toInt();
        item->setText(0, kind == kAddRowKind ? LangText(30620) : kindText(kind));
    }
}

void CDlgChildDataSource::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

} // namespace tk
