#include "platform/core/Units.h"

#include <gtest/gtest.h>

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

} // namespace
