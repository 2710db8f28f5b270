#include "tools/printer-emulator/lib/ReplyFrames.h"

#include <algorithm>

namespace tk::emu {

std::string binaryFrame(uint16_t code, std::string_view payload)
{
    // The length field has 16 bits; a longer payload is cut rather than let the
    // length wrap into a frame the receiver would misread.
    payload = payload.substr(0, std::min<std::size_t>(payload.size(), 0xFFFF));
    const auto len = static_cast<uint16_t>(payload.size());
    std::string f;
    f.reserve(payload.size() + 7);
    f += '{';
    f += static_cast<char>(code >> 8);
    f += static_cast<char>(code & 0xFF);
    f += static_cast<char>(len >> 8);
    f += static_cast<char>(len & 0xFF);
    f += '|';
    f += payload;
    f += '}';
    return f;
}

std::string textFrame(std::string_view payload)
{
    return "{" + std::to_string(payload.size()) + "|" + std::string(payload) + "}";
}

std::string bigEndian32(uint32_t v)
{
    std::string s(4, '\0');
    s[0] = static_cast<char>(v >> 24);
    s[1] = static_cast<char>((v >> 16) & 0xFF);
    s[2] = static_cast<char>((v >> 8) & 0xFF);
    s[3] = static_cast<char>(v & 0xFF);
    return s;
}

std::string statusFrame(uint32_t status)
{
    return binaryFrame(kStatusFrameCode, bigEndian32(status));
}

} // namespace tk::emu
