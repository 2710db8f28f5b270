// The printer-link hub: reports that the port library makes on its own
// threads are copied, reach the subscriber of their link and request id on
// the user-interface thread, and skip a subscriber that has gone.
#include "printing/print/PrinterLinkHub.h"

#include "tests/support/PortLibrary.h"
#include "tests/support/WaitFor.h"
#include "tools/printer-emulator/lib/PrinterEmulator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

extern "C" const char* __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}

namespace tk {
namespace {

// A port library that keeps the callback a link was opened with, so the test
// can call it from threads of its own as the library's dispatcher would.
struct FakeLibrary
{
    std::mutex mutex;
    JQX_DeviceCallback callback = nullptr;
    std::uintptr_t user = 0;
    int unsubscribed = 0;
};
FakeLibrary& fake()
{
    static FakeLibrary f;
    return f;
}
constexpr std::int32_t kLink = 5;

std::int32_t fakeOpenNet(std::uintptr_t user, std::uint32_t, std::int32_t, JQX_DeviceCallback cb)
{
    std::lock_guard<std::mutex> g(fake().mutex);
    fake().callback = cb;
    fake().user = user;
    return kLink;
}
std::int32_t fakeSendCmd(std::int32_t, std::int32_t, std::int32_t, const char*, std::int32_t)
{
    return 0;
}
std::int32_t fakeUnsubscribe(std::int32_t, JQX_DeviceCallback, std::uintptr_t)
{
    std::lock_guard<std::mutex> g(fake().mutex);
    ++fake().unsubscribed;
    return 0;
}

print::PortFunctions fakePort()
{
    print::PortFunctions p;
    p.openNet = &fakeOpenNet;
    p.sendCmd = &fakeSendCmd;
    p.unsubscribe = &fakeUnsubscribe;
    return p;
}

PrintSettingsBlock networkBlock(std::uint16_t port = 9100)
{
    PrintSettingsBlock b = PrintSettingsBlock::withDefaults();
    b.set(PrintSettingsBlock::PortKind, PortNetwork);
    b.set(PrintSettingsBlock::NetworkAddress, 0x7F000001u);
    b.set(PrintSettingsBlock::NetworkPort, port);
    return b;
}

// What the library's thread does: the report in a buffer of its own, which
// it overwrites as soon as the callback has returned.
void report(std::int32_t link, std::uintptr_t arg, std::uint32_t code, const std::string& text)
{
    JQX_DeviceCallback cb;
    {
        std::lock_guard<std::mutex> g(fake().mutex);
        cb = fake().callback;
    }
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    cb(link, arg, code << 16 | std::uint32_t(text.size()), 0, buffer.data());
    std::memset(buffer.data(), 'X', buffer.size());
}

struct Received
{
    std::vector<std::string> texts;
    bool allOnUiThread = true;
    void take(const LinkEvent& e)
    {
        allOnUiThread = allOnUiThread && QThread::currentThread() == qApp->thread();
        texts.push_back(e.data.toStdString());
    }
};

TEST(PrinterLinkHub, RepliesFromTwoThreadsReachTheirSubscribersOnTheUiThread)
{
    PrinterLinkHub hub(fakePort());
    const std::int32_t link = hub.open(networkBlock());
    ASSERT_EQ(link, kLink);
    const std::int32_t ra = hub.newRequestId(), rb = hub.newRequestId();
    ASSERT_NE(ra, rb);
    QObject a, b, frames;
    Received gotA, gotB, gotFrames;
    hub.subscribeRequest(link, ra, &a, [&](const LinkEvent& e) { gotA.take(e); });
    hub.subscribeRequest(link, rb, &b, [&](const LinkEvent& e) { gotB.take(e); });
    hub.subscribeFrames(link, &frames, [&](const LinkEvent& e) {
        EXPECT_EQ(e.code, JQX_CODE_STATUS);
        gotFrames.take(e);
    });

    constexpr int kEach = 200;
    const std::uintptr_t user = hub.token();
    auto sender = [&](std::int32_t request, const char* tag) {
        for (int i = 0; i < kEach; ++i) {
            report(kLink, std::uintptr_t(request), 224, tag + std::to_string(i));
            report(kLink, user, JQX_CODE_STATUS, "S");
        }
    };
    std::thread one(sender, ra, "a"), two(sender, rb, "b");
    one.join();
    two.join();
    TK_WAIT_FOR(gotA.texts.size() == kEach && gotB.texts.size() == kEach &&
                gotFrames.texts.size() == 2 * kEach);
    for (int i = 0; i < kEach; ++i) {
        EXPECT_EQ(gotA.texts[i], "a" + std::to_string(i));
        EXPECT_EQ(gotB.texts[i], "b" + std::to_string(i));
    }
    EXPECT_TRUE(gotA.allOnUiThread && gotB.allOnUiThread && gotFrames.allOnUiThread);
}

TEST(PrinterLinkHub, ASubscriberDeletedBeforeDeliveryIsSkipped)
{
    PrinterLinkHub hub(fakePort());
    const std::int32_t link = hub.open(networkBlock());
    const std::int32_t request = hub.newRequestId();
    auto gone = std::make_unique<QObject>();
    QObject kept;
    int goneCalls = 0, keptCalls = 0;
    hub.subscribeRequest(link, request, gone.get(), [&](const LinkEvent&) { ++goneCalls; });
    hub.subscribeRequest(link, request, &kept, [&](const LinkEvent&) { ++keptCalls; });
    std::thread t([&] { report(kLink, std::uintptr_t(request), 224, "OK"); });
    t.join();
    gone.reset(); // before the event loop delivered the reply
    TK_WAIT_FOR(keptCalls == 1);
    EXPECT_EQ(goneCalls, 0);
    // A reply for a request nobody subscribed goes nowhere.
    std::thread u([&] { report(kLink, std::uintptr_t(request + 1000), 224, "OK"); });
    u.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(keptCalls, 1);
}

TEST(PrinterLinkHub, AHubThatGoesLeavesItsLinksAndHearsNothingMore)
{
    const int before = fake().unsubscribed;
    int calls = 0;
    std::uintptr_t token = 0;
    {
        PrinterLinkHub hub(fakePort());
        token = hub.token();
        const std::int32_t link = hub.open(networkBlock());
        hub.subscribeFrames(link, &hub, [&](const LinkEvent&) { ++calls; });
        std::thread t([&] { report(kLink, token, JQX_CODE_STATUS, "S"); });
        t.join();
    } // destroyed with the report still queued
    EXPECT_EQ(fake().unsubscribed, before + 1);
    std::thread t([&] { report(kLink, token, JQX_CODE_STATUS, "S"); });
    t.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

// Through the real port library: a setting's answer comes back from the test
// printer to the subscriber of its request id.
TEST(PrinterLinkHub, AReplyOfTheTestPrinterReachesItsRequest)
{
    const print::PortFunctions& port = test::boundPortLibrary();
    ASSERT_NE(port.openNet, nullptr);
    emu::PrinterEmulator printer;
    ASSERT_TRUE(printer.startTcp(0));
    {
        PrinterLinkHub hub(port);
        const std::int32_t link = hub.open(networkBlock(printer.port()));
        ASSERT_GT(link, 0);
        const std::int32_t request = hub.newRequestId();
        QObject receiver;
        std::vector<LinkEvent> got;
        hub.subscribeRequest(link, request, &receiver,
                             [&](const LinkEvent& e) { got.push_back(e); });
        ASSERT_EQ(port.sendCmd(link, request, 141, "4", 1), 0); // DIAGNOSTIC SET 141 SPEED 4
        TK_WAIT_FOR(!got.empty());
        EXPECT_EQ(got[0].requestId, request);
        EXPECT_EQ(got[0].code, 141u);
        EXPECT_EQ(got[0].data.toStdString(), "OK");
        hub.leave(link);
        port.closeDevice(link);
    }
}

} // namespace
} // namespace tk
