#pragma once
// The printer commands of a variable barcode: the variable's value line, then
// the printer's own symbol command with the module size the label prints with:
//   V1="value"
//   BARCODE x,y,"type",height,readable,rotation,narrow,wide,V1   linear kinds
//   QRCODE x,y,ecc,cell,A,rotation,V1                           QR code
//   DMATRIX x,y,width,height,x<module>,V1                       Data Matrix, unturned
//   PDF417 x,y,width,height,rotation,V1                         PDF417
// x and y are printer dots of the box's top-left corner, sizes are dots.
// Kinds the printer has no command for give none: the caller prints them as
// part of the label's bitmap.

#include "platform/records/AttributeRecords.h"

#include <optional>
#include <string>
#include <string_view>

namespace tk::barcode {

// The printer's name of a linear symbology, empty when it has none.
std::string_view printerBarcodeType(int symbology, std::u16string_view content);

// Empty when the kind has no printer command, the content does not encode or
// the name is not one a command can carry.
std::optional<std::string> barcodeCommands(const BarcodeAttributeRecord& rec,
                                           std::u16string_view content, std::string_view name,
                                           double dotsPerMm);

} // namespace tk::barcode
