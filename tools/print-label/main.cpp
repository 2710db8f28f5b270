// print-label: prints a label file through the program's own windows, for the
// README's picture of a printed label (scripts/screenshot.sh):
//   print-label <label file> <address> <port> [labels]
// The program starts as the desktop starts it ("--open <file>"), with its
// real port library from this program's folder. Then, with the mouse and the
// keys as a person: the toolbar's Print button; in the print dialog the
// number of labels (3 unless given), the print direction Upright, the
// Network tab, the address, the port and Print; once printing has finished,
// Close in the progress dialog. Any other window that comes up (a message)
// is told on standard error, and the run ends with exit code 1.

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "app/frame/CBrovanelApp.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/CommandIds.h"
#include "editor/workarea/CWorkAreaView.h"
#include "printing/print/CDlgChildNetPrint.h"
#include "printing/print/CDlgChildPrint.h"
#include "printing/print/CDlgPrint.h"
#include "printing/progress/PrintProgressDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cstdio>
#include <functional>

namespace {

using tk::CDlgPrint;
using tk::PrintProgressDialog;
using tk::frame::CBrovanelApp;
using tk::frame::CMainFrame;

bool g_failed = false;

void tell(const QString& text)
{
    std::fprintf(stderr, "print-label: %s\n", qPrintable(text));
}

void fail(const QString& text)
{
    tell(text);
    g_failed = true;
}

void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The text of an edit replaced by typing over it.
void retype(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(edit, text);
    if (edit->text() != text)
        fail(QStringLiteral("the edit %1 shows \"%2\", not \"%3\"")
                 .arg(edit->objectName(), edit->text(), text));
}

// The button of a command on whichever toolbar shows it.
QWidget* toolButton(CMainFrame& frame, int id)
{
    QAction* action = frame.action(id);
    for (QToolBar* bar : frame.findChildren<QToolBar*>())
        if (QWidget* w = bar->widgetForAction(action))
            return w;
    return nullptr;
}

struct Choice
{
    QString address;
    QString port;
    QString labels;
};

// The print dialog as a person fills it in; its Print button last.
void fillPrintDialog(CDlgPrint* d, const Choice& choice)
{
    tk::CDlgChildPrint* page = d->printPage();
    retype(page->serialCountEdit()->edit(), choice.labels);
    QComboBox* direction = page->directionCombo();
    direction->setFocus();
    QTest::keyClick(direction, Qt::Key_Home);
    if (direction->currentIndex() != 0)
        fail(QStringLiteral("the print direction cannot be set upright"));
    QTabBar* ports = page->portTabs();
    QTest::mouseClick(ports, Qt::LeftButton, {}, ports->tabRect(1).center());
    retype(page->netPage()->addressEdit(), choice.address);
    retype(page->netPage()->portEdit(), choice.port);
    click(d->okButton());
    // A refusal leaves the dialog open with its message told.
    if (d->isVisible()) {
        fail(QStringLiteral("the print dialog stayed open"));
        d->reject();
    }
}

// Every modal window as it comes up: the print dialog filled in, the
// progress dialog closed once printing has finished, any other told and
// closed. Stops at the deadline.
class Driver : public QObject
{
public:
    explicit Driver(Choice choice) : choice_(std::move(choice))
    {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, &Driver::look);
        timer_.start();
    }
    bool printed() const { return asked_ && finished_; }

private:
    // A click that opens a window waits in that window's loop; it runs
    // after this look, so that the next look can see that window.
    void later(std::function<void()> step) { QTimer::singleShot(0, this, std::move(step)); }

    void look()
    {
        if (deadline_.hasExpired()) {
            timer_.stop();
            fail(QStringLiteral("printing did not finish within a minute"));
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (auto* print = qobject_cast<CDlgPrint*>(w)) {
            if (asked_) {
                fail(QStringLiteral("the print dialog came up twice"));
                print->reject();
                return;
            }
            asked_ = true;
            later([print, this] { fillPrintDialog(print, choice_); });
        } else if (auto* progress = qobject_cast<PrintProgressDialog*>(w)) {
            if (progress->running() || finished_)
                return;
            finished_ = true;
            tell(progress->sendingLabel()->text());
            later([progress] { click(progress->cancelButton()); });
        } else {
            auto* box = qobject_cast<QMessageBox*>(w);
            fail(QStringLiteral("the program says: %1").arg(box ? box->text() : w->windowTitle()));
            w->close();
        }
    }

    Choice choice_;
    QTimer timer_;
    QDeadlineTimer deadline_{60000};
    bool asked_ = false;
    bool finished_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwick"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tarnwick"));
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 3 || args.size() > 4) {
        std::fputs("usage: print-label <label file> <address> <port> [labels]\n", stderr);
        return 2;
    }
    const QString file = QFileInfo(args[0]).absoluteFilePath();
    const Choice choice{args[1], args[2], args.size() == 4 ? args[3] : QStringLiteral("3")};

    // From the start: a message of the start-up is a window too.
    Driver driver(choice);
    CBrovanelApp program;
    if (!program.InitInstance({QStringLiteral("--open"), file}))
        return 1;
    CMainFrame& frame = *program.mainFrame();
    if (!QTest::qWaitForWindowExposed(&frame))
        fail(QStringLiteral("the main window is not shown"));
    tk::CWorkAreaView* area = frame.FindActiveWorkArea();
    if (!area || QFileInfo(area->filePath()).absoluteFilePath() != file)
        fail(QStringLiteral("%1 did not open").arg(file));
    QWidget* print = toolButton(frame, tk::frame::cmd::Print);
    if (!print)
        fail(QStringLiteral("no toolbar shows the Print button"));
    if (!g_failed) {
        // Returns once the print dialog and the progress dialog are closed.
        click(print);
        if (!driver.printed())
            fail(QStringLiteral("nothing was printed"));
    }
    program.ExitInstance();
    return g_failed ? 1 : 0;
}
