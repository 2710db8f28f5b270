/*
 * Maps a row of radio buttons to one integer field of a barcode record: a click stores the
 * button's id less firstId, and load() adds firstId again to find the button to check.
 */
#include "properties/attrib/CBarcodeChoicePage.h"

#include "platform/records/AttributeRecords.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tk {

CBarcodeChoicePage::CBarcodeChoicePage(BarcodeAttributeRecord& record, I32Field field, int firstId,
                                       int count, QWidget* parent)
    : CAttribPage(parent), record_(record), field_(field), firstId_(firstId),
      group_(new QButtonGroup(this)), column_(new QVBoxLayout(this))
{
    for (int i = 0; i < count; ++i) {
        radios_.push_back(make<QRadioButton>(firstId + i));
        group_->addButton(radios_.back(), firstId + i);
        column_->addWidget(radios_.back());
    }
    // idClicked comes from clicks and not from setChecked(), so load() writes nothing back. With
    // firstId 100, clicking button 102 stores 2.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        record_.set(field_, id - firstId_);
        emit recordEdited();
    });
}

void CBarcodeChoicePage::load()
{
    checkOnly(*group_, firstId_ + record_.get(field_));
}

} // namespace tk
