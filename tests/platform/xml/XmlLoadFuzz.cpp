// Any text either loads or is refused; a loaded tree prints, and its print
// loads back to a tree that prints the same.
#include "platform/xml/xml.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const XmlTree tree = xml_load_buf(reinterpret_cast<const char*>(data), size);
    if (tree == 0)
        return 0;
    std::string first;
    if (xml_print(tree, first) <= 0)
        std::abort();
    xml_firstchildnode(tree, "");
    xml_free(tree);
    const XmlTree again = xml_load_buf(first.data(), first.size());
    if (again == 0)
        std::abort();
    std::string second;
    xml_print(again, second);
    xml_free(again);
    if (first != second)
        std::abort();
    return 0;
}
