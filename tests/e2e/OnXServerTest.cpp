// The path of EndToEndPath.h once more, with the windows on an X server of
// this program's own (see tests/support/xcb_test_main.cpp): mapped, given the
// focus and sharing the clipboard as the server does it. Besides, what only
// a real server shows: the windows are on it, and the rectangle's copy is
// on its clipboard, where another program on the display pastes it.

#include "editor/view/ComponentClipboardCodec.h"
#include "tests/e2e/EndToEndPath.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QScreen>

namespace tk::test {
namespace {

TEST(OnXServer, TheWindowsGoToTheVirtualServerThroughXcb)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    EXPECT_FALSE(qEnvironmentVariable("DISPLAY").isEmpty());
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->size(), QSize(1280, 800));
    EXPECT_EQ(screen->depth(), 24);
}

class EndToEndOnXServer : public EndToEndPath
{
protected:
    // The copy is the server's: this program owns the display's clipboard
    // with our form of components, the plain text and the picture, and a
    // second program on the display pastes the rectangle from it.
    void afterTheCopy() override
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        EXPECT_TRUE(clipboard->ownsClipboard());
        const QMimeData* copied = clipboard->mimeData();
        ASSERT_NE(copied, nullptr);
        EXPECT_TRUE(copied->hasFormat(QString::fromLatin1(kComponentsMimeType)));
        EXPECT_TRUE(copied->hasText());
        EXPECT_TRUE(copied->hasFormat(QStringLiteral("image/png")));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The other program does not carry this one's suppression for the X
        // keyboard library (tests/support/asan-x11.supp), whose reads past a
        // name's end the strict string checks would report there.
        if (env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       env.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":strict_string_checks=0"));
        QProcess paster;
        paster.setProcessEnvironment(env);
        paster.start(QStringLiteral(TK_BIN_DIR "/clipboard_peer"), {QStringLiteral("paste")});
        ASSERT_TRUE(paster.waitForStarted(10000));
        // This program's loop answers the server's request for the copy.
        TK_WAIT_FOR(paster.state() == QProcess::NotRunning);
        EXPECT_EQ(paster.exitCode(), 0) << paster.readAllStandardError().toStdString();
        EXPECT_EQ(paster.readAllStandardOutput().trimmed().toStdString(), "pasted 1");
    }
};

TEST_F(EndToEndOnXServer, TheWholePathWithTheWindowsOnAnXServer)
{
    walk();
}

} // namespace
} // namespace tk::test
