// One link over a socket pair, without the library around it.
#include "portlib/Link.h"
#include "PortTestSupport.h"

#include <gtest/gtest.h>

#include <future>

using namespace prentiq;
using namespace porttest;

TEST(PortLink, FloodOfStatusFramesIsBoundedAndTheLossStillArrives)
{
    Recorder::get().reset();
    int fds[2];
    ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds));
    std::promise<void> lostSeen;
    auto link =
        std::make_shared<Link>(1, LinkKind::Net, "net:test", std::make_unique<Transport>(fds[0]),
                               [&](std::int32_t) { lostSeen.set_value(); });
    ASSERT_TRUE(link->valid());
    link->subscribe(&Recorder::callback, 9);
    // The first callback holds the dispatcher until the printer has sent
    // everything and hung up.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> first{true};
    Recorder::get().setHook([&](const Call&) {
        if (first.exchange(false))
            released.wait();
    });
    link->start();
    const std::string tick = binaryFrame(0xFFFE, "");
    std::string flood;
    for (int i = 0; i < 20000; ++i)
        flood += tick;
    Peer peer(fds[1]);
    peer.send(flood);
    peer.close(); // the library reads it all, then sees the end
    lostSeen.get_future().wait();
    release.set_value();
    ASSERT_TRUE(Recorder::get().waitForCode(0xFFFF));
    link->join();
    EXPECT_LE(Recorder::get().count(0xFFFE0000u), 4097u);
    EXPECT_GE(Recorder::get().count(0xFFFE0000u), 1u);
    EXPECT_EQ(1u, Recorder::get().count(JQX_DEVICE_LOST));
    EXPECT_EQ(JQX_DEVICE_LOST, Recorder::get().calls().back().codeAndLength);
    Recorder::get().reset();
}
