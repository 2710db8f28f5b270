#pragma once
// Delimited text files: the delimiter kinds of the database wizard, an optional
// header record, and the encodings such files come in.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tk::db {

struct TextFormat
{
    std::u16string delimiter;
    // Fields may be enclosed in double quotes, which then hold delimiters and
    // line breaks, with "" for a quote.
    bool quoted = true;
};

// The wizard stores "," followed or preceded by a double quote for comma-separated
// fields with quotes, "," alone for plain comma-separated fields (a quote is an
// ordinary character there), a tab, the empty text for fixed width, or the
// user's own delimiter. Every kind but the plain comma honours quotes.
TextFormat textFormatFromDelimiter(std::u16string_view stored);

// A byte order mark decides: UTF-8, UTF-16 little or big endian. Without one
// the text is UTF-8 when its bytes are valid UTF-8 and some multi-byte
// sequence of it is no whole GB18030 characters (Chinese text in UTF-8 always
// has one); otherwise it is GB18030, the ANSI code page. UTF-8 text whose
// characters beyond ASCII all lie below U+0800 (accented Latin letters, Greek,
// Cyrillic) or, most of them, beyond U+FFFF is also GB18030 text and needs
// its mark.
std::u16string decodeTextBytes(std::string_view bytes);

// Records of fields; blank lines are skipped, while a line of just "" is a
// record of one empty field. False when the text holds more than maxCells
// fields (out is then incomplete).
bool parseDelimited(std::u16string_view text, const TextFormat& format, std::size_t maxCells,
                    std::vector<std::vector<std::u16string>>& out);

} // namespace tk::db
