#include "portlib/Text.h"

namespace prentiq {

std::u16string fromWide(const char16_t* p, std::size_t max)
{
    std::u16string out;
    if (!p)
        return out;
    for (std::size_t i = 0; p[i]; ++i) {
        if (i == max)
            return {}; // longer than any name the library hands out
        out.push_back(p[i]);
    }
    return out;
}

std::u16string cutUnits(std::u16string s, std::size_t max)
{
    s.resize(Utf16CutLength(s, max));
    return s;
}

std::u16string listSafe(std::u16string s)
{
    for (char16_t& c : s)
        if (c == u'_' || c == u'^')
            c = u'-';
    return s;
}

} // namespace prentiq
