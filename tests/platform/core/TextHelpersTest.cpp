/*
 * Checks the text conversions: Base64, the GB18030 code page, numbers as text and values in angle
 * brackets. Most tests run a table of inputs against exact outputs, because damaged, cut-off or
 * oversized input must also give one fixed result. The Base64 and code page parts add round trips,
 * where encoding and then decoding must give back the same text.
 */
#include "platform/core/Base64.h"
#include "platform/core/BracketValues.h"
#include "platform/core/Numbers.h"
#include "platform/core/TextCodec.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <random>

namespace {

std::string repeat(std::string_view s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

// ----- Base64 -----------------------------------------------------------------

struct EncodeCase
{
    const char* why;
    std::string input;
    std::string expected;
};

// The encoder writes CR LF after each 19th full group of three bytes, which is 76 characters, even
// when the input ends there. A padded group brings no break: 55 bytes are 18 groups and one byte,
// also 76 characters, but end without one.
TEST(Base64, EncodeTable)
{
    const std::string abc19 = repeat("abc", 19); // 57 bytes: 19 full groups
    const std::string line = repeat("YWJj", 19); // 76 characters
    const EncodeCase cases[] = {
        {"empty input", "", ""},
        {"one full group", "abc", "YWJj"},
        {"one byte left", "a", "YQ=="},
        {"two bytes left", "ab", "YWI="},
        {"19 groups end the input: break follows", abc19, line + "\r\n"},
        {"a zero byte after 19 groups", abc19 + std::string(1, '\0'), line + "\r\nAA=="},
        {"two bytes after 19 groups: no break after them", abc19 + "ab", line + "\r\nYWI="},
        {"20 groups: break after the 19th only", abc19 + "abc", line + "\r\nYWJj"},
        {"38 groups: two breaks", abc19 + abc19, line + "\r\n" + line + "\r\n"},
        {"18 groups and a partial one: no break", repeat("abc", 18) + "a",
         repeat("YWJj", 18) + "YQ=="},
        {"high bytes", "\xff\xfe\xfd", "//79"},
    };
    for (const EncodeCase& c : cases)
        EXPECT_EQ(tk::Base64Encode(c.input), c.expected) << c.why;
}

struct DecodeCase
{
    const char* why;
    std::string input;
    std::string expected;
};

TEST(Base64, DecodeTable)
{
    // A group that is cut short is decoded as if the missing bits were 0. "Y" has the value 24, so
    // alone it gives 24 << 2 = 96, the backquote; "YW" adds 22 >> 4 = 1 and gives 97, which is
    // "a".
    const DecodeCase cases[] = {
        {"empty", "", ""},
        {"one group", "YWJj", "abc"},
        {"CR LF between groups skipped", "YWJj\r\nYWJj", "abcabc"},
        {"lone LF and lone CR between groups", "YWJj\nYWJj\rYWJj", "abcabcabc"},
        {"line break at the very end", "YWJj\r\n", "abc"},
        {"two pads: one byte", "YQ==", "a"},
        {"one pad: two bytes", "YWI=", "ab"},
        {"third character = stops the group", "YW=j", "a"},
        {"decoding goes on after a padded group", "YQ==YWJj", "aabc"},
        {"outside the alphabet counts 0", "!!!!", std::string(3, '\0')},
        {"truncated: two characters", "YW", "a"},
        {"truncated: three characters", "YWJ", "ab"},
        {"truncated: one character", "Y", "`"},
        {"truncated after a full group", "YWJjYW", "abca"},
        {"57 bytes and a zero byte",
         repeat("YWJj", 19) + "\r\nAA==", repeat("abc", 19) + std::string(1, '\0')},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(tk::Base64Decode(c.input), c.expected) << c.why;
}

TEST(Base64, CounterGrowsByBytesProduced)
{
    // The counter is added to, not set, so one variable can total several calls: 10 + 4 = 14, then
    // 14 + 2 = 16.
    std::size_t counter = 10;
    EXPECT_EQ(tk::Base64Decode("YWJjZA==", &counter), "abcd");
    EXPECT_EQ(counter, 14u);
    tk::Base64Decode("YWI=", &counter);
    EXPECT_EQ(counter, 16u);
}

TEST(Base64, TruncatedInputIsNeverReadBeyondItsEnd)
{
    // Each text lies in a heap block of exactly its size, with no terminator,
    // so a read past the end is caught by the address sanitizer.
    const std::string texts[] = {"Y", "YW", "YWJ", "YWJjY", "YWJj\r", "YWJj\r\nYW", "===", "\n"};
    for (const std::string& t : texts) {
        auto block = std::make_unique<char[]>(t.size());
        std::memcpy(block.get(), t.data(), t.size());
        const std::string out = tk::Base64Decode(std::string_view(block.get(), t.size()));
        // Each started group of four characters gives at most three bytes. "YWJjY" has five
        // characters, (5 + 3) / 4 = 2 groups, so at most 6 bytes.
        EXPECT_LE(out.size(), (t.size() + 3) / 4 * 3) << t;
    }
}

TEST(Base64, RoundTripOfEveryLengthUpTo200)
{
    // The fixed seed gives the same bytes on each run, so a failing length can be repeated.
    // Lengths up to 200 cover every remainder by 3 and the line breaks after 57, 114 and 171
    // bytes.
    std::mt19937 rng(7);
    for (std::size_t n = 0; n <= 200; ++n) {
        std::string bytes(n, '\0');
        for (char& b : bytes)
            b = static_cast<char>(rng() & 0xFF);
        std::size_t counter = 0;
        EXPECT_EQ(tk::Base64Decode(tk::Base64Encode(bytes), &counter), bytes) << n;
        EXPECT_EQ(counter, n);
    }
}

// ----- ANSI code page ---------------------------------------------------------

TEST(TextCodec, ChineseAndCharactersBeyondGbk)
{
    EXPECT_EQ(tk::WideToAnsi(u"年月日"), "\xC4\xEA\xD4\xC2\xC8\xD5");
    // This character has no two-byte code and takes four bytes; decoded, it becomes a surrogate
    // pair again.
    EXPECT_EQ(tk::WideToAnsi(u"\U0001F600"), "\x94\x39\xFC\x36");
    EXPECT_EQ(tk::WideToAnsi(u"A€"), "A\xA2\xE3");
    EXPECT_EQ(tk::AnsiToWide("\xC4\xEA\xD4\xC2\xC8\xD5"), u"年月日");
    EXPECT_EQ(tk::AnsiToWide("\x94\x39\xFC\x36"), u"\U0001F600");
    const std::u16string mixed = u"Label 标签 \U0001F600 123";
    EXPECT_EQ(tk::AnsiToWide(tk::WideToAnsi(mixed)), mixed);
}

TEST(TextCodec, WholeTextWithEmbeddedZeroAndEmptyText)
{
    EXPECT_EQ(tk::WideToAnsi(u""), "");
    EXPECT_EQ(tk::AnsiToWide(""), u"");
    // The length is given because a literal alone would end at its zero, leaving only "a" to test.
    const std::u16string withZero(u"a\0b", 3);
    EXPECT_EQ(tk::WideToAnsi(withZero), std::string("a\0b", 3));
    EXPECT_EQ(tk::AnsiToWide(std::string("a\0b", 3)), withZero);
}

TEST(TextCodec, DamagedInputIsReplacedDeterministically)
{
    // Unpaired surrogates become "?".
    EXPECT_EQ(tk::WideToAnsi(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a?b");
    EXPECT_EQ(tk::WideToAnsi(std::u16string(1, char16_t(0xDC00))), "?");
    EXPECT_EQ(tk::WideToAnsi(std::u16string(1, char16_t(0xD83D))), "?");
    // Bytes that are no GB18030 become U+FFFD, also a lead byte cut off at the end.
    EXPECT_EQ(tk::AnsiToWide("a\xFF"
                             "b"),
              u"a\uFFFDb");
    EXPECT_EQ(tk::AnsiToWide("ab\x81"), u"ab\uFFFD");
    // A four-byte character cut short: its lead byte is replaced, the rest read again.
    EXPECT_EQ(tk::AnsiToWide("\x94\x39"), u"\uFFFD9");
    // Whatever the damage, each bad byte gives one U+FFFD and the call after
    // it starts afresh: nothing of a cut-off sequence is carried over.
    const std::string junk = "\x81\x30\xFF\x80\xFE\x39\x81";
    // Bytes 0x30 and 0x39 after a failed lead byte are read again as the digits "0" and "9". The
    // other five bytes give one U+FFFD each.
    const std::u16string replaced = u"\uFFFD0\uFFFD\uFFFD\uFFFD9\uFFFD";
    // The junk ends in a lone lead byte; if it were kept, it would join the 0xC4 of the next call
    // and spoil that character. The second round repeats this after an encoding call.
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(tk::AnsiToWide(junk), replaced) << "call " << call;
        EXPECT_EQ(tk::AnsiToWide("\xC4\xEA"), u"年") << "call " << call;
        EXPECT_EQ(tk::WideToAnsi(u"年"), "\xC4\xEA") << "call " << call;
    }
}

// ----- numbers ----------------------------------------------------------------

TEST(Numbers, FormatLikePrintfInTheCLocale)
{
    EXPECT_EQ(tk::FormatReal(72.0f), "72.000000");
    EXPECT_EQ(tk::FormatReal(-0.5f), "-0.500000");
    EXPECT_EQ(tk::FormatReal(0.1f), "0.100000");
    EXPECT_EQ(tk::FormatReal(1.0f / 3.0f), "0.333333");
    // 1e10 is 2^10 * 9765625, which a float holds exactly, so all digits are true; large values
    // are not written with an exponent.
    EXPECT_EQ(tk::FormatReal(1e10f), "10000000000.000000");
    EXPECT_EQ(tk::FormatReal(3.1415926f), "3.141593");
    EXPECT_EQ(tk::FormatInt(0), "0");
    EXPECT_EQ(tk::FormatInt(-5), "-5");
    // INT_MIN has no positive counterpart in an int, so a formatter that negates first would
    // overflow here.
    EXPECT_EQ(tk::FormatInt(INT_MIN), "-2147483648");
    EXPECT_EQ(tk::FormatInt(1234567), "1234567");
}

// White space and one sign may come before the digits, and the first other character ends the
// number. No digits give 0, as in "- 5", where a space follows the sign. Values outside int are
// held at its limits: "2147483648" gives INT_MAX.
TEST(Numbers, LeadingIntegerAsAtoiReadsIt)
{
    const struct
    {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12},
        {"  -7x", -7},
        {"+3", 3},
        {"abc", 0},
        {"", 0},
        {"1.000000", 1},
        {" 7", 7},
        {"\t\n42", 42},
        {"- 5", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        {"0x1F", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tk::ParseLeadingInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Numbers, LeadingRealAsStrtodReadsItInTheCLocale)
{
    EXPECT_DOUBLE_EQ(tk::ParseLeadingReal("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(tk::ParseLeadingReal("1,5"), 1.0);
    // The exponent belongs to the number, -2.25 * 10 = -22.5, and the unit after it is ignored.
    EXPECT_DOUBLE_EQ(tk::ParseLeadingReal("  -2.25e1mm"), -22.5);
    EXPECT_DOUBLE_EQ(tk::ParseLeadingReal("+72.000000"), 72.0);
    EXPECT_DOUBLE_EQ(tk::ParseLeadingReal("x"), 0.0);
    EXPECT_DOUBLE_EQ(tk::ParseLeadingReal(""), 0.0);
    // The view covers five bytes with a zero at index 3. The zero ends the number, so the 9 behind
    // it is not read.
    EXPECT_DOUBLE_EQ(tk::ParseLeadingReal(std::string_view("3.5\0"
                                                           "9",
                                                           5)),
                     3.5);
}

// ----- bracketed values ---------------------------------------------------------

TEST(BracketValues, Items)
{
    using V = std::vector<std::string>;
    // A value runs from a "<" to the next ">", so a second "<" inside is plain text. Text outside
    // brackets and a value that is not closed are dropped. "<>" is one empty value, while empty
    // input gives no values.
    EXPECT_EQ(tk::ParseBracketValues("<12><34>"), (V{"12", "34"}));
    EXPECT_EQ(tk::ParseBracketValues(""), V{});
    EXPECT_EQ(tk::ParseBracketValues("<>"), V{""});
    EXPECT_EQ(tk::ParseBracketValues("abc"), V{});
    EXPECT_EQ(tk::ParseBracketValues("<abc"), V{});
    EXPECT_EQ(tk::ParseBracketValues("x<a>y<b>z"), (V{"a", "b"}));
    EXPECT_EQ(tk::ParseBracketValues("<a<b>"), V{"a<b"});
    EXPECT_EQ(tk::ParseBracketValues("<a>>"), V{"a"});
    EXPECT_EQ(tk::ParseBracketValues("<YWJj\r\nYQ==>"), V{"YWJj\r\nYQ=="});
}

} // namespace
