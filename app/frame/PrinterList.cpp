/*
 * Brings the list in line with a report in three passes: drop, refresh, append. Kept entries hold
 * their order and new ones follow: a list of A, B and a report of C, B give B, C.
 */
#include "app/frame/PrinterList.h"

#include <algorithm>

namespace tk::frame {

void ApplyDeviceReport(PrinterList& list, const std::vector<UsbPrinterRecord>& records)
{
    auto findRecord = [&](const std::u16string& path) -> const UsbPrinterRecord* {
        for (const UsbPrinterRecord& r : records)
            if (r.get(UsbPrinterRecord::DevicePath) == path)
                return &r;
        return nullptr;
    };
    std::erase_if(list, [&](const UsbPrinterRecord& e) {
        return !findRecord(e.get(UsbPrinterRecord::DevicePath));
    });
    for (UsbPrinterRecord& e : list) {
        // The dereference relies on the pass before, which removed each entry without a record.
        e = *findRecord(e.get(UsbPrinterRecord::DevicePath));
        e.set(UsbPrinterRecord::Reserved, 0);
    }
    for (const UsbPrinterRecord& r : records) {
        const std::u16string path = r.get(UsbPrinterRecord::DevicePath);
        // The search covers entries appended in this same loop, so a path that occurs twice in a
        // report is added once, from its first record.
        const bool known = std::any_of(list.begin(), list.end(), [&](const UsbPrinterRecord& e) {
            return e.get(UsbPrinterRecord::DevicePath) == path;
        });
        if (known)
            continue;
        UsbPrinterRecord entry = r;
        entry.set(UsbPrinterRecord::Reserved, 0);
        list.push_back(entry);
    }
}

} // namespace tk::frame
