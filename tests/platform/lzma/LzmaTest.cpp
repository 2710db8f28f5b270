/*
 * Drives the compressor and the reader against each other and against streams made directly with
 * liblzma. Helpers build the inputs, patch the 13-byte header (one properties byte, four
 * dictionary bytes, eight size bytes) and produce the variants other encoders write. The tests
 * cover round trips, exact header bytes, the limits on output size and memory, and damaged or cut
 * streams. Where a call is refused, the output buffer is expected to be empty, so many tests fill
 * it beforehand to show that the call clears it.
 */
#include "platform/lzma/Lzma.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <cstring>
#include <random>
#include <string>

using tk::Lzma_Compress;
using tk::Lzma_Uncompress;
using tk::LzmaResult;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes on every
// platform.
Bytes randomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    Bytes out(n);
    for (auto& b : out)
        b = std::uint8_t(gen());
    return out;
}

// A label text as the XML writer produces it: many similar nodes.
Bytes xmlLikeText(std::size_t atLeast)
{
    std::string s = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Tarvo><Kestrove>";
    // The loop stops once the size is reached and the closing tags follow, so the result is always
    // longer than asked for.
    for (int i = 0; s.size() < atLeast; ++i) {
        s += "<Text" + std::to_string(i) + "><Left><" + std::to_string(i * 1.25) +
             "></Left><Top><" + std::to_string(i % 97) + ".500000></Top><Content><5rWL6K+V" +
             std::to_string(i * 7919 % 10007) + "></Content></Text" + std::to_string(i) + ">\r\n";
    }
    s += "</Kestrove></Tarvo>";
    return bytesOf(s);
}

// Allows twice the input plus 64 bytes, so short inputs pass as well. EXPECT is used because
// ASSERT cannot stand in a function that returns a value.
Bytes compressed(const Bytes& in)
{
    Bytes out;
    EXPECT_EQ(Lzma_Compress(in, out, in.size() * 2 + 64), LzmaResult::Ok);
    return out;
}

// Overwrites the header's size field, low byte first, and leaves the stream itself alone. A size
// of 121 puts 0x79 into byte 5 and zeros into bytes 6 to 12.
void setSize(Bytes& container, std::uint64_t size)
{
    for (int i = 0; i < 8; ++i)
        container[5 + i] = std::uint8_t(size >> (8 * i));
}

// A stream as the classic encoder writes it: size unknown, end marker.
Bytes aloneEncoderStream(const Bytes& in)
{
    lzma_options_lzma opt;
    lzma_lzma_preset(&opt, 6);
    lzma_stream s = LZMA_STREAM_INIT;
    EXPECT_EQ(lzma_alone_encoder(&s, &opt), LZMA_OK);
    // The extra 128 bytes leave room for the header and end marker even when the input is empty,
    // so a single lzma_code call can finish the stream.
    Bytes out(in.size() * 2 + 128);
    s.next_in = in.data();
    s.avail_in = in.size();
    s.next_out = out.data();
    s.avail_out = out.size();
    EXPECT_EQ(lzma_code(&s, LZMA_FINISH), LZMA_STREAM_END);
    // Cuts the buffer to what was written; the unused tail would otherwise count as bytes after
    // the stream.
    out.resize(s.total_out);
    lzma_end(&s);
    return out;
}

// Known size in the header and an end marker after the data, as some other
// encoders write it.
Bytes knownSizeWithEndMarker(const Bytes& in)
{
    // Only the header changes here; the end marker stays in the stream.
    Bytes out = aloneEncoderStream(in);
    setSize(out, in.size());
    return out;
}

} // namespace

TEST(Lzma, RoundTripsEveryKindOfBuffer)
{
    struct Case {
        const char* what;
        Bytes data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one byte", {0x41}},
        {"zeros", Bytes(4096, 0)},
        {"small text", bytesOf("<Tarvo><Kestrove><Page><DPI><203></DPI></Page></Kestrove></Tarvo>")},
        {"incompressible 256 KiB", randomBytes(256 << 10, 7)},
        {"xml-like 1 MiB", xmlLikeText(1 << 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes packed;
        // Tiny inputs cannot meet three times their length; give them room.
        ASSERT_EQ(Lzma_Compress(c.data, packed, c.data.size() * 3 + 64), LzmaResult::Ok);
        // Old content that must be gone afterwards, which matters most for the empty case.
        Bytes back{1, 2, 3};
        ASSERT_EQ(Lzma_Uncompress(packed, back), LzmaResult::Ok);
        EXPECT_TRUE(back == c.data);
    }
}

// The properties byte packs three settings as (pb * 5 + lp) * 9 + lc, so 0x5D, which is 93, means
// pb 2, lp 0 and lc 3. For the dictionary, 4097 bytes no longer fit 4096 and need 8192, 300000
// lies between 262144 and 524288 and takes the latter, and 9 MiB is held at the 8 MiB limit.
TEST(Lzma, WritesTheClassicHeaderWithTheKnownSize)
{
    struct Case {
        std::size_t size;
        std::uint32_t dictionary;
    };
    // The dictionary is the smallest power of two holding the input, from 4 KiB to 8 MiB.
    const Case cases[] = {
        {121, 4096}, {4096, 4096}, {4097, 8192}, {300000, 512 * 1024}, {9 << 20, 8 << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Zeros for the largest, which the xml-like text would take seconds for.
        const Bytes text = c.size > (1 << 20) ? Bytes(c.size, 0) : xmlLikeText(c.size);
        // The generated text overshoots, so it is cut to the exact size that the header must show.
        const Bytes in(text.begin(), text.begin() + c.size);
        Bytes packed;
        ASSERT_EQ(Lzma_Compress(in, packed), LzmaResult::Ok);
        ASSERT_GE(packed.size(), tk::kLzmaHeaderSize);
        EXPECT_EQ(packed[0], 0x5D);
        const auto h = tk::lzmaReadHeader(packed);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->properties, 0x5D);
        EXPECT_EQ(h->dictionarySize, c.dictionary);
        EXPECT_EQ(h->uncompressedSize, c.size);
    }
    const Bytes small = bytesOf(std::string(121, 'a'));
    Bytes packed;
    ASSERT_EQ(Lzma_Compress(small, packed), LzmaResult::Ok);
    // The dictionary 4096 is 0x1000 and the size 121 is 0x79, both stored low byte first.
    const Bytes expected{0x5D, 0x00, 0x10, 0x00, 0x00, 0x79, 0, 0, 0, 0, 0, 0, 0};
    // Compares the thirteen header bytes only; the compressed data after them is left open.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), packed.begin()));
}

TEST(Lzma, RefusesAResultAboveTheCapacity)
{
    Bytes out{9};
    // By default the result may be three times the input at most: an empty or
    // one-byte text cannot meet that, the header alone is 13 bytes.
    EXPECT_EQ(Lzma_Compress(Bytes{}, out), LzmaResult::CompressedTooLarge);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(Lzma_Compress(Bytes{1}, out), LzmaResult::CompressedTooLarge);
    EXPECT_TRUE(out.empty());

    // Random bytes grow a little: the limit and one below it.
    const Bytes noise = randomBytes(200, 3);
    Bytes packed;
    // A generous limit first, to learn the real packed size that the next calls use as their
    // limit.
    ASSERT_EQ(Lzma_Compress(noise, packed, 10000), LzmaResult::Ok);
    Bytes exact;
    // The capacity is inclusive: a result of exactly that size is accepted.
    EXPECT_EQ(Lzma_Compress(noise, exact, packed.size()), LzmaResult::Ok);
    EXPECT_TRUE(exact == packed);
    EXPECT_EQ(Lzma_Compress(noise, out, packed.size() - 1), LzmaResult::CompressedTooLarge);
    EXPECT_TRUE(out.empty());
    // One byte less than the header needs.
    EXPECT_EQ(Lzma_Compress(noise, out, 12), LzmaResult::CompressedTooLarge);
}

TEST(Lzma, RefusesSizeClaimsAboveTheCapBeforeAllocating)
{
    const Bytes text = xmlLikeText(1000);
    const Bytes packed = compressed(text);

    struct Case {
        const char* what;
        std::uint64_t claim;
        std::uint64_t cap;
        LzmaResult expected;
    };
    // Only the all-ones value means an unknown size, so the value just below it is an ordinary,
    // enormous claim. The last two rows show that the cap is inclusive: the true size passes at
    // the cap and fails one below it.
    const Case cases[] = {
        {"4 GiB", 4ull << 30, tk::kLzmaDefaultMaxSize, LzmaResult::SizeTooLarge},
        {"2^63", 1ull << 63, tk::kLzmaDefaultMaxSize, LzmaResult::SizeTooLarge},
        {"unknown-size marker minus one", ~0ull - 1, tk::kLzmaDefaultMaxSize,
         LzmaResult::SizeTooLarge},
        {"one past the cap", tk::kLzmaDefaultMaxSize + 1, tk::kLzmaDefaultMaxSize,
         LzmaResult::SizeTooLarge},
        {"true size above a small cap", text.size(), text.size() - 1, LzmaResult::SizeTooLarge},
        {"true size at the cap", text.size(), text.size(), LzmaResult::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes claim = packed;
        setSize(claim, c.claim);
        Bytes out{1};
        EXPECT_EQ(Lzma_Uncompress(claim, out, c.cap), c.expected);
        if (c.expected == LzmaResult::Ok) {
            EXPECT_TRUE(out == text);
        } else {
            // The buffer started with one byte, so a refusal has to clear it.
            EXPECT_TRUE(out.empty());
        }
    }
}

// The size field stays true, so the dictionary alone causes the refusal. The smallest value tried,
// 0x10000000, is 256 MiB and is stored as the bytes 00 00 00 10.
TEST(Lzma, RefusesAHugeDictionaryThroughTheMemoryLimit)
{
    Bytes packed = compressed(xmlLikeText(1000));
    for (std::uint32_t dict : {0xFFFFFFFFu, 0x80000000u, 0x10000000u}) {
        SCOPED_TRACE(dict);
        for (int i = 0; i < 4; ++i)
            packed[1 + i] = std::uint8_t(dict >> (8 * i));
        Bytes out;
        EXPECT_EQ(Lzma_Uncompress(packed, out), LzmaResult::MemoryLimit);
        EXPECT_TRUE(out.empty());
    }
}

TEST(Lzma, RefusesASizeThatDiffersFromTheStream)
{
    const Bytes text = xmlLikeText(5000);
    const Bytes packed = compressed(text);
    // A smaller claim leaves data over in the stream, a larger one asks for bytes that never come.
    // The text is longer than 5000 bytes, so subtracting 1000 cannot wrap.
    for (std::int64_t delta : {-1000, -1, 1, 1000}) {
        SCOPED_TRACE(delta);
        Bytes wrong = packed;
        setSize(wrong, std::uint64_t(std::int64_t(text.size()) + delta));
        Bytes out;
        const LzmaResult r = Lzma_Uncompress(wrong, out);
        // Only failure is required here; which code is returned for each difference is left open.
        EXPECT_NE(r, LzmaResult::Ok) << tk::lzmaResultText(r);
        EXPECT_TRUE(out.empty());
    }
    // A stream with an end marker that ends before the announced size.
    Bytes marked = knownSizeWithEndMarker(text);
    setSize(marked, text.size() + 1);
    Bytes out;
    EXPECT_NE(Lzma_Uncompress(marked, out), LzmaResult::Ok);
    EXPECT_TRUE(out.empty());
}

TEST(Lzma, ReadsStreamsOfOtherEncoders)
{
    const Bytes text = xmlLikeText(20000);
    Bytes out;
    // The announced size and the marker agree, so the marker after the last byte must not count as
    // surplus data.
    EXPECT_EQ(Lzma_Uncompress(knownSizeWithEndMarker(text), out), LzmaResult::Ok);
    EXPECT_TRUE(out == text);

    // Unknown size, ended by the marker: read up to the cap, not past it.
    const Bytes unknown = aloneEncoderStream(text);
    ASSERT_EQ(tk::lzmaReadHeader(unknown)->uncompressedSize, tk::kLzmaUnknownSize);
    EXPECT_EQ(Lzma_Uncompress(unknown, out), LzmaResult::Ok);
    EXPECT_TRUE(out == text);
    // With no size in the header, the cap is checked against the decoded bytes: a cap equal to the
    // text's length passes, one less is refused.
    EXPECT_EQ(Lzma_Uncompress(unknown, out, text.size()), LzmaResult::Ok);
    EXPECT_EQ(Lzma_Uncompress(unknown, out, text.size() - 1), LzmaResult::SizeTooLarge);
    EXPECT_TRUE(out.empty());
    // A cap of zero still admits an empty text, since nothing is written; a single byte is already
    // too much.
    EXPECT_EQ(Lzma_Uncompress(aloneEncoderStream({}), out, 0), LzmaResult::Ok);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(Lzma_Uncompress(aloneEncoderStream({1}), out, 0), LzmaResult::SizeTooLarge);
}

TEST(Lzma, RefusesEveryTruncation)
{
    const Bytes text = xmlLikeText(3000);
    // One stream announces its size in the header, the other relies on its end marker, so a cut
    // has to be noticed in two different ways.
    for (const Bytes& packed : {compressed(text), aloneEncoderStream(text)}) {
        // Stops before the full length, as the complete stream would rightly succeed.
        for (std::size_t n = 0; n < packed.size(); ++n) {
            const Bytes cut(packed.begin(), packed.begin() + n);
            Bytes out;
            const LzmaResult r = Lzma_Uncompress(cut, out);
            // ASSERT ends the test at the first bad length instead of repeating the failure for
            // the many that follow.
            ASSERT_NE(r, LzmaResult::Ok) << "cut at " << n;
            ASSERT_TRUE(out.empty());
            if (n < tk::kLzmaHeaderSize) {
                ASSERT_EQ(r, LzmaResult::HeaderTooShort) << "cut at " << n;
            }
        }
    }
}

TEST(Lzma, RefusesGarbage)
{
    const Bytes good = compressed(xmlLikeText(3000));
    struct Case {
        const char* what;
        Bytes data;
        LzmaResult expected;
    };
    Bytes badProps = good;
    // The largest valid byte is (4 * 5 + 4) * 9 + 8 = 224, so 225 is the first value out of range.
    badProps[0] = 225;
    Bytes lcLpTooLarge = good;
    // Gives 129, a byte within the valid range, so only the rule on the sum of lc and lp can
    // refuse it.
    lcLpTooLarge[0] = (2 * 5 + 4) * 9 + 3; // lp 4 with lc 3
    Bytes damaged = good;
    // Starts past the 13 header bytes, so the header stays valid and the failure has to come from
    // the stream.
    for (std::size_t i = 20; i < damaged.size(); i += 7)
        damaged[i] ^= 0x5A;
    Bytes trailing = good;
    // The stream before these bytes is complete, so the reader has to notice the surplus instead
    // of ignoring it.
    trailing.insert(trailing.end(), 64, 0xAB);
    const Case cases[] = {
        {"random bytes", randomBytes(5000, 11), LzmaResult::Ok},
        {"properties byte 225", badProps, LzmaResult::BadProperties},
        {"lc + lp above 4", lcLpTooLarge, LzmaResult::BadProperties},
        {"damaged stream", damaged, LzmaResult::Ok},
        {"bytes after the stream", trailing, LzmaResult::SizeMismatch},
        {"header only", Bytes(good.begin(), good.begin() + 13), LzmaResult::Truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes out{7};
        const LzmaResult r = Lzma_Uncompress(c.data, out);
        // Ok in the table stands for "any failure": what random bytes fail on is chance.
        if (c.expected == LzmaResult::Ok) {
            EXPECT_NE(r, LzmaResult::Ok);
        } else {
            EXPECT_EQ(r, c.expected) << tk::lzmaResultText(r);
        }
        EXPECT_TRUE(out.empty());
    }
}
