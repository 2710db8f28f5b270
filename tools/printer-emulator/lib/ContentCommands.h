#pragma once
// The variable lines and content commands of the printer language, read into
// records. Nothing here draws: what a TEXT or a symbol command would print is
// kept as its arguments and its content.
//
//   NAME="value"
//   TEXT x,y,"font",rotation,xmul,ymul,content
//   BARCODE x,y,"type",height,readable,rotation,narrow,wide,content
//   QRCODE x,y,ecc,cell,mode,rotation,content
//   DMATRIX x,y,width,height,x<module>,content
//   PDF417 x,y,width,height,rotation,content
//
// A name is letters, digits, "_" and "$". The content is a quoted text or the
// name of a variable. Inside quotes, \["], \[R] and \[L] stand for a double
// quote, CR and LF; the bytes of a GB18030 character are taken whole, so a
// trail byte that happens to be a backslash starts no escape.

#include "tools/printer-emulator/lib/Session.h"

#include <string>
#include <string_view>

namespace tk::emu {

bool isVariableName(std::string_view name);

// A line that starts with a name followed by "=": a variable line, well
// formed or not.
bool isAssignmentLine(std::string_view line);

// False with the reason when the line is not NAME="value" exactly.
bool parseAssignment(std::string_view line, VariableAssignment& out, std::string& why);

bool isContentKeyword(std::string_view keyword);

// Reads the arguments after the keyword. The variable is named, not looked
// up: `content` stays empty for a variable. False with the reason when the
// arguments are not the command's form.
bool parseContentCommand(std::string_view keyword, std::string_view args, ContentCommand& out,
                         std::string& why);

} // namespace tk::emu
