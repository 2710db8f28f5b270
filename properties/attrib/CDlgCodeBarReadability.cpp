#include "properties/attrib/CDlgCodeBarReadability.h"

#include "platform/language/Language.h"
#include "platform/records/AttributeRecords.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tk {

CDlgCodeBarReadability::CDlgCodeBarReadability(BarcodeAttributeRecord& record, QWidget* parent)
    : CAttribPage(parent), record_(record), group_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
        radios_[std::size_t(i)] = make<QRadioButton>(kNoneId + i);
        group_->addButton(radios_[std::size_t(i)], kNoneId + i);
        layout->addWidget(radios_[std::size_t(i)]);
    }
    layout->addStretch();
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        record_.set(BarcodeAttributeRecord::show_hrt, id - kNoneId);
        emit recordEdited();
    });
    applyTexts();
    reload();
}

void CDlgCodeBarReadability::applyTexts()
{
    radios_[0]->setText(LangText(30920));
    radios_[1]->setText(LangText(30919));
    radios_[2]->setText(LangText(30921));
}

void CDlgCodeBarReadability::load()
{
    checkOnly(*group_, kNoneId + record_.get(BarcodeAttributeRecord::show_hrt));
}

} // namespace tk
