#pragma once
// A barcode record and its content drawn by the component engine the way the
// printer gets it, with the encoder's verdict: the symbology page's live
// preview, and the check the barcode dialog makes before OK.

#include "platform/records/AttributeRecords.h"
#include "platform/records/DataSourceRecords.h"

#include <QImage>
#include <QString>

#include <string>

namespace tk {

struct BarcodePreview
{
    QImage image;  // white with the symbol in black; null when nothing could be drawn
    QString error; // the encoder's text for a warning or an error, empty for none
    int code = 0;  // the encoder's result: 0, a warning below 5, or an error
    bool refused() const { return code >= 5; }
};

// Dots per millimetre of the preview image.
constexpr int kPreviewDotsPerMm = 8;

// The content a barcode with these sources shows now: the sources' text, or
// the sample code when it has none.
std::u16string previewContent(const DataSourceList& sources);
// True when every source is fixed text, so the content is known now.
bool contentIsFixed(const DataSourceList& sources);

BarcodePreview renderBarcodePreview(const BarcodeAttributeRecord& record,
                                    std::u16string_view content);

} // namespace tk
