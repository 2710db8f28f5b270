#pragma once
// USB printers through the kernel's printer driver: every printer-class
// interface it binds shows as <sysfs>/class/usbmisc/lpN, with its node at
// <dev>/usb/lpN. The printer is named by a key that stays the same across
// replugging: "usb:VID:PID:SERIAL", or "usb:" and the USB port path when the
// printer has no serial number.

#include "portlib/UsbModelTable.h"

#include <string>
#include <vector>

namespace prentiq {

struct UsbPrinter
{
    int index = 0; // N of lpN
    std::string key;
    std::string node;       // <dev>/usb/lpN
    std::string sysfsEntry; // <sysfs>/class/usbmisc/lpN
    int vendorId = -1;
    int productId = -1;
    std::string serial;
    std::string portPath; // e.g. 1-1.4
    std::string deviceId; // IEEE 1284 device id
    std::string model;    // shown to the user
    int dpi = UsbModelTable::kDefaultDpi;
    int paperWidthMm = 0;
};

// The printers present now, by index.
std::vector<UsbPrinter> scanUsbPrinters(const std::string& sysfsRoot, const std::string& devRoot);

// The value of one key of a 1284 device id ("MFG:x;MDL:y;"), also under its
// long name (MODEL, MANUFACTURER).
std::string deviceIdField(const std::string& id, const std::string& key);

// The 1180-byte record of the printer list.
std::vector<unsigned char> usbPrinterRecords(const std::vector<UsbPrinter>& printers);

} // namespace prentiq
