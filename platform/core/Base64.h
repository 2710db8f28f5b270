#pragma once
// Base64 in the form of the XML label file.
//
// Encoding uses the standard alphabet; a "\r\n" follows every nineteenth full
// group of three bytes (every 76 characters), also when that group ends the
// input. A final group of one byte gives two characters and "==", of two bytes
// three characters and "="; no line break follows a final partial group.
//
// Decoding works group by group: a carriage return or line feed is skipped
// where a group would begin; otherwise four characters make a group, a
// character outside the alphabet counts as 0, the first byte is always
// produced, the second only when the third character is not "=", the third
// only when the fourth is not "=" either. Decoding then goes on with the next
// group. A last group cut short by the end of the text is read as if its
// missing characters were "=" (so "YW" gives "a"): the decoder never reads
// beyond the text it is given.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tk {

std::string Base64Encode(const void* bytes, std::size_t count);
inline std::string Base64Encode(std::string_view bytes)
{
    return Base64Encode(bytes.data(), bytes.size());
}

// The decoded bytes; `counter`, when given, is increased by one for each byte
// produced (it is not reset).
std::string Base64Decode(std::string_view text, std::size_t* counter = nullptr);

} // namespace tk
