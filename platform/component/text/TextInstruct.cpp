/*
 * Writes the two command lines for a variable text: textCommands() checks the name, places the box
 * with commandPlace(), chooses font and multipliers, then joins the value line and the TEXT line.
 */
#include "platform/component/text/TextInstruct.h"

#include "platform/component/text/CommandText.h"
#include "platform/component/text/FontMapping.h"
#include "platform/core/TextCodec.h"

#include <algorithm>
#include <cmath>

namespace tk::text {

namespace {

// Shifts a field of the common block to where that block sits inside a text record.
template <class F> auto common(const TextAttributeRecord& rec, F field)
{
    return rec.get(atCommon(field, TextAttributeRecord::kCommonBase));
}

// A printer font name as it may stand between quotes.
bool isFontName(std::string_view s)
{
    if (s.empty() || s.size() > 63)
        return false;
    // The cast keeps bytes from 0x80 up, parts of Chinese names, from counting as negative and so
    // as control characters.
    for (char ch : s)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == '"' || ch == '\\' || ch == 0x7F)
            return false;
    return true;
}

} // namespace

std::optional<std::string> textCommands(const TextAttributeRecord& rec, std::u16string_view content,
                                        std::string_view name, double dotsPerMm)
{
    // Written as a negated comparison so that NaN is refused too.
    if (!isCommandName(name) || !(dotsPerMm > 0))
        return std::nullopt;
    const CommandPlace at = commandPlace(
        common(rec, AttributeCommonBlock::Left), common(rec, AttributeCommonBlock::Top),
        common(rec, AttributeCommonBlock::Width), common(rec, AttributeCommonBlock::Height),
        common(rec, AttributeCommonBlock::Angle), dotsPerMm);
    std::string font = "0";
    int xmul = 0, ymul = 0;
    const std::string bitmapName = WideToAnsi(rec.get(TextAttributeRecord::BitmapFontName));
    // A bitmap font whose name cannot stand between quotes falls through to the scalable font.
    if (rec.get(TextAttributeRecord::IsBitmapFont) != 0 && isFontName(bitmapName)) {
        font = bitmapName;
        xmul = ymul = std::clamp(rec.get(TextAttributeRecord::BitmapScale), 1, 10);
    } else {
        const LogFontW lf = rec.getRecord<LogFontW>(TextAttributeRecord::LogFont);
        xmul = ymul = int(std::lround(pointSizeOf(lf, rec.get(TextAttributeRecord::FontSize))));
    }
    // The assignment comes first because the TEXT line refers to the variable by its bare name, as
    // in TEXT 160,320,"0",270,12,12,V1.
    std::string out = assignLine(name, content);
    out += "TEXT " + std::to_string(at.x) + "," + std::to_string(at.y) + ",\"" + font + "\"," +
           std::to_string(at.rotation) + "," + std::to_string(xmul) + "," + std::to_string(ymul) +
           "," + std::string(name) + "\r\n";
    return out;
}

} // namespace tk::text
