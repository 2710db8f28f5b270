#include "properties/source/CDlgChildAiCode.h"

#include "platform/datasource/DataSource.h"
#include "platform/language/Language.h"
#include "properties/source/SourcePageText.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tk {

using namespace sourcepage;

CDlgChildAiCode::CDlgChildAiCode(QWidget* parent)
    : SourceSubPage(parent), list_(new QTreeWidget(this)), code_(new QLabel(this))
{
    list_->setObjectName("1073");
    code_->setObjectName("1071");
    list_->setColumnCount(2);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setColumnWidth(0, 60);
    list_->setColumnWidth(1, 500);
    int count = 0;
    const AiCodeSourceRecord* table = DS_GetAiCodeList(&count);
    for (int i = 0; i < count; ++i) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, toQt(table[i].get(AiCodeSourceRecord::Code)));
        item->setText(1, toQt(table[i].get(AiCodeSourceRecord::Description)));
        item->setToolTip(1, item->text(1));
    }
    auto* box = new QVBoxLayout(this);
    box->addWidget(list_);
    box->addWidget(code_);
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            choose(list_->indexOfTopLevelItem(item));
    });
    applyTexts();
}

void CDlgChildAiCode::load()
{
    const auto* r = source() ? source()->typedAs<AiCodeSourceRecord>() : nullptr;
    if (!r) {
        list_->setCurrentItem(nullptr);
        code_->clear();
        return;
    }
    const std::u16string stored = r->get(AiCodeSourceRecord::Code);
    int count = 0;
    const AiCodeSourceRecord* table = DS_GetAiCodeList(&count);
    int row = -1;
    for (int i = 0; i < count && row < 0; ++i)
        if (table[i].get(AiCodeSourceRecord::Code) == stored)
            row = i;
    if (QTreeWidgetItem* item = list_->topLevelItem(row)) {
        list_->setCurrentItem(item);
        list_->scrollToItem(item, QAbstractItemView::PositionAtTop);
    } else {
        list_->setCurrentItem(nullptr);
        list_->clearSelection();
    }
    code_->setText(toQt(stored));
}

void CDlgChildAiCode::choose(int row)
{
    auto* r = writable<AiCodeSourceRecord>();
    int count = 0;
    const AiCodeSourceRecord* table = DS_GetAiCodeList(&count);
    if (!r || row < 0 || row >= count)
        return;
    *r = table[row];
    code_->setText(toQt(r->get(AiCodeSourceRecord::Code)));
}

void CDlgChildAiCode::applyTexts()
{
    list_->setHeaderLabels({QStringLiteral("AI"), LangText(30642)});
}

} // namespace tk
