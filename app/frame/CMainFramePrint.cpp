// CMainFrame: the Print command, through the print dialog.

#include "app/frame/CMainFrame.h"

#include "editor/print/PrintCommand.h"
#include "editor/workarea/CWorkAreaView.h"
#include "platform/language/Language.h"
#include "printing/print/CDlgPrint.h"
#include "printing/print/ConnectedPrinters.h"
#include "printing/print/PrintDialogEntry.h"
#include "printing/print/PrintLabelFacts.h"

namespace tk::frame {

void CMainFrame::OnPrint()
{
    CWorkAreaView* area = FindActiveWorkArea();
    if (!area || area->printing())
        return;
    CLabelView* view = area->activeView();
    if (!view)
        return;

    PrintDialogSetup setup;
    setup.parent = this;
    setup.facts.twoFaces = area->viewCount() == 2;
    {
        auto held = view->document().lock();
        setup.facts.serialised = IsLabelSerialised(view->document());
    }
    setup.printers = printerModel_;
    setup.parts.serialPorts = SerialPortsOf(findSerialPorts_);
    if (hooks_.tell)
        setup.showMessage = [this](const QString& text) { hooks_.tell(this, text); };
    setup.opened = hooks_.printDialogOpened;

    // Without the port library the dialog still opens; printing then says
    // that no printer can be reached, and the self-test fails.
    static const print::PortFunctions kNoPort{};
    const print::PortFunctions& port = port_ ? *port_ : kNoPort;
    const print::PrintCommandOutcome outcome =
        print::RunPrintDialog(view->document(), MakePrintDialogRunner(setup), port,
                              area->statusToken(), area, [view] { view->update(); });
    if (outcome == print::PrintCommandOutcome::SelfTestFailed && hooks_.tell)
        hooks_.tell(this, LangText(46250));
}

} // namespace tk::frame
