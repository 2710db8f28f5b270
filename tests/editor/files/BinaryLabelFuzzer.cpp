// Any bytes given to the binary label file reader: no crash, no overrun, and
// whatever it accepts is written again to the same bytes after one more
// read, so reading and writing agree on every item.

#include "editor/files/BinaryLabelFile.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tk::files;
    LabelFileData first;
    if (!DecodeBinaryLabelFile(std::span(data, size), first))
        return 0;
    const std::vector<std::uint8_t> written = EncodeBinaryLabelFile(first);
    LabelFileData second;
    if (!DecodeBinaryLabelFile(written, second))
        std::abort();
    if (EncodeBinaryLabelFile(second) != written)
        std::abort();
    return 0;
}
