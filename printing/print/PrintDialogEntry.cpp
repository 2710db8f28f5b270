/*
 * Connects the print command to the dialog: each call of the runner opens one modal dialog and
 * turns its outcome into a PrintDialogResult.
 */
#include "printing/print/PrintDialogEntry.h"

#include <QTimer>

#include <cstdlib>

namespace tk {

std::vector<std::int32_t> SerialPortsOf(JQX_FindActiveSerialPortFn find)
{
    std::vector<std::int32_t> ports;
    if (!find)
        return ports;
    JQX_SerialPortList list{};
    // A negative count becomes 0, giving an empty range.
    if (find(&list) >= 0 && list.ports)
        ports.assign(list.ports, list.ports + std::max<std::int32_t>(list.count, 0));
    // Runs after a failed call too; the list starts zeroed, and free() accepts null.
    std::free(list.ports);
    return ports;
}

print::PrintDialogRunner MakePrintDialogRunner(PrintDialogSetup setup)
{
    // The setup is captured by value, so the runner can outlive the caller's copy and run
    // repeatedly.
    return [setup](PrintSettingsBlock& settings, const PageRecord& page,
                   const std::vector<DbConnectionRecord>& connections) {
        using print::PrintDialogResult;
        CDlgPrint dialog(&settings, page, connections, setup.facts, setup.printers, setup.parts,
                         setup.parent);
        if (setup.showMessage)
            dialog.setShowMessage(setup.showMessage);
        // Queued before exec(), which blocks; the timer fires once the dialog's event loop runs.
        if (setup.opened)
            QTimer::singleShot(0, &dialog, [&] { setup.opened(dialog); });
        PrintDialogResult result;
        result.page = page;
        result.connections = connections;
        if (dialog.exec() != QDialog::Accepted)
            return result;
        result.choice = dialog.selfTest() ? PrintDialogResult::Choice::SelfTest
                                          : PrintDialogResult::Choice::Print;
        // After a self-test the page stays as it was passed in, without the dialog's edits.
        if (!dialog.selfTest())
            result.page = dialog.workingPage();
        dialog.CopyDbRecordList(result.connections);
        result.advancedSetting = dialog.advancedSetting();
        return result;
    };
}

} // namespace tk
