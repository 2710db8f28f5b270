#pragma once
// The defaults for new labels that the page setting and print dialogs'
// callers store from the page record taken back after OK.

namespace tk {

class PageRecord;

// The printer parameters: gap size, paper type, print mode, speed, density,
// origin, cutter mode and count, feed offset. Used after the print dialog.
void StorePrinterParameterDefaults(const PageRecord& page);
// The printer parameters and the page: label size, resolution, the paper as
// entered and its orientation. Used after the page setting dialog.
void StorePageSettingDefaults(const PageRecord& page);

} // namespace tk
