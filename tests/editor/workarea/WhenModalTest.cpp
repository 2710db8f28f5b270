// Answering a dialog that a call under test opens and waits for: the test
// fails, and the call returns, when the dialog never gets the focus or another
// dialog comes up in its place.

#include "tests/editor/workarea/WorkAreaFixture.h"

#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QWindow>

namespace tk::test {
namespace {

TEST(WhenModal, ADialogThatNeverGetsTheFocusFailsTheTestAndIsClosed)
{
    // The dialog shows, and another window takes the keyboard from it at
    // once and keeps it: the moment the dialog has the focus, the other window
    // is made the active one again, before any timer of the helper can look.
    // (Taking it back later, through the window system's queue, leaves the
    // dialog active for a turn of the loop, or without the focus of any
    // window at the helper's first look, when the helper rightly hands it the
    // focus.)
    QWidget other;
    other.show();
    QDialog dialog;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &other,
                     [&other, &dialog](QWindow* focus) {
                         if (!focus || focus != dialog.windowHandle())
                             return;
                         QApplication::setActiveWindow(&other);
                         other.activateWindow();
                     });
    bool answered = false;
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            whenModal<QDialog>(
                [&answered](QDialog* d) {
                    answered = true;
                    d->reject();
                },
                200);
            result = dialog.exec();
        },
        "never got the focus");
    EXPECT_FALSE(answered);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(WhenModal, AnotherDialogInPlaceOfTheAwaitedOneFailsTheTestAndIsClosed)
{
    // The call under test opens a dialog of another kind than the test
    // expected: the test fails naming it, and the call returns.
    QDialog other;
    other.setWindowTitle(QStringLiteral("Unexpected"));
    bool answered = false;
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            whenModal([](QWidget* w) { return w->windowTitle() == QStringLiteral("Expected"); },
                      [&answered](QWidget* w) {
                          answered = true;
                          w->close();
                      },
                      200);
            result = other.exec();
        },
        "another window came up instead: QDialog \"Unexpected\"");
    EXPECT_FALSE(answered);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(other.isVisible());
}

} // namespace
} // namespace tk::test
