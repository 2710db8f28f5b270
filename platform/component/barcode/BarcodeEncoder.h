#pragma once
// A barcode record and its content encoded by libzint. The record's Zint
// fields go into the symbol one for one; what the library of this build lacks
// or what would make it write elsewhere than into memory is mapped here, once:
//   - input modes 3 (Kanji) and 4 (Shift JIS) are gone from the library: both
//     become Unicode mode, whose Kanji handling is the library's own;
//   - any other unknown input mode is data mode;
//   - the output options that send the symbol to standard output or turn the
//     bitmap into character codes are dropped: the engine reads the bitmap;
//   - GS1 content written with parentheses, "(01)...", is read as such;
//   - the symbol's own human-readable text is never drawn by the library: the
//     engine draws it with the record's font (see humanReadable);
//   - height and scale are the caller's, chosen to fit the component's box.
// Content in data mode is the ANSI code page bytes of the text (GB18030), as
// the printers receive it; Unicode and GS1 modes get UTF-8.

#include "platform/records/AttributeRecords.h"

#include <zint.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tk::barcode {

using ZintSymbol = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

ZintSymbol makeSymbol();

struct EncodeResult
{
    ZintSymbol symbol{nullptr, &ZBarcode_Delete};
    int code = 0;        // the library's result: 0, a warning below ZINT_ERROR, or an error
    std::string message; // the library's text for a warning or an error (UTF-8)
    bool ok() const { return symbol && code < ZINT_ERROR; }
};

// The library's input mode for a record's input mode and symbology.
int zintInputMode(int recordMode, int symbology, std::u16string_view content);

// Encodes with the symbol height in modules (0: the library's default) and
// the scale (0.5 is one pixel per module in the raster output).
EncodeResult encode(const BarcodeAttributeRecord& rec, std::u16string_view content,
                    float heightModules = 0, float scale = 0.5f);

// How many symbols this thread has encoded so far: what the caches spare
// shows here.
std::uint64_t encodingsOnThisThread();

// The text under the symbol by the record's show_hrt: 0 none, 1 full (the
// symbology's own text with its check digits and start and stop characters),
// 2 partial (the content as given). Empty for symbologies without one.
std::u16string humanReadable(const BarcodeAttributeRecord& rec, std::u16string_view content,
                             const zint_symbol& encoded);

} // namespace tk::barcode
