/*
 * Pins down ExpandTagPath in its two forms, one on a std::string and one in place in a character
 * buffer with a given size. The first "*" becomes the root "<Tarvo><Kestrove>" and the first three
 * "?" take the numbers in order. A result that does not fit gives false and leaves the input as it
 * was.
 */
#include "model/TagPath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Case
{
    const char* why;
    const char* tmpl;
    // Numbers without a matching "?" are ignored.
    int a, b, c;
    const char* expected;
};

TEST(TagPath, ExpandTable)
{
    const Case cases[] = {
        {"root, label 2, component 5", "*<Label><Label?><Component><Component?>", 2, 5, 0,
         "<Tarvo><Kestrove><Label><Label2><Component><Component5>"},
        {"data source of a component",
         "*<Label><Label?><Component><Component?>"
         "<DataSource><Datasource?><Ai>>",
         1, 12, 3,
         "<Tarvo><Kestrove><Label><Label1><Component><Component12><DataSource><Datasource3>"
         "<Ai>>"},
        {"no marker: unchanged", "<Text><Content>", 1, 2, 3, "<Text><Content>"},
        {"root alone", "*", 0, 0, 0, "<Tarvo><Kestrove>"},
        {"root in the middle", "<A>*<B>", 0, 0, 0, "<A><Tarvo><Kestrove><B>"},
        {"second star stays", "**", 0, 0, 0, "<Tarvo><Kestrove>*"},
        {"a fourth ? stays", "????", 1, 2, 3, "123?"},
        {"negative and large indexes", "<L?><C?>", -1, 2147483647, 0, "<L-1><C2147483647>"},
        {"empty template", "", 1, 2, 3, ""},
    };
    for (const Case& c : cases) {
        std::string path = c.tmpl;
        EXPECT_TRUE(ExpandTagPath(path, c.a, c.b, c.c)) << c.why;
        EXPECT_EQ(path, c.expected) << c.why;

        // Expansion happens in place, so the buffer starts with the template and needs room for
        // the longer result and its terminator.
        char buf[kTagPathSize];
        std::strcpy(buf, c.tmpl);
        EXPECT_TRUE(ExpandTagPath(buf, sizeof buf, c.a, c.b, c.c)) << c.why;
        EXPECT_STREQ(buf, c.expected) << c.why;
    }
}

TEST(TagPath, TooLongIsRefusedAndLeftUnchanged)
{
    // 2047 bytes is the most an expanded path may hold.
    std::string fits = std::string(2047 - 17, 'x') + "*";
    // The root takes 17 bytes in place of the star: 2030 + 17 = 2047. One more "x" below makes
    // 2048.
    EXPECT_TRUE(ExpandTagPath(fits));
    EXPECT_EQ(fits.size(), 2047u);
    std::string over = std::string(2047 - 17 + 1, 'x') + "*";
    const std::string before = over;
    EXPECT_FALSE(ExpandTagPath(over));
    EXPECT_EQ(over, before);

    char buf[32] = "<Label?><Component?>";
    EXPECT_FALSE(ExpandTagPath(buf, 21, 100, 200)); // 24 bytes would not fit in 20
    EXPECT_STREQ(buf, "<Label?><Component?>");
    // The size counts the terminator: 24 characters need 25 bytes.
    EXPECT_TRUE(ExpandTagPath(buf, 25, 100, 200));
    EXPECT_STREQ(buf, "<Label100><Component200>");

    // No terminator lies within the given size, so the call must refuse instead of reading on.
    char unterminated[4] = {'<', '?', '>', 'x'};
    EXPECT_FALSE(ExpandTagPath(unterminated, sizeof unterminated, 1));
    EXPECT_FALSE(ExpandTagPath(nullptr, 10, 1));
}

} // namespace
