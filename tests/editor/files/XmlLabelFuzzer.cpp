// Any bytes given to the XML label file reader: no crash, no overrun, no
// unbounded allocation. Whatever it accepts can be written again, and from
// then on writing and reading change nothing (real numbers are written with
// six decimals, so a value read from outside settles on the first write).

#include "editor/files/XmlLabelFile.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tk::files;
    LabelFileData first;
    if (!DecodeXmlLabelFile(std::span(data, size), first))
        return 0;
    std::vector<std::uint8_t> written;
    if (!EncodeXmlLabelFile(first, written))
        std::abort();
    LabelFileData second;
    if (!DecodeXmlLabelFile(written, second) || second.views.size() != first.views.size() ||
        second.preview != first.preview)
        std::abort();
    std::vector<std::uint8_t> again;
    if (!EncodeXmlLabelFile(second, again) || again != written)
        std::abort();
    LabelFileData third;
    if (!DecodeXmlLabelFile(again, third) || third.views != second.views)
        std::abort();
    return 0;
}
