// Answering a dialog that a call under test opens and waits for: the test
// fails, and the call returns, when the dialog never gets the focus or another
// dialog comes up in its place.

#include "tests/editor/workarea/WorkAreaFixture.h"

#include <gtest/gtest-spi.h>

#include <QDialog>
#include <QTimer>

namespace tk::test {
namespace {

TEST(WhenModal, ADialogThatNeverGetsTheFocusFailsTheTestAndIsClosed)
{
    // The dialog shows, and another window takes the keyboard from it at
    // once and keeps it.
    QWidget other;
    other.show();
    QDialog dialog;
    QTimer::singleShot(0, &other, [&other] { other.activateWindow(); });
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
