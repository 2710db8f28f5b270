#include "platform/bitmapfont/BitmapFont.h"

#include <array>
#include <string_view>

namespace {

struct BuiltInFont
{
    std::u16string_view face;
    int height;
    int width;
    std::string_view command;
};

// The dot fonts in our printers' memory: five fixed-pitch Latin fonts, two
// OCR-B and one OCR-A font, and the 24-dot Chinese font.
constexpr std::array kBuiltIn{
    BuiltInFont{u"FONT1 8x12", 12, 8, "1"},         BuiltInFont{u"FONT2 12x20", 20, 12, "2"},
    BuiltInFont{u"FONT3 16x24", 24, 16, "3"},       BuiltInFont{u"FONT4 24x32", 32, 24, "4"},
    BuiltInFont{u"FONT5 32x48", 48, 32, "5"},       BuiltInFont{u"FONT6 OCR-B 14x19", 19, 14, "6"},
    BuiltInFont{u"FONT7 OCR-B 21x27", 27, 21, "7"}, BuiltInFont{u"FONT8 OCR-A 14x25", 25, 14, "8"},
    BuiltInFont{u"TSS24.BF2", 24, 24, "TSS24.BF2"},
};

} // namespace

int BmpFont_Initialize()
{
    return 1;
}

int BmpFont_GetSupportFontList(BitmapFontList* list)
{
    if (!list)
        return 0;
    for (const BuiltInFont& f : kBuiltIn)
        list->push_back(
            BitmapFontEntry{std::u16string(f.face), f.height, f.width, std::string(f.command)});
    return static_cast<int>(kBuiltIn.size());
}
