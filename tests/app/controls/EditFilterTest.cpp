// The input filter of our edits: which typed characters each mode lets in.
#include "app/controls/EditFilter.h"

#include "tests/app/controls/LocaleParam.h"

#include <gtest/gtest.h>

#include <string>

namespace tk {
namespace {

struct FilterCase
{
    int line;
    int mode;
    std::u16string text;
    int selStart, selEnd;
    char16_t ch;
    bool passes;
    const char* why;
};

const FilterCase kCases[] = {
    // Signed decimal.
    {__LINE__, 1, u"12", 0, 0, u'-', true, "minus at the start of 12 gives -12"},
    {__LINE__, 1, u"12", 1, 1, u'-', false, "minus inside the number"},
    {__LINE__, 1, u"12", 0, 2, u'-', false, "minus over a selection"},
    {__LINE__, 1, u"-12", 0, 0, u'-', false, "a second minus"},
    {__LINE__, 1, u"1.5", 3, 3, u'.', false, "a second point at the end"},
    {__LINE__, 1, u"1.5", 0, 0, u'.', false, "a second point at the start"},
    {__LINE__, 1, u"15", 1, 1, u'.', true, "the first point anywhere"},
    {__LINE__, 1, u"", 0, 0, u'7', true, "digits"},
    {__LINE__, 1, u"1", 1, 1, u'\b', true, "backspace"},
    {__LINE__, 1, u"1", 1, 1, u',', false, "a decimal comma is no point"},
    {__LINE__, 1, u"1", 1, 1, u'e', false, "letters"},
    {__LINE__, 1, u"1", 1, 1, u'\x16', false, "the paste key's control character"},
    {__LINE__, 1, u"1", 1, 1, u'\x03', false, "the copy key's control character"},
    {__LINE__, 1, u"1", 1, 1, u' ', false, "blanks"},
    {__LINE__, 1, u"1", 1, 1, u'\uFF11', false, "a fullwidth digit"},
    // Unsigned decimal.
    {__LINE__, 2, u"", 0, 0, u'-', false, "no minus at all"},
    {__LINE__, 2, u"12", 0, 0, u'-', false, "no minus at the start"},
    {__LINE__, 2, u"12", 2, 2, u'.', true, "one point"},
    {__LINE__, 2, u"1.2", 2, 2, u'.', false, "not two"},
    // Signed integer.
    {__LINE__, 3, u"-5", 0, 2, u'-', true, "a minus replaces a selected -5"},
    {__LINE__, 3, u"-5", 0, 1, u'-', true, "a minus replaces the selected minus"},
    {__LINE__, 3, u"-5", 0, 0, u'-', false, "a second minus at the start"},
    {__LINE__, 3, u"5", 0, 0, u'-', true, "a minus before 5"},
    {__LINE__, 3, u"12", 0, 2, u'-', true, "a minus over a selection from the start"},
    {__LINE__, 3, u"5", 1, 1, u'-', false, "a minus after the start"},
    {__LINE__, 3, u"-5", 1, 2, u'-', false, "a selection that starts after the start"},
    {__LINE__, 3, u"5", 1, 1, u'.', false, "no point in integers"},
    {__LINE__, 3, u"5", 1, 1, u'9', true, "digits"},
    {__LINE__, 3, u"5", 1, 1, u'\b', true, "backspace"},
    // Unsigned integer.
    {__LINE__, 4, u"", 0, 0, u'-', false, "no minus"},
    {__LINE__, 4, u"5", 1, 1, u'.', false, "no point"},
    {__LINE__, 4, u"5", 1, 1, u'0', true, "digits"},
    // Free text, and modes that mean free text.
    {__LINE__, 5, u"", 0, 0, u'a', true, "letters"},
    {__LINE__, 5, u"-", 1, 1, u'-', true, "any number of minus signs"},
    {__LINE__, 5, u"", 0, 0, u'\x16', true, "the clipboard keys work"},
    {__LINE__, 0, u"", 0, 0, u'x', true, "mode 0 is free text"},
    {__LINE__, 6, u"", 0, 0, u'x', true, "mode 6 is free text"},
    {__LINE__, -1, u"", 0, 0, u'x', true, "a negative mode is free text"},
};

class FilterUnderLocale : public test::UnderLocale
{
};

TEST_P(FilterUnderLocale, Table)
{
    for (const FilterCase& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "line " << c.line << ": " << c.why);
        EXPECT_EQ(FilterChar(c.mode, c.text, c.selStart, c.selEnd, c.ch), c.passes);
    }
}

TEST(EditFilter, NumberModesAreOneToFour)
{
    for (int mode = -1; mode <= 6; ++mode)
        EXPECT_EQ(IsNumberMode(mode), mode >= 1 && mode <= 4) << mode;
}

INSTANTIATE_TEST_SUITE_P(Locales, FilterUnderLocale,
                         ::testing::Values(test::NumberLocale::C, test::NumberLocale::DecimalComma),
                         test::localeName);

} // namespace
} // namespace tk
