// The start-up dialog's answers, chosen with the mouse and the keyboard, and
// its texts in both languages.

#include "app/shell/CDlgStartup.h"

#include "app/controls/InterfaceLanguage.h"
#include "platform/language/Language.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using tk::shell::CDlgStartup;

// Runs the dialog modally and acts on it once it is shown; returns exec's result.
int runDialog(CDlgStartup& dialog, const std::function<void()>& act)
{
    // exec blocks, so the action is queued beforehand and runs inside the dialog's own event loop.
    // The captured references stay valid because this function does not return before exec does.
    QTimer::singleShot(0, &dialog, [&] {
        if (!tk::test::waitFor([&] { return dialog.isVisible(); }, 5000)) {
            ADD_FAILURE() << "the dialog was not shown";
            // Ends exec, which would otherwise wait for ever. No row expects -1, so the comparison
            // fails as well.
            dialog.done(-1);
            return;
        }
        act();
    });
    return dialog.exec();
}

TEST(StartupDialog, EachButtonGivesItsAnswerAndClosingEndsTheProgram)
{
    // The answers are 1 for a new label, 2 for opening one and 0 for ending the program. Escape
    // and closing the window must give the same 0 as the Quit button.
    const struct
    {
        const char* name;
        // Takes the dialog as an argument because the table is built before any dialog exists.
        std::function<void(CDlgStartup&)> act;
        int answer;
    } rows[] = {
        {"new", [](CDlgStartup& d) { QTest::mouseClick(d.newButton(), Qt::LeftButton); }, 1},
        {"open", [](CDlgStartup& d) { QTest::mouseClick(d.openButton(), Qt::LeftButton); }, 2},
        {"quit", [](CDlgStartup& d) { QTest::mouseClick(d.quitButton(), Qt::LeftButton); }, 0},
        {"escape", [](CDlgStartup& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0},
        {"close", [](CDlgStartup& d) { d.close(); }, 0},
        // New label is the default answer.
        {"enter", [](CDlgStartup& d) { QTest::keyClick(&d, Qt::Key_Return); }, 1},
    };
    for (const auto& row : rows) {
        // A new dialog for each row, so that no result or focus is carried over from the one
        // before.
        CDlgStartup dialog;
        EXPECT_EQ(runDialog(dialog, [&] { row.act(dialog); }), row.answer) << row.name;
    }
}

TEST(StartupDialog, TextsFollowTheInterfaceLanguage)
{
    ASSERT_TRUE(tk::ApplyInterfaceLanguage(QStringLiteral("English")));
    CDlgStartup dialog;
    // Shown without exec, so the test keeps control and can switch the language while the dialog
    // is open.
    dialog.show();
    EXPECT_EQ(dialog.newButton()->text(), QStringLiteral("New label"));
    // The button must also be found by its object name, which does not change with the language as
    // its text does.
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("openLabel")), dialog.openButton());
    ASSERT_TRUE(tk::ApplyInterfaceLanguage(QStringLiteral("Chinese")));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kestrove标签打印设计"));
    EXPECT_EQ(dialog.newButton()->text(), QStringLiteral("新建标签"));
    EXPECT_EQ(dialog.openButton()->text(), QStringLiteral("打开标签"));
    EXPECT_EQ(dialog.quitButton()->text(), QStringLiteral("退出"));
    // Switching back checks that the texts follow in both directions and leaves English for later
    // tests.
    ASSERT_TRUE(tk::ApplyInterfaceLanguage(QStringLiteral("English")));
    EXPECT_EQ(dialog.quitButton()->text(), QStringLiteral("Quit"));
}

} // namespace
