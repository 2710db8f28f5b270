/*
 * Fills a libzint symbol from a barcode record and its content, encodes it and derives the text to
 * show beneath it. encode refuses what it can judge itself (symbology, missing composite part,
 * length) before the library runs, and hands back the symbol together with a code and a message.
 * humanReadable reads the text the library left in the symbol, so it belongs after a successful
 * encode.
 */
#include "platform/component/barcode/BarcodeEncoder.h"

#include "platform/component/barcode/SymbologyTable.h"
#include "platform/core/TextCodec.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace tk::barcode {

namespace {

std::string utf8(std::u16string_view s)
{
    // The length is passed on because a view need not end in a zero.
    return QString::fromUtf16(s.data(), qsizetype(s.size())).toStdString();
}

bool isHex(std::string_view s)
{
    if (s.size() != 6 && s.size() != 8)
        return false;
    // The cast matters: isxdigit is undefined for negative values, which a plain char can hold.
    for (char ch : s)
        if (!std::isxdigit(static_cast<unsigned char>(ch)))
            return false;
    return true;
}

// A colour field the library would refuse falls back to its default, so that
// a damaged record still shows its symbol.
void copyColour(char (&to)[10], const std::string& from, const char* fallback)
{
    const std::string_view v = isHex(from) ? std::string_view(from) : std::string_view(fallback);
    // At most 8 of the 10 characters are used, so the zeros written first also end the string.
    std::memset(to, 0, sizeof to);
    std::memcpy(to, v.data(), v.size());
}

thread_local std::uint64_t tEncodings = 0;

} // namespace

std::uint64_t encodingsOnThisThread()
{
    return tEncodings;
}

ZintSymbol makeSymbol()
{
    // The pointer may be null when the library has no memory; encode tests for that. Otherwise the
    // symbol is released by the library's own function.
    return ZintSymbol(ZBarcode_Create(), &ZBarcode_Delete);
}

int zintInputMode(int recordMode, int symbology, std::u16string_view content)
{
    int mode = DATA_MODE;
    switch (recordMode) {
    case 1:
    case 3: // Kanji: gone from the library; Unicode mode converts to Shift JIS itself
    case 4: // Shift JIS: likewise
        mode = UNICODE_MODE;
        break;
    case 2:
        mode = GS1_MODE;
        break;
    default:
        mode = DATA_MODE;
        break;
    }
    // The symbology outranks the record's mode. This comes before the parenthesis test, so that
    // such a symbology with "(01)..." also gets the parenthesis flag.
    if (isGs1Only(symbology))
        mode = GS1_MODE;
    if (mode == GS1_MODE && !content.empty() && content.front() == u'(')
        mode |= GS1PARENS_MODE;
    return mode;
}

EncodeResult encode(const BarcodeAttributeRecord& rec, std::u16string_view content,
                    float heightModules, float scale)
{
    EncodeResult r;
    r.symbol = makeSymbol();
    if (!r.symbol) {
        r.code = ZINT_ERROR_MEMORY;
        r.message = "out of memory";
        return r;
    }
    zint_symbol* s = r.symbol.get();
    const int id = rec.get(BarcodeAttributeRecord::symbology);
    if (!ZBarcode_ValidID(id)) {
        r.code = ZINT_ERROR_INVALID_OPTION;
        r.message = "unknown symbology " + std::to_string(id);
        return r;
    }
    s->symbology = id;
    // Written so that NaN too falls to the default, as it fails every comparison.
    s->height = heightModules > 0 ? heightModules : 0;
    s->scale = scale > 0 ? scale : 0.5f;
    s->whitespace_width = std::max(0, rec.get(BarcodeAttributeRecord::whitespace_width));
    s->border_width = std::max(0, rec.get(BarcodeAttributeRecord::border_width));
    s->output_options = rec.get(BarcodeAttributeRecord::output_options) &
                        ~(BARCODE_STDOUT | OUT_BUFFER_INTERMEDIATE);
    copyColour(s->fgcolour, rec.get(BarcodeAttributeRecord::fgcolour), "000000");
    copyColour(s->bgcolour, rec.get(BarcodeAttributeRecord::bgcolour), "ffffff");
    s->option_1 = rec.get(BarcodeAttributeRecord::option_1);
    // MaxiCode modes 2 and 3 need a postal primary message that a label's
    // content does not carry: an unset mode is mode 4, the general one.
    if (id == BARCODE_MAXICODE && s->option_1 <= 0)
        s->option_1 = 4;
    s->option_2 = rec.get(BarcodeAttributeRecord::option_2);
    s->option_3 = rec.get(BarcodeAttributeRecord::option_3);
    s->show_hrt = 0;

    std::u16string_view data = content;
    if (isComposite(id)) {
        // The first bar divides the content: "A|B|C" has the linear part "A" and the composite
        // part "B|C".
        const auto bar = content.find(u'|');
        if (bar == std::u16string_view::npos) {
            r.code = ZINT_ERROR_INVALID_DATA;
            r.message = "composite content needs \"linear|composite\"";
            return r;
        }
        const std::string primary = utf8(content.substr(0, bar));
        // A length equal to the field is refused as well, since the terminating zero needs a
        // place.
        if (primary.size() >= sizeof s->primary) {
            r.code = ZINT_ERROR_TOO_LONG;
            r.message = "linear part too long";
            return r;
        }
        std::memcpy(s->primary, primary.data(), primary.size());
        data = content.substr(bar + 1);
    }
    // The mode is chosen after the split because it looks at the first character of the data
    // really encoded, which for a composite is the part behind the bar.
    s->input_mode = zintInputMode(rec.get(BarcodeAttributeRecord::input_mode), id, data);
    // The mask takes off flags such as the parenthesis one and leaves the base mode, which decides
    // the byte encoding.
    const std::string bytes = (s->input_mode & 7) == DATA_MODE ? WideToAnsi(data) : utf8(data);
    // The limit counts converted bytes, not characters: in UTF-8, 33,334 Chinese characters of
    // three bytes each are already too many.
    if (bytes.size() > 100000) {
        r.code = ZINT_ERROR_TOO_LONG;
        r.message = "content too long";
        return r;
    }
    // Counts calls into the library, failed ones included; content refused above is not counted.
    ++tEncodings;
    r.code =
        ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    r.message = s->errtxt;
    return r;
}

std::u16string humanReadable(const BarcodeAttributeRecord& rec, std::u16string_view content,
                             const zint_symbol& encoded)
{
    const int show = rec.get(BarcodeAttributeRecord::show_hrt);
    if (show != 1 && show != 2)
        return {};
    if (!hasHumanReadable(encoded.symbology) || encoded.text[0] == 0)
        return {};
    // For an EAN-13 given as "123456789012", partial shows those 12 digits, while full shows
    // "1234567890128" with the check digit the library added.
    if (show == 2) {
        if (isComposite(encoded.symbology)) {
            const auto bar = content.find(u'|');
            // Without a bar, find returns npos and substr gives the whole content.
            return std::u16string(content.substr(0, bar));
        }
        return std::u16string(content);
    }
    const char* t = reinterpret_cast<const char*>(encoded.text);
    return QString::fromUtf8(t, qsizetype(strnlen(t, sizeof encoded.text))).toStdU16String();
}

} // namespace tk::barcode
