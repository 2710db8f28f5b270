#pragma once
// The kind code the component engine reports for each component. The same
// numbers tag components in binary label files; 0x20001 tags the page record.

#include <cstdint>

namespace tk {

enum class ComponentKind : std::int32_t {
    None = 0,
    Page = 0x20001,
    Text = 0x20002,
    Barcode = 0x20003,
    Line = 0x20004,
    Box = 0x20005,
    Ellipse = 0x20006,
    Picture = 0x20007,
    Rfid = 0x20009,
};

} // namespace tk
