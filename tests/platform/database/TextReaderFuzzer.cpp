// Delimited text of any bytes, under every delimiter kind the wizard stores.

#include "platform/database/TextFileReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the delimiter, the rest is the file.
    static const char16_t* const kDelimiters[] = {u",\"", u"\",", u",",  u"\t",
                                                  u"",    u";",   u"||", u"\""};
    const auto format = tk::db::textFormatFromDelimiter(kDelimiters[data[0] % 8]);
    const std::u16string text = tk::db::decodeTextBytes(
        std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    std::vector<std::vector<std::u16string>> records;
    tk::db::parseDelimited(text, format, 100000, records);
    return 0;
}
