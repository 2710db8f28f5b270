/*
 * Copies values from a page record into the settings that serve as defaults for new labels. The
 * page variant stores the size, resolution and orientation and then calls the printer variant, so
 * a printer parameter added there is stored after both dialogs.
 */
#include "printing/page/PageDefaults.h"

#include "model/SettingsStore.h"
#include "platform/records/PageRecord.h"
#include "printing/page/PaperSizeTable.h"

namespace tk {

void StorePrinterParameterDefaults(const PageRecord& page)
{
    SetSettingGap(page.get(PageRecord::GapSize));
    SetSettingPageType(page.get(PageRecord::GapKind));
    SetSettingPrintMode1(page.get(PageRecord::Ribbon));
    SetSettingSpeed(page.get(PageRecord::Speed));
    SetSettingDensity(page.get(PageRecord::Density));
    // The origin is a decimal in the record and goes through TruncatedMm first; the other
    // parameters here are passed on as read.
    SetSettingPrintShiftX(TruncatedMm(page.get(PageRecord::ReferenceX)));
    SetSettingPrintShiftY(TruncatedMm(page.get(PageRecord::ReferenceY)));
    SetSettingCutterMode(page.get(PageRecord::CutterMode));
    SetSettingCutterNum(page.get(PageRecord::CutterCount));
    SetSettingPrintOffset(page.get(PageRecord::Offset));
}

void StorePageSettingDefaults(const PageRecord& page)
{
    SetSettingPageWidth(TruncatedMm(page.get(PageRecord::LabelWidth)));
    SetSettingPageHeight(TruncatedMm(page.get(PageRecord::LabelHeight)));
    SetSettingDpi(page.get(PageRecord::Dpi));
    // The paper as entered is stored beside the label size above, under settings of its own.
    SetSettingPageWidthPI(TruncatedMm(EnteredPaperWidth(page)));
    SetSettingPageHeightPI(TruncatedMm(EnteredPaperHeight(page)));
    SetSettingPagePI(page.get(PageRecord::Orientation));
    StorePrinterParameterDefaults(page);
}

} // namespace tk
