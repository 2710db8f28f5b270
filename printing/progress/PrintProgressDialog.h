#pragma once
// The print progress dialog: the modal window a work area shows while a print
// job runs. It asks the work area for the job once it is up, shows what the
// job and the printer report, and lets the user stop the job.
//
// Cancel while the job runs asks first; Yes sets the job's abort flag, which
// the job reads between pages, and the dialog stays until the job has ended,
// so the label cannot be edited while the job still works on it. After the
// job has ended the same button closes the dialog without a question.

#include "platform/win/Message.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <functional>

class QLabel;
class QPushButton;

namespace tk {

class PrintProgressDialog : public QDialog, public win::MessageReceiver
{
    Q_OBJECT
public:
    // Interface texts by their Language id (empty when unknown).
    using TextLookup = std::function<QString(int id)>;
    // The question before stopping a running job; true for Yes.
    using Confirm = std::function<bool(const QString& question)>;

    // workArea receives WM_PRINT_PROGRESS_READY with this dialog as wParam
    // once the dialog is shown; abort is the job's abort flag.
    PrintProgressDialog(QObject* workArea, std::atomic<int>* abort, QWidget* parent = nullptr,
                        TextLookup texts = {}, Confirm confirm = {});
    ~PrintProgressDialog() override;

    win::LResult onMessage(win::MessageId message, win::WParam wParam, win::LParam lParam) override;

    bool running() const { return running_; }
    bool cancelRequested() const { return cancelRequested_; }
    int ticks() const { return ticks_; }

    // The controls, for the tests (ids of the window template in the names).
    QLabel* sendingLabel() const { return sending_; }     // 1242
    QLabel* progressLabel() const { return progress_; }   // 1243
    QLabel* statusLabel() const { return status_; }       // 1244
    QPushButton* cancelButton() const { return cancel_; } // 2

public slots:
    // Cancel, Esc and the window's close button.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString text(int id, const QString& fallback = {}) const;
    // labelsParam: the job's count of labels the printer took, plus one; 0
    // when the report does not carry it.
    void showStatus(int id, win::WParam labelsParam = 0);

    QObject* workArea_;
    std::atomic<int>* abort_;
    TextLookup texts_;
    Confirm confirm_;
    QLabel* sending_ = nullptr;
    QLabel* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool running_ = false;
    bool started_ = false;
    bool cancelRequested_ = false;
    int ticks_ = 0;
};

} // namespace tk
