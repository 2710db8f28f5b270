/*
 * Collects copies of the bracketed pieces in one left-to-right scan; the first search that finds
 * no bracket ends it, and the items gathered so far are still returned.
 */
#include "platform/core/BracketValues.h"

namespace tk {

std::vector<std::string> ParseBracketValues(std::string_view text)
{
    std::vector<std::string> items;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('<', pos);
        if (open == std::string_view::npos)
            break;
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos)
            break;
        items.emplace_back(text.substr(open + 1, close - open - 1));
        pos = close + 1;
    }
    return items;
}

} // namespace tk
