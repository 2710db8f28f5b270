/*
 * Turns a list of data sources into text, and a barcode record with that text into an image and an
 * encoder result. Each function creates the engine object it needs, uses it and releases it before
 * returning, so no handle outlives a call.
 */
#include "properties/attrib/BarcodePreview.h"

#include "model/components/ComponentFactory.h"
#include "platform/component/Jqx.h"
#include "platform/component/barcode/BarcodeJqx.h"
#include "platform/datasource/DataSource.h"

#include <QPainter>

#include <algorithm>

namespace tk {
namespace {

// A box the preview falls back to when the record's own is not a size a
// label could have.
constexpr float kFallbackWidthMm = 50;
constexpr float kFallbackHeightMm = 20;
constexpr float kMaxPreviewMm = 200;

bool usableSize(float mm)
{
    return mm >= 1 && mm <= kMaxPreviewMm;
}

} // namespace

// The list must be set before the update, and the update must precede the read. An empty text
// comes back when no manager could be created.
std::u16string previewContent(const DataSourceList& sources)
{
    if (sources.empty())
        return std::u16string(kSampleCode);
    const Handle h = DS_CreateDataSourceManager(u"");
    if (h == 0)
        return std::u16string();
    DS_SetDataSourceList(h, sources);
    DS_UpdateContent(h);
    std::u16string text = DS_GetObjectContent(h);
    DS_ReleaseDataSourceManager(h);
    return text;
}

// An empty list counts as fixed too, which fits the constant sample code that previewContent gives
// for it.
bool contentIsFixed(const DataSourceList& sources)
{
    return std::all_of(sources.begin(), sources.end(),
                       [](const DataSource& s) { return s.kind() == kSourceScreen; });
}

BarcodePreview renderBarcodePreview(const BarcodeAttributeRecord& record,
                                    std::u16string_view content)
{
    BarcodePreview out;
    BarcodeAttributeRecord rec = record;
    // Drawn upright at the image's origin, in a box of the record's size.
    rec.set(BarcodeAttributeRecord::Left, 0.f);
    rec.set(BarcodeAttributeRecord::Top, 0.f);
    rec.set(BarcodeAttributeRecord::Angle, 0.f);
    // One bad side replaces both: a record of 60 by 0.5 mm is drawn at 50 by 20.
    if (!usableSize(rec.get(BarcodeAttributeRecord::Width)) ||
        !usableSize(rec.get(BarcodeAttributeRecord::Height))) {
        rec.set(BarcodeAttributeRecord::Width, kFallbackWidthMm);
        rec.set(BarcodeAttributeRecord::Height, kFallbackHeightMm);
    }
    rec.set(BarcodeAttributeRecord::NonPrintElement, 0);

    const JqxHandle h = JQX_AddCodebar(nullptr, 0, 0);
    // The image is null and the code still 0 here, so refused() is false and only the null image
    // shows the failure.
    if (h == 0)
        return out;
    JQX_SetCodebarAttrib(h, &rec);
    JQX_SetContent(h, content);
    JQX_Encode(h);
    // Drawing goes on whatever the code says; the caller judges it by refused().
    JQX_GetEncodeError(h, &out.error, &out.code);

    // A box of 50 by 20 mm gives 400 by 160 dots; the margin of 32 on each side makes the image
    // 464 by 224.
    const int w = int(rec.get(BarcodeAttributeRecord::Width) * kPreviewDotsPerMm);
    const int ht = int(rec.get(BarcodeAttributeRecord::Height) * kPreviewDotsPerMm);
    // A quiet zone around the symbol, as a scanner needs.
    const int margin = 4 * kPreviewDotsPerMm;
    out.image = makePrintImage(w + 2 * margin, ht + 2 * margin, kPreviewDotsPerMm);
    {
        // The inner block ends the painter before the image is returned.
        QPainter painter(&out.image);
        painter.translate(margin, margin);
        JqxDevice dc{&painter, 0, 0};
        JQX_Print(h, &dc, float(kPreviewDotsPerMm), float(kPreviewDotsPerMm));
    }
    JQX_ReleaseComponent(h);
    return out;
}

} // namespace tk
