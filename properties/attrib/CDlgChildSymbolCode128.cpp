#include "properties/attrib/CDlgChildSymbolCode128.h"

#include "platform/records/AttributeRecords.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tk {

CDlgChildSymbolCode128::CDlgChildSymbolCode128(BarcodeAttributeRecord& record, QWidget* parent)
    : CBarcodeChoicePage(record, BarcodeAttributeRecord::input_mode, kDataModeId, kModeCount,
                         parent)
{
    // Shift JIS is not offered: our encoder reads it as Unicode.
    radio(4)->hide();
    gs1_ = make<QCheckBox>(1069);
    column()->addWidget(gs1_);
    column()->addStretch();
    applyTexts();
    reload();
}

void CDlgChildSymbolCode128::applyTexts()
{
    // The mode names are the encoder's own.
    radio(0)->setText(QStringLiteral("Data Mode"));
    radio(1)->setText(QStringLiteral("Unicode Mode"));
    radio(2)->setText(QStringLiteral("GS1 Mode"));
    radio(3)->setText(QStringLiteral("KANJI Mode"));
    radio(4)->setText(QStringLiteral("SJIS Mode"));
    gs1_->setText(QStringLiteral("GS1-128(UCC/EAN - 128)"));
}

} // namespace tk
