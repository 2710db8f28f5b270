// What only the suite on an X server checks: that its windows really are on
// one, of the screen its main gave it.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace tk {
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

} // namespace
} // namespace tk
