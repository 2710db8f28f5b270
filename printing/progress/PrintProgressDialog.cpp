/*
 * Keeps three labels and one button in step with a print job that it knows only through messages
 * and one atomic flag. The first showEvent queues a ready message to the work area, and what comes
 * back arrives in onMessage, which rewrites the labels. running_ holds from construction until the
 * job-end message and decides what reject does: ask and raise the flag while it is set, close once
 * it is cleared. A confirmed stop therefore closes the dialog only when the end message arrives.
 */
#include "printing/progress/PrintProgressDialog.h"

#include "editor/print/PrinterPort.h"

#include <QFont>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tk {

namespace {

// Text ids of the dialog.
constexpr int kTextClose = 40053;
constexpr int kTextTitle = 40054;
constexpr int kTextStopQuestion = 40056;
constexpr int kTextPrinted = 40057;
constexpr int kTextSending = 40059;
constexpr int kTextPagesSent = 40060;
constexpr int kTextFinished = 40061;
constexpr int kTextStatusNone = 40072;
constexpr int kTextCancel = 10012;

} // namespace

// Neither workArea nor abort is owned: both must stay valid while the dialog can still use them.
PrintProgressDialog::PrintProgressDialog(QObject* workArea, std::atomic<int>* abort,
                                         QWidget* parent, TextLookup texts, Confirm confirm)
    : QDialog(parent), workArea_(workArea), abort_(abort), texts_(std::move(texts)),
      confirm_(std::move(confirm))
{
    setModal(true);
    setWindowTitle(text(kTextTitle, QStringLiteral("打印进度")));
    sending_ = new QLabel(this);
    sending_->setObjectName(QStringLiteral("1242"));
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("1243"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("1244"));
    // The status shows large, on the dialog's own background.
    QFont big = status_->font();
    big.setPixelSize(20);
    status_->setFont(big);
    status_->setAutoFillBackground(false);
    cancel_ = new QPushButton(text(kTextCancel, QStringLiteral("取消")), this);
    cancel_->setObjectName(QStringLiteral("2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sending_);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    layout->addWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, this, &PrintProgressDialog::reject);
    receiveMessagesOn(this);

    showStatus(kTextStatusNone);
    sending_->clear();
    progress_->clear();
    // Set before any job exists, so that an early Esc asks as well. Only the job-end message
    // clears it, so a job that fails must send that message too.
    running_ = true;
    ticks_ = 0;
}

PrintProgressDialog::~PrintProgressDialog() = default;

// Without a lookup, or when it answers with an empty text, the fallback is returned; where none is
// given the label simply lacks that part.
QString PrintProgressDialog::text(int id, const QString& fallback) const
{
    QString t = texts_ ? texts_(id) : QString();
    return t.isEmpty() ? fallback : t;
}

// labelsParam is one above the count, so that 0 can mean "not reported": 1 shows 0 labels, 4 shows
// 3. The test for more than 0 must come before the subtraction.
void PrintProgressDialog::showStatus(int id, win::WParam labelsParam)
{
    QString t;
    if (id == print::kStatusNoLink)
        t = text(id, tr("The printer cannot be reached: nothing more was printed."));
    else if (id == print::kStatusNoImage)
        t = text(id, tr("The label cannot be drawn for printing: nothing more was printed."));
    else
        t = text(id);
    // The job's own report tells how many labels the printer had taken.
    if ((id == print::kStatusNoLink || id == print::kStatusNoImage) && labelsParam > 0)
        t += QStringLiteral(" ") +
             tr("Labels the printer received: %1.").arg(qulonglong(labelsParam - 1));
    status_->setText(t);
    QPalette pal = status_->palette();
    // Black for the plain state, red for every report of trouble.
    pal.setColor(QPalette::WindowText, id == kTextStatusNone ? QColor(0, 0, 0) : QColor(255, 0, 0));
    status_->setPalette(pal);
    status_->update();
}

void PrintProgressDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (started_)
        return;
    // Show events come again when a hidden dialog is shown, and a second one must not start a
    // second job.
    started_ = true;
    // The job starts once the dialog is up and its loop runs.
    QTimer::singleShot(0, this, [this] {
        win::SendMessage(workArea_, win::WM_PRINT_PROGRESS_READY, win::toWParam(this));
    });
}

win::LResult PrintProgressDialog::onMessage(win::MessageId message, win::WParam wParam,
                                            win::LParam lParam)
{
    switch (message) {
    case win::WM_PRINT_PAGE_DONE:
        // With wParam 3 and lParam 10 the label ends in ":3/10".
        sending_->setText(QStringLiteral("%1:%2/%3")
                              .arg(text(kTextPagesSent))
                              .arg(qulonglong(wParam))
                              .arg(qlonglong(lParam)));
        return 0;
    case win::WM_PRINT_JOB_END:
        sending_->setText(text(kTextFinished));
        // The present caption is the fallback, so the button never goes blank.
        cancel_->setText(text(kTextClose, cancel_->text()));
        // Undoes the disabling in reject, which matters when the user has asked for a stop.
        cancel_->setEnabled(true);
        running_ = false;
        // Stopped by the user: the dialog was only waiting for this.
        if (cancelRequested_)
            done(QDialog::Rejected);
        return 0;
    case win::WM_PRINT_SENDING:
        sending_->setText(text(kTextSending));
        return 0;
    case win::WM_PRINT_TICK:
        // The message carries no number: the count is kept here, one per tick.
        ++ticks_;
        progress_->setText(QStringLiteral("%1 %2").arg(ticks_).arg(text(kTextPrinted)));
        return 0;
    case win::WM_PRINTER_STATUS:
        showStatus(int(lParam), wParam);
        return 0;
    default:
        return 0;
    }
}

void PrintProgressDialog::reject()
{
    if (!running_) {
        done(cancelRequested_ ? QDialog::Rejected : QDialog::Accepted);
        return;
    }
    if (cancelRequested_)
        return; // already asked; the job stops at the next page
    const QString question = text(kTextStopQuestion, tr("Stop printing?"));
    const bool yes =
        confirm_ ? confirm_(question)
                 : QMessageBox::question(this, windowTitle(), question,
                                         QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    // The question box runs its own event loop, so the job may end while it is open. A late Yes is
    // then dropped, and the dialog stays up with its finished text.
    if (!yes || !running_)
        return;
    cancelRequested_ = true;
    if (abort_)
        abort_->store(1);
    // Esc still reaches reject with the button disabled; the cancelRequested_ test there keeps it
    // from asking twice.
    cancel_->setEnabled(false);
}

} // namespace tk
