#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    const tk::test::TestEnvironment environment;
    // The program sets the user's locale at start-up; tests do the same so
    // that code which must ignore the locale is exercised under one.
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
