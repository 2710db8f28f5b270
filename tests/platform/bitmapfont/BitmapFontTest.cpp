// The printers' built-in fonts as the font lists receive them.

#include "platform/bitmapfont/BitmapFont.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(BitmapFont, ListsEveryBuiltInFontOnceWithItsCell)
{
    EXPECT_EQ(BmpFont_Initialize(), 1);
    EXPECT_EQ(BmpFont_Initialize(), 1);
    BitmapFontList list;
    const int n = BmpFont_GetSupportFontList(&list);
    ASSERT_EQ(n, 9);
    ASSERT_EQ(list.size(), 9u);
    std::set<std::u16string> faces;
    std::set<std::string> commands;
    for (const BitmapFontEntry& e : list) {
        EXPECT_FALSE(e.faceName.empty());
        EXPECT_GT(e.baseHeight, 0);
        EXPECT_GT(e.cellWidth, 0);
        // The name goes between quotes in a printer command.
        EXPECT_EQ(e.commandName.find_first_of("\"\\\r\n"), std::string::npos);
        faces.insert(e.faceName);
        commands.insert(e.commandName);
    }
    EXPECT_EQ(faces.size(), list.size());
    EXPECT_EQ(commands.size(), list.size());
    // The 24-dot Chinese font, under its name in our command language.
    EXPECT_EQ(list.back().faceName, u"TSS24.BF2");
    EXPECT_EQ(list.back().baseHeight, 24);
    EXPECT_EQ(list.front().commandName, "1");
    EXPECT_EQ(list.front().baseHeight, 12);
}

TEST(BitmapFont, AppendsToTheGivenListAndIgnoresANullOne)
{
    BitmapFontList list{{u"mine", 7, 7, "m"}};
    EXPECT_EQ(BmpFont_GetSupportFontList(&list), 9);
    EXPECT_EQ(list.size(), 10u);
    EXPECT_EQ(list.front().faceName, u"mine");
    EXPECT_EQ(BmpFont_GetSupportFontList(nullptr), 0);
}

} // namespace
