// CMainFrame: the Print command through the print dialog, the template
// download and the firmware update.

#include "app/frame/CMainFrame.h"

#include "editor/print/PrintCommand.h"
#include "editor/workarea/CWorkAreaView.h"
#include "platform/language/Language.h"
#include "printing/download/CDlgDownloadTemplate.h"
#include "printing/firmware/CDlgPrinterAppUpdate.h"
#include "printing/firmware/UpdateSettings.h"
#include "printing/print/CDlgPrint.h"
#include "printing/print/ConnectedPrinters.h"
#include "printing/print/PrintDialogEntry.h"
#include "printing/print/PrintLabelFacts.h"

#include <QTimer>

namespace tk::frame {

std::function<void(const QString& text)> CMainFrame::tellFunction()
{
    // Empty without a hook, so that the dialogs show their own message boxes.
    if (!hooks_.tell)
        return {};
    // The function holds this and reads hooks_.tell at each call, so the frame must outlive every
    // dialog that was given it.
    return [this](const QString& text) { hooks_.tell(this, text); };
}

void CMainFrame::OnPrint()
{
    CWorkAreaView* area = FindActiveWorkArea();
    // A work area that is already printing ignores the command without a message.
    if (!area || area->printing())
        return;
    CLabelView* view = area->activeView();
    if (!view)
        return;

    PrintDialogSetup setup;
    setup.parent = this;
    setup.facts.twoFaces = area->viewCount() == 2;
    {
        // What lock() returns lives to the end of this block only, so it is given up before
        // RunPrintDialog gets the same document.
        auto held = view->document().lock();
        setup.facts.serialised = IsLabelSerialised(view->document());
    }
    setup.printers = printers_;
    setup.parts.serialPorts = SerialPortsOf(findSerialPorts_);
    setup.showMessage = tellFunction();
    setup.opened = hooks_.printDialogOpened;

    // Without the port library the dialog still opens; printing then says
    // that no printer can be reached, and the self-test fails.
    static const print::PortFunctions kNoPort{};
    const print::PortFunctions& port = port_ ? *port_ : kNoPort;
    // The last argument keeps the plain view pointer, so the view has to outlive each call of that
    // function.
    const print::PrintCommandOutcome outcome =
        print::RunPrintDialog(view->document(), MakePrintDialogRunner(setup), port,
                              area->statusToken(), area, [view] { view->update(); });
    // Only a failed self-test is reported here, and only through the hook. Other outcomes end the
    // command without a word from this method.
    if (outcome == print::PrintCommandOutcome::SelfTestFailed && hooks_.tell)
        hooks_.tell(this, LangText(46250));
}

void CMainFrame::OnDownloadTemplates()
{
    CWorkAreaView* area = FindActiveWorkArea();
    if (!area || area->printing())
        return;
    DownloadTemplateSetup setup;
    // Without the port library setup.port keeps its default value and the dialog is run all the
    // same.
    if (port_)
        setup.port = *port_;
    setup.printers = printers_;
    setup.serialPorts = SerialPortsOf(findSerialPorts_);
    setup.showMessage = tellFunction();
    RunDownloadTemplateForViews(std::size_t(area->viewCount()), setup, this,
                                hooks_.downloadDialogOpened);
}

// Unlike printing and the template download, this needs no open work area, so it can run with no
// label at all.
void CMainFrame::OnFirmwareUpdate()
{
    PrinterAppUpdateSetup setup;
    if (port_)
        setup.port = *port_;
    setup.downloadEx = downloadEx_;
    setup.printers = printers_;
    setup.serialPorts = SerialPortsOf(findSerialPorts_);
    setup.settings = firmware::LoadUpdateSettings();
    setup.showMessage = tellFunction();
    // setup is moved into the dialog, so each of its fields must be filled before this line.
    CDlgPrinterAppUpdate dialog(std::move(setup), this);
    // exec() blocks, so the hook is queued first and runs once the dialog's event loop turns. The
    // dialog is also the timer's context, which drops the call if it is destroyed earlier.
    if (hooks_.updateDialogOpened)
        QTimer::singleShot(0, &dialog, [this, &dialog] { hooks_.updateDialogOpened(dialog); });
    dialog.exec();
}

} // namespace tk::frame
