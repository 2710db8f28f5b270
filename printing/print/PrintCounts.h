#pragma once
// The label counts of the print dialog as typed: a run of digits read
// without overflow. A text that holds no number reads as 0; a number too big
// for a 32-bit count is marked, so the dialog refuses it instead of printing
// a wrapped count.

#include <QString>

#include <cstdint>

namespace tk {

struct ParsedCount
{
    std::int64_t value = 0; // at most INT32_MAX + 1 when too big
    bool tooBig = false;
};

// Leading blanks, an optional sign, then digits, as the count edits hold them.
ParsedCount ParseCount(const QString& text);

// Whether `serial` different labels of `copies` copies each can be printed:
// both at least 1 and the labels printed in all within 32 bits.
bool CountsPrintable(const ParsedCount& serial, const ParsedCount& copies);

} // namespace tk
