// XML label text of any bytes given straight to the label reader: inside a
// label file the text is compressed, and mutated compressed bytes seldom
// unpack to XML at all. Whatever the reader accepts is written as text again,
// and from then on writing and reading change nothing. (Real numbers are
// written with six decimals, so a value read from outside, such as 1e-7,
// settles at its written form on the first write.)

#include "editor/files/XmlLabelFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tk::files;
    LabelFileData first;
    if (!ReadXmlLabelText(std::string_view(reinterpret_cast<const char*>(data), size), first, {}))
        return 0;
    std::string text;
    if (!BuildXmlLabelText(first, text))
        std::abort();
    LabelFileData second;
    if (!ReadXmlLabelText(text, second, {}) || second.views.size() != first.views.size())
        std::abort();
    std::string again;
    if (!BuildXmlLabelText(second, again) || again != text)
        std::abort();
    LabelFileData third;
    if (!ReadXmlLabelText(again, third, {}) || third.views != second.views)
        std::abort();
    return 0;
}
