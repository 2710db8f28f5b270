// The symbol edit's text: control characters shown as tokens and read back,
// the caret kept out of tokens, and whole-token deletes.
#include "app/controls/SymbolText.h"

#include "symbol/ControlChars.h"

#include <gtest/gtest.h>

#include <string>

namespace tk {
namespace {

std::u16string tok(std::u16string_view name)
{
    return std::u16string(1, kTokenStart) + std::u16string(name) + kTokenEnd;
}

TEST(SymbolText, EveryControlCharacterRoundTrips)
{
    ASSERT_EQ(symbol::kControlChars.size(), 32u);
    for (std::size_t i = 0; i < symbol::kControlChars.size(); ++i) {
        const auto& row = symbol::kControlChars[i];
        SCOPED_TRACE(::testing::Message() << "row " << i);
        EXPECT_EQ(row.code, i < 31 ? int(i) + 1 : 127);
        // Between CJK text and a character outside the BMP (a surrogate pair).
        const std::u16string raw = u"标签" + std::u16string(1, char16_t(row.code)) + u"\U0001F600x";
        const std::u16string display = u"标签" + tok(row.abbreviation) + u"\U0001F600x";
        EXPECT_EQ(SymbolTextToDisplayForm(raw), display);
        EXPECT_EQ(DisplayFormToSymbols(display), raw);
        EXPECT_EQ(TokenOfIndex((long long)i), tok(row.abbreviation));
    }
}

TEST(SymbolText, DisplayAndRawForms)
{
    struct Case
    {
        int line;
        std::u16string raw;
        std::u16string display;
    };
    const Case cases[] = {
        {__LINE__, u"A\r\nB", u"A" + tok(u"CR") + tok(u"LF") + u"B"},
        {__LINE__, u"", u""},
        {__LINE__, u"\x01\x7f", tok(u"SOH") + tok(u"DEL")},
        {__LINE__, u"\x1b[0m", tok(u"ESC") + u"[0m"},
        {__LINE__, u"无控制符", u"无控制符"},
        {__LINE__, u"\U00020000\t\U00020001", u"\U00020000" + tok(u"HT") + u"\U00020001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "line " << c.line);
        EXPECT_EQ(SymbolTextToDisplayForm(c.raw), c.display);
        EXPECT_EQ(DisplayFormToSymbols(c.display), c.raw);
    }
}

TEST(SymbolText, WhatIsNoTokenStaysPlainText)
{
    const std::u16string cases[] = {
        tok(u"XYZ"),                                   // a name not in the table
        tok(u"cr"),                                    // names are exact
        tok(u""),                                      // no name
        u"a" + std::u16string(1, kTokenStart) + u"CR", // never closed
        std::u16string(1, kTokenStart),
        std::u16string(1, kTokenEnd) + u"CR" + kTokenEnd,
        u"av" + std::u16string(1, kTokenEnd),               // an ordinary accented letter
        std::u16string(1, kTokenStart) + u"C" + tok(u"XX"), // a start mark, then a token
    };
    for (const auto& text : cases)
        EXPECT_EQ(DisplayFormToSymbols(text), text);
    // A start mark before a real token keeps itself and the units up to it.
    EXPECT_EQ(DisplayFormToSymbols(u"\u00F2ab" + tok(u"CR")), u"\u00F2ab\r");
}

TEST(SymbolText, IndicesOutsideTheTableGiveNoToken)
{
    for (long long i : {-1LL, 32LL, 1LL << 40, -(1LL << 40)})
        EXPECT_FALSE(TokenOfIndex(i)) << i;
}

TEST(SymbolText, BoundedRawFormNeverOverflowsNorSplitsAPair)
{
    // 3000 units of display text into the screen page's 2048-unit buffer.
    std::u16string display(3000, u'x');
    std::u16string buffer(2048 + 8, u'#');
    EXPECT_EQ(DisplayFormToSymbols(display, buffer.data(), 2048), 2047u);
    EXPECT_EQ(buffer[2047], u'\0');
    EXPECT_EQ(buffer[2048], u'#');

    // A pair that does not fit whole is left out whole.
    display = std::u16string(2046, u'x') + u"\U0001F600";
    std::fill(buffer.begin(), buffer.end(), u'#');
    EXPECT_EQ(DisplayFormToSymbols(display, buffer.data(), 2048), 2046u);
    EXPECT_EQ(buffer[2046], u'\0');

    // An empty edit writes nothing.
    std::fill(buffer.begin(), buffer.end(), u'#');
    EXPECT_EQ(DisplayFormToSymbols(u"", buffer.data(), 2048), 0u);
    EXPECT_EQ(buffer[0], u'#');

    // Tokens count as their one character.
    display = std::u16string(2046, u'x') + tok(u"CR") + tok(u"LF");
    EXPECT_EQ(DisplayFormToSymbols(display, buffer.data(), 2048), 2047u);
    EXPECT_EQ(buffer[2046], u'\r');
}

TEST(SymbolText, CaretSnapsToTheNearerEdgeOfAToken)
{
    // "a" + [1..5) "òCRó" + "b": offsets 2 and 3 lie nearer the start (1)
    // or tie, 4 nearer the end (5).
    const std::u16string text = u"a" + tok(u"CR") + u"b";
    const std::size_t expected[] = {0, 1, 1, 1, 5, 5, 6};
    for (std::size_t s = 0; s <= text.size(); ++s)
        EXPECT_EQ(SnapCaret(text, s), expected[s]) << "offset " << s;
    // A three-letter name has no middle offset.
    const std::u16string dle = tok(u"DLE") + u"x"; // [0..5)
    EXPECT_EQ(SnapCaret(dle, 1), 0u);
    EXPECT_EQ(SnapCaret(dle, 2), 0u);
    EXPECT_EQ(SnapCaret(dle, 3), 5u);
    EXPECT_EQ(SnapCaret(dle, 4), 5u);
    // Between two tokens, and in hand-typed marks without a token, nothing moves.
    const std::u16string two = tok(u"CR") + tok(u"LF");
    EXPECT_EQ(SnapCaret(two, 4), 4u);
    const std::u16string stray = u"x" + std::u16string(1, kTokenEnd) + u"yz" + kTokenEnd;
    EXPECT_EQ(SnapCaret(stray, 3), 3u);
}

TEST(SymbolText, BackspaceAndDeleteTakeWholeTokens)
{
    const std::u16string text = u"a" + tok(u"CR") + u"b"; // token [1, 5)
    auto before = TokenBeforeCaret(text, 5);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->begin, 1u);
    EXPECT_EQ(before->end, 5u);
    auto after = TokenAfterCaret(text, 1);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->begin, 1u);
    EXPECT_EQ(after->end, 5u);
    // Next to ordinary characters the keys act as usual.
    EXPECT_FALSE(TokenBeforeCaret(text, 1));
    EXPECT_FALSE(TokenBeforeCaret(text, 6));
    EXPECT_FALSE(TokenAfterCaret(text, 5));
    EXPECT_FALSE(TokenAfterCaret(text, 0));
    EXPECT_FALSE(TokenBeforeCaret(text, 0));
    EXPECT_FALSE(TokenAfterCaret(text, text.size()));
    // An end mark typed as a letter after a token does not take the token
    // and the text between with it.
    const std::u16string word = tok(u"CR") + u"av\u00F3";
    EXPECT_FALSE(TokenBeforeCaret(word, word.size()));
    const std::u16string open = std::u16string(1, kTokenStart) + u"ab " + tok(u"LF");
    EXPECT_FALSE(TokenAfterCaret(open, 0));
}

TEST(SymbolText, SelectionsWidenToWholeTokens)
{
    const std::u16string text = u"ab" + tok(u"CR") + u"cd" + tok(u"LF"); // [2,6) and [8,12)
    const TokenSpan s = WidenToTokens(text, 4, 10);
    EXPECT_EQ(s.begin, 2u);
    EXPECT_EQ(s.end, 12u);
    const TokenSpan plain = WidenToTokens(text, 0, 2);
    EXPECT_EQ(plain.begin, 0u);
    EXPECT_EQ(plain.end, 2u);
}

} // namespace
} // namespace tk
