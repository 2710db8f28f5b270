/*
 * Builds the starting page by reading the settings one after the other into a zeroed PageRecord. A
 * field that is not set here therefore stays zero, and nothing is written back to the settings.
 */
#include "app/frame/NewLabelPage.h"

#include "model/SettingsStore.h"

namespace tk::frame {

PageRecord NewLabelPageFromSettings()
{
    PageRecord r; // all bytes zero
    // Width and height are each read once and stored for both page and label. With one row and one
    // column the label then fills the page: a width of 60 gives PageWidth 60 and LabelWidth 60.
    const float width = float(GetSettingPageWidth());
    const float height = float(GetSettingPageHeight());
    r.set(PageRecord::PageWidth, width);
    r.set(PageRecord::LabelWidth, width);
    r.set(PageRecord::PageHeight, height);
    r.set(PageRecord::LabelHeight, height);
    r.set(PageRecord::SecondWidth, float(GetSettingPageWidthPI()));
    r.set(PageRecord::SecondHeight, float(GetSettingPageHeightPI()));
    r.set(PageRecord::Dpi, GetSettingDpi());
    r.set(PageRecord::Orientation, GetSettingPagePI());
    r.set(PageRecord::GapSize, GetSettingGap());
    r.set(PageRecord::GapKind, GetSettingPageType());
    r.set(PageRecord::Ribbon, GetSettingPrintMode1());
    r.set(PageRecord::Speed, GetSettingSpeed());
    r.set(PageRecord::Density, GetSettingDensity());
    r.set(PageRecord::ReferenceX, float(GetSettingPrintShiftX()));
    r.set(PageRecord::ReferenceY, float(GetSettingPrintShiftY()));
    r.set(PageRecord::Offset, GetSettingPrintOffset());
    r.set(PageRecord::Rows, 1);
    r.set(PageRecord::Columns, 1);
    return r;
}

} // namespace tk::frame
