// The print progress dialog: what it shows for each report, and Cancel, which
// stops the job between pages and closes the dialog only once the job ended.
#include "printing/progress/PrintProgressDialog.h"

#include "editor/print/PrintJob.h"
#include "editor/print/PrinterPort.h"
#include "editor/print/UiCall.h"

#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <thread>

extern "C" const char* __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}

namespace tk {
namespace {

QString texts(int id)
{
    return QStringLiteral("T%1").arg(id);
}

// The work area's part: told when the dialog is ready for the job.
class WorkArea : public QObject, public win::MessageReceiver
{
public:
    WorkArea() { receiveMessagesOn(this); }
    win::LResult onMessage(win::MessageId m, win::WParam w, win::LParam) override
    {
        if (m == win::WM_PRINT_PROGRESS_READY) {
            readyFrom = w;
            if (onReady)
                onReady();
        }
        return 0;
    }
    win::WParam readyFrom = 0;
    std::function<void()> onReady;
};

QColor statusColour(PrintProgressDialog& d)
{
    return d.statusLabel()->palette().color(QPalette::WindowText);
}

TEST(PrintProgressDialog, OpensAndAsksForTheJob)
{
    WorkArea area;
    std::atomic<int> abort{0};
    PrintProgressDialog d(&area, &abort, nullptr, texts);
    EXPECT_EQ(d.windowTitle(), "T40054");
    EXPECT_EQ(d.cancelButton()->text(), "T10012");
    EXPECT_EQ(d.statusLabel()->text(), "T40072");
    EXPECT_EQ(statusColour(d), QColor(0, 0, 0));
    EXPECT_TRUE(d.sendingLabel()->text().isEmpty());
    EXPECT_TRUE(d.progressLabel()->text().isEmpty());
    EXPECT_TRUE(d.running());
    d.show();
    TK_WAIT_FOR(area.readyFrom == win::toWParam(&d));
}

TEST(PrintProgressDialog, ShowsEveryReport)
{
    WorkArea area;
    PrintProgressDialog d(&area, nullptr, nullptr, texts);
    win::SendMessage(&d, win::WM_PRINT_SENDING);
    EXPECT_EQ(d.sendingLabel()->text(), "T40059");
    win::SendMessage(&d, win::WM_PRINT_PAGE_DONE, 1, 5);
    EXPECT_EQ(d.sendingLabel()->text(), "T40060:1/5");
    win::SendMessage(&d, win::WM_PRINT_TICK);
    win::SendMessage(&d, win::WM_PRINT_TICK);
    EXPECT_EQ(d.progressLabel()->text(), "2 T40057");
    win::SendMessage(&d, win::WM_PRINTER_STATUS, 0, 40062);
    EXPECT_EQ(d.statusLabel()->text(), "T40062");
    EXPECT_EQ(statusColour(d), QColor(255, 0, 0));
    // Back to the plain state after an error: black again.
    win::SendMessage(&d, win::WM_PRINTER_STATUS, 0, 40072);
    EXPECT_EQ(statusColour(d), QColor(0, 0, 0));
    win::SendMessage(&d, win::WM_PRINTER_STATUS, 0, print::kStatusNoLink);
    EXPECT_FALSE(d.statusLabel()->text().isEmpty());
    EXPECT_EQ(statusColour(d), QColor(255, 0, 0));
    const QString noLink = d.statusLabel()->text();
    win::SendMessage(&d, win::WM_PRINTER_STATUS, 0, print::kStatusNoImage);
    EXPECT_FALSE(d.statusLabel()->text().isEmpty());
    EXPECT_NE(d.statusLabel()->text(), noLink);
    EXPECT_EQ(statusColour(d), QColor(255, 0, 0));
    // The job's own report of a lost printer tells how many labels it had.
    win::SendMessage(&d, win::WM_PRINTER_STATUS, print::LabelsReceivedParam(7),
                     print::kStatusNoLink);
    EXPECT_TRUE(d.statusLabel()->text().startsWith(noLink));
    EXPECT_TRUE(d.statusLabel()->text().contains(QStringLiteral(": 7.")));
    win::SendMessage(&d, win::WM_PRINT_JOB_END);
    EXPECT_EQ(d.sendingLabel()->text(), "T40061");
    EXPECT_EQ(d.cancelButton()->text(), "T40053");
    EXPECT_FALSE(d.running());
}

TEST(PrintProgressDialog, AfterTheJobTheButtonClosesWithoutAQuestion)
{
    WorkArea area;
    int asked = 0;
    PrintProgressDialog d(&area, nullptr, nullptr, texts, [&](const QString&) {
        ++asked;
        return true;
    });
    d.show();
    win::SendMessage(&d, win::WM_PRINT_JOB_END);
    QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(PrintProgressDialog, CancelStopsTheJobBetweenPagesAndWaitsForItsEnd)
{
    // A job on its own thread: a page, then it waits for the abort flag the
    // way the print job reads it between pages, then ends.
    WorkArea area;
    std::atomic<int> abort{0};
    bool answer = false;
    int asked = 0;
    PrintProgressDialog d(&area, &abort, nullptr, texts, [&](const QString& q) {
        ++asked;
        EXPECT_EQ(q, "T40056");
        return answer;
    });
    std::atomic<bool> sawAbort{false};
    std::thread job;
    area.onReady = [&] {
        job = std::thread([&] {
            print::SendBlocking(&d, win::WM_PRINT_PAGE_DONE, 1, 3);
            while (abort.load() == 0)
                std::this_thread::yield();
            sawAbort = abort.exchange(0) == 1;
            print::SendBlocking(&d, win::WM_PRINT_JOB_END);
        });
    };
    d.open();
    TK_WAIT_FOR(d.sendingLabel()->text() == QString("T40060:1/3"));

    QTest::mouseClick(d.cancelButton(), Qt::LeftButton); // No: the job goes on
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(abort.load(), 0);

    answer = true;
    QTest::mouseClick(d.cancelButton(), Qt::LeftButton); // Yes
    EXPECT_TRUE(d.cancelRequested());
    TK_WAIT_FOR(!d.isVisible()); // closed only by the job's end
    job.join();
    EXPECT_TRUE(sawAbort);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(asked, 2);
}

} // namespace
} // namespace tk
