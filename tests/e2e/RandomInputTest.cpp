// The main window under a long run of seeded random mouse and key input:
// clicks, drags and double clicks on the label view, the rulers, the
// toolbars, the menus, the label tabs and the font boxes; the menu
// shortcuts, Esc, Enter, Delete, the arrows and typing. The label starts
// with a component of every kind the tools place. Every dialog and popup
// that opens is answered here: a few random things done in it, then it is
// closed. Afterwards the label still saves, reopens and prints to the test
// printer over loopback.
//
// The seed is TK_RANDOM_SEED (a fixed one by default) and the count of
// events TK_RANDOM_EVENTS; both are printed. A crash, an abort or a hang
// (no event for a minute) prints the seed and the last events before the
// process ends; so does a failed check.

#include "app/frame/CBrovanelApp.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/CommandIds.h"
#include "app/shell/CDlgStartup.h"
#include "editor/view/LabelView.h"
#include "editor/workarea/CRulerView.h"
#include "editor/workarea/CWorkAreaView.h"
#include "platform/component/ComponentKind.h"
#include "platform/component/Jqx.h"
#include "platform/language/Language.h"
#include "printing/download/CDlgDownloadTemplate.h"
#include "printing/firmware/CDlgPrinterAppUpdate.h"
#include "printing/page/CDlgChildPage.h"
#include "printing/page/CDlgPageSetting.h"
#include "printing/print/CDlgChildNetPrint.h"
#include "printing/print/CDlgChildPrint.h"
#include "printing/print/CDlgPrint.h"
#include "printing/progress/PrintProgressDialog.h"
#include "tests/e2e/MainWindowDriver.h"
#include "tests/e2e/ProgramFolders.h"
#include "tests/e2e/ProgramServices.h"
#include "tests/editor/workarea/WorkAreaFixture.h"
#include "tests/printing/PageDialogTestSupport.h"
#include "tests/printing/PrintDialogDriver.h"
#include "tests/support/WaitFor.h"
#include "tools/printer-emulator/lib/PrinterEmulator.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <unistd.h>
#include <vector>

// Under the sanitizers: called before a report ends the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace tk {
namespace {

using frame::CBrovanelApp;
using frame::CMainFrame;
namespace cmd = frame::cmd;

// The seed taken when TK_RANDOM_SEED is unset or is not an unsigned number. The same seed gives
// the same row of draws, though what a draw meets still depends on the windows open at that
// moment.
constexpr unsigned kDefaultSeed = 20261231;
constexpr int kDefaultEvents = 20000;
// A run with no event for this long hangs.
constexpr int kHangSeconds = 60;

// --- What happened last, printable from a signal handler -------------------

class EventLog
{
public:
    // The log is a ring of this many lines. A text longer than the width, its end mark included,
    // is cut by vsnprintf() and does not run into the next line.
    static constexpr int kLines = 50;
    static constexpr int kWidth = 240;

    // The seed's words are made here, outside any signal handler.
    void setSeed(unsigned seed)
    {
        // The longest text, with a seed of 4294967295 printed twice, takes 43 characters and its
        // end mark, so the 64 bytes hold it.
        std::snprintf(seedText_, sizeof seedText_, "seed %u (TK_RANDOM_SEED=%u)", seed, seed);
    }

    // The format is argument 2 for the compiler's check because `this` counts as argument 1. The
    // count is read and later stored, not incremented in one step, so lines may come from one
    // thread at a time; the watchdog's thread only reads.
    void add(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        const unsigned n = count_.load(std::memory_order_relaxed);
        char* line = lines_[n % kLines];
        int used = std::snprintf(line, kWidth, "%6u  ", n);
        va_list args;
        va_start(args, format);
        std::vsnprintf(line + used, std::size_t(kWidth - used), format, args);
        va_end(args);
        // Stored last and with release order: a thread that reads the count with acquire order
        // finds the text of the newest counted line already written.
        count_.store(n + 1, std::memory_order_release);
    }
    unsigned count() const { return count_.load(std::memory_order_acquire); }

    // Only write() and strnlen(): safe in a signal handler.
    void dump(const char* why) const
    {
        putText("\n=== random input: ");
        putText(why);
        putText("; ");
        putText(seedText_);
        putText("; the last events:\n");
        const unsigned total = count();
        // Oldest line first. With 120 events so far this starts at 70, so the places read are 20
        // to 49 and then 0 to 19; with 50 or fewer it starts at 0.
        const unsigned first = total > kLines ? total - kLines : 0;
        for (unsigned i = first; i < total; ++i) {
            const char* line = lines_[i % kLines];
            put(line, int(strnlen(line, kWidth)));
            put("\n", 1);
        }
        put("===\n", 4);
    }

private:
    static void putText(const char* text) { put(text, int(strnlen(text, kWidth))); }
    static void put(const char* text, int n)
    {
        // write() may take only a part of the text, so the rest is offered again. An error or a
        // zero ends the attempt, as there is nobody to report it to from a signal handler.
        while (n > 0) {
            const ssize_t written = ::write(2, text, std::size_t(n));
            if (written <= 0)
                return;
            text += written;
            n -= int(written);
        }
    }

    char seedText_[64] = {};
    std::atomic<unsigned> count_{0};
    char lines_[kLines][kWidth] = {};
};

// Global because the signal handler, the sanitizer's callback and the watchdog's thread all reach
// it without being handed an object.
EventLog g_log;

// --- A crash or an abort prints the log, then goes on as it would ---------

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// Entry i belongs to kSignals[i]; the constructor, the destructor and the handler all rely on the
// two arrays having the same order.
struct sigaction g_previous[std::size(kSignals)];
// One end of the process can come past several reporters: the watchdog prints and then calls
// abort(), which raises SIGABRT and so enters onSignal(). The flag lets the first one print, with
// its own reason.
std::atomic<bool> g_dumped{false};

void dumpOnce(const char* why)
{
    // exchange() returns the old value, so of two threads that get here together exactly one sees
    // false and prints.
    if (!g_dumped.exchange(true))
        g_log.dump(why);
}

void onDeath()
{
    dumpOnce("a sanitizer ends the run");
}

void onSignal(int signal)
{
    dumpOnce(signal == SIGABRT ? "aborted" : "crashed");
    // The previous action must be back before raise(), or the signal would come straight back into
    // this handler again and again.
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        if (kSignals[i] == signal)
            sigaction(signal, &g_previous[i], nullptr);
    // Back in the previous handler (the sanitizer's, or the default).
    raise(signal);
}

// Holds the handlers for its lifetime. The test makes it before the program starts, so a crash
// during start-up prints the log as well, and the destructor puts the earlier handlers back for
// whatever runs later in the process.
class CrashReport
{
public:
    CrashReport()
    {
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        // Without SA_NODEFER the signal would stay blocked while its handler runs, and the raise()
        // at the handler's end would take effect only after the return from it.
        action.sa_flags = SA_NODEFER;
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &action, &g_previous[i]);
        // The function is declared weak: its address is null in a build without a sanitizer
        // runtime, so it has to be tested before the call.
        if (__sanitizer_set_death_callback)
            __sanitizer_set_death_callback(onDeath);
    }
    ~CrashReport()
    {
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &g_previous[i], nullptr);
        if (__sanitizer_set_death_callback)
            __sanitizer_set_death_callback(nullptr);
    }
};

// --- A run that stops moving prints the log and aborts ---------------------

class Watchdog
{
public:
    // The thread compares the event count once a second. A changed count sets `still` back to 0;
    // an unchanged one adds 1, and at kHangSeconds the run counts as hung. It measures logged
    // lines, not steps, so a long nested dialog that still logs is no hang.
    Watchdog()
        : thread_([this] {
              std::unique_lock lock(mutex_);
              unsigned seen = g_log.count();
              int still = 0;
              while (!stop_) {
                  wake_.wait_for(lock, std::chrono::seconds(1));
                  const unsigned now = g_log.count();
                  still = now == seen ? still + 1 : 0;
                  seen = now;
                  // stop_ is looked at again because the destructor may have set it during the
                  // wait, when the run has ended in good order and must not be aborted.
                  if (still >= kHangSeconds && !stop_) {
                      dumpOnce("no event for a minute: the program hangs");
                      std::abort();
                  }
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            // Set under the mutex that the thread holds between its check of stop_ and its wait,
            // so the notification cannot fall in the gap between the two.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        // The thread uses the mutex, the condition and the flag until it returns, so it has to be
        // joined before these members are destroyed.
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    // Declared last on purpose of order: members are built in the order of declaration, and the
    // thread uses the three above from its first moment.
    std::thread thread_;
};

// Typing as a keyboard does; QtTest's own typing knows only ASCII.
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QPointer<QWidget> alive(w);
        if (!alive)
            return;
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, char(c.unicode()));
            continue;
        }
        // The key code is 0 and the character travels as the event's text, which is what a text
        // field inserts.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        // The press may have closed and deleted the widget, and the release must not go to a
        // deleted one.
        if (!alive)
            return;
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Returns the bytes by value. Callers take constData() inside the log call itself, where the
// temporary lives until the line is formatted; a pointer kept for later would dangle.
QByteArray nameOf(const QObject* o)
{
    if (!o)
        return "null";
    return QByteArray(o->metaObject()->className()) + "#" + o->objectName().toUtf8();
}

// --- The random person -----------------------------------------------------

class RandomPerson
{
public:
    // All choices come from this one generator, so an added, removed or reordered draw changes
    // everything a given seed does from that point on.
    RandomPerson(CMainFrame& frame, unsigned seed, QString folder, std::uint16_t printerPort)
        : frame_(frame), rng_(seed), folder_(std::move(folder)), printerPort_(printerPort)
    {
    }

    // Gives 0 to n - 1. For n of 1 or less it gives 0 without drawing, so a caller has to rule out
    // an empty list first. The generator's numbers are fixed by the C++ standard and the remainder
    // keeps them so, whereas the library's distributions may differ from one implementation to
    // another.
    int pick(int n) { return n <= 1 ? 0 : int(rng_() % unsigned(n)); }
    // chance(55) is true for the draws 0 to 54; chance(0) is never true and chance(100) always is.
    bool chance(int percent) { return pick(100) < percent; }
    // Null for an empty list, in which case nothing is drawn; callers test the result before they
    // click.
    template <class T> T* any(const QList<T*>& list)
    {
        return list.isEmpty() ? nullptr : list.at(pick(int(list.size())));
    }
    // In the widget's own coordinates. A widget of no width or height counts as one pixel, which
    // gives its top left corner.
    QPoint pointIn(const QWidget* w)
    {
        const QRect r = w->rect();
        return QPoint(r.left() + pick(std::max(1, r.width())),
                      r.top() + pick(std::max(1, r.height())));
    }

    // Answers the windows that open while an event is delivered: one thing
    // in the topmost one on each turn of whichever event loop runs.
    void startAnswering()
    {
        answering_ = true;
        scheduleTurn();
    }
    // Only clears the flag: the turn already waiting finds it false, returns and asks for no
    // further one.
    void stopAnswering() { answering_ = false; }

    // One event on the main window, or on the popup or window it left open.
    void step(int number)
    {
        number_ = number;
        // Lets turn() act while the event is delivered. An event that opens a modal dialog does
        // not return until the dialog closes, so the answers must come from turns inside the
        // dialog's own loop.
        ++busy_;
        if (QWidget* open = openWindow())
            answer(open);
        else
            onMainWindow();
        --busy_;
        QCoreApplication::processEvents();
        // Objects given to deleteLater() are not deleted by processEvents() when it is called in a
        // plain loop like the test's, outside a running event loop. Without this line, closed
        // dialogs and labels would pile up over thousands of steps.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Something the test does itself, its windows answered as well.
    void run(const std::function<void()>& fn)
    {
        // Counts as busy like step(), so that a dialog opened by `fn` is answered by turn() and
        // does not block the test.
        ++busy_;
        fn();
        --busy_;
    }

    int windowsAnswered() const { return answered_; }
    bool stuck() const { return stuck_; }

private:
    // The state of one showing of a window: `budget` is how many random actions are left before
    // closing begins, and `tries` how often closing was attempted, which also selects the way it
    // is done.
    struct Answer
    {
        bool seen = false;
        int budget = 0;
        int tries = 0;
    };

    // --- windows that open ---

    static QWidget* openWindow()
    {
        // A popup comes first because it takes the mouse and keys even when a modal dialog lies
        // under it.
        if (QWidget* popup = QApplication::activePopupWidget(); popup && popup->isVisible())
            return popup;
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
            return modal;
        return nullptr;
    }

    // A timer of 0 ms fires in whichever event loop runs next, the loop of a dialog just opened
    // included.
    void scheduleTurn()
    {
        // Dropped with the person.
        QTimer::singleShot(0, &context_, [this] { turn(); });
    }

    // The next turn is asked for first: when what is done here opens a
    // window of its own, its loop takes the next turn and answers it.
    void turn()
    {
        if (!answering_)
            return;
        scheduleTurn();
        // Outside step() and run() the chain of turns keeps going but touches nothing; the
        // processEvents() at the end of step() therefore does not use up random draws.
        if (busy_ == 0)
            return;
        if (QWidget* open = openWindow())
            answer(open);
    }

    // True while an answer to this window is still on the call stack, perhaps below the event loop
    // of another window it opened.
    bool handling(QWidget* w) const
    {
        for (const QPointer<QWidget>& h : handling_)
            if (h == w)
                return true;
        return false;
    }

    // Works in two phases: random actions while the budget lasts, then attempts to close. A click
    // made here can open a second window whose loop takes further turns, so this may run again for
    // that window before the first call is done; the same window is not entered twice.
    void answer(QWidget* w)
    {
        if (handling(w))
            return;
        handling_.push_back(w);
        Answer& a = answerOf(w);
        if (!a.seen) {
            a.seen = true;
            a.budget = budgetFor(w);
            ++answered_;
            g_log.add("   open %s", nameOf(w).constData());
        }
        if (a.budget > 0) {
            // Counted before the action, like the tries below: `a` refers into answers_, and a
            // nested answer can add to or erase from that vector and leave the reference invalid.
            --a.budget;
            doSomething(w);
        } else {
            // A print job ends on its own: closing starts after it.
            const auto* progress = qobject_cast<PrintProgressDialog*>(w);
            if (!progress || !progress->running())
                close(w, a.tries++);
        }
        // Nested answers finish before the outer one goes on, so the last entry is this call's
        // own, even if the window has been deleted and its pointer is null by now.
        handling_.pop_back();
    }

    // What is done in a window while it shows; a window shown again starts
    // afresh.
    Answer& answerOf(QWidget* w)
    {
        // Closed and deleted windows are dropped first. A QPointer becomes null with its widget,
        // so a new window that happens to get an old one's address does not inherit its counts.
        std::erase_if(answers_, [](const std::pair<QPointer<QWidget>, Answer>& e) {
            return !e.first || !e.first->isVisible();
        });
        for (auto& [window, answer] : answers_)
            if (window == w)
                return answer;
        answers_.emplace_back(w, Answer{});
        return answers_.back().second;
    }

    int budgetFor(QWidget* w)
    {
        // The template download and the firmware update talk to printers
        // and servers: closed at once.
        if (qobject_cast<CDlgDownloadTemplate*>(w) || qobject_cast<CDlgPrinterAppUpdate*>(w))
            return 0;
        // No random actions for these two, because close() has its own random answers for them: a
        // file name, or one of the box's buttons.
        if (qobject_cast<QFileDialog*>(w) || qobject_cast<QMessageBox*>(w))
            return 0;
        if (auto* print = qobject_cast<CDlgPrint*>(w))
            toTestPrinter(print);
        // A menu gets 0 to 2 actions, other windows 0 to 6. With 0, the closing begins on the very
        // turn the window is first seen.
        return qobject_cast<QMenu*>(w) ? pick(3) : pick(7);
    }

    // The print dialog prints to the test printer on loopback.
    void toTestPrinter(CDlgPrint* d)
    {
        g_log.add("   print dialog to the test printer");
        test::toTestPrinter(d, printerPort_);
    }

    // Widgets a click may go to inside `w`.
    QList<QWidget*> targetsIn(QWidget* w)
    {
        // Asked for anew at every click, because the last action may have hidden, disabled or
        // replaced controls. The window test leaves out the controls of a separate window that is
        // a child of this one.
        QList<QWidget*> out;
        const auto* print = qobject_cast<CDlgPrint*>(w);
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(w) || !c->isEnabled() || c->window() != w)
                continue;
            // A click on a list or table lands on its viewport, a plain widget, which is
            // recognised here by its parent being an item view.
            if (!qobject_cast<QAbstractButton*>(c) && !qobject_cast<QComboBox*>(c) &&
                !qobject_cast<QLineEdit*>(c) && !qobject_cast<QAbstractSpinBox*>(c) &&
                !qobject_cast<QTabBar*>(c) &&
                !(c->parentWidget() && qobject_cast<QAbstractItemView*>(c->parentWidget())))
                continue;
            if (print) {
                // The port stays the test printer's.
                CDlgChildPrint* page = print->printPage();
                if (c == page->portTabs() || page->netPage()->isAncestorOf(c) ||
                    reinterpret_cast<QWidget*>(page->usbPage())->isAncestorOf(c) ||
                    reinterpret_cast<QWidget*>(page->comPage())->isAncestorOf(c))
                    continue;
            }
            out.push_back(c);
        }
        return out;
    }

    void doSomething(QWidget* w)
    {
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            // Exit is left out, as it would end the program in the middle of the run. Separators
            // and disabled entries are left out too, so a menu with nothing else just loses one
            // turn of its budget.
            QList<QAction*> entries;
            for (QAction* a : menu->actions())
                if (a->isVisible() && a->isEnabled() && !a->isSeparator() &&
                    a != frame_.action(cmd::Exit))
                    entries.push_back(a);
            if (QAction* a = any(entries)) {
                g_log.add("   menu entry %s", a->text().toUtf8().constData());
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            }
            return;
        }
        const bool printing = qobject_cast<CDlgPrint*>(w) != nullptr;
        // The job is left to run undisturbed; close() cancels the dialog once the job has ended.
        if (qobject_cast<PrintProgressDialog*>(w))
            return;
        // With something to click, 55 of 100 actions are clicks, about 7 type a text and 38 press
        // a key. With nothing to click, the 55 fall through to the other two.
        if (chance(55)) {
            if (QWidget* c = any(targetsIn(w))) {
                const QPoint p = pointIn(c);
                g_log.add("   click %s at %d,%d", nameOf(c).constData(), p.x(), p.y());
                QTest::mouseClick(c, Qt::LeftButton, {}, p);
                return;
            }
        }
        // Not in the print dialog, where a text such as 99999999 could land in a field for a count
        // of copies and start an endless job.
        if (!printing && chance(15)) {
            // Text a person might type into a field, sound or not.
            static const char* const texts[] = {
                "0", "-1", "99999999", "3.5", "abc", "\xe4\xb8\xad\xe6\x96\x87", "%s%n", "  "};
            const char* text = texts[pick(int(std::size(texts)))];
            QWidget* to = QApplication::focusWidget();
            if (!to || to->window() != w)
                to = w;
            g_log.add("   type \"%s\" to %s", text, nameOf(to).constData());
            typeText(to, QString::fromUtf8(text));
            return;
        }
        static const Qt::Key keys[] = {Qt::Key_Tab,       Qt::Key_Space, Qt::Key_Up,
                                       Qt::Key_Down,      Qt::Key_Left,  Qt::Key_Right,
                                       Qt::Key_Backspace, Qt::Key_Home,  Qt::Key_End,
                                       Qt::Key_Return,    Qt::Key_A,     Qt::Key_7};
        // In the print dialog the last entry, the 7, is left out, since it could turn 1 copy into
        // 17. An added key must therefore go before it, and an added digit needs the same
        // treatment.
        const int count = int(std::size(keys)) - (printing ? 1 : 0);
        const Qt::Key key = keys[pick(count)];
        // The focus may be nowhere or in another window; the window itself then takes the key.
        QWidget* to = QApplication::focusWidget();
        if (!to || to->window() != w)
            to = w;
        g_log.add("   key %x to %s", unsigned(key), nameOf(to).constData());
        QTest::keyClick(to, key);
    }

    // The ways of closing take turns: Esc at tries 0, 3, 6, the cancel button at 1, 4, 7, and the
    // window's own close at 2, 5, 8. A dialog that ignores one of them, or asks a question back,
    // still meets the others.
    void close(QWidget* w, int tries)
    {
        // After 41 attempts, tries 0 to 40, the window is given up and the failure recorded once.
        // Hiding a dialog ends its exec(), so the blocked step returns and the test's loop can
        // stop on stuck().
        if (tries > 40) {
            if (!stuck_) {
                ADD_FAILURE() << "a window does not close: " << nameOf(w).constData();
                dumpOnce("a window does not close");
            }
            stuck_ = true;
            w->hide();
            return;
        }
        if (auto* file = qobject_cast<QFileDialog*>(w)) {
            answerFile(file);
            return;
        }
        if (auto* progress = qobject_cast<PrintProgressDialog*>(w)) {
            if (!progress->running()) {
                g_log.add("   progress done: cancel");
                test::click(progress->cancelButton());
            }
            return;
        }
        // A random button on the first attempt reaches the yes, no and cancel paths alike. If the
        // box is still there afterwards, the ordinary ways of closing follow.
        if (auto* box = qobject_cast<QMessageBox*>(w); box && tries == 0) {
            if (QAbstractButton* b = any(box->buttons())) {
                g_log.add("   message box: %s", b->text().toUtf8().constData());
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        if (tries % 3 == 0) {
            QWidget* to = QApplication::focusWidget();
            if (!to || to->window() != w)
                to = w;
            g_log.add("   Esc to %s", nameOf(to).constData());
            QTest::keyClick(to, Qt::Key_Escape);
            return;
        }
        if (tries % 3 == 1) {
            // The role finds the cancel button whatever its text is. Dialogs that have plain push
            // buttons instead of a button box are searched by text below; when neither finds one,
            // the window is simply closed.
            for (QDialogButtonBox* box : w->findChildren<QDialogButtonBox*>())
                for (QAbstractButton* b : box->buttons())
                    if (box->buttonRole(b) == QDialogButtonBox::RejectRole && b->isVisible() &&
                        b->isEnabled()) {
                        g_log.add("   cancel %s", nameOf(w).constData());
                        QTest::mouseClick(b, Qt::LeftButton);
                        return;
                    }
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text() == LangText(10012) && b->isVisible() && b->isEnabled()) {
                    g_log.add("   cancel %s", nameOf(w).constData());
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
        }
        g_log.add("   close %s", nameOf(w).constData());
        w->close();
    }

    // A file dialog: cancelled, or given a name in the run's folder.
    void answerFile(QFileDialog* d)
    {
        // The name field of Qt's own file dialog. When it is not there, the dialog is cancelled,
        // since there is nowhere to type a path.
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QString path;
        if (d->acceptMode() == QFileDialog::AcceptSave) {
            // Just four names, so later saves can meet a file that is already there and the
            // question about replacing it.
            if (chance(50))
                path = folder_ + QStringLiteral("/saved-%1").arg(pick(4));
        } else if (chance(40)) {
            // Sorted by name, so that the same draw picks the same file whatever order the disk
            // lists them in.
            const QFileInfoList files = QDir(folder_).entryInfoList(QDir::Files, QDir::Name);
            if (!files.isEmpty())
                path = files.at(pick(int(files.size()))).absoluteFilePath();
        }
        if (path.isEmpty() || !name) {
            g_log.add("   file dialog: cancel");
            d->reject();
            return;
        }
        g_log.add("   file dialog: %s", path.toUtf8().constData());
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
        // The name may have been refused, or the question about replacing a file answered with no.
        // The dialog is then cancelled here.
        if (d->isVisible())
            d->reject();
    }

    // --- the main window ---

    CLabelView* view() const
    {
        // Asked for at each use, because any event may close the label or switch to another. Null
        // when no label is open.
        CWorkAreaView* area = frame_.FindActiveWorkArea();
        return area ? area->activeView() : nullptr;
    }

    Qt::KeyboardModifiers modifiers()
    {
        // Six of eight draws give no modifier, one gives Shift and one gives Ctrl.
        switch (pick(8)) {
        case 0:
            return Qt::ShiftModifier;
        case 1:
            return Qt::ControlModifier;
        default:
            return {};
        }
    }

    // A point on the label view: on a component half of the time.
    QPoint pointOnView(CLabelView* v)
    {
        if (chance(50)) {
            JqxRect r{};
            bool found = false;
            {
                // The lock covers only the reading of the rectangle and ends with this block, so
                // no input event is delivered while the document is held.
                auto lock = v->document().lock();
                const auto& list = v->document().components();
                if (!list.empty()) {
                    const auto& c = list.at(std::size_t(pick(int(list.size()))));
                    found = JQX_GetCrisisRectPx(c.manager->component(), &r);
                }
            }
            if (found) {
                const QPoint a = v->toViewport(QPoint(r.left, r.top));
                const QPoint b = v->toViewport(QPoint(r.right, r.bottom));
                // The corners may come in either order, hence normalized(). The 3 pixels on each
                // side let the point fall on the component's edges and just outside them, not only
                // inside.
                const QRect box = QRect(a, b).normalized().adjusted(-3, -3, 3, 3);
                return QPoint(box.left() + pick(box.width() + 1),
                              box.top() + pick(box.height() + 1));
            }
        }
        return pointIn(v->viewport());
    }

    // The wheel, with Ctrl or Shift now and then.
    void wheel(QWidget* w, QPoint p, Qt::KeyboardModifiers mods, const char* what)
    {
        // From -360 to 360 in steps of 120, the unit Qt uses for one notch of a wheel. 0 comes up
        // too and makes an event that does not scroll.
        const int steps = (pick(7) - 3) * 120;
        g_log.add("wheel %s %d,%d by %d mods %x", what, p.x(), p.y(), steps, unsigned(mods));
        QWheelEvent e(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, steps),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }

    // After the wheel's 8 in 100, ten equal cases share the rest: four clicks, three drags, two
    // double clicks and one right click. The modifiers go to the wheel, the clicks and the drags;
    // the other two come without.
    void mouseOn(QWidget* w, QPoint p, const char* what)
    {
        const Qt::KeyboardModifiers mods = modifiers();
        if (chance(8)) {
            wheel(w, p, mods, what);
            return;
        }
        switch (pick(10)) {
        case 0:
        case 1:
        case 2:
        case 3: {
            g_log.add("click %s %d,%d mods %x", what, p.x(), p.y(), unsigned(mods));
            QTest::mouseMove(w, p);
            QTest::mouseClick(w, Qt::LeftButton, mods, p);
            break;
        }
        case 4:
        case 5:
        case 6: {
            // Up to 80 pixels away in each direction, so a drag can be tiny or end outside the
            // widget.
            QPoint to = p + QPoint(pick(161) - 80, pick(161) - 80);
            g_log.add("drag %s %d,%d to %d,%d mods %x", what, p.x(), p.y(), to.x(), to.y(),
                      unsigned(mods));
            QTest::mouseMove(w, p);
            QTest::mousePress(w, Qt::LeftButton, mods, p);
            const int steps = 1 + pick(3);
            for (int i = 1; i <= steps; ++i) {
                QPointer<QWidget> alive(w);
                // Evenly spaced moves that end exactly at `to`. From 100,100 to 160,70 in 3 steps
                // they go to 120,90, then 140,80, then 160,70.
                QTest::mouseMove(w, p + (to - p) * i / steps);
                // A move can lead to the widget being deleted; the remaining moves and the release
                // must then not be sent to it.
                if (!alive)
                    return;
            }
            QTest::mouseRelease(w, Qt::LeftButton, mods, to);
            break;
        }
        case 7:
        case 8: {
            g_log.add("double click %s %d,%d", what, p.x(), p.y());
            QTest::mouseMove(w, p);
            QTest::mouseDClick(w, Qt::LeftButton, {}, p);
            break;
        }
        default: {
            g_log.add("right click %s %d,%d", what, p.x(), p.y());
            QTest::mouseMove(w, p);
            QTest::mouseClick(w, Qt::RightButton, {}, p);
            break;
        }
        }
    }

    void onMainWindow()
    {
        // Of 100 draws, 34 go to the label view, 4 to the rulers, 12 to the toolbars, 6 to the
        // menus, 3 to the tabs, 4 to the font boxes and 37 to the keys. Without an open label the
        // view's share goes to the keys.
        const int kind = pick(100);
        CLabelView* v = view();
        if (kind < 34) {
            if (v)
                mouseOn(v->viewport(), pointOnView(v), "view");
            else
                key();
        } else if (kind < 38) {
            CWorkAreaView* area = frame_.FindActiveWorkArea();
            QList<CRulerView*> rulers;
            if (area)
                for (CRulerView* r : area->findChildren<CRulerView*>())
                    if (r->isVisible())
                        rulers.push_back(r);
            if (CRulerView* r = any(rulers))
                mouseOn(r, pointIn(r), "ruler");
        } else if (kind < 50) {
            toolbar();
        } else if (kind < 56) {
            menu();
        } else if (kind < 59) {
            tabs();
        } else if (kind < 63) {
            fontBox();
        } else {
            key();
        }
    }

    void toolbar()
    {
        // Collected afresh each time, since every event may enable, disable or hide buttons. The
        // Exit button is left out, because it would end the program during the run.
        QList<QToolButton*> buttons;
        for (QToolBar* bar : frame_.findChildren<QToolBar*>())
            if (bar->isVisible())
                for (QToolButton* b : bar->findChildren<QToolButton*>())
                    if (b->isVisible() && b->isEnabled() &&
                        b->defaultAction() != frame_.action(cmd::Exit))
                        buttons.push_back(b);
        if (QToolButton* b = any(buttons)) {
            g_log.add("toolbar %s", b->defaultAction()
                                        ? b->defaultAction()->text().toUtf8().constData()
                                        : "button");
            if (chance(10)) {
                QTest::mouseDClick(b, Qt::LeftButton);
            } else {
                QTest::mouseClick(b, Qt::LeftButton);
            }
        }
    }

    // The click leaves the menu open as the active popup, and the following steps find it through
    // openWindow() and choose an entry or close it.
    void menu()
    {
        QMenuBar* bar = frame_.menuBar();
        QList<QAction*> titles;
        for (QAction* a : bar->actions())
            if (a->isVisible() && a->isEnabled())
                titles.push_back(a);
        if (QAction* a = any(titles)) {
            g_log.add("menu %s", a->text().toUtf8().constData());
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(a).center());
        }
    }

    void tabs()
    {
        // Null when the area shows no tabs. Labels come and go during the run, so neither the bar
        // nor the count of its tabs is kept between steps.
        auto* bar = frame_.mdiArea()->findChild<QTabBar*>();
        if (!bar || !bar->isVisible() || bar->count() == 0)
            return;
        const int tab = pick(bar->count());
        if (chance(15)) {
            // A tab without a close button on this side is clicked like the others.
            if (QWidget* closeButton = bar->tabButton(tab, QTabBar::RightSide)) {
                g_log.add("close tab %d", tab);
                QTest::mouseClick(closeButton, Qt::LeftButton);
                return;
            }
        }
        g_log.add("tab %d", tab);
        if (chance(20))
            QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        else
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }

    void fontBox()
    {
        QComboBox* box = chance(50) ? frame_.fontNameBox() : frame_.fontSizeBox();
        if (!box->isVisible() || !box->isEnabled())
            return;
        switch (pick(3)) {
        case 0:
            g_log.add("font box %s: click", nameOf(box).constData());
            QTest::mouseClick(box, Qt::LeftButton);
            break;
        case 1: {
            static const char* const texts[] = {"12", "0", "-3", "999", "abc", "7.5", ""};
            const char* text = texts[pick(int(std::size(texts)))];
            g_log.add("font box %s: type \"%s\"", nameOf(box).constData(), text);
            box->lineEdit()->setFocus();
            // Selects what stands in the box, so that the typed text replaces it. For the empty
            // text nothing is typed, and Enter confirms the old value.
            QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
            typeText(box->lineEdit(), QString::fromLatin1(text));
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            break;
        }
        default:
            g_log.add("font box %s: double click", nameOf(box).constData());
            QTest::mouseDClick(box->lineEdit(), Qt::LeftButton);
            break;
        }
    }

    void key()
    {
        struct Press
        {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
        };
        static const Press presses[] = {
            {Qt::Key_D, Qt::ControlModifier},
            {Qt::Key_L, Qt::ControlModifier},
            {Qt::Key_N, Qt::ControlModifier},
            {Qt::Key_O, Qt::ControlModifier},
            {Qt::Key_P, Qt::ControlModifier},
            {Qt::Key_R, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_C, Qt::ControlModifier},
            {Qt::Key_V, Qt::ControlModifier},
            {Qt::Key_X, Qt::ControlModifier},
            {Qt::Key_A, Qt::ControlModifier},
            {Qt::Key_Escape, {}},
            {Qt::Key_Return, {}},
            {Qt::Key_Enter, {}},
            {Qt::Key_Delete, {}},
            {Qt::Key_Backspace, {}},
            {Qt::Key_Left, {}},
            {Qt::Key_Right, {}},
            {Qt::Key_Up, {}},
            {Qt::Key_Down, {}},
            {Qt::Key_Left, Qt::ShiftModifier},
            {Qt::Key_Up, Qt::ControlModifier},
            {Qt::Key_Right, Qt::ControlModifier},
            {Qt::Key_Down, Qt::ShiftModifier},
            {Qt::Key_Tab, {}},
            {Qt::Key_Space, {}},
            {Qt::Key_Home, {}},
            {Qt::Key_End, {}},
            {Qt::Key_F2, {}},
            {Qt::Key_F1, {}},
        };
        // A focus widget of another window is passed over in favour of the label view, or of the
        // frame when no label is open.
        QWidget* to = QApplication::focusWidget();
        if (!to || to->window() != &frame_)
            to = view() ? view()->viewport() : static_cast<QWidget*>(&frame_);
        if (chance(30)) {
            static const char* const words[] = {"a",    "Zq", "12",  "\xe4\xb8\xad",
                                                "%d%s", " ",  "x\ty"};
            const char* word = words[pick(int(std::size(words)))];
            // The word is an argument and not the format, so "%d%s" is logged as it stands.
            g_log.add("type \"%s\" to %s", word, nameOf(to).constData());
            typeText(to, QString::fromUtf8(word));
            return;
        }
        // The shortcuts, the editing keys and the arrows are equally likely, as each has one entry
        // in the table. A second entry for a key doubles its share.
        const Press& p = presses[pick(int(std::size(presses)))];
        g_log.add("key %x mods %x to %s", unsigned(p.key), unsigned(p.mods),
                  nameOf(to).constData());
        QTest::keyClick(to, p.key, p.mods);
    }

    CMainFrame& frame_;
    QObject context_;
    std::mt19937 rng_;
    QString folder_;
    std::uint16_t printerPort_;
    bool answering_ = false;
    int busy_ = 0;
    int number_ = 0;
    int answered_ = 0;
    bool stuck_ = false;
    // Guarded pointers used as a stack, the innermost answer last: a window can be deleted while
    // its answer is still running.
    std::vector<QPointer<QWidget>> handling_;
    std::vector<std::pair<QPointer<QWidget>, Answer>> answers_;
};

unsigned seedFromEnvironment()
{
    // An empty, negative or non-numeric value fails to convert and gives the default seed; 0 is a
    // valid seed.
    bool ok = false;
    const unsigned seed = qEnvironmentVariable("TK_RANDOM_SEED").toUInt(&ok);
    return ok ? seed : kDefaultSeed;
}

int eventsFromEnvironment()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("TK_RANDOM_EVENTS", &ok);
    // 0 is allowed and skips the random steps, which leaves the placing of the components and the
    // final save, reopen and print. A negative count gives the default.
    return ok && n >= 0 ? n : kDefaultEvents;
}

class RandomInput : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Must come before the program is made, so that it finds this folder when it reads its
        // settings. The number keeps the settings of one run from another's.
        ASSERT_TRUE(settings.use(test::processFolder() +
                                 QStringLiteral("/random-config-%1").arg(test::runNumber())));
        ASSERT_TRUE(test::placePortLibrary(dir.path()));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("files")));
        std::string error;
        // The port is not fixed: 0 leaves the choice open, and the test asks printer.port() for
        // the one in use, so runs side by side do not collide.
        ASSERT_TRUE(printer.startTcp(0, &error)) << error;
        // Dialogs that start in the working folder start in ours.
        oldCurrent = QDir::currentPath();
        QDir::setCurrent(files());
    }
    void TearDown() override
    {
        // Undone before the fixture's members are destroyed: the temporary folder is removed then,
        // and the process should no longer be working inside it.
        QDir::setCurrent(oldCurrent);
        printer.stop();
        settings.restore();
    }

    QString files() const { return dir.filePath(QStringLiteral("files")); }

    // Takes the place of the program's message windows, so a message opens nothing that needs an
    // answer. The last text is kept for the final check, where it often tells why nothing was
    // printed.
    void tell(const QString& text)
    {
        ++told;
        lastTold = text;
        g_log.add("   told: %s", text.left(160).toUtf8().constData());
    }

    CBrovanelApp::Services services()
    {
        // The services hold a pointer to this fixture. The program is a local of the test body and
        // is gone before the fixture is.
        return test::programServices(dir.path(), [this](const QString& text) { tell(text); });
    }

    // The test printer stops by itself after a while unless told otherwise;
    // a run under the sanitizers outlasts that bound by far, and every print
    // after it would find nobody listening. Ours ends with the test.
    static emu::EmulatorOptions untilStopped()
    {
        emu::EmulatorOptions o;
        o.runSeconds = 0;
        return o;
    }

    QTemporaryDir dir;
    test::SettingsFolder settings;
    QString oldCurrent;
    emu::PrinterEmulator printer{untilStopped()};
    int told = 0;
    QString lastTold;
};

// The kinds of the components on the view.
std::set<ComponentKind> kindsOn(CLabelView* view)
{
    // The document stays locked for the whole walk, because the components are read through it.
    std::set<ComponentKind> kinds;
    auto lock = view->document().lock();
    for (const auto& c : view->document().components())
        kinds.insert(ComponentKind(JQX_GetComponentKind(c.manager->component())));
    return kinds;
}

// Goes in three stages: place one component with each tool, send the random input, then bring the
// label to a known page and save, reopen and print it. The last stage may not assume anything
// about the state the second one left.
TEST_F(RandomInput, TheMainWindowOutlastsRandomInputAndItsLabelStillSavesReopensAndPrints)
{
    const unsigned seed = seedFromEnvironment();
    const int events = eventsFromEnvironment();
    g_log.setSeed(seed);
    std::fprintf(stderr, "random input: seed %u (TK_RANDOM_SEED), %d events (TK_RANDOM_EVENTS)\n",
                 seed, events);
    const CrashReport crashes;

    // A new label from the start-up dialog, its page as it comes.
    test::whenModal<shell::CDlgStartup>([](shell::CDlgStartup* d) { test::click(d->newButton()); });
    // Both answers are arranged before InitInstance(), which shows these dialogs and does not
    // return while they are open.
    test::whenModal<CDlgPageSetting>(
        [](CDlgPageSetting* d) { QTest::mouseClick(d->okButton(), Qt::LeftButton); });
    CBrovanelApp app(services());
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame& frame = *app.mainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Room for the rulers, toolbars and a label, and no more: every event
    // repaints what it changed.
    frame.resize(960, 640);
    CWorkAreaView* area = frame.FindActiveWorkArea();
    ASSERT_NE(area, nullptr);
    CLabelView* view = area->view(0);

    // A component of every kind the tools place.
    const std::pair<int, ComponentKind> tools[] = {
        {cmd::Text, ComponentKind::Text},     {cmd::Barcode, ComponentKind::Barcode},
        {cmd::Rectangle, ComponentKind::Box}, {cmd::Ellipse, ComponentKind::Ellipse},
        {cmd::Line, ComponentKind::Line},     {cmd::Picture, ComponentKind::Picture},
        {cmd::Rfid, ComponentKind::Rfid},
    };
    float y = 2;
    // All at the same distance from the left, each 5 further down: the first tool places at 2, the
    // second at 7 and the seventh at 32.
    for (const auto& [tool, kind] : tools) {
        test::placeWithTool(frame, tool, view, 3, y);
        y += 5;
    }
    // Checked before the run, so a tool that places nothing is not mistaken for an effect of the
    // random input.
    const std::set<ComponentKind> kinds = kindsOn(view);
    for (const auto& [tool, kind] : tools)
        EXPECT_TRUE(kinds.count(kind)) << "no component of the tool " << tool;
    test::click(test::toolButton(frame, cmd::Select));

    // The run.
    {
        // Lives only for this block: the steps after it log few lines and have waits of their own.
        // Made before the person, so it is still watching while the person is destroyed.
        const Watchdog watchdog;
        RandomPerson person(frame, seed, files(), printer.port());
        person.startAnswering();
        // A window that would not close ends the run early; input after that would say little.
        for (int i = 0; i < events && !person.stuck(); ++i) {
            person.step(i);
            if (i % 2000 == 1999) {
                CWorkAreaView* a = frame.FindActiveWorkArea();
                CLabelView* v = a ? a->activeView() : nullptr;
                std::fprintf(stderr, "random input: %d events, %zu components on the label\n",
                             i + 1, v ? v->document().components().size() : std::size_t(0));
            }
            // A label to work on again after the last one closed.
            if (!frame.FindActiveWorkArea() && i % 50 == 0) {
                g_log.add("a new label");
                // Through run(), because the new label may ask for its page, and turn() answers a
                // dialog only while something is counted as busy. Until then the main window gets
                // up to 49 events with no label open.
                person.run([&frame] { frame.runCommand(cmd::NewLabel); });
            }
        }
        // Windows the last events left open.
        for (int i = 0; i < 200 && QApplication::activeModalWidget(); ++i)
            person.step(events + i);
        // From here on the test answers its dialogs itself; a random turn in between could cancel
        // the save or the print it is about to check.
        person.stopAnswering();
        EXPECT_FALSE(person.stuck());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        std::fprintf(stderr, "random input: %d windows answered, %d messages told\n",
                     person.windowsAnswered(), told);
    }
    // The loop above looks only for modal windows, so an open menu or list may remain and would
    // swallow the input that follows.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();

    // The label still saves, reopens and prints one label.
    if (!frame.FindActiveWorkArea()) {
        test::whenModal<CDlgPageSetting>(
            [](CDlgPageSetting* d) { QTest::mouseClick(d->okButton(), Qt::LeftButton); });
        frame.runCommand(cmd::NewLabel);
    }
    // Asked for again, since the run may have closed the first label; `area` and `view` from the
    // start must not be used any more.
    area = frame.FindActiveWorkArea();
    ASSERT_NE(area, nullptr);
    // The run may have left a page no printer takes (a label a kilometre
    // long, which the program then says it cannot draw): a 60 x 40 mm page
    // from the page setting dialog's table first.
    g_log.add("after the run: a 60 x 40 mm page");
    // Set inside the dialog's answer. It stays false if the dialog does not appear or refuses the
    // page, which the check after the command then reports.
    bool paged = false;
    test::whenModal<CDlgPageSetting>([&](CDlgPageSetting* d) {
        QComboBox* sizes = d->paperPage()->sizeCombo();
        const int entry = test::sizeEntry(sizes, 60, 40);
        ASSERT_GE(entry, 0);
        test::stepByKeys(sizes, entry);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        // OK closes the dialog only when the page is accepted. If it still shows, it is cancelled,
        // so that runCommand() can return and the check can fail instead of the test hanging.
        paged = !d->isVisible();
        if (!paged)
            d->reject();
    });
    frame.runCommand(cmd::PageSetting);
    EXPECT_TRUE(paged);
    g_log.add("after the run: save as, open, print");
    const QString file = dir.filePath(QStringLiteral("after-the-run.ZRX"));
    test::saveAsPath(frame, file, cmd::SaveAs);
    // The run may have made the label a template, or chosen the other form
    // in the save dialog: the form's extension is added to the name.
    const QString saved = area->filePath();
    ASSERT_TRUE(saved.startsWith(file)) << saved.toStdString();
    EXPECT_GT(QFileInfo(saved).size(), 0);
    ASSERT_TRUE(frame.OpenLabelFile(saved, false));
    // The opened file has become the active work area, so the pointer is fetched again before its
    // path is compared.
    area = frame.FindActiveWorkArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->filePath(), saved);

    // The same test printer as the run's: a print cancelled or cut short
    // in the run leaves nothing in the way of the next one.
    EXPECT_TRUE(printer.running());
    // The random run may have printed labels on the same printer, so success is measured as one
    // more than this count and not as 1.
    const std::size_t printedBefore = printer.session().labelsPrinted;
    bool asked = false;
    test::whenModal<CDlgPrint>([&](CDlgPrint* d) {
        asked = true;
        CDlgChildPrint* page = d->printPage();
        // Both counts are set outright, so that the job asks for a single label whatever the
        // dialog starts with.
        test::typeInto(page->copiesEdit(), QStringLiteral("1"));
        test::typeInto(page->serialCountEdit(), QStringLiteral("1"));
        test::toTestPrinter(d, printer.port());
        g_log.add("after the run: the print dialog's OK");
        test::printFromDialog(d);
    });
    test::whenModal<PrintProgressDialog>([](PrintProgressDialog* d) {
        // Waits for the job to end by itself before the button is clicked, as a click during the
        // job would cancel it.
        TK_WAIT_FOR(!d->running());
        g_log.add("after the run: the job ended: %s / %s / %s",
                  d->sendingLabel()->text().toUtf8().constData(),
                  d->progressLabel()->text().toUtf8().constData(),
                  d->statusLabel()->text().toUtf8().constData());
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    {
        // The page's values are logged for a failure's dump. The block ends the lock before the
        // print command runs, so printing does not start with the document held here.
        CLabelView* v = frame.FindActiveWorkArea()->activeView();
        auto lock = v->document().lock();
        const PageRecord& r = v->document().pageRecord();
        g_log.add("after the run: page %gx%g label %gx%g dpi %g rows %g columns %g dir %g",
                  double(r.get(PageRecord::PageWidth)), double(r.get(PageRecord::PageHeight)),
                  double(r.get(PageRecord::LabelWidth)), double(r.get(PageRecord::LabelHeight)),
                  double(r.get(PageRecord::Dpi)), double(r.get(PageRecord::Rows)),
                  double(r.get(PageRecord::Columns)), double(r.get(PageRecord::PrintDirection)));
    }
    frame.runCommand(cmd::Print);
    // The print command returns after its dialog has closed, so the flag is settled by now. The
    // label itself may still be on its way, hence the wait of up to 30 seconds below.
    EXPECT_TRUE(asked);
    // The job reports to the window as it runs: the loop runs meanwhile.
    EXPECT_TRUE(
        test::waitFor([&] { return printer.session().labelsPrinted >= printedBefore + 1; }, 30000))
        << "last told: " << lastTold.toStdString();
    // Prints the last events for failed checks that did not end the process. If the log was
    // printed before, for a window that did not close, it is not printed again.
    if (HasFailure())
        dumpOnce("a check failed");
    app.ExitInstance();
}

} // namespace
} // namespace tk
