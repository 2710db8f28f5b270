#pragma once
// The Print command of a label view, around the print dialog: the port kind
// and settings the dialog opens with, what OK keeps, and either the printer's
// self-test or the request to the work area to start printing. The dialog is
// given by the caller.

#include "editor/print/PrinterPort.h"
#include "platform/records/DbConnectionRecord.h"
#include "platform/records/PageRecord.h"
#include "platform/records/PrintSettingsBlock.h"

#include <functional>
#include <vector>

class QObject;

namespace tk {
class LabelDocument;
}

namespace tk::print {

struct PrintDialogResult
{
    enum class Choice { Cancel, Print, SelfTest };
    Choice choice = Choice::Cancel;
    PageRecord page;                             // the dialog's copy, as edited
    std::vector<DbConnectionRecord> connections; // likewise
    bool advancedSetting = false;                // the out-of-paper sensor was set in the dialog
};

// Runs the print dialog on the document's print settings (edited in place)
// with copies of its page record and connections.
using PrintDialogRunner =
    std::function<PrintDialogResult(PrintSettingsBlock& settings, const PageRecord& page,
                                    const std::vector<DbConnectionRecord>& connections)>;

// What the command did.
enum class PrintCommandOutcome { Cancelled, SelfTestSent, SelfTestFailed, PrintStarted };

// The Print command. repaint asks the view to paint again; workArea receives
// WM_WA_START_PRINT when printing is to start.
PrintCommandOutcome RunPrintDialog(LabelDocument& document, const PrintDialogRunner& dialog,
                                   const PortFunctions& port, std::uintptr_t statusUser,
                                   QObject* workArea, const std::function<void()>& repaint = {});

} // namespace tk::print
