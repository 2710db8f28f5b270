#pragma once
// The print settings block of a label view at work: its defaults from the
// settings store, the port kind the print command starts with, and what the
// print command keeps in the settings store and the page record after the
// print dialog closed with OK. The dialog itself is not part of this.

#include "editor/print/PrinterPort.h"
#include "platform/records/PageRecord.h"
#include "platform/records/PrintSettingsBlock.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tk::print {

// The block a new label view starts with, from the settings store.
PrintSettingsBlock NewPrintSettings();

// "SerialPort" gives the serial port, "Net" the network, anything else USB.
std::int32_t PortKindOfPrintWay(std::string_view way);

// The print way in use: the stored one until the print command stores another.
std::string CurrentPrintWay();

// The stored print way is in use again, as at the start of a run (for a run
// that opens another settings file, such as each test's own).
void ForgetCurrentPrintWay();

// Before the print dialog opens: the port kind from the print way in use, the
// network port and the out-of-paper sensor from the settings store.
void PreparePrintSettings(PrintSettingsBlock& settings);

// After the print dialog closed with OK: the page's print settings and the
// block's options go to the settings store, and the print way with them
// (the network stores "Net" and its port; USB and serial store "Usb").
void StorePrintSettings(const PrintSettingsBlock& settings, const PageRecord& page);

// The choice the job prints with: the block's direction and command form
// into the page record.
void ApplyPrintChoice(const PrintSettingsBlock& settings, PageRecord& page);

// The dialog's self-test choice: opens the link and asks the printer to print
// its self-test page. False when the link could not be opened.
bool SendSelfTest(const PortFunctions& port, const PrintSettingsBlock& settings,
                  std::uintptr_t user, std::int32_t* link = nullptr);

} // namespace tk::print
