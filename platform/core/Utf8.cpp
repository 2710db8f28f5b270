/*
 * Converts between UTF-8 and UTF-16 without failing: what can't be decoded becomes U+FFFD and the
 * scan goes on. Both UTF-8 readers rely on decodeUtf8, so IsValidUtf8 rejects exactly the texts in
 * which Utf8ToUtf16 has to replace something. Utf16CutLength shortens UTF-16 text to a unit limit
 * without splitting a surrogate pair.
 */
#include "platform/core/Utf8.h"

namespace tk {

namespace {

// Length of the UTF-8 sequence starting at s[i] and its code point; 0 when the
// bytes there do not form a valid, shortest sequence.
std::size_t decodeUtf8(std::string_view s, std::size_t i, char32_t& cp)
{
    // i must lie inside s. cp may hold a partial value when 0 is returned, so callers use it only
    // after a nonzero length.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        // A continuation byte with no lead before it, or a byte from 0xF8 up.
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum turns away overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        const std::size_t len = decodeUtf8(text, i, cp);
        if (len == 0) {
            out.push_back(u'\uFFFD');
            // Skipping a single byte keeps a good character that follows a broken lead: E4 41
            // gives U+FFFD and "A", while a cut-short E4 B8 gives two U+FFFD.
            ++i;
            continue;
        }
        i += len;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here, whose upper bits 0x3D and lower ten bits 0x200 give D83D
            // DE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A surrogate without its partner has no UTF-8 form.
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        const std::size_t len = decodeUtf8(text, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

std::size_t Utf16CutLength(std::u16string_view text, std::size_t maxUnits)
{
    if (text.size() <= maxUnits)
        return text.size();
    if (maxUnits == 0)
        return 0;
    // A high surrogate as the last kept unit would lose its partner, so it is dropped too: a pair
    // cut to one unit gives 0.
    const char16_t last = text[maxUnits - 1];
    return last >= 0xD800 && last <= 0xDBFF ? maxUnits - 1 : maxUnits;
}

} // namespace tk
