#include "editor/print/PrintCommand.h"

#include "editor/print/DocumentPrintFace.h"
#include "editor/print/PrintSettings.h"
#include "editor/view/LabelDocument.h"
#include "platform/database/Database.h"
#include "platform/win/Message.h"

namespace tk::print {

PrintCommandOutcome RunPrintDialog(LabelDocument& doc, const PrintDialogRunner& dialog,
                                   const PortFunctions& port, std::uintptr_t statusUser,
                                   QObject* workArea, const std::function<void()>& repaint)
{
    PageRecord page;
    std::vector<DbConnectionRecord> connections;
    {
        auto held = doc.lock();
        PreparePrintSettings(doc.printSettings());
        page = doc.pageRecord();
        connections = doc.connections().copy();
    }
    if (!dialog)
        return PrintCommandOutcome::Cancelled;
    // The dialog edits the block in place; nobody else touches it meanwhile
    // (no job runs while the Print command is open).
    PrintDialogResult result = dialog(doc.printSettings(), page, connections);
    if (result.choice == PrintDialogResult::Choice::Cancel)
        return PrintCommandOutcome::Cancelled;

    PrintSettingsBlock settings;
    {
        auto held = doc.lock();
        doc.connections().replace(result.connections);
        for (const DbConnectionRecord& r : doc.connections().records()) {
            const std::int32_t h = r.get(DbConnectionRecord::Handle);
            DbRecordToAdo(r, h);
            Ado_UpdateRecord(h);
        }
        RefreshDocumentContent(doc);
        settings = doc.printSettings();
    }
    if (repaint)
        repaint();
    StorePrintSettings(settings, result.page);

    if (result.choice == PrintDialogResult::Choice::SelfTest)
        return SendSelfTest(port, settings, statusUser) ? PrintCommandOutcome::SelfTestSent
                                                        : PrintCommandOutcome::SelfTestFailed;
    {
        auto held = doc.lock();
        // What the dialog's printer-parameter page changed is this label's
        // now: the job's setup text is made from the label's page record.
        doc.pageRecord() = result.page;
        ApplyPrintChoice(doc.printSettings(), doc.pageRecord());
    }
    win::SendMessage(workArea, win::WM_WA_START_PRINT);
    return PrintCommandOutcome::PrintStarted;
}

} // namespace tk::print
