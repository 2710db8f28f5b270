#include "properties/attrib/CDlgChildSymbolCode128.h"

#include "platform/records/AttributeRecords.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tk {

CDlgChildSymbolCode128::CDlgChildSymbolCode128(BarcodeAttributeRecord& record, QWidget* parent)
    : CAttribPage(parent), record_(record), group_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < kModeCount; ++i) {
        radios_[std::size_t(i)] = make<QRadioButton>(kDataModeId + i);
        group_->addButton(radios_[std::size_t(i)], kDataModeId + i);
        layout->addWidget(radios_[std::size_t(i)]);
    }
    // Shift JIS is not offered: our encoder reads it as Unicode.
    radios_[4]->hide();
    gs1_ = make<QCheckBox>(1069);
    layout->addWidget(gs1_);
    layout->addStretch();
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        record_.set(BarcodeAttributeRecord::input_mode, id - kDataModeId);
        emit recordEdited();
    });
    applyTexts();
    reload();
}

void CDlgChildSymbolCode128::applyTexts()
{
    // The mode names are the encoder's own.
    radios_[0]->setText(QStringLiteral("Data Mode"));
    radios_[1]->setText(QStringLiteral("Unicode Mode"));
    radios_[2]->setText(QStringLiteral("GS1 Mode"));
    radios_[3]->setText(QStringLiteral("KANJI Mode"));
    radios_[4]->setText(QStringLiteral("SJIS Mode"));
    gs1_->setText(QStringLiteral("GS1-128(UCC/EAN - 128)"));
}

void CDlgChildSymbolCode128::load()
{
    checkOnly(*group_, kDataModeId + record_.get(BarcodeAttributeRecord::input_mode));
}

} // namespace tk
