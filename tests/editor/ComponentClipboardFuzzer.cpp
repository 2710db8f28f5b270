// Our clipboard form comes from the system clipboard, where any program may
// put any bytes under our type: any bytes must decode without a crash, an
// overrun or a large allocation, or be refused; a form that decodes must
// encode to the same components again and give detached components.
#include "editor/view/ComponentClipboardCodec.h"
#include "model/components/ComponentManager.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto components = tk::DecodeComponentClipboard(std::span(data, size));
    if (!components)
        return 0;
    const auto again = tk::DecodeComponentClipboard(tk::EncodeComponentClipboard(*components));
    if (!again || *again != *components)
        std::abort(); // what was decoded must come back the same
    for (const tk::ComponentData& c : *components)
        if (!tk::MakeDetachedComponent(c))
            std::abort(); // a sound kind and record size always make one
    return 0;
}
