// Barcodes: until the symbol encoding is in place, a barcode stands as a frame of its box.
#include "platform/component/ContentHooks.h"

namespace tk::component {

int encodeBarcode(Component&)
{
    return JqxOk;
}

void renderBarcode(Component& c, const RenderTarget& t)
{
    renderPlaceholderFrame(c, t);
}

int printInstructBarcode(Component&, char* buf, std::size_t cap, std::string_view)
{
    if (buf && cap > 0)
        buf[0] = '\0';
    return JqxErrWrongKind;
}

} // namespace tk::component
