// Links over loopback TCP, with the test as the printer.
#include "PortTestSupport.h"
#include "portlib/Library.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <set>

using namespace prentiq;
using namespace porttest;

namespace {

class PortNet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Recorder::get().reset();
        Config c;
        c.commandTimeoutMs = 1000;
        c.connectTimeoutMs = 2000;
        lib = std::make_unique<Library>(c);
    }
    void TearDown() override
    {
        lib.reset(); // joins every thread of the library
        Recorder::get().reset();
    }
    // Opens a link and returns the printer's end of it.
    std::unique_ptr<Peer> connect(std::int32_t& id, std::uintptr_t user = 0x1234)
    {
        id = lib->openNet(user, loopback(), listener.port(), &Recorder::callback);
        EXPECT_GT(id, 0);
        const int fd = listener.accept();
        EXPECT_GE(fd, 0);
        return std::make_unique<Peer>(fd);
    }

    TcpListener listener;
    std::unique_ptr<Library> lib;
};

} // namespace

TEST_F(PortNet, CommandAndReply)
{
    std::int32_t id = 0;
    auto peer = connect(id);
    ASSERT_EQ(0, lib->sendCommand(id, 11, 266, "", 0));
    ASSERT_EQ(0, lib->sendCommand(id, 12, 2, "", 1));
    ASSERT_TRUE(peer->waitFor("DIAGNOSTIC REPORT 2 DPI\r\n"));
    EXPECT_EQ("DIAGNOSTIC INTERFACE 266 NET\r\nDIAGNOSTIC SET 266 SET RETSTATUS 1\r\n"
              "DIAGNOSTIC REPORT 2 DPI\r\n",
              peer->received());
    // A status frame while the command waits, then the reply in pieces.
    const std::string reply = binaryFrame(2, "203");
    peer->send(binaryFrame(0xFFFF, std::string("\0\0\0\x02", 4)) + reply.substr(0, 3));
    ASSERT_TRUE(Recorder::get().waitForCode(0xFFFF));
    peer->send(reply.substr(3, 4));
    peer->send(reply.substr(7));
    ASSERT_TRUE(Recorder::get().waitForCode(2));
    const auto calls = Recorder::get().calls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(0xFFFF0004u, calls[0].codeAndLength);
    EXPECT_EQ(0x1234u, calls[0].arg2);
    EXPECT_EQ(id, calls[1].device);
    EXPECT_EQ(12u, calls[1].arg2);
    EXPECT_EQ((2u << 16) | 3u, calls[1].codeAndLength);
    EXPECT_EQ("203", calls[1].data);
    EXPECT_NE(std::this_thread::get_id(), calls[1].thread);
    EXPECT_EQ(calls[0].thread, calls[1].thread); // one dispatcher per link
}

TEST_F(PortNet, StalledPrinterGivesTheTimeOutAndTheQueueGoesOn)
{
    std::int32_t id = 0;
    auto peer = connect(id);
    ASSERT_EQ(0, lib->sendCommand(id, 5, 3, "", 1));
    ASSERT_EQ(0, lib->sendCommand(id, 6, 4, "", 1));
    ASSERT_TRUE(Recorder::get().waitForCode(3));
    auto calls = Recorder::get().calls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(5u, calls[0].arg2);
    EXPECT_EQ(3u << 16, calls[0].codeAndLength);
    EXPECT_EQ(1000, calls[0].timeoutMs);
    EXPECT_FALSE(calls[0].hasData);
    ASSERT_TRUE(peer->waitFor("REPORT 4 MILAGE"));
    peer->send(binaryFrame(4, "12km"));
    ASSERT_TRUE(Recorder::get().waitForCode(4));
    EXPECT_EQ("12km", Recorder::get().calls().back().data);
}

TEST_F(PortNet, DownloadInChunks)
{
    std::int32_t id = 0;
    auto peer = connect(id);
    std::string file(2500, '\0');
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = char(i * 7);
    ASSERT_EQ(0, lib->download(id, 21, "LABEL.FRM", file.data(), 2500, 1000, false));
    const std::string header = std::string("000009C4 LABEL.FRM") + '\0';
    ASSERT_TRUE(peer->waitFor(header));
    for (std::size_t sent = 0; sent < file.size();) {
        peer->send(textFrame("NEXT"));
        sent = std::min(file.size(), sent + 1000);
        ASSERT_TRUE(peer->waitForSize(header.size() + sent));
    }
    peer->send(textFrame("OK"));
    ASSERT_TRUE(Recorder::get().waitFor(
        [](auto& c) { return !c.empty() && c.back().codeAndLength == 0x02100000u; }));
    EXPECT_EQ(header + file, peer->received());
    const auto calls = Recorder::get().calls();
    ASSERT_EQ(5u, calls.size()); // NEXT x3, OK, finished
    EXPECT_EQ("OK", calls[3].data);
    EXPECT_EQ("OK", calls[4].data);
    EXPECT_EQ(21u, calls[4].arg2);
}

TEST_F(PortNet, PeerGoneIsReportedOnceAndFailsWhatWaits)
{
    std::int32_t id = 0;
    auto peer = connect(id, 77);
    ASSERT_EQ(0, lib->sendCommand(id, 8, 128, "", 1));
    ASSERT_TRUE(peer->waitFor("FIRMWARE"));
    peer->close();
    ASSERT_TRUE(Recorder::get().waitForCode(128));
    const auto calls = Recorder::get().calls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(0xFFFF000Cu, calls[0].codeAndLength);
    EXPECT_EQ(77u, calls[0].arg2);
    EXPECT_EQ(std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\0\0\0\0", 12), calls[0].data);
    EXPECT_EQ(8u, calls[1].arg2);
    EXPECT_EQ(128u << 16, calls[1].codeAndLength);
    // The dead link is gone; opening again makes a new connection and id.
    EXPECT_EQ(-1, lib->sendCommand(id, 9, 2, "", 1));
    std::int32_t again = 0;
    auto peer2 = connect(again);
    EXPECT_NE(id, again);
    lib.reset();
    EXPECT_EQ(1u, Recorder::get().count(0xFFFF000Cu));
}

TEST_F(PortNet, SameAddressGivesTheSameLinkAndEveryCallerHearsIt)
{
    std::int32_t id = 0;
    auto peer = connect(id, 1);
    EXPECT_EQ(id, lib->openNet(2, loopback(), listener.port(), &Recorder::otherCallback));
    EXPECT_EQ(id, lib->openNet(1, loopback(), listener.port(), &Recorder::callback)); // kept once
    EXPECT_EQ(-1, listener.accept(std::chrono::milliseconds(0)));
    // A status frame after the tick: once both callers heard it, every call
    // for the tick has been made (one dispatcher, in event order).
    peer->send(binaryFrame(0xFFFE, "") + binaryFrame(0xFFFF, std::string("\0\0\0\0", 4)));
    ASSERT_TRUE(Recorder::get().waitForCode(0xFFFF, 2));
    const auto calls = Recorder::get().calls();
    ASSERT_EQ(4u, calls.size());
    EXPECT_EQ(0xFFFEu, calls[0].code());
    EXPECT_EQ(1u, calls[0].arg2); // the first caller first
    EXPECT_EQ(0xFFFEu, calls[1].code());
    EXPECT_EQ(2u | (std::uintptr_t(1) << 62), calls[1].arg2); // then the second
    EXPECT_EQ(1u, calls[2].arg2);
    EXPECT_EQ(2u | (std::uintptr_t(1) << 62), calls[3].arg2);
}

TEST_F(PortNet, CallerThatUnsubscribedHearsNothingMore)
{
    std::int32_t id = 0;
    auto peer = connect(id, 1);
    EXPECT_EQ(id, lib->openNet(2, loopback(), listener.port(), &Recorder::otherCallback));
    // The first caller is in its callback when it leaves: leaving waits for it.
    std::atomic<int> inside{0};
    std::promise<void> entered;
    Recorder::get().setHook([&](const Call& c) {
        if (c.arg2 != 1)
            return;
        ++inside;
        entered.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        --inside;
    });
    peer->send(binaryFrame(0xFFFE, ""));
    ASSERT_EQ(std::future_status::ready, entered.get_future().wait_for(kWait));
    EXPECT_EQ(0, lib->unsubscribe(id, &Recorder::callback, 1));
    EXPECT_EQ(0, inside.load());
    EXPECT_EQ(-1, lib->unsubscribe(id, &Recorder::callback, 1));
    EXPECT_EQ(-1, lib->unsubscribe(id, &Recorder::otherCallback, 1)); // not this pair
    EXPECT_EQ(-1, lib->unsubscribe(id + 1000, &Recorder::otherCallback, 2));

    // The link stays open for the other caller, who alone hears what follows.
    ASSERT_EQ(0, lib->sendCommand(id, 5, 2, "", 1));
    ASSERT_TRUE(peer->waitFor("DPI\r\n"));
    peer->send(binaryFrame(2, "203") + binaryFrame(0xFFFF, std::string("\0\0\0\0", 4)));
    ASSERT_TRUE(Recorder::get().waitForCode(0xFFFF));
    lib.reset(); // every call that was to come has been made
    std::size_t first = 0;
    for (const Call& c : Recorder::get().calls())
        if (c.arg2 == 1 || c.arg2 == 5)
            ++first;
    EXPECT_EQ(1u, first); // the tick it was hearing when it left
    const auto calls = Recorder::get().calls();
    ASSERT_EQ(4u, calls.size());
    EXPECT_EQ(5u | (std::uintptr_t(1) << 62), calls[2].arg2);
    EXPECT_EQ(2u | (std::uintptr_t(1) << 62), calls[3].arg2);
}

TEST_F(PortNet, ConcurrentOpensMakeOneLink)
{
    std::vector<std::thread> threads;
    std::vector<std::int32_t> ids(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            ids[std::size_t(i)] = lib->openNet(0, loopback(), listener.port(), &Recorder::callback);
        });
    const int fd = listener.accept();
    for (auto& t : threads)
        t.join();
    EXPECT_GE(fd, 0);
    EXPECT_EQ(-1, listener.accept(std::chrono::milliseconds(0)));
    EXPECT_EQ(std::set<std::int32_t>(ids.begin(), ids.end()).size(), 1u);
    EXPECT_EQ(1u, lib->openLinks());
    ::close(fd);
}

TEST_F(PortNet, IdsAreNeverReused)
{
    std::set<std::int32_t> seen;
    for (int i = 0; i < 5; ++i) {
        std::int32_t id = 0;
        auto peer = connect(id);
        EXPECT_TRUE(seen.insert(id).second);
        EXPECT_EQ(0, lib->close(id));
        EXPECT_EQ(-1, lib->close(id));
    }
}

TEST_F(PortNet, RefusedAndInvalidPeers)
{
    const int port = listener.port();
    listener.shut();
    EXPECT_EQ(-1, lib->openNet(0, loopback(), port, &Recorder::callback));
    EXPECT_EQ(-1, lib->openNet(0, 0, 9100, &Recorder::callback));           // this machine
    EXPECT_EQ(-1, lib->openNet(0, 0xFFFFFFFFu, 9100, &Recorder::callback)); // broadcast
    EXPECT_EQ(-1, lib->openNet(0, 0xE0000001u, 9100, &Recorder::callback)); // multicast
    EXPECT_EQ(-1, lib->openNet(0, loopback(), 0, &Recorder::callback));
    EXPECT_EQ(-1, lib->openNet(0, loopback(), 65536, &Recorder::callback));
    EXPECT_EQ(0u, lib->openLinks());
}

TEST_F(PortNet, RefusedWorkIsNotQueued)
{
    std::int32_t id = 0;
    auto peer = connect(id);
    EXPECT_EQ(-1, lib->sendCommand(id + 1000, 1, 2, "", 1)); // no such link
    EXPECT_EQ(-1, lib->sendCommand(id, 1, 203, "", 1));      // no settled text
    EXPECT_EQ(-1, lib->sendCommand(id, 1, 228, "x\"\r\nDIAGNOSTIC SET 313 UPDATER", 0));
    EXPECT_EQ(-1, lib->sendBuffer(id, "x", 0));
    EXPECT_EQ(-1, lib->sendBuffer(id, nullptr, 4));
    EXPECT_EQ(-1, lib->deleteFile(id, 1, "JQX", "a\"\r\nKILL \"*", 1));
    EXPECT_EQ(-1, lib->download(id, 1, "a.frm", nullptr, 10, 0, false));
    EXPECT_EQ(0, lib->sendBuffer(id, "END", 3));
    ASSERT_TRUE(peer->waitFor("END"));
    EXPECT_EQ("END", peer->received());
}

TEST_F(PortNet, CallbackMayCloseItsOwnLink)
{
    std::int32_t id = 0;
    auto peer = connect(id);
    Library* l = lib.get();
    std::atomic<int> closeResult{99};
    Recorder::get().setHook([&](const Call& c) {
        if (c.code() == 2)
            closeResult = l->close(c.device);
    });
    ASSERT_EQ(0, lib->sendCommand(id, 1, 2, "", 1));
    ASSERT_TRUE(peer->waitFor("DPI"));
    peer->send(binaryFrame(2, "203") + binaryFrame(0xFFFE, ""));
    ASSERT_TRUE(Recorder::get().waitForCode(2));
    ASSERT_TRUE(Recorder::get().waitFor([&](auto&) { return closeResult != 99; }));
    EXPECT_EQ(0, closeResult.load());
    EXPECT_EQ(0u, lib->openLinks());
}

TEST_F(PortNet, CloseWhileTheLibraryWritesAndCallbacksRun)
{
    // Eight threads queue on one link while its callbacks run; closing from
    // here returns with no callback running afterwards.
    std::int32_t id = 0;
    auto peer = connect(id);
    // Slow callbacks, so that many still wait to be delivered when the link closes.
    std::atomic<int> inside{0};
    std::atomic<int> made{0};
    Recorder::get().setHook([&](const Call&) {
        ++inside;
        ++made;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        --inside;
    });
    std::vector<std::thread> senders;
    for (int t = 0; t < 8; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                const std::string s = "T" + std::to_string(t) + ":" + std::to_string(i) + ";";
                lib->sendBuffer(id, s.data(), std::int32_t(s.size()));
            }
        });
    for (int i = 0; i < 50; ++i)
        peer->send(binaryFrame(0xFFFE, ""));
    for (auto& s : senders)
        s.join();
    // The senders' last pieces may arrive in any order between the threads.
    for (int t = 0; t < 8; ++t)
        ASSERT_TRUE(peer->waitFor("T" + std::to_string(t) + ":49;"));
    // Each sender's bytes arrive in its own order.
    const std::string got = peer->received();
    for (int t = 0; t < 8; ++t) {
        std::size_t pos = 0;
        for (int i = 0; i < 50; ++i) {
            const std::size_t at =
                got.find("T" + std::to_string(t) + ":" + std::to_string(i) + ";", pos);
            ASSERT_NE(std::string::npos, at);
            pos = at;
        }
    }
    ASSERT_TRUE(Recorder::get().waitForCode(0xFFFE)); // callbacks are under way
    EXPECT_EQ(0, lib->close(id));
    EXPECT_EQ(0, inside.load()); // none runs once close returned
    const int atClose = made.load();
    // Every thread of the library ends here: a callback still to come would
    // have been made by now.
    lib.reset();
    EXPECT_EQ(atClose, made.load());
}

TEST_F(PortNet, CloseReturnsWhileThePrinterStopsReading)
{
    const std::int32_t id = lib->openNet(0, loopback(), listener.port(), &Recorder::callback);
    ASSERT_GT(id, 0);
    const int quiet = listener.accept(); // held open, never read
    ASSERT_GE(quiet, 0);
    // More than the socket buffers hold: the write waits for the printer.
    const std::string big(8 << 20, 'b');
    ASSERT_EQ(0, lib->sendBuffer(id, big.data(), std::int32_t(big.size())));
    ASSERT_EQ(0, lib->sendCommand(id, 1, 2, "", 1));
    EXPECT_EQ(0, lib->close(id));
    EXPECT_EQ(0u, lib->openLinks());
    lib.reset(); // a callback still to come would have been made by now
    EXPECT_TRUE(Recorder::get().calls().empty()); // closed on purpose: nothing to report
    ::close(quiet);
}

TEST_F(PortNet, CloseRacingTheLossTearsDownOnce)
{
    // Each round's link has its own user value; its loss reports are counted
    // once every thread of the library has ended, late ones included.
    constexpr int kRounds = 20;
    std::vector<int> closed(kRounds);
    for (int round = 0; round < kRounds; ++round) {
        std::int32_t id = 0;
        auto peer = connect(id, std::uintptr_t(1000 + round));
        // Either side may start first.
        if (round % 2)
            peer->close();
        std::thread closer([&] { closed[std::size_t(round)] = lib->close(id); });
        peer->close();
        closer.join();
        EXPECT_EQ(-1, lib->close(id));
    }
    lib.reset();
    const auto calls = Recorder::get().calls();
    for (int round = 0; round < kRounds; ++round) {
        std::size_t losses = 0;
        for (const Call& c : calls)
            if (c.codeAndLength == 0xFFFF000Cu && c.arg2 == std::uintptr_t(1000 + round))
                ++losses;
        // The close came first: the loss may or may not have been seen;
        // the loss came first: the close found nothing, and it is told once.
        if (closed[std::size_t(round)] == 0) {
            EXPECT_LE(losses, 1u) << "round " << round;
        } else {
            EXPECT_EQ(-1, closed[std::size_t(round)]);
            EXPECT_EQ(1u, losses) << "round " << round;
        }
    }
}
