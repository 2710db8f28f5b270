// The font library in a process without a GUI application: Qt's font
// database cannot be used there, so every face gives the empty name.

#include "fonts/glyphcase/Glyphcase.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <string>

namespace {

TEST(GlyphcaseWithoutGui, FacesGiveTheEmptyName)
{
    ASSERT_EQ(qGuiApp, nullptr);
    EXPECT_EQ(std::u16string(Font_GetMichromaFont()), u"");
    EXPECT_EQ(std::u16string(Font_GetCityWolfFont()), u"");
}

} // namespace
