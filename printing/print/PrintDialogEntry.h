#pragma once
// How the print command runs the print dialog: MakePrintDialogRunner gives
// the runner that RunPrintDialog (editor/print/PrintCommand.h) calls with the
// label's print settings block and copies of its page record and connections.

#include "editor/print/PrintCommand.h"
#include "editor/print/PrinterPort.h"
#include "printing/print/CDlgPrint.h"
#include "printing/print/PrintLabelFacts.h"

#include <cstdint>
#include <vector>

class QWidget;

namespace tk {

class ConnectedPrinters;

struct PrintDialogSetup
{
    QWidget* parent = nullptr;
    PrintLabelFacts facts;
    ConnectedPrinters* printers = nullptr;
    PrintDialogParts parts;
    // Refusals; empty: message boxes.
    PageMessage showMessage;
    // Told of the dialog once it is open (tests drive it from here).
    std::function<void(CDlgPrint&)> opened;
};

// The serial ports the port library finds now, through its
// JQX_FindActiveSerialPort (none when it is null).
std::vector<std::int32_t> SerialPortsOf(JQX_FindActiveSerialPortFn find);

print::PrintDialogRunner MakePrintDialogRunner(PrintDialogSetup setup);

} // namespace tk
