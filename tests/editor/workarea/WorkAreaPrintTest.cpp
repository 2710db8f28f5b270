// Printing from the work area to the test printer over loopback TCP: the
// progress dialog opens, its readiness starts the job, the job's end lets it
// close; Cancel stops the job between two pages.

#include "printing/progress/PrintProgressDialog.h"
#include "tests/editor/print/JobFixture.h"
#include "tests/editor/workarea/WorkAreaFixture.h"
#include "tests/support/PortLibrary.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// Under the thread checker: the toolkit's own libraries are not instrumented,
// so what they do inside is left out; the program's threads are checked.
extern "C" const char* __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}

namespace tk {
namespace {

using print::test::waitForEverything;
using test::boundPortLibrary;

// Sees a message reach the progress dialog before the dialog handles it,
// while the job waits for it.
class MessageWatch : public QObject
{
public:
    std::function<void(win::MessageId, win::WParam)> seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == win::MessageEvent::eventType() && seen) {
            const auto* m = static_cast<win::MessageEvent*>(event);
            seen(m->message(), m->wParam());
        }
        return false;
    }
};

class WorkAreaPrint : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(printer.startTcp(0, &error)) << error;
        w.area->setPortFunctions(&boundPortLibrary());
        CLabelView* v = w.area->view(0);
        v->PlaceRectangle(3, 3);
        auto lock = v->document().lock();
        PrintSettingsBlock& s = v->document().printSettings();
        s.set(PrintSettingsBlock::PortKind, PortNetwork);
        s.set(PrintSettingsBlock::NetworkAddress, 0x7F000001u);
        s.set(PrintSettingsBlock::NetworkPort, printer.port());
        s.set(PrintSettingsBlock::SameLabelCopies, 1);
    }
    void TearDown() override
    {
        if (w.area->printLink() > 0)
            boundPortLibrary().closeDevice(w.area->printLink());
        printer.stop();
    }
    void labels(int n)
    {
        auto lock = w.area->view(0)->document().lock();
        w.area->view(0)->document().printSettings().set(PrintSettingsBlock::SerialLabelCount, n);
    }
    // The labels the printer printed of the job: a marker label sent after
    // the job shows that every byte before it has arrived.
    std::size_t printedOfJob()
    {
        EXPECT_TRUE(waitForEverything(printer, w.area->printLink()));
        return printer.session().labels.size() - 1;
    }

    emu::PrinterEmulator printer;
    test::ShownWorkArea w;
};

TEST_F(WorkAreaPrint, TheProgressDialogRunsTheJobAndClosesAfterIt)
{
    labels(3);
    bool shown = false;
    test::whenModal<PrintProgressDialog>([&](PrintProgressDialog* d) {
        shown = true;
        EXPECT_EQ(w.area->progressWindow(), d);
        EXPECT_TRUE(w.area->printing());
        TK_WAIT_FOR(!d->running());
        EXPECT_EQ(d->sendingLabel()->text(), LangText(40061));
        EXPECT_EQ(d->cancelButton()->text(), LangText(40053));
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    // As the print dialog's OK asks it of the work area.
    win::SendMessage(w.area, win::WM_WA_START_PRINT);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(w.area->printing());
    EXPECT_EQ(w.area->progressWindow(), nullptr);
    EXPECT_EQ(w.area->abortFlag().load(), 0);
    ASSERT_GT(w.area->printLink(), 0);
    EXPECT_EQ(printedOfJob(), 3u);
}

TEST_F(WorkAreaPrint, CancelStopsTheJobBetweenPages)
{
    labels(6);
    MessageWatch watch;
    int pagesSeen = 0;
    bool asked = false;
    watch.seen = [&](win::MessageId m, win::WParam pages) {
        if (m != win::WM_PRINT_PAGE_DONE)
            return;
        ++pagesSeen;
        if (pages != 1)
            return;
        // After the first page the user presses Cancel and answers Yes; the
        // job waits meanwhile, as it waits for every report.
        auto* d = w.area->progressWindow();
        test::whenModal<QMessageBox>([&](QMessageBox* box) {
            asked = true;
            EXPECT_EQ(box->text(), LangText(40056));
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        EXPECT_EQ(w.area->abortFlag().load(), 1);
    };
    QObject::connect(w.area, &CWorkAreaView::progressDialogShown, &watch,
                     [&](PrintProgressDialog* d) { d->installEventFilter(&watch); });
    w.area->ShowPrintProgress();
    EXPECT_TRUE(asked);
    EXPECT_EQ(pagesSeen, 1);
    EXPECT_FALSE(w.area->printing());
    EXPECT_EQ(printedOfJob(), 1u);

    // The next job starts afresh: the flag is cleared when its dialog opens.
    labels(2);
    test::whenModal<PrintProgressDialog>([&](PrintProgressDialog* d) {
        TK_WAIT_FOR(!d->running());
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w.area->ShowPrintProgress();
    EXPECT_EQ(printedOfJob(), 2u + 1u);
}

TEST_F(WorkAreaPrint, WithoutThePortLibraryTheDialogSaysSoAndCloses)
{
    w.area->setPortFunctions(nullptr);
    test::whenModal<PrintProgressDialog>([&](PrintProgressDialog* d) {
        TK_WAIT_FOR(!d->running());
        EXPECT_FALSE(d->statusLabel()->text().isEmpty());
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w.area->ShowPrintProgress();
    EXPECT_FALSE(w.area->printing());
}

} // namespace
} // namespace tk
