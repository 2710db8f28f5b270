#pragma once
// Our clipboard form of copied components, for the system clipboard under
// the type kComponentsMimeType, so that components copied in one running
// program can be pasted in another.
//
// The form keeps every field of ComponentData (keyboard sources and picture
// bytes included): "KSTC", a version, the count, and per component its kind,
// attribute record, data sources with their typed records, picture source
// block, image bytes, database binding and content, each length-prefixed
// (little-endian 32-bit). Live handles in the records (a data source's
// database connection, an object source's link) mean nothing in another
// program and are written and read as 0.
//
// The clipboard is outside data: decoding checks every count and length
// against the bytes left and the record sizes of each kind, and refuses the
// whole form when anything does not fit.

#include "model/components/ComponentData.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tk {

inline constexpr char kComponentsMimeType[] = "application/x-kestrove-components";

std::vector<std::uint8_t> EncodeComponentClipboard(const std::vector<ComponentData>& components);

// The components, or none (with the reason in *why) when the bytes are not a
// whole, sound form.
std::optional<std::vector<ComponentData>>
DecodeComponentClipboard(std::span<const std::uint8_t> bytes, std::string* why = nullptr);

} // namespace tk
