// One link over a socket pair, without the library around it.
#include "portlib/Link.h"
#include "PortTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <future>
#include <unistd.h>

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

namespace {

// A pipe that is full: the link can write nothing into it until the test
// reads. Returns the read end; `writeEnd` is handed to the link.
int fullPipe(int& writeEnd)
{
    int p[2];
    if (::pipe2(p, O_NONBLOCK | O_CLOEXEC) != 0)
        return -1;
    const std::string block(4096, 'f');
    while (::write(p[1], block.data(), block.size()) > 0) {
    }
    writeEnd = p[1];
    return p[0];
}

// Reads everything the pipe holds now.
std::string drain(int fd)
{
    std::string got;
    char buf[65536];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        got.append(buf, std::size_t(n));
    return got;
}

PrinterRequest raw(char fill, std::size_t size)
{
    PrinterRequest r;
    r.out.assign(size, fill);
    return r;
}

} // namespace

TEST(PortLink, RawBytesWaitForRoomWhileThePrinterStopsReading)
{
    constexpr std::size_t kLimit = 64 * 1024;
    constexpr std::size_t kPiece = 40 * 1024;
    int writeEnd = -1;
    const int readEnd = fullPipe(writeEnd);
    ASSERT_GE(readEnd, 0);
    auto link = std::make_shared<Link>(1, LinkKind::Com, "com:test",
                                       std::make_unique<Transport>(writeEnd), nullptr, kLimit);
    ASSERT_TRUE(link->valid());
    link->start();

    // Nothing waits: the first piece goes in at once, whatever its size.
    ASSERT_TRUE(link->enqueue(raw('a', kPiece), true));
    // The second would hold more than the limit unwritten: it waits.
    auto second =
        std::async(std::launch::async, [&] { return link->enqueue(raw('b', kPiece), true); });
    EXPECT_EQ(std::future_status::timeout, second.wait_for(std::chrono::milliseconds(200)));
    WriteCount c = link->writeCount();
    EXPECT_EQ(kPiece, c.queued);
    EXPECT_EQ(0u, c.taken);
    EXPECT_TRUE(c.running);

    // The printer reads again: the waiting piece goes in and everything
    // arrives in order.
    std::string got;
    while (link->writeCount().taken < 2 * kPiece) {
        got += drain(readEnd);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(second.get());
    ASSERT_TRUE(link->waitTaken(0, 10000, c));
    got += drain(readEnd);
    EXPECT_EQ(2 * kPiece, c.queued);
    EXPECT_EQ(2 * kPiece, c.taken);
    const std::string sent = got.substr(got.find('a'));
    EXPECT_EQ(std::string(kPiece, 'a') + std::string(kPiece, 'b'), sent);

    // A sender waiting for room when the link is closed is refused.
    while (::write(writeEnd, "f", 1) > 0) {
    }
    ASSERT_TRUE(link->enqueue(raw('c', kPiece), true));
    auto refused =
        std::async(std::launch::async, [&] { return link->enqueue(raw('d', kPiece), true); });
    EXPECT_EQ(std::future_status::timeout, refused.wait_for(std::chrono::milliseconds(200)));
    link->stop();
    EXPECT_FALSE(refused.get());
    link->join();
    EXPECT_FALSE(link->writeCount().running);
    ::close(readEnd);
}
