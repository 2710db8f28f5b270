// Texts: until the text layout is in place, a text stands as a frame of its box.
#include "platform/component/ContentHooks.h"

namespace tk::component {

int encodeText(Component&)
{
    return JqxOk;
}

void renderText(Component& c, const RenderTarget& t)
{
    renderPlaceholderFrame(c, t);
}

int printInstructText(Component&, char* buf, std::size_t cap, std::string_view)
{
    if (buf && cap > 0)
        buf[0] = '\0';
    return JqxErrWrongKind;
}

} // namespace tk::component
