/*
 * Writes the printer commands for a barcode whose value is a printer variable. barcodeCommands
 * checks the name and sizes, lets planBarcode fit the symbol to the box in dots, and then picks
 * the command by symbology: a linear type name from printerBarcodeType first, then the
 * two-dimensional kinds. Nothing is returned unless the whole text can be built.
 */
#include "platform/component/barcode/BarcodeInstruct.h"

#include "platform/component/barcode/BarcodeRenderer.h"
#include "platform/component/text/CommandText.h"

#include <zint.h>

#include <cmath>

namespace tk::barcode {

std::string_view printerBarcodeType(int symbology, std::u16string_view content)
{
    switch (symbology) {
    case BARCODE_CODE128:
        return "128";
    case BARCODE_GS1_128:
        return "EAN128";
    case BARCODE_CODE39:
        return "39";
    case BARCODE_CODE93:
        return "93";
    case BARCODE_EANX:
        // The length alone decides: "1234567" goes out as EAN8, "123456789012" as EAN13.
        return content.size() <= 8 ? "EAN8" : "EAN13";
    case BARCODE_UPCA:
        return "UPCA";
    case BARCODE_UPCE:
        return "UPCE";
    case BARCODE_ITF14:
        return "ITF14";
    case BARCODE_C25INTER:
        return "25";
    case BARCODE_CODABAR:
        return "CODA";
    case BARCODE_MSI_PLESSEY:
        return "MSI";
    default:
        return {};
    }
}

namespace {

// Symbologies built from narrow and wide elements only. Their wide element is sent as three times
// the module, so a module of 2 dots gives 2,6; the other linear kinds get the same number twice.
bool twoWidths(int symbology)
{
    return symbology == BARCODE_CODE39 || symbology == BARCODE_ITF14 ||
           symbology == BARCODE_C25INTER || symbology == BARCODE_CODABAR ||
           symbology == BARCODE_MSI_PLESSEY;
}

std::string n(int v)
{
    return std::to_string(v);
}

} // namespace

std::optional<std::string> barcodeCommands(const BarcodeAttributeRecord& rec,
                                           std::u16string_view content, std::string_view name,
                                           double dotsPerMm)
{
    // The negated comparison also turns away NaN.
    if (!text::isCommandName(name) || !(dotsPerMm > 0))
        return std::nullopt;
    const double w = rec.get(BarcodeAttributeRecord::Width),
                 h = rec.get(BarcodeAttributeRecord::Height);
    const double angle = rec.get(BarcodeAttributeRecord::Angle);
    // The upper bound keeps the sizes in dots well within an int at usual resolutions: 10000 mm at
    // 24 dots per mm is 240000.
    if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0 || w > 10000 || h > 10000)
        return std::nullopt;
    const int boxW = int(std::lround(w * dotsPerMm)), boxH = int(std::lround(h * dotsPerMm));
    // The plan encodes the content as it stands, so content that does not fit the symbology gives
    // no commands at all.
    const BarcodePlan plan = planBarcode(rec, content, boxW, boxH, dotsPerMm, true);
    if (!plan.ok())
        return std::nullopt;
    const text::CommandPlace at =
        text::commandPlace(rec.get(BarcodeAttributeRecord::Left),
                           rec.get(BarcodeAttributeRecord::Top), w, h, angle, dotsPerMm);
    const int id = rec.get(BarcodeAttributeRecord::symbology);
    const int m = plan.moduleDots;
    const std::string xy = n(at.x) + "," + n(at.y) + ",";
    std::string cmd;
    if (const std::string_view type = printerBarcodeType(id, content); !type.empty()) {
        const int readable = plan.text.empty() ? 0 : 2; // 2: centred under the bars
        // A Code 39 at 80,40 with a module of 2, bars 96 high and no text gives: BARCODE
        // 80,40,"39",96,0,0,2,6,V1.
        cmd = "BARCODE " + xy + "\"" + std::string(type) + "\"," + n(plan.symbolDots.height()) +
              "," + n(readable) + "," + n(at.rotation) + "," + n(m) + "," +
              n(twoWidths(id) ? 3 * m : m) + ",";
    } else if (id == BARCODE_QRCODE) {
        const int level = rec.get(BarcodeAttributeRecord::option_1);
        // Any level other than 1, 3 or 4, an unset one included, becomes M.
        const char* ecc = level == 1 ? "L" : level == 3 ? "Q" : level == 4 ? "H" : "M";
        cmd = "QRCODE " + xy + ecc + "," + n(m) + ",A," + n(at.rotation) + ",";
    } else if (id == BARCODE_DATAMATRIX && at.rotation == 0) {
        // This command carries no rotation, so a turned Data Matrix falls through to the empty
        // result.
        cmd = "DMATRIX " + xy + n(boxW) + "," + n(boxH) + ",x" + n(m) + ",";
    } else if (id == BARCODE_PDF417) {
        cmd = "PDF417 " + xy + n(boxW) + "," + n(boxH) + "," + n(at.rotation) + ",";
    } else {
        return std::nullopt;
    }
    // The value line goes first, because the symbol command refers to the variable by name.
    return text::assignLine(name, content) + cmd + std::string(name) + "\r\n";
}

} // namespace tk::barcode
