#pragma once
// A barcode record and its content drawn into the component's box.
//
// The symbol's modules are whole printer dots: the module is the largest
// whole number of dots for which the symbol fits the box across (linear
// symbols, whose bars then fill the box's height above the human-readable
// line) or across and down (matrix and stacked symbols). At print time the
// library's raster output at exactly that many dots per module is copied dot
// for dot, never smooth-scaled; a box turned by a right angle turns the
// copied dots losslessly. The screen draws the library's vector output with
// the same module size at the component's printer resolution, so that what the
// editor shows is what prints.
//
// A content the library refuses draws a crossed frame with the library's
// error text instead, and the caller gets the library's error code.

#include "platform/component/barcode/BarcodeEncoder.h"

#include <QRect>
#include <QRectF>
#include <QString>

#include <string>

class QPainter;

namespace tk::barcode {

struct BarcodePlan
{
    EncodeResult encoded; // at the final module size; symbol null on failure
    int code = 0;         // the library's result (raster or vector output included)
    QString message;      // the library's warning or error text
    int moduleDots = 0;   // dots per module at the plan's resolution
    QRect symbolDots;     // the symbol in the box, in dots from the box's top-left
    QRectF textDots;      // the human-readable line, likewise
    std::u16string text;  // the human-readable text, empty for none
    bool ok() const { return encoded.ok() && code < ZINT_ERROR; }
};

// The layout in a box of the given size in dots at dotsPerMm. Raster output
// when `raster`, else vector output, is left in the plan's symbol.
BarcodePlan planBarcode(const BarcodeAttributeRecord& rec, std::u16string_view content,
                        int boxWidthDots, int boxHeightDots, double dotsPerMm, bool raster);

struct BarcodeDevice
{
    double sx = 8, sy = 8; // device units per mm
    bool print = false;
    int dotsPerMm = 8; // on the screen: the printer resolution the modules follow
};

// Draws into `box` (device units, the box before rotation), turned by `angle`
// radians counter-clockwise about the box's centre. Returns the library's
// result: below ZINT_ERROR when the symbol was drawn.
int drawBarcode(QPainter& p, const BarcodeAttributeRecord& rec, std::u16string_view content,
                const QRectF& box, double angle, const BarcodeDevice& dev);

// The error or warning text of encoding the record's content, empty when none.
QString encodeMessage(const BarcodeAttributeRecord& rec, std::u16string_view content,
                      int* code = nullptr);

} // namespace tk::barcode
