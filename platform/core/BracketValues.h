#pragma once
// Values of the settings file and the XML label file are texts of bracketed
// items: "<12><34>".

#include <string>
#include <string_view>
#include <vector>

namespace tk {

// The texts between each "<" and the next ">", in order. Scanning goes on
// after that ">", so "<a<b>" gives "a<b"; text outside the brackets and a
// "<" without a closing ">" give nothing; "<>" gives one empty item.
std::vector<std::string> ParseBracketValues(std::string_view text);

} // namespace tk
