/*
 * Checks that a handle finds its value until that value is erased or the table is cleared, and
 * nothing after that. Handles are plain numbers and 0 is not given out, so a caller can use it for
 * "none".
 */
#include "platform/core/HandleTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HandleTable, StaleAndMadeUpHandlesFindNothing)
{
    tk::HandleTable<std::string> table;
    const tk::Handle a = table.insert("a");
    ASSERT_NE(a, 0u);
    ASSERT_NE(table.find(a), nullptr);
    EXPECT_EQ(*table.find(a), "a");

    EXPECT_EQ(table.find(0), nullptr);
    EXPECT_EQ(table.find(0xffffffffu), nullptr);
    EXPECT_EQ(table.find(a + 1), nullptr);

    EXPECT_TRUE(table.erase(a));
    EXPECT_FALSE(table.erase(a));
    EXPECT_EQ(table.find(a), nullptr);

    // The slot is reused under a new generation: the old handle stays dead.
    const tk::Handle b = table.insert("b");
    EXPECT_NE(b, a);
    EXPECT_EQ(table.find(a), nullptr);
    EXPECT_EQ(*table.find(b), "b");
    EXPECT_EQ(table.size(), 1u);
}

TEST(HandleTable, ForEachAndClear)
{
    tk::HandleTable<int> table;
    // Kept to show that clear() also ends handles given out earlier, besides bringing the size to
    // 0.
    const tk::Handle h1 = table.insert(1);
    table.insert(2);
    int sum = 0;
    table.forEach([&](tk::Handle, int& v) { sum += v; });
    EXPECT_EQ(sum, 3);
    table.clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.find(h1), nullptr);
}

} // namespace
