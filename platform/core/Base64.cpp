#include "platform/core/Base64.h"

namespace tk {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Full groups between two line breaks: 19 groups are 76 characters.
constexpr std::size_t kGroupsPerLine = 19;

struct DecodeTable
{
    unsigned char value[256] = {};
    constexpr DecodeTable()
    {
        for (int i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
    }
};
constexpr DecodeTable kDecode;

} // namespace

std::string Base64Encode(const void* bytes, std::size_t count)
{
    const auto* in = static_cast<const unsigned char*>(bytes);
    std::string out;
    if (count == 0 || in == nullptr)
        return out;
    const std::size_t groups = count / 3;
    out.reserve((groups + 1) * 4 + (groups / kGroupsPerLine) * 2);
    std::size_t i = 0;
    for (std::size_t g = 1; g <= groups; ++g, i += 3) {
        const unsigned v = (unsigned(in[i]) << 16) | (unsigned(in[i + 1]) << 8) | in[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
        // The break also follows a group that ends the input: readers of the
        // stored values expect it there.
        if (g % kGroupsPerLine == 0)
            out.append("\r\n");
    }
    const std::size_t rest = count - i;
    if (rest == 1) {
        const unsigned v = unsigned(in[i]) << 16;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.append("==");
    } else if (rest == 2) {
        const unsigned v = (unsigned(in[i]) << 16) | (unsigned(in[i + 1]) << 8);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::string Base64Decode(std::string_view text, std::size_t* counter)
{
    std::string out;
    out.reserve((text.size() + 3) / 4 * 3);
    const std::size_t n = text.size();
    std::size_t p = 0;
    while (p < n) {
        if (text[p] == '\r' || text[p] == '\n') {
            ++p;
            continue;
        }
        // Characters past the end of a group cut short read as "=", so a
        // truncated value gives the bytes it holds and nothing is read beyond.
        const char c0 = text[p];
        const char c1 = p + 1 < n ? text[p + 1] : '=';
        const char c2 = p + 2 < n ? text[p + 2] : '=';
        const char c3 = p + 3 < n ? text[p + 3] : '=';
        const unsigned a = kDecode.value[static_cast<unsigned char>(c0)];
        const unsigned b = kDecode.value[static_cast<unsigned char>(c1)];
        const unsigned c = kDecode.value[static_cast<unsigned char>(c2)];
        const unsigned d = kDecode.value[static_cast<unsigned char>(c3)];
        out.push_back(static_cast<char>(((a << 2) | (b >> 4)) & 0xFF));
        std::size_t produced = 1;
        if (c2 != '=') {
            out.push_back(static_cast<char>((((b & 15) << 4) | (c >> 2)) & 0xFF));
            ++produced;
            if (c3 != '=') {
                out.push_back(static_cast<char>((((c & 3) << 6) | d) & 0xFF));
                ++produced;
            }
        }
        if (counter)
            *counter += produced;
        p += 4;
    }
    return out;
}

} // namespace tk
