/*
 * Builds the pieces of a printer command: a quoted value, a checked name, an assignment line and a
 * position in dots. assignLine() quotes the value through quotedValue() but inserts the name as
 * given, so isCommandName() has to be asked first.
 */
#include "platform/component/text/CommandText.h"

#include "platform/core/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tk::text {

std::string quotedValue(std::u16string_view value)
{
    std::u16string clean;
    clean.reserve(value.size());
    // Filtering runs on UTF-16 units before the code page conversion, so the tests never meet a
    // byte of a multi-byte character.
    for (char16_t ch : value) {
        if (ch == u'"')
            clean += u"\\[\"]";
        else if (ch == u'\r')
            clean += u"\\[R]";
        else if (ch == u'\n')
            clean += u"\\[L]";
        else if (ch >= 0x20 && ch != 0x7F)
            clean += ch;
    }
    return "\"" + WideToAnsi(clean) + "\"";
}

bool isCommandName(std::string_view name)
{
    if (name.empty() || name.size() > 32)
        return false;
    for (char ch : name) {
        const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                        (ch >= '0' && ch <= '9') || ch == '_' || ch == '$';
        if (!ok)
            return false;
    }
    return true;
}

std::string assignLine(std::string_view name, std::u16string_view value)
{
    return std::string(name) + "=" + quotedValue(value) + "\r\n";
}

CommandPlace commandPlace(double left, double top, double width, double height, double angle,
                          double dotsPerMm)
{
    CommandPlace p;
    if (!std::isfinite(angle))
        angle = 0;
    const double quarterTurns = std::round(angle / (3.14159265358979323846 / 2));
    // fmod brings huge angles into int range, and adding 4 lifts negative turns: -1 becomes 3.
    const int q = ((int(std::fmod(quarterTurns, 4.0)) % 4) + 4) % 4;
    const double a = q * (3.14159265358979323846 / 2);
    const double cx = left + width / 2, cy = top + height / 2;
    // The corner's offset from the centre. A 30 by 10 box at (10, 20) turned a quarter has centre
    // (25, 25) and offset (-15, -5), giving corner (20, 40) and rotation 270.
    const double vx = -width / 2, vy = -height / 2;
    // Counter-clockwise on a page whose y runs down.
    const double px = cx + vx * std::cos(a) + vy * std::sin(a);
    const double py = cy - vx * std::sin(a) + vy * std::cos(a);
    const auto dots = [&](double mm) {
        const double d = std::round(mm * dotsPerMm);
        return std::isfinite(d) ? int(std::clamp(d, -1e6, 1e6)) : 0;
    };
    p.x = dots(px);
    p.y = dots(py);
    p.rotation = ((4 - q) % 4) * 90;
    return p;
}

bool copyBounded(const std::string& text, char* buf, std::size_t cap)
{
    if (!buf || cap == 0)
        return false;
    // The terminator needs a byte too: four characters fit a buffer of five, not four.
    if (text.size() >= cap) {
        buf[0] = '\0';
        return false;
    }
    std::memcpy(buf, text.data(), text.size());
    buf[text.size()] = '\0';
    return true;
}

} // namespace tk::text
