/*
 * Offers three choices for the barcode's readable text and leaves storing them to the base page.
 */
#include "properties/attrib/CDlgCodeBarReadability.h"

#include "platform/language/Language.h"
#include "platform/records/AttributeRecords.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace tk {

CDlgCodeBarReadability::CDlgCodeBarReadability(BarcodeAttributeRecord& record, QWidget* parent)
    : CBarcodeChoicePage(record, BarcodeAttributeRecord::show_hrt, kNoneId, 3, parent)
{
    column()->addStretch();
    applyTexts();
    reload();
}

void CDlgCodeBarReadability::applyTexts()
{
    // Position 1 is the full text, stored as 1147 - 1146 = 1, although its text number comes
    // first.
    radio(0)->setText(LangText(30920));
    radio(1)->setText(LangText(30919));
    radio(2)->setText(LangText(30921));
}

} // namespace tk
