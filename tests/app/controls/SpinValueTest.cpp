// Reading a spin edit's number back: the value and what the edit then shows,
// the same under the C locale and under a decimal-comma one.
#include "app/controls/SpinValue.h"

#include "tests/app/controls/LocaleParam.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <optional>
#include <string>

namespace tk {
namespace {

using test::NumberLocale;

class SpinValueUnderLocale : public test::UnderLocale
{
};

struct IntCase
{
    int line;
    std::u16string text;
    int minimum;
    int value;
    std::optional<std::u16string> shown; // nothing: the text stays
};

const IntCase kIntCases[] = {
    {__LINE__, u"", 1, 1, u"1"},
    {__LINE__, u"-", 1, 0, std::nullopt},
    {__LINE__, u"-", -65535, 0, std::nullopt},
    {__LINE__, u"007", 0, 7, u"7"},
    {__LINE__, u"12", 0, 12, std::nullopt},
    {__LINE__, u"-12", -65535, -12, std::nullopt},
    {__LINE__, u"-12", 0, 0, u"0"},
    {__LINE__, u"5", 10, 10, u"10"},
    {__LINE__, u"99999999999", INT_MIN, INT_MAX, u"2147483647"},
    {__LINE__, u"-99999999999", INT_MIN, INT_MIN, u"-2147483648"},
    {__LINE__, u"2147483647", 0, INT_MAX, std::nullopt},
    {__LINE__, u"2147483648", 0, INT_MAX, u"2147483647"},
    {__LINE__, u"12.7", 0, 12, u"12"},
    {__LINE__, u"12,7", 0, 12, u"12"},
    {__LINE__, u"abc", 3, 3, u"3"},
    {__LINE__, u"-0", -5, 0, u"0"},
};

struct FloatCase
{
    int line;
    std::u16string text;
    int decimals;
    float value;
    std::optional<std::u16string> shown;
};

const FloatCase kFloatCases[] = {
    {__LINE__, u"1.239", 2, 1.23f, u"1.23"},
    {__LINE__, u"1.2", 2, 1.2f, std::nullopt},
    {__LINE__, u"5", 2, 5.0f, std::nullopt},
    {__LINE__, u"1.5", 2, 1.5f, std::nullopt},
    {__LINE__, u"1.25", 1, 1.2f, u"1.2"},
    {__LINE__, u"72.999", 1, 72.9f, u"72.9"},
    {__LINE__, u"-3.456", 2, -3.45f, u"-3.45"},
    {__LINE__, u".5", 2, 0.5f, std::nullopt},
    {__LINE__, u"3.", 2, 3.0f, std::nullopt},
    {__LINE__, u"-", 2, 0.0f, std::nullopt},
    {__LINE__, u"", 2, 0.0f, std::nullopt},
    {__LINE__, u"0.001", 2, 0.0f, u"0.00"},
    {__LINE__, u"1,5", 2, 1.0f, std::nullopt},
    {__LINE__, u"1e3", 2, 1.0f, std::nullopt},
    {__LINE__, u"99999999999999999999999999999999999999999.5", 1, FLT_MAX, std::nullopt},
};

TEST_P(SpinValueUnderLocale, IntegerValues)
{
    for (const IntCase& c : kIntCases) {
        SCOPED_TRACE(::testing::Message() << "line " << c.line);
        const auto r = ReadSpinInt(c.text, c.minimum);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.rewrite, c.shown);
    }
}

TEST_P(SpinValueUnderLocale, RealValues)
{
    for (const FloatCase& c : kFloatCases) {
        SCOPED_TRACE(::testing::Message() << "line " << c.line);
        const auto r = ReadSpinFloat(c.text, c.decimals);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.rewrite, c.shown);
    }
}

TEST_P(SpinValueUnderLocale, RealsAreWrittenWithAPoint)
{
    EXPECT_EQ(FormatSpinFloat(1.5f, 2), u"1.50");
    EXPECT_EQ(FormatSpinFloat(1.5f, 1), u"1.5");
    EXPECT_EQ(FormatSpinFloat(-0.25f, 2), u"-0.25");
    EXPECT_EQ(FormatSpinFloat(104.0f, 3), u"104.0");
    EXPECT_EQ(ParseLeadingDecimal(u"  2.75mm"), 2.75f);
}

INSTANTIATE_TEST_SUITE_P(Locales, SpinValueUnderLocale,
                         ::testing::Values(NumberLocale::C, NumberLocale::DecimalComma),
                         test::localeName);

} // namespace
} // namespace tk
