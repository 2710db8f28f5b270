#pragma once
// Printer command text for variable components (the printer template's
// variable blocks): the variable's value line and the bounded copy into the
// caller's buffer.
//
// A value is sent in the printer's code page (GB18030, the setup text's
// CODEPAGE 936) between double quotes. Nothing in a value can end its line or
// its string early: a double quote is written as the printer's escape \["],
// carriage return and line feed as \[R] and \[L], other control characters are
// dropped. A variable name is letters, digits, "_" and "$" only.

#include <cstddef>
#include <string>
#include <string_view>

namespace tk::text {

// The value quoted for a command, in the printer's code page.
std::string quotedValue(std::u16string_view value);

// A name a command may carry as it stands.
bool isCommandName(std::string_view name);

// The value line: NAME="value" CR LF.
std::string assignLine(std::string_view name, std::u16string_view value);

// Where a printer command starts a component of the box (mm, before
// rotation) turned by `angle` radians counter-clockwise about its centre: the
// dot of the box's own top-left corner, and the printer's rotation (clockwise,
// 0, 90, 180 or 270) nearest to the angle.
struct CommandPlace
{
    int x = 0, y = 0;
    int rotation = 0;
};
CommandPlace commandPlace(double left, double top, double width, double height, double angle,
                          double dotsPerMm);

// Copies the text and its terminator into buf. When it does not fit, buf
// holds an empty text and the result is false: nothing is cut or overrun.
bool copyBounded(const std::string& text, char* buf, std::size_t cap);

} // namespace tk::text
