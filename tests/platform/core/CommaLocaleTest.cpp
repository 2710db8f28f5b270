// Numbers written to files must not follow the user's locale: the program
// runs under it, and a decimal comma there must not reach a label file.
#include "platform/core/Numbers.h"

#include <gtest/gtest.h>

#include "tests/support/CommaLocale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Decimal comma and dots between groups. The grouping string is one byte of value 3, which
// repeats, so 1234567 prints as 1.234.567.
struct CommaPunct : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class CommaLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* current = std::setlocale(LC_ALL, nullptr);
        // Copied at once, because a later setlocale call may overwrite the text it returned.
        saved_ = current ? current : "C";
        cLocale_ = tk::test::setCommaLocale();
        // The locale owns the facet and deletes it. With a facet of its own it has no name, so the
        // C locale set just before stays as it is.
        std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    }
    void TearDown() override
    {
        // The classic locale has a name, so this also sets the C locale to "C"; the saved one must
        // therefore be restored after it.
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, saved_.c_str());
    }

    std::string saved_;
    bool cLocale_ = false;
};

TEST_F(CommaLocale, RealNumbersKeepTheirPoint)
{
    // The set-up really is a decimal-comma one.
    std::ostringstream cpp;
    cpp.imbue(std::locale());
    cpp << 72.5;
    EXPECT_EQ(cpp.str(), "72,5");
    if (cLocale_) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%f", 72.0);
        EXPECT_STREQ(buf, "72,000000");
    } else {
        std::printf("no German locale for C: checked under the C++ locale only\n");
    }

    EXPECT_EQ(tk::FormatReal(72.0f), "72.000000");
    EXPECT_EQ(tk::FormatReal(-1.25f), "-1.250000");
    EXPECT_EQ(tk::FormatInt(1234567), "1234567");
    EXPECT_DOUBLE_EQ(tk::ParseLeadingReal("1.5"), 1.5);
    // The comma ends the number here, and below the point ends the integer, although this locale
    // groups digits with it.
    EXPECT_DOUBLE_EQ(tk::ParseLeadingReal("1,5"), 1.0);
    EXPECT_EQ(tk::ParseLeadingInt("1.234"), 1);
}

} // namespace
