#pragma once
// The one table of barcode kinds. A row's stored id is the Zint symbology
// number that barcode records keep; the entry text is the symbology page's own
// ("display name|BARCODE_name" for the rows the page offers), and the sample is
// a content that the kind encodes, for previews and for the tests.
//
// Several rows share an id on purpose: EAN-8, EAN-13 and the add-ons are all
// Zint's EAN symbology told apart by their length, and "Code 39-Full ASCII"
// has always been stored as plain Code 39 (8), so files keep meaning what they
// meant. Capabilities come from the library itself (ZBarcode_Cap), so the
// table never disagrees with the encoder.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tk::barcode {

struct SymbologyEntry
{
    std::u16string_view entry; // as the symbology page lists it
    int id;                    // Zint symbology number, as stored
    int inputMode;             // the record input mode a new barcode of this row takes
    std::string_view sample;   // UTF-8; "primary|composite" for composite kinds
};

// The rows in the symbology page's order.
std::span<const SymbologyEntry> symbologyTable();

// The part of an entry before "|" (or "/"), as the page shows it.
std::u16string displayName(const SymbologyEntry& e);
// Offered by the symbology page: the entry holds "|".
bool isOffered(const SymbologyEntry& e);

// The offered row of an id, else the first row with that id; null for an id no
// row names (such a record still encodes when Zint knows the number).
const SymbologyEntry* findSymbology(int id);

// Capabilities of an id as Zint reports them (ZINT_CAP_* bits); 0 for an id
// Zint does not know.
unsigned capabilities(int id);
// A symbol of a fixed width-to-height ratio (QR, Data Matrix, Aztec...).
bool isMatrix(int id);
// The symbology's own human-readable text exists (linear symbols).
bool hasHumanReadable(int id);
// The data goes in as GS1 element strings whatever the record's input mode.
bool isGs1Only(int id);
// The content is "primary|composite" (GS1 composite symbols).
bool isComposite(int id);

} // namespace tk::barcode
