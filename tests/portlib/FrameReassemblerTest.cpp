/*
 * Feeds hand-built byte streams to a FrameReassembler and compares the frames that come out with
 * the ones put in. The helpers build raw headers, cut streams into pieces and turn payloads back
 * into strings. Frames leave the reassembler by two ways: through feed, once their last byte is
 * in, or through onTime, once a claimed length has gone unfilled for too long. Tests that depend
 * on time pass their own time points, so nothing sleeps and a run doesn't depend on the machine's
 * speed.
 */
#include "portlib/FrameReassembler.h"
#include "PortTestSupport.h"
#include "portlib/CommandSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace prentiq;
using porttest::binaryFrame;
using porttest::textFrame;

namespace {

// Cuts the stream into pieces of the given size, the last one shorter if need be. It never calls
// onTime, so every frame in the result was completed by bytes alone.
std::vector<Frame> feedAll(FrameReassembler& r, const std::string& bytes, std::size_t piece)
{
    std::vector<Frame> out;
    for (std::size_t i = 0; i < bytes.size(); i += piece) {
        // The span passed to feed points into this copy, so the copy needs a name that outlives
        // the call.
        const std::string part = bytes.substr(i, piece);
        r.feed({reinterpret_cast<const std::uint8_t*>(part.data()), part.size()}, out);
    }
    return out;
}

// Built from iterators and not from a C string, so zero bytes in a payload survive the comparison.
std::string str(const std::vector<std::uint8_t>& v)
{
    return std::string(v.begin(), v.end());
}

} // namespace

// A text frame carries no code of its own in the stream; the table expects it to be reported as
// 132.
TEST(PortFrames, StreamTable)
{
    struct Case
    {
        const char* what;
        std::string stream;
        std::vector<std::pair<int, std::string>> frames;
    } cases[] = {
        {"binary", binaryFrame(5, "abc"), {{5, "abc"}}},
        {"two in one read",
         binaryFrame(5, "abc") + binaryFrame(0xFFFF, std::string("\0\0\0\1", 4)),
         {{5, "abc"}, {0xFFFF, std::string("\0\0\0\1", 4)}}},
        {"noise first", "xx}|{" + std::string("\0", 1) + binaryFrame(2, "203"), {{2, "203"}}},
        {"length 124 puts a bar in the header",
         binaryFrame(3, std::string(124, 'v')),
         {{3, std::string(124, 'v')}}},
        {"bars in the length",
         binaryFrame(2, std::string(0x7C7C, 'w')),
         {{2, std::string(0x7C7C, 'w')}}},
        {"text NEXT", textFrame("NEXT"), {{132, "NEXT"}}},
        {"text OK", "{2|OK}", {{132, "OK"}}},
        {"text length read in order", textFrame("twelve bytes"), {{132, "twelve bytes"}}},
        {"empty binary", binaryFrame(80, ""), {{80, ""}}},
        {"truncated, then a good one", "{\x00\x05\x00\x09|ab" + binaryFrame(5, "ok"), {{5, "ok"}}},
        {"missing brace", "{\x00\x05\x00\x01|aX" + binaryFrame(6, "z"), {{6, "z"}}},
        {"too many digits", "{123456|x}" + textFrame("OK"), {{132, "OK"}}},
        {"text length over the limit", "{99999|" + textFrame("OK"), {{132, "OK"}}},
        {"largest payload",
         binaryFrame(7, std::string(65535, 'p')),
         {{7, std::string(65535, 'p')}}},
    };
    for (const Case& c : cases) {
        // One byte at a time splits the headers at every position, 7 puts the cuts at shifting
        // places, and 100000 is longer than the longest stream (65535 payload bytes plus framing),
        // which then arrives in a single read.
        for (std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(100000)}) {
            FrameReassembler r;
            const auto frames = feedAll(r, c.stream, piece);
            // The counts must agree before the loop below uses one index for both lists.
            ASSERT_EQ(c.frames.size(), frames.size()) << c.what << " piece " << piece;
            for (std::size_t i = 0; i < frames.size(); ++i) {
                EXPECT_EQ(c.frames[i].first, frames[i].code) << c.what;
                EXPECT_EQ(c.frames[i].second, str(frames[i].payload)) << c.what;
                // raw keeps the frame with its framing, while payload holds only what stands
                // between the bar and the closing brace.
                EXPECT_EQ('{', frames[i].raw.front());
                EXPECT_EQ('}', frames[i].raw.back());
            }
        }
    }
}

TEST(PortFrames, BufferStaysBounded)
{
    FrameReassembler r;
    std::vector<Frame> out;
    // A header that promises the largest payload, then endless noise.
    std::string s = "{\x00\x02\xFF\xFF|";
    s += std::string(200000, 'n');
    r.feed({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}, out);
    EXPECT_TRUE(out.empty());
    // Checked before more bytes go in: 200000 bytes went in with a single call, so the limit has
    // to hold within one feed and not just between calls.
    EXPECT_LE(r.buffered(), FrameReassembler::kMaxFrame);
    // It finds its feet again.
    const std::string good = binaryFrame(9, "after");
    r.feed({reinterpret_cast<const std::uint8_t*>(good.data()), good.size()}, out);
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ("after", str(out[0].payload));
}

namespace {

// The span owns nothing. A temporary string may be passed, since it lives until the end of the
// full expression, which includes the feed call; a span kept longer would dangle.
std::span<const std::uint8_t> bytesOf(const std::string& s)
{
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Writes only the six bytes in front of a payload, high byte first: header(2, 9000) gives '{', 00,
// 02, 23, 28 (hex) and '|'. The caller decides what follows, if anything, so the length can be a
// false claim.
std::string header(std::uint16_t code, std::size_t length)
{
    std::string h = "{";
    // Pushed byte by byte because the high byte is often zero, which would end a string literal
    // read as a C string.
    h.push_back(char(code >> 8));
    h.push_back(char(code & 0xFF));
    h.push_back(char(length >> 8));
    h.push_back(char(length & 0xFF));
    return h + "|";
}

} // namespace

// Each noise is followed by a valid status frame at the same time point. The quiet timer can't
// help, so the frame only appears if the noise was refused on its header alone.
TEST(PortFrames, HeadersNoFrameCanHaveAreSkippedAtOnce)
{
    struct Case
    {
        const char* what;
        std::string noise;
    } cases[] = {
        {"a code the printer never sends", header(0x0001, 0xFFFF)},
        {"bars in the code", header(0x7C7C, 1) + "x}"},
        {"a status frame of 64 KiB", header(0xFFFF, 0xFFFF)},
        {"line noise of all ones", "{\xFF\xFF\xFF\xFF|"},
        {"a tick frame longer than a status word or two", header(0xFFFE, 65)},
        {"a text length past 16 bits", "{65536|"},
    };
    for (const Case& c : cases) {
        FrameReassembler r;
        std::vector<Frame> out;
        const auto t = Clock::now();
        r.feed(bytesOf(c.noise), t, out);
        const std::string status = binaryFrame(0xFFFF, std::string("\0\0\0\x04", 4));
        r.feed(bytesOf(status), t, out); // no time passes
        ASSERT_EQ(1u, out.size()) << c.what;
        EXPECT_EQ(0xFFFF, out[0].code) << c.what;
        // Nothing of the noise may stay behind, or it would be taken as the start of the next
        // frame.
        EXPECT_EQ(0u, r.buffered()) << c.what;
    }
    EXPECT_EQ(FrameReassembler::kMaxPushedPayload, FrameReassembler::maxPayload(0xFFFF));
    // The result is tested as true or false: false means that no frame may have this code, so its
    // header can be dropped without waiting.
    EXPECT_FALSE(FrameReassembler::maxPayload(203)); // a code we never send
    EXPECT_TRUE(FrameReassembler::maxPayload(2));
    EXPECT_TRUE(FrameReassembler::maxPayload(133));
}

TEST(PortFrames, AnIncompleteFrameIsGivenUpWhenTheLineGoesQuiet)
{
    // A header that a reply could have, promising more than ever comes: the
    // status frame behind it comes through once the line is quiet.
    FrameReassembler r;
    std::vector<Frame> out;
    const auto t = Clock::now();
    const std::string status = binaryFrame(0xFFFF, std::string("\0\0\0\x04", 4));
    // The status frame lands inside the 65535 bytes claimed by the header, so at first it counts
    // as payload.
    r.feed(bytesOf(header(2, 0xFFFF) + status), t, out);
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(r.deadline());
    // The deadline runs from the arrival of the last byte, not from the start of the frame.
    EXPECT_EQ(t + FrameReassembler::kQuietGiveUp, *r.deadline());
    // A byte that is still part of the frame keeps it waiting.
    r.feed(bytesOf("x"), t + std::chrono::milliseconds(400), out);
    // The first deadline has passed its date: the byte at 400 ms moved it to 400 ms plus
    // kQuietGiveUp, so this call must give nothing up.
    r.onTime(t + FrameReassembler::kQuietGiveUp, out);
    EXPECT_TRUE(out.empty());
    r.onTime(t + std::chrono::milliseconds(400) + FrameReassembler::kQuietGiveUp, out);
    // Giving up drops the false header but searches the bytes held behind it again. That finds the
    // status frame, and the stray x after it is discarded.
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(0xFFFF, out[0].code);
    EXPECT_EQ(0u, r.buffered());
    EXPECT_FALSE(r.deadline());
    // Nothing waits: the time changes nothing.
    r.onTime(t + std::chrono::hours(1), out);
    EXPECT_EQ(1u, out.size());
}

TEST(PortFrames, EveryFrameComesThroughTheNoise)
{
    // Seeded noise of many kinds between valid frames, fed in random pieces;
    // after each burst the line is quiet for a moment. Every valid frame must
    // come out, in order, nothing else; behind noise that is refused at once
    // a frame comes out as soon as its last byte is in.
    std::vector<int> codes;
    // Taken from the command table, so a new row is tested without a change here.
    for (const CommandRow& row : commandTable())
        codes.push_back(row.code);
    codes.push_back(133);

    struct Noise
    {
        const char* what;
        bool waitsForQuiet; // looks like the start of a frame that could be
        std::function<std::string(std::mt19937&)> make;
    };
    // Both ends are included. The same seed repeats the same run only with the same standard
    // library, as the standard leaves the algorithm of the distribution open.
    auto pick = [](std::mt19937& g, int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(g);
    };
    auto randomBytes = [&](std::mt19937& g, int n, bool braces) {
        std::string s;
        // Counts what was kept, not what was drawn: a rejected brace is drawn again, so the result
        // has exactly n bytes.
        while (int(s.size()) < n) {
            const char c = char(pick(g, 0, 255));
            if (braces || (c != '{' && c != '}'))
                s.push_back(c);
        }
        return s;
    };
    // Draws until maxPayload refuses the code. It ends because refused codes exist in the range,
    // 203 for one.
    auto unknownCode = [&](std::mt19937& g) {
        for (;;) {
            const auto c = std::uint16_t(pick(g, 0, 0xFFFC));
            if (!FrameReassembler::maxPayload(c))
                return c;
        }
    };
    // A kind marked false must never look like an unfinished frame. That is why the random bytes
    // end with a brace: digits behind a random '{' would otherwise be a text header still open.
    const Noise kinds[] = {
        {"bytes without braces", false,
         [&](auto& g) { return randomBytes(g, pick(g, 1, 40), false); }},
        {"bytes of any value", false,
         [&](auto& g) { return randomBytes(g, pick(g, 1, 8), true) + "}"; }},
        {"header of a code never sent", false,
         [&](auto& g) { return header(unknownCode(g), std::size_t(pick(g, 0, 0xFFFF))); }},
        {"status header claiming too much", false,
         [&](auto& g) { return header(0xFFFF, std::size_t(pick(g, 65, 0xFFFF))); }},
        {"all ones", false, [](auto&) { return std::string("{\xFF\xFF\xFF\xFF|"); }},
        {"lone brace and bars", false, [](auto&) { return std::string("{{|{||"); }},
        {"text header of six digits", false, [](auto&) { return std::string("{123456|"); }},
        {"reply header claiming more than follows", true,
         [&](auto& g) {
             // 8192 is more than a burst can supply: six rounds of at most 40 noise bytes and a
             // 307 byte frame make 2082. The claim therefore stays unfilled until the line goes
             // quiet.
             return header(std::uint16_t(codes[std::size_t(pick(g, 0, int(codes.size()) - 1))]),
                           std::size_t(pick(g, 8192, 0xFFFF)));
         }},
        {"reply cut short", true,
         [&](auto& g) { return header(2, 9000) + randomBytes(g, pick(g, 0, 30), false); }},
        {"text header claiming more than follows", true,
         [&](auto& g) { return "{" + std::to_string(pick(g, 8192, 65535)) + "|"; }},
        {"digits only", true, [](auto&) { return std::string("{12"); }},
    };

    auto validFrame = [&](std::mt19937& g) -> std::pair<int, std::string> {
        switch (pick(g, 0, 4)) {
        case 0:
            return {0xFFFF, std::string("\0\0\0", 3) + char(1 << pick(g, 0, 7))};
        case 1:
            return {0xFFFE, ""};
        case 2:
            return {132, pick(g, 0, 1) ? "NEXT" : "OK"};
        // Stands for 3 and 4, so two draws in five give a reply. Its payload may hold braces and
        // bars, which must not end the frame early.
        default:
            return {codes[std::size_t(pick(g, 0, int(codes.size()) - 1))],
                    randomBytes(g, pick(g, 0, 300), true)};
        }
    };

    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 g(seed);
        FrameReassembler r;
        std::vector<Frame> out;
        std::vector<std::pair<int, std::string>> sent;
        // The clock is read once per seed; from here on the time is moved by hand.
        auto t = Clock::now();
        for (int burst = 0; burst < 12; ++burst) {
            bool waiting = false;
            for (int n = pick(g, 1, 6); n > 0; --n) {
                const Noise& noise = kinds[std::size_t(pick(g, 0, int(std::size(kinds)) - 1))];
                const auto frame = validFrame(g);
                const std::string bytes =
                    noise.make(g) + (frame.first == 132
                                         ? textFrame(frame.second)
                                         : binaryFrame(std::uint16_t(frame.first), frame.second));
                // Stays set for the rest of the burst: frames sent after such noise also fall into
                // the length it claimed.
                waiting = waiting || noise.waitsForQuiet;
                sent.push_back(frame);
                for (std::size_t i = 0; i < bytes.size();) {
                    const std::size_t piece = std::size_t(pick(g, 1, 50));
                    r.feed(bytesOf(bytes.substr(i, piece)), t, out);
                    i += piece;
                    t += std::chrono::milliseconds(1);
                    r.onTime(t, out); // never quiet long enough inside a burst
                }
                // Without waiting noise, each frame has to be out before the next noise goes in.
                if (!waiting) {
                    ASSERT_EQ(sent.size(), out.size())
                        << "seed " << seed << ": held back behind " << noise.what;
                }
            }
            // t is already 1 ms past the last piece, so this step is sure to reach the deadline.
            t += FrameReassembler::kQuietGiveUp;
            r.onTime(t, out);
            ASSERT_EQ(sent.size(), out.size()) << "seed " << seed << " burst " << burst;
            // An empty buffer lets the next burst start with waiting set to false.
            EXPECT_EQ(0u, r.buffered()) << "seed " << seed;
        }
        // Safe to index both lists, as the last burst has shown their sizes to be equal.
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].first, out[i].code) << "seed " << seed << " frame " << i;
            EXPECT_EQ(sent[i].second, str(out[i].payload)) << "seed " << seed << " frame " << i;
        }
    }
}
