// Any bytes given to the XML label file reader: no crash, no overrun, no
// unbounded allocation. Whatever it accepts can be written again and read
// back as the same labels.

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
    if (!DecodeXmlLabelFile(written, second) || second.views != first.views ||
        second.preview != first.preview)
        std::abort();
    return 0;
}
