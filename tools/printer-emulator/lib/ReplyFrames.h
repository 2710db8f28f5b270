#pragma once
// Reply frames as a printer sends them back: "{", a header, "|", the payload, "}".
// Binary header: code and payload length, each 16-bit big-endian. Text header:
// the payload length in decimal digits, which the receiver takes as a download
// reply ("NEXT", "OK").

#include <cstdint>
#include <string>
#include <string_view>

namespace tk::emu {

inline constexpr uint16_t kDataFrameCode = 0xFFFD;
inline constexpr uint16_t kTickFrameCode = 0xFFFE;
inline constexpr uint16_t kStatusFrameCode = 0xFFFF;

std::string binaryFrame(uint16_t code, std::string_view payload);
std::string textFrame(std::string_view payload);
std::string statusFrame(uint32_t status);
std::string bigEndian32(uint32_t v);

} // namespace tk::emu
