#include "portlib/FrameReassembler.h"
#include "PortTestSupport.h"

#include <gtest/gtest.h>

using namespace prentiq;
using porttest::binaryFrame;
using porttest::textFrame;

namespace {

std::vector<Frame> feedAll(FrameReassembler& r, const std::string& bytes, std::size_t piece)
{
    std::vector<Frame> out;
    for (std::size_t i = 0; i < bytes.size(); i += piece) {
        const std::string part = bytes.substr(i, piece);
        r.feed({reinterpret_cast<const std::uint8_t*>(part.data()), part.size()}, out);
    }
    return out;
}

std::string str(const std::vector<std::uint8_t>& v)
{
    return std::string(v.begin(), v.end());
}

} // namespace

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
        {"code with a bar", binaryFrame(0x7C7C, "x"), {{0x7C7C, "x"}}},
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
        for (std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(100000)}) {
            FrameReassembler r;
            const auto frames = feedAll(r, c.stream, piece);
            ASSERT_EQ(c.frames.size(), frames.size()) << c.what << " piece " << piece;
            for (std::size_t i = 0; i < frames.size(); ++i) {
                EXPECT_EQ(c.frames[i].first, frames[i].code) << c.what;
                EXPECT_EQ(c.frames[i].second, str(frames[i].payload)) << c.what;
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
    std::string s = "{\x00\x01\xFF\xFF|";
    s += std::string(200000, 'n');
    r.feed({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}, out);
    EXPECT_TRUE(out.empty());
    EXPECT_LE(r.buffered(), FrameReassembler::kMaxFrame);
    // It finds its feet again.
    const std::string good = binaryFrame(9, "after");
    r.feed({reinterpret_cast<const std::uint8_t*>(good.data()), good.size()}, out);
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ("after", str(out[0].payload));
}
