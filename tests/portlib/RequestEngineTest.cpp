/*
 * Drives a RequestEngine by hand, with no port and no thread: requests go in through enqueue,
 * writeAll plays the line that takes the bytes, onFrame plays the printer's answers and onTime
 * moves the clock. What the engine reports is appended to a vector of events, which the tests read
 * by index. Times are offsets from one fixed t0, so limits are checked to the millisecond without
 * sleeping. Where a test is about a reply, the request's bytes are written first and the frame is
 * fed after that.
 */
#include "portlib/RequestEngine.h"
#include "PortTestSupport.h"

#include <gtest/gtest.h>

using namespace prentiq;
using namespace std::chrono_literals;

namespace {

// Fills payload and raw from the same text, because the engine reports a matched reply by its
// payload but hands over an unexpected one as the raw frame.
Frame frame(std::uint16_t code, const std::string& payload)
{
    Frame f;
    f.code = code;
    f.payload.assign(payload.begin(), payload.end());
    const std::string raw = porttest::binaryFrame(code, payload);
    f.raw.assign(raw.begin(), raw.end());
    return f;
}

// A download's answers, such as "NEXT" and "OK", come as text frames under code 132; only the raw
// bytes differ from what frame() builds.
Frame text(const std::string& payload)
{
    Frame f = frame(132, payload);
    const std::string raw = porttest::textFrame(payload);
    f.raw.assign(raw.begin(), raw.end());
    return f;
}

PrinterRequest command(int id, int code, int mode, std::string out = "CMD\r\n", int timeout = 100)
{
    PrinterRequest r;
    r.requestId = id;
    r.code = code;
    r.replyMode = mode;
    r.timeoutMs = timeout;
    r.out = std::move(out);
    return r;
}

// Drops the zero byte that ends an event's data. An event without data also gives an empty string,
// so tests that care about the difference check hasData.
std::string dataOf(const Event& e)
{
    return e.hasData ? std::string(e.data.begin(), e.data.end() - 1) : std::string();
}

// Writes everything the engine wants written and returns it.
std::string writeAll(RequestEngine& engine, Clock::time_point now)
{
    std::string out;
    // Each piece is copied before wrote() is told of it, since that call moves the engine on. The
    // loop ends when the engine has nothing to send for now, which may mean that it waits for a
    // reply.
    for (auto w = engine.pendingWrite(); !w.empty(); w = engine.pendingWrite()) {
        out.append(reinterpret_cast<const char*>(w.data()), w.size());
        engine.wrote(w.size(), now);
    }
    return out;
}

class PortEngine : public ::testing::Test
{
protected:
    RequestEngine engine;
    std::vector<Event> events;
    Clock::time_point t0 = Clock::now();
};

} // namespace

TEST_F(PortEngine, ModeOneTakesTheFirstFrameWithItsCode)
{
    engine.enqueue(command(7, 5, 1));
    EXPECT_EQ("CMD\r\n", writeAll(engine, t0));
    engine.onFrame(frame(6, "other"), t0, events); // another code: dropped
    EXPECT_TRUE(events.empty());
    engine.onFrame(frame(0xFFFF, std::string("\0\0\0\1", 4)), t0,
                   events); // status still reaches the caller
    ASSERT_EQ(1u, events.size());
    EXPECT_TRUE(events[0].toUser);
    // The code sits in the upper 16 bits and the payload length in the lower: 0xFFFF with four
    // bytes gives 0xFFFF0004. This status event does not use up the request, which still gets its
    // own reply below.
    EXPECT_EQ(0xFFFF0004u, events[0].codeAndLength);
    engine.onFrame(frame(5, "abc"), t0, events);
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(7u, events[1].arg2);
    EXPECT_EQ((5u << 16) | 3u, events[1].codeAndLength);
    EXPECT_EQ("abc", dataOf(events[1]));
    EXPECT_EQ(0, events[1].data.back());
    EXPECT_TRUE(engine.idle());
}

TEST_F(PortEngine, ModeTwoJoinsFramesUntilAnEmptyOne)
{
    for (bool percent : {false, true}) {
        events.clear();
        PrinterRequest r = command(1, 80, 2);
        r.appendPercent = percent;
        engine.enqueue(r);
        writeAll(engine, t0);
        engine.onFrame(frame(80, "a"), t0, events);
        engine.onFrame(frame(80, "b"), t0, events);
        EXPECT_TRUE(events.empty());
        engine.onFrame(frame(80, ""), t0, events);
        ASSERT_EQ(1u, events.size());
        // The percent sign follows each frame, the closing empty one included: "a%", "b%" and "%"
        // make five characters, against two for the plain join.
        const std::string expected = percent ? "a%b%%" : "ab";
        EXPECT_EQ(expected, dataOf(events[0]));
        EXPECT_EQ((80u << 16) | expected.size(), events[0].codeAndLength);
    }
}

TEST_F(PortEngine, TimeOutRunsFromTheEndOfTheWrite)
{
    engine.enqueue(command(3, 2, 1, "CMD\r\n", 150));
    EXPECT_FALSE(engine.deadline());
    writeAll(engine, t0 + 1s);
    ASSERT_TRUE(engine.deadline());
    EXPECT_EQ(t0 + 1s + 150ms, *engine.deadline());
    engine.onTime(t0 + 1s + 149ms, events);
    EXPECT_TRUE(events.empty());
    engine.onTime(t0 + 1s + 150ms, events);
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(3u, events[0].arg2);
    EXPECT_EQ(2u << 16, events[0].codeAndLength);
    EXPECT_EQ(150, events[0].timeoutMs);
    EXPECT_FALSE(events[0].hasData);
    // A late reply with nothing queued is handed over raw.
    engine.onFrame(frame(2, "203"), t0 + 2s, events);
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(0xEEEEu, events[1].arg2);
    // The length is that of the whole frame: three bytes of payload and seven of framing make 10.
    EXPECT_EQ(0xEEEE0000u | 10u, events[1].codeAndLength);
    EXPECT_EQ(porttest::binaryFrame(2, "203"), dataOf(events[1]));
}

TEST_F(PortEngine, RequestsBehindAStalledWriteTimeOut)
{
    // A printer that stops reading in the middle of raw bytes: the query
    // queued behind them learns it will get no answer, and is never sent.
    PrinterRequest raw;
    raw.out = "0123456789";
    engine.enqueue(raw, t0);
    engine.enqueue(command(5, 2, 1, "Q\r\n", 150), t0);
    // Four of the ten raw bytes are out at 10 ms, so the 150 ms of the query behind them now end
    // at 160 ms instead of 150.
    engine.wrote(4, t0 + 10ms); // the write moved on: the time-out starts again
    ASSERT_TRUE(engine.wakeAt());
    EXPECT_EQ(t0 + 160ms, *engine.wakeAt());
    engine.onTime(t0 + 159ms, events);
    EXPECT_TRUE(events.empty());
    engine.onTime(t0 + 160ms, events);
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(5u, events[0].arg2);
    EXPECT_EQ(2u << 16, events[0].codeAndLength);
    EXPECT_EQ(150, events[0].timeoutMs);
    EXPECT_EQ("456789", writeAll(engine, t0 + 1s));
    EXPECT_TRUE(engine.idle());
    // The three bytes of "Q\r\n" are dropped whole, as none of them had been sent.
    EXPECT_EQ(3u, engine.dropped());

    // A query whose own write stalls half way: the time-out is reported, and
    // the rest of its bytes still go out, so the stream stays whole.
    events.clear();
    engine.enqueue(command(6, 3, 1, "LONGCMD", 150), t0 + 2s);
    engine.wrote(2, t0 + 2s);
    engine.onTime(t0 + 2s + 150ms, events);
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(6u, events[0].arg2);
    EXPECT_EQ("NGCMD", writeAll(engine, t0 + 3s));
    EXPECT_TRUE(engine.idle());
    EXPECT_FALSE(engine.wakeAt());

    // Behind a request that waits for its reply nothing stalls: the next
    // one is written when the first is done.
    events.clear();
    engine.enqueue(command(7, 2, 1, "A\r\n", 150), t0 + 4s);
    engine.enqueue(command(8, 3, 1, "B\r\n", 150), t0 + 4s);
    EXPECT_EQ("A\r\n", writeAll(engine, t0 + 4s));
    engine.onTime(t0 + 4s + 149ms, events);
    EXPECT_TRUE(events.empty());
    engine.onFrame(frame(2, "ok"), t0 + 4s + 149ms, events);
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ("B\r\n", writeAll(engine, t0 + 4s + 200ms));
    // Every byte handed out was written or dropped unwritten.
    EXPECT_EQ(23u, engine.written());
    EXPECT_EQ(engine.accepted(), engine.written() + engine.dropped());
}

TEST_F(PortEngine, LateReplyWhileOthersAreQueuedIsDropped)
{
    engine.enqueue(command(1, 2, 1));
    engine.enqueue(command(2, 3, 1));
    writeAll(engine, t0);
    engine.onTime(t0 + 1s, events);
    ASSERT_EQ(1u, events.size()); // request 1 timed out; request 2 is being written
    // The same late frame that an idle engine hands over raw is discarded here, because request 2
    // is still in the queue.
    engine.onFrame(frame(2, "late"), t0 + 1s, events);
    EXPECT_EQ(1u, events.size());
}

TEST_F(PortEngine, OneQueueInCallOrder)
{
    // Reply mode 0 waits for nothing, so a single writeAll drains all three entries and leaves the
    // engine idle.
    engine.enqueue(command(1, 141, 0, "SET\r\n"));
    PrinterRequest raw;
    raw.out = "RAW";
    engine.enqueue(raw);
    engine.enqueue(command(2, 2, 0, "Q\r\n"));
    EXPECT_EQ("SET\r\nRAWQ\r\n", writeAll(engine, t0));
    EXPECT_TRUE(engine.idle());
}

TEST_F(PortEngine, DownloadOfTwoAndAHalfChunks)
{
    PrinterRequest r;
    r.requestId = 9;
    r.code = 132;
    r.replyMode = 1;
    r.timeoutMs = 1000;
    r.download = true;
    // The explicit length of 15 keeps the closing zero byte in the string; without it the literal
    // would end before that byte.
    r.out = std::string("00000A00 f.bin\0", 15);
    r.file.assign(2500, 'x');
    // The pattern repeats every 256 bytes, which does not divide the chunk size of 1000, so a
    // chunk sent twice or in the wrong order would show in the comparison.
    for (std::size_t i = 0; i < r.file.size(); ++i)
        r.file[i] = std::uint8_t(i);
    r.chunk = 1000;
    engine.enqueue(r);
    EXPECT_EQ(r.out, writeAll(engine, t0));
    std::string data;
    for (std::size_t expected : {1000u, 1000u, 500u}) {
        engine.onFrame(text("NEXT"), t0, events);
        const std::string chunk = writeAll(engine, t0);
        EXPECT_EQ(expected, chunk.size());
        data += chunk;
    }
    EXPECT_EQ(std::string(r.file.begin(), r.file.end()), data);
    // A "NEXT" with nothing left writes nothing and keeps waiting for "OK".
    engine.onFrame(text("NEXT"), t0 + 10ms, events);
    EXPECT_EQ("", writeAll(engine, t0 + 10ms));
    EXPECT_EQ(t0 + 10ms + 1000ms, *engine.deadline());
    engine.onFrame(text("OK"), t0 + 20ms, events);
    ASSERT_EQ(6u, events.size()); // four NEXT replies, OK, finished
    EXPECT_EQ((132u << 16) | 4u, events[0].codeAndLength);
    EXPECT_EQ("OK", dataOf(events[4]));
    EXPECT_EQ((132u << 16) | 2u, events[4].codeAndLength);
    // The end of the download is an event of its own after the "OK": code 0x0210 with length 0,
    // carrying the request's id in arg2.
    EXPECT_EQ(0x02100000u, events[5].codeAndLength);
    EXPECT_EQ(9u, events[5].arg2);
    EXPECT_TRUE(engine.idle());
}

TEST_F(PortEngine, DownloadAnsweredWithAnErrorEnds)
{
    PrinterRequest r;
    r.requestId = 4;
    r.code = 132;
    r.download = true;
    r.timeoutMs = 1000;
    r.out = "H";
    r.file.assign(10, 'x');
    r.chunk = 4;
    engine.enqueue(r);
    engine.enqueue(command(5, 2, 0, "NEXTCMD\r\n"));
    writeAll(engine, t0);
    // An answer that is neither "NEXT" nor "OK" ends the download at once: one event with the
    // text, no finished event, and none of the ten file bytes sent.
    engine.onFrame(text("error"), t0, events);
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ("error", dataOf(events[0]));
    EXPECT_EQ("NEXTCMD\r\n", writeAll(engine, t0)); // the queue moves on
}

TEST_F(PortEngine, ReplyIsCutAtItsLengthLimit)
{
    engine.enqueue(command(1, 10, 2));
    writeAll(engine, t0);
    const std::string big(40000, 'r');
    engine.onFrame(frame(10, big), t0, events);
    // Two frames of 40000 bytes make 80000, more than the 16-bit length can tell. The reply is cut
    // and reported without waiting for the empty frame that otherwise closes mode 2.
    engine.onFrame(frame(10, big), t0, events);
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(RequestEngine::kMaxReply, events[0].data.size() - 1);
    EXPECT_EQ((10u << 16) | 0xFFFFu, events[0].codeAndLength);
}

TEST_F(PortEngine, LossFailsEveryRequestThatWaits)
{
    engine.enqueue(command(1, 2, 1));
    engine.enqueue(command(2, 141, 0));
    engine.enqueue(command(3, 3, 1));
    writeAll(engine, t0);
    engine.failAll(events);
    // Requests 1 and 3 are reported with length 0, as after a time-out. Request 2 expects no
    // reply, so it goes without an event although it was never written.
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(1u, events[0].arg2);
    EXPECT_EQ(3u, events[1].arg2);
    EXPECT_EQ(3u << 16, events[1].codeAndLength);
    EXPECT_TRUE(engine.idle());
}
