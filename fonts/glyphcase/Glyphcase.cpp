#include "fonts/glyphcase/Glyphcase.h"

#include "platform/core/Export.h"

#include <map>
#include <mutex>

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

namespace {

// A face's resource number and the name it registers under. A face we may
// not ship has no resource file; its export returns the empty name.
struct Face
{
    int resource;
    const char16_t* name;
};

constexpr Face kCityWolf{105, u"Wolf in the City"};
constexpr Face kUpRight{106, u"Typo Upright BT"};
constexpr Face kXperia{107, u"Xperia"};
constexpr Face kCornDemo{110, u""};
constexpr Face kVinetaBt{111, u"Vineta BT"};
constexpr Face kAspergltItalic{112, u"Aspergit"};
constexpr Face kMichroma{113, u"Michroma"};
constexpr Face kJingDianFanXingShu{114, u"经典繁行书"};
constexpr Face kBoYangXingShu{115, u"HAKUYOXingShu7000"};

std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}

// Resource number -> the application font id Qt gave it. A face is added to
// the font database once: a second registration lists the family twice.
std::map<int, int>& registered()
{
    static std::map<int, int> ids;
    return ids;
}

const char16_t* registerFace(const Face& face)
{
    // Qt's font database belongs to the GUI application.
    if (!qGuiApp)
        return u"";
    const std::lock_guard lock(registryMutex());
    if (registered().count(face.resource))
        return face.name;
    QFile file(QStringLiteral(":/glyphcase/ttf/%1").arg(face.resource));
    if (!file.open(QIODevice::ReadOnly))
        return u"";
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
    if (id < 0)
        return u"";
    registered()[face.resource] = id;
    return face.name;
}

} // namespace

extern "C" {

TK_EXPORT const char16_t* Font_GetCityWolfFont(void)
{
    return registerFace(kCityWolf);
}
TK_EXPORT const char16_t* Font_GetUpRightFont(void)
{
    return registerFace(kUpRight);
}
TK_EXPORT const char16_t* Font_GetXperiaFont(void)
{
    return registerFace(kXperia);
}
TK_EXPORT const char16_t* Font_GetCornDemoFont(void)
{
    return registerFace(kCornDemo);
}
TK_EXPORT const char16_t* Font_GetVinetaBtFont(void)
{
    return registerFace(kVinetaBt);
}
TK_EXPORT const char16_t* Font_GetAspergltItalicFont(void)
{
    return registerFace(kAspergltItalic);
}
TK_EXPORT const char16_t* Font_GetMichromaFont(void)
{
    return registerFace(kMichroma);
}
TK_EXPORT const char16_t* Font_GetJingDianFanXingShuFont(void)
{
    return registerFace(kJingDianFanXingShu);
}
TK_EXPORT const char16_t* Font_GetBoYangXingShuFont(void)
{
    return registerFace(kBoYangXingShu);
}
// A face the library names no resource for.
TK_EXPORT const char16_t* Font_GetStagsans_LightFont(void)
{
    return u"";
}

} // extern "C"
