// A status receiver's links: when the receiver goes (a closed label view),
// its status callback leaves every link opened for it, so the library no
// longer calls on its behalf. The port functions are fakes that record.
#include "editor/print/PrinterPort.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <tuple>
#include <vector>

namespace tk::print {
namespace {

using Left = std::tuple<std::int32_t, JQX_DeviceCallback, std::uintptr_t>;
std::vector<Left> left;
std::int32_t nextLink = 40;

std::int32_t fakeOpenNet(std::uintptr_t, std::uint32_t, std::int32_t, JQX_DeviceCallback)
{
    return nextLink;
}
std::int32_t fakeSendCmd(std::int32_t, std::int32_t, std::int32_t, const char*, std::int32_t)
{
    return 0;
}
std::int32_t fakeUnsubscribe(std::int32_t link, JQX_DeviceCallback callback, std::uintptr_t user)
{
    left.emplace_back(link, callback, user);
    return 0;
}
// Leaving as the library does: it waits for a callback under way, here one
// run in its place, which looks up its receiver.
std::int32_t fakeUnsubscribeAfterACallback(std::int32_t link, JQX_DeviceCallback callback,
                                           std::uintptr_t user)
{
    callback(link, user, std::uint32_t(JQX_CODE_TICK) << 16, 0, nullptr);
    return fakeUnsubscribe(link, callback, user);
}

class PrinterPortLinks : public testing::Test
{
protected:
    void SetUp() override
    {
        left.clear();
        nextLink = 40;
        port.openNet = &fakeOpenNet;
        port.sendCmd = &fakeSendCmd;
        port.unsubscribe = &fakeUnsubscribe;
        settings.set(PrintSettingsBlock::PortKind, PortNetwork);
        settings.set(PrintSettingsBlock::NetworkAddress, 0x7F000001u);
    }
    PortFunctions port;
    PrintSettingsBlock settings;
};

TEST_F(PrinterPortLinks, AReceiverThatGoesLeavesItsLinks)
{
    auto view = std::make_unique<QObject>();
    const std::uintptr_t token = RegisterStatusReceiver(view.get());
    ASSERT_EQ(40, OpenPrinterConnection(port, settings, token));
    ASSERT_EQ(40, OpenPrinterConnection(port, settings, token)); // the same link again
    nextLink = 41;
    ASSERT_EQ(41, OpenPrinterConnection(port, settings, token));
    EXPECT_TRUE(left.empty());
    view.reset();
    const std::vector<Left> expected = {{40, &PrinterStatusCallback, token},
                                        {41, &PrinterStatusCallback, token}};
    EXPECT_EQ(expected, left);
    UnregisterStatusReceiver(token); // once is enough
    EXPECT_EQ(2u, left.size());
}

TEST_F(PrinterPortLinks, UnregisteringLeavesAtOnceAndOnlyThatTokensLinks)
{
    QObject a, b;
    const std::uintptr_t ta = RegisterStatusReceiver(&a);
    const std::uintptr_t tb = RegisterStatusReceiver(&b);
    ASSERT_EQ(40, OpenPrinterConnection(port, settings, ta));
    ASSERT_EQ(40, OpenPrinterConnection(port, settings, tb));
    ASSERT_EQ(40, OpenPrinterConnection(port, settings, 0)); // nobody's: nothing to leave
    UnregisterStatusReceiver(ta);
    EXPECT_EQ((std::vector<Left>{{40, &PrinterStatusCallback, ta}}), left);
    UnregisterStatusReceiver(tb);
    EXPECT_EQ(2u, left.size());
}

TEST_F(PrinterPortLinks, LeavingMayWaitForAStatusCallbackUnderWay)
{
    // The links are left after the receivers' lock is let go: a callback
    // that the leaving waits for takes that lock (under it, this hangs).
    port.unsubscribe = &fakeUnsubscribeAfterACallback;
    auto view = std::make_unique<QObject>();
    const std::uintptr_t token = RegisterStatusReceiver(view.get());
    ASSERT_EQ(40, OpenPrinterConnection(port, settings, token));
    view.reset();
    EXPECT_EQ((std::vector<Left>{{40, &PrinterStatusCallback, token}}), left);
}

TEST_F(PrinterPortLinks, ALibraryWithoutLeavingStillOpens)
{
    port.unsubscribe = nullptr;
    QObject view;
    const std::uintptr_t token = RegisterStatusReceiver(&view);
    EXPECT_EQ(40, OpenPrinterConnection(port, settings, token));
    UnregisterStatusReceiver(token);
    EXPECT_TRUE(left.empty());
}

} // namespace
} // namespace tk::print
