#pragma once
// The printer commands of a variable text: the variable's value line, then a
// TEXT command that prints the variable at the component's place:
//   V1="value"
//   TEXT x,y,"font",rotation,xmul,ymul,V1
// x and y are printer dots of the box's top-left corner; a printer bitmap font
// is named as it stands with its scale as both multiplications, any other
// face prints in the printer's scalable font "0" sized in points.

#include "platform/records/AttributeRecords.h"

#include <optional>
#include <string>
#include <string_view>

namespace tk::text {

// Empty when the name is not one a command can carry.
std::optional<std::string> textCommands(const TextAttributeRecord& rec, std::u16string_view content,
                                        std::string_view name, double dotsPerMm);

} // namespace tk::text
