// The font library's exports: the name each returns, the face it makes
// available, and the faces we do not ship.

#include "fonts/glyphcase/Glyphcase.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QStringList>

#include <ostream>
#include <string>

namespace {

struct FontExport
{
    const char* name;
    const char16_t* (*function)();
    std::u16string expected;
};

// Names the case in the test's listing.
void PrintTo(const FontExport& e, std::ostream* os)
{
    *os << e.name;
}

// Only the freely licensed face is carried; the others' resources are absent.
const FontExport kExports[] = {
    {"CityWolf", Font_GetCityWolfFont, u""},
    {"UpRight", Font_GetUpRightFont, u""},
    {"Xperia", Font_GetXperiaFont, u""},
    {"CornDemo", Font_GetCornDemoFont, u""},
    {"VinetaBt", Font_GetVinetaBtFont, u""},
    {"AspergltItalic", Font_GetAspergltItalicFont, u""},
    {"Michroma", Font_GetMichromaFont, u"Michroma"},
    {"JingDianFanXingShu", Font_GetJingDianFanXingShuFont, u""},
    {"BoYangXingShu", Font_GetBoYangXingShuFont, u""},
    {"StagsansLight", Font_GetStagsans_LightFont, u""},
};

class FontExports : public ::testing::TestWithParam<FontExport>
{
};

TEST_P(FontExports, ReturnTheFaceNameAndTheSameTextWhenCalledTwice)
{
    const FontExport& e = GetParam();
    const char16_t* first = e.function();
    ASSERT_NE(first, nullptr);
    const std::u16string firstText(first);
    EXPECT_EQ(firstText, e.expected);
    const char16_t* second = e.function();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::u16string(second), firstText);
}

INSTANTIATE_TEST_SUITE_P(Glyphcase, FontExports, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

int countFamily(const QString& family)
{
    return static_cast<int>(QFontDatabase::families().count(family));
}

// How many of the process's application fonts carry the family. Qt numbers
// them from 0 in the order they were added.
int countApplicationFonts(const QString& family)
{
    int n = 0;
    for (int id = 0; id < 1000; ++id)
        n += QFontDatabase::applicationFontFamilies(id).contains(family) ? 1 : 0;
    return n;
}

TEST(Glyphcase, MichromaIsRegisteredOnceAndDrawsUnderItsName)
{
    const QString name = QString::fromStdU16String(Font_GetMichromaFont());
    ASSERT_EQ(name, QStringLiteral("Michroma"));
    Font_GetMichromaFont();
    Font_GetMichromaFont();
    EXPECT_EQ(countFamily(name), 1);
    // Added to the font database once, however often it is asked for.
    EXPECT_EQ(countApplicationFonts(name), 1);
    EXPECT_EQ(QFontInfo(QFont(name)).family(), name);
}

TEST(Glyphcase, MissingFacesChangeNothingInTheFontDatabase)
{
    Font_GetMichromaFont();
    const QStringList before = QFontDatabase::families();
    for (const FontExport& e : kExports) {
        if (e.expected.empty()) {
            EXPECT_EQ(std::u16string(e.function()), u"") << e.name;
        }
    }
    EXPECT_EQ(QFontDatabase::families(), before);
}

} // namespace
