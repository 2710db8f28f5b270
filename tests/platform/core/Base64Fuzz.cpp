// Any text decodes without reading beyond it; any bytes encode and decode back.
#include "platform/core/Base64.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t counter = 0;
    const std::string decoded = tk::Base64Decode(text, &counter);
    if (counter != decoded.size() || decoded.size() > (size + 3) / 4 * 3)
        std::abort();
    if (tk::Base64Decode(tk::Base64Encode(text)) != text)
        std::abort();
    return 0;
}
