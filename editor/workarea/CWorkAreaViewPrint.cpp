// CWorkAreaView: the print progress dialog and the print job of its views.

#include "editor/workarea/CWorkAreaView.h"

#include "editor/print/UiCall.h"
#include "editor/view/LabelViewPrintFace.h"
#include "platform/language/Language.h"
#include "printing/keyboard/KeyboardInputDialog.h"
#include "printing/progress/PrintProgressDialog.h"

#include <QCoreApplication>

namespace tk {

// True from the moment the dialog is recorded until ShowPrintProgress lets go of it, even when no
// job runs; QuerySaveWorkArea refuses to close the label meanwhile.
bool CWorkAreaView::printing() const
{
    return (runner_ && runner_->running()) || progress_;
}

PrintProgressDialog* CWorkAreaView::progressWindow() const
{
    return progress_.data();
}

void CWorkAreaView::ShowPrintProgress()
{
    if (printing())
        return;
    progress_ = nullptr;
    ticks_ = 0;
    abort_.store(0);
    PrintProgressDialog dialog(this, &abort_, this, [](int id) { return LangText(id); });
    // Recorded before exec, which blocks until the dialog closes, because StartPrintJob accepts
    // only the dialog held here.
    progress_ = &dialog;
    emit printingChanged(true);
    emit progressDialogShown(&dialog);
    const int result = dialog.exec();
    // The abort flag goes up before finishJob waits, so a job still running can see it during the
    // join.
    if (result == QDialog::Rejected)
        abort_.store(1);
    finishJob();
    // Cleared before the signal, so a listener that calls printing() gets false.
    progress_ = nullptr;
    emit printingChanged(false);
}

void CWorkAreaView::StartPrintJob(PrintProgressDialog* dialog)
{
    // Only the dialog this work area opened starts its job, once.
    if (!dialog || dialog != progress_.data() || (runner_ && runner_->running()))
        return;
    finishJob();
    if (!port_ || views_.empty()) {
        // Nothing can print: the dialog is told so and may be closed.
        win::SendMessage(dialog, win::WM_PRINTER_STATUS, 0, print::kStatusNoLink);
        win::SendMessage(dialog, win::WM_PRINT_JOB_END);
        return;
    }
    // A guarded pointer: if the dialog is destroyed first, a later keyboard prompt gets null
    // instead of a dangling address.
    QPointer<PrintProgressDialog> owner(dialog);
    for (Entry& e : views_)
        faces_.push_back(std::make_unique<LabelViewPrintFace>(
            *e.view,
            [owner](const std::vector<DataSourceList*>& lists) {
                return PromptKeyboardData(lists, owner.data());
            },
            statusToken_));
    job_ = print::PrintJob{};
    // The job holds bare pointers to objects owned by faces_, which is why finishJob joins the
    // runner before clearing them.
    for (auto& f : faces_)
        job_.faces.push_back(f.get());
    job_.port = port_;
    job_.abort = &abort_;
    job_.progress = dialog;
    job_.link = &printLink_;
    job_.promptOnUiThread = [](print::PrintFace& face) {
        // The result stays -1 if the call never runs; r is captured by reference, so the call must
        // be over before this lambda returns.
        int r = -1;
        print::RunOnThreadOf(QCoreApplication::instance(), [&] { r = face.promptKeyboardData(); });
        return r;
    };
    if (!runner_)
        runner_ = std::make_unique<print::PrintJobRunner>();
    if (!runner_->start(job_)) {
        win::SendMessage(dialog, win::WM_PRINT_JOB_END);
        faces_.clear();
    }
}

void CWorkAreaView::finishJob()
{
    if (runner_)
        runner_->join();
    faces_.clear();
}

} // namespace tk
