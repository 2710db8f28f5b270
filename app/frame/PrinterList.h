#pragma once
// The list of connected USB printers, as the port library's reports change
// it: one entry per printer, keyed by its device path (compared exactly, case
// counting). It is kept on the user-interface thread only.

#include "platform/records/UsbPrinterRecord.h"

#include <vector>

namespace tk::frame {

using PrinterList = std::vector<UsbPrinterRecord>;

// Applies one report: every entry whose device path is in no record goes
// (all of them for an empty report); a record whose path is new is appended,
// in record order; an entry whose printer is still there takes what the
// report now says of it (resolution, paper width, model, location) in its
// place. An entry's first number is always 0.
void ApplyDeviceReport(PrinterList& list, const std::vector<UsbPrinterRecord>& records);

} // namespace tk::frame
