#include "symbol/GridChars.h"

#include "platform/core/TextCodec.h"

#include <string>

namespace tk::symbol {

bool IsKeptGridCell(int lead, int trail)
{
    auto in = [trail](int from, int to) { return trail >= from && trail <= to; };
    switch (lead) {
    case 0xA1:
    case 0xA3:
        return true;
    case 0xA2:
        return !(in(0xAB, 0xB0) || in(0xE3, 0xE4) || in(0xEF, 0xF0) || in(0xFD, 0xFE));
    case 0xA4:
        return in(0xA1, 0xF3);
    case 0xA5:
        return in(0xA1, 0xF6);
    case 0xA6:
        return in(0xA1, 0xB8);
    case 0xA7:
        return in(0xA1, 0xC1);
    case 0xA8:
        return in(0xA1, 0xE9) && !in(0xC1, 0xC4);
    case 0xA9:
        return in(0xA4, 0xEF);
    default:
        return lead >= 0xB0 && lead <= 0xF7;
    }
}

const std::vector<char16_t>& GridCharacters()
{
    static const std::vector<char16_t> chars = [] {
        std::vector<char16_t> out;
        for (int lead = 0xA1; lead <= 0xFE; ++lead) {
            for (int trail = 0xA1; trail <= 0xFE; ++trail) {
                if (!IsKeptGridCell(lead, trail))
                    continue;
                const char bytes[2] = {char(lead), char(trail)};
                const std::u16string w = AnsiToWide(std::string_view(bytes, 2));
                if (w.size() != 1)
                    continue; // nothing, two characters, or undecodable bytes
                const char16_t c = w[0];
                if (c == u' ' || c == 0xFFFD || (c >= 0xE000 && c <= 0xF8FF) ||
                    (c >= 0xD800 && c <= 0xDFFF))
                    continue;
                out.push_back(c);
            }
        }
        return out;
    }();
    return chars;
}

int LastGridPage(std::size_t count)
{
    return count == 0 ? 0 : int((count - 1) / std::size_t(kGridPageSize));
}

} // namespace tk::symbol
