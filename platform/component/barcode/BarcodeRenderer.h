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

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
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

    // The printed dots of the symbol and its text line as drawn last, and
    // the box (dots) and scale they were drawn for: an unchanged barcode
    // draws them again without copying the symbol or laying out its text.
    struct Printed
    {
        QImage dots;
        int boxW = 0, boxH = 0;
        double sx = 0, sy = 0;
    };
    mutable Printed printed;
};

// The plans a component made last, so that an unchanged barcode is not
// encoded again on every draw. The record is the state and callers write into
// it directly, so every lookup compares the whole record, the content and the
// box, resolution and output a plan was made for; any difference makes a new
// plan. Not thread-safe: each component's own lock guards its cache.
class PlanCache
{
public:
    // The plan for these inputs, made now unless the last one for the same
    // output still holds.
    const BarcodePlan& plan(const BarcodeAttributeRecord& rec, std::u16string_view content,
                            int boxWidthDots, int boxHeightDots, double dotsPerMm, bool raster);

    // Forgets the plans whose raster is too large to hold between prints.
    void dropLarge();

    // The symbol measured at one dot per module, which every plan starts
    // from: it depends on the record and the content alone, so the plan of
    // JQX_Encode and the plan of the printout share it.
    struct Probe
    {
        int unitW = 1, unitH = 1;
        int symbology = 0;
        int rows = 0;
        float height = 0;
        std::u16string text;
        int modules = 0;           // the symbol's width in modules
        std::size_t textUnits = 0; // the length of the symbology's own text
    };
    const Probe* findProbe(const BarcodeAttributeRecord& rec, std::u16string_view content) const;
    // The probe kept for the same record, whatever content it was made for.
    const Probe* findProbeOfRecord(const BarcodeAttributeRecord& rec) const;
    void keepProbe(const BarcodeAttributeRecord& rec, std::u16string_view content, Probe probe);

    // The symbol encoded at a height and scale, before any output: the
    // vector output of JQX_Encode and the raster output of the printout at
    // the same module size start from one encoding. Each call gives a symbol
    // of its own, as the library left it after encoding; a kept symbol goes
    // to the first call that asks for it.
    EncodeResult encodeAt(const BarcodeAttributeRecord& rec, std::u16string_view content,
                          float heightModules, float scale);
    // Keeps a symbol encoded elsewhere (as the library left it after
    // encoding) as the one encodeAt gives for these inputs.
    void keepEncoded(const BarcodeAttributeRecord& rec, std::u16string_view content,
                     float heightModules, float scale, const EncodeResult& r);

private:
    struct Key
    {
        std::array<std::uint8_t, BarcodeAttributeRecord::kSize> record{};
        std::u16string content;
        int boxW = 0, boxH = 0;
        double perMm = 0;
        // The key of a record and content, with the box and resolution a
        // plan was made for (none for the probe and the encoded symbol).
        static Key of(const BarcodeAttributeRecord& rec, std::u16string_view content, int w = 0,
                      int h = 0, double dpm = 0);
        bool same(const BarcodeAttributeRecord& rec, std::u16string_view c, int w, int h,
                  double dpm) const;
        bool sameRecord(const BarcodeAttributeRecord& rec) const;
    };
    struct Entry
    {
        Key key;
        BarcodePlan plan;
    };
    std::optional<Entry> entries_[2]; // vector output, raster output
    std::optional<Key> probeKey_;
    Probe probe_;
    struct Encoded
    {
        Key key;
        float heightModules = 0, scale = 0;
        ZintSymbol symbol{nullptr, &ZBarcode_Delete}; // never given an output
        int code = 0;
        std::string message;
    };
    std::optional<Encoded> encoded_;
};

// The layout in a box of the given size in dots at dotsPerMm. Raster output
// when `raster`, else vector output, is left in the plan's symbol. With a
// cache, a probe kept there for the same record and content is used.
BarcodePlan planBarcode(const BarcodeAttributeRecord& rec, std::u16string_view content,
                        int boxWidthDots, int boxHeightDots, double dotsPerMm, bool raster,
                        PlanCache* cache = nullptr);

struct BarcodeDevice
{
    double sx = 8, sy = 8; // device units per mm
    bool print = false;
    int dotsPerMm = 8; // on the screen: the printer resolution the modules follow
};

// Draws into `box` (device units, the box before rotation), turned by `angle`
// radians counter-clockwise about the box's centre. Returns the library's
// result: below ZINT_ERROR when the symbol was drawn.
// With a cache, the plan is taken from and kept in it.
int drawBarcode(QPainter& p, const BarcodeAttributeRecord& rec, std::u16string_view content,
                const QRectF& box, double angle, const BarcodeDevice& dev,
                PlanCache* cache = nullptr);

// The error or warning text of encoding the record's content, empty when none.
QString encodeMessage(const BarcodeAttributeRecord& rec, std::u16string_view content,
                      int* code = nullptr);

} // namespace tk::barcode
