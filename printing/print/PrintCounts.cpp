/*
 * Reads typed counts into 64 bits, capping them instead of wrapping, and checks their product
 * against the 32-bit limit.
 */
#include "printing/print/PrintCounts.h"

namespace tk {

ParsedCount ParseCount(const QString& text)
{
    constexpr std::int64_t kLimit = std::int64_t(INT32_MAX) + 1;
    ParsedCount c;
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    for (; i < text.size() && text[i].isDigit(); ++i) {
        c.value = c.value * 10 + text[i].digitValue();
        // Checked after each digit, so the value stays far below the 64-bit limit however long the
        // text is; 2147483648 trips it on its last digit.
        if (c.value >= kLimit) {
            c.value = kLimit;
            c.tooBig = true;
            break;
        }
    }
    if (negative && !c.tooBig)
        c.value = -c.value;
    return c;
}

bool CountsPrintable(const ParsedCount& serial, const ParsedCount& copies)
{
    if (serial.tooBig || copies.tooBig || serial.value < 1 || copies.value < 1)
        return false;
    // Both factors are within 32 bits by now, so the 64-bit product cannot overflow.
    return serial.value * copies.value <= INT32_MAX;
}

} // namespace tk
