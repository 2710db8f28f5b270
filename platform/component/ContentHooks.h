#pragma once
// Extension points for the kinds whose content needs layout: texts (font
// layout) and barcodes (symbol encoding). The engine calls these and nothing
// else for those kinds; their implementations live in TextContent.cpp and
// BarcodeContent.cpp.

#include "platform/component/Render.h"

#include <cstddef>
#include <string_view>

namespace tk::component {

// JQX_Encode: lays the content out again after the content or record changed.
int encodeText(Component& c);
int encodeBarcode(Component& c);

// Draws the content into the component's box (rotation already applied by the
// caller is not assumed: each renderer turns the painter itself).
void renderText(Component& c, const RenderTarget& t);
void renderBarcode(Component& c, const RenderTarget& t);

// Printer commands of a variable text or barcode; negative when there are none.
int printInstructText(Component& c, char* buf, std::size_t cap, std::string_view name);
int printInstructBarcode(Component& c, char* buf, std::size_t cap, std::string_view name);

} // namespace tk::component
