#include "platform/core/Units.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Units, DotsPerMillimetreIsTheCeilingOfDpiOver25_4)
{
    struct Case {
        int dpi;
        int dots;
    };
    const Case cases[] = {{127, 5}, {203, 8}, {254, 10}, {300, 12}, {600, 24}, {0, 0}, {1, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(tk::dotsPerMm(c.dpi), c.dots) << c.dpi << " dpi";
}

// A resolution read from a damaged label file may be any int; the dot grid
// still comes out as the ceiling of dpi / 25.4.
TEST(Units, DotsPerMillimetreOfResolutionsNearTheIntLimit)
{
    struct Case
    {
        int dpi;
        int dots;
    };
    const Case cases[] = {{1000000000, 39370079}, {INT_MAX, 84546601}, {-5, 0}, {INT_MIN, 0}};
    for (const Case& c : cases) {
        volatile int dpi = c.dpi; // computed at run time, where the sanitizer sees it
        EXPECT_EQ(tk::dotsPerMm(dpi), c.dots) << c.dpi << " dpi";
    }
}

} // namespace
