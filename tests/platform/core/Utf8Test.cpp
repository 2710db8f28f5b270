/*
 * Checks conversion between UTF-8 and UTF-16, where invalid input turns into U+FFFD.
 */
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, BothWaysWithReplacements)
{
    const std::u16string text = u"a中\U0001F600";
    EXPECT_EQ(tk::Utf8ToUtf16(tk::Utf16ToUtf8(text)), text);
    EXPECT_EQ(tk::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(tk::Utf8ToUtf16("a\xC0\x80z"), u"a\uFFFD\uFFFDz") << "overlong forms are invalid";
    EXPECT_FALSE(tk::IsValidUtf8("\xED\xA0\x80")) << "encoded surrogates are invalid";
}

TEST(Utf8, TruncatedSequenceAtTheEndIsReplaced)
{
    // E4 B8 starts a three-byte character. Each of the two bytes gives its own U+FFFD, not one for
    // both.
    EXPECT_EQ(tk::Utf8ToUtf16("ab\xE4\xB8"), u"ab\uFFFD\uFFFD");
    EXPECT_FALSE(tk::IsValidUtf8("\xE4\xB8"));
    EXPECT_TRUE(tk::IsValidUtf8(""));
}

} // namespace
