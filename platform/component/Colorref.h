#pragma once
// Colours in records are Windows COLORREF values: 0x00BBGGRR, red in the low
// byte. This is the one place that turns them into QColor and back.
//
// A value whose high byte is not zero is no colour at all (the Windows
// "no colour" value is 0xFFFFFFFF): a shape with such a fill colour is not
// filled.

#include <QColor>

#include <cstdint>

namespace tk {

constexpr std::uint32_t kNoColor = 0xFFFFFFFFu;

constexpr bool isNoColor(std::uint32_t colorref)
{
    return (colorref >> 24) != 0;
}

constexpr std::uint32_t colorref(int r, int g, int b)
{
    return std::uint32_t(r & 0xff) | std::uint32_t(g & 0xff) << 8 | std::uint32_t(b & 0xff) << 16;
}

// An invalid QColor for "no colour".
inline QColor colorFromColorref(std::uint32_t c)
{
    if (isNoColor(c))
        return QColor();
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

// Alpha is dropped; an invalid colour gives kNoColor.
inline std::uint32_t colorrefFromColor(const QColor& color)
{
    if (!color.isValid())
        return kNoColor;
    const QColor rgb = color.toRgb();
    return colorref(rgb.red(), rgb.green(), rgb.blue());
}

} // namespace tk
