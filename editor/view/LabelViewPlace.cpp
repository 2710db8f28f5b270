// CLabelView: placing new components.
//
// Every placing runs the same steps: the selection is emptied, the component
// made by its kind's create function at the view's scale and dots per mm,
// given its default name, selected as the only one and appended on top, and
// the label is modified. Texts, barcodes, pictures and RFID fields are then
// linked to the object data sources of the label and complete: their
// "created" step goes to the history. Rectangles, ellipses and lines are
// still being drawn (their second click gives the opposite corner or end
// point), so the drawing code hands on their step.

#include "editor/view/ComponentPlacing.h"
#include "editor/view/LabelView.h"

#include "model/components/ComponentFactory.h"
#include "model/components/ContentLinks.h"
#include "platform/language/Language.h"

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

// Text styles (TextStyleKind) of a placed text and of a shop text.
constexpr std::int32_t kPlacedTextStyle = 5;
constexpr std::int32_t kShopTextStyle = 3;
// The font size a shop text ends with.
constexpr int kShopTextFontSize = 36;
// A page at least this many times as wide as high (or the reverse) sizes a
// shop text from its short side.
constexpr float kShopTextRatio = 2.0f;

std::unique_ptr<CComponentManager> createOfKind(ComponentKind kind, JqxDevice* dc, float x, float y,
                                                float sx, float sy, float dots)
{
    switch (kind) {
    case ComponentKind::Barcode:
        return CreateBarcodeComponent(dc, x, y, sx, sy, dots);
    case ComponentKind::Box:
        return CreateBoxComponent(dc, x, y, sx, sy, dots);
    case ComponentKind::Ellipse:
        return CreateEllipseComponent(dc, x, y, sx, sy, dots);
    case ComponentKind::Line:
        return CreateLineComponent(dc, x, y, sx, sy, dots);
    case ComponentKind::Picture:
        return CreatePictureComponent(dc, x, y, sx, sy, dots);
    case ComponentKind::Rfid:
        return CreateRfidComponent(dc, x, y, sx, sy, dots);
    default:
        return nullptr;
    }
}

} // namespace

ComponentId CLabelView::placeComponent(std::unique_ptr<CComponentManager> manager, bool link)
{
    CComponentManager* m = manager.get();
    if (!m)
        return 0;
    AssignDefaultName(doc_, *m);
    const ComponentId id = doc_.addComponent(std::move(manager));
    doc_.select(id);
    doc_.modified = true;
    if (link)
        RelinkObjectSources(doc_, *m);
    return id;
}

JqxDevice CLabelView::placingDevice() const
{
    return JqxDevice{nullptr, scaleX_, scaleY_};
}

// Under the lock: a text placed with the font size and style; null when the
// engine made none.
CTextManager* CLabelView::placeTextLocked(float x, float y,
                                          std::optional<std::u16string_view> content, int fontSize,
                                          std::int32_t style, ComponentId& id)
{
    doc_.clearSelection();
    auto text = CreateTextComponent(x, y, content, scaleX_, scaleY_, float(doc_.dotsPerMm()));
    CTextManager* t = text.get();
    if (t) {
        JQX_SetFontSize(t->component(), fontSize);
        // The record follows the engine, so that the push below keeps the size.
        t->LoadAttributes();
    }
    id = placeComponent(std::move(text), true);
    if (t) {
        t->SetStyle(style);
        t->PushAttributes();
        RefreshComponentContent(t);
    }
    return t;
}

ComponentId CLabelView::PlaceText(float x, float y)
{
    ComponentId id = 0;
    {
        auto lock = doc_.lock();
        const PageRecord& page = doc_.pageRecord();
        // A new text shows the interface's word for a sample text.
        const std::u16string sample = LangText(40047).toStdU16String();
        placeTextLocked(
            x, y, sample,
            DefaultTextFontSize(page.get(PageRecord::PageWidth), page.get(PageRecord::PageHeight)),
            kPlacedTextStyle, id);
    }
    viewport()->update();
    doc_.editHooks.added(id);
    return id;
}

ComponentId CLabelView::PlaceTextWithContent(float x, float y, std::u16string_view content,
                                             float factor)
{
    ComponentId id = 0;
    {
        auto lock = doc_.lock();
        const PageRecord& page = doc_.pageRecord();
        const int base = DefaultTextFontSize(page.get(PageRecord::PageWidth),
                                             page.get(PageRecord::PageHeight), kShopTextRatio);
        const float size = std::clamp(factor * float(base), 1.0f, 1000.0f);
        CTextManager* t =
            placeTextLocked(x, y, content.empty() ? std::u16string_view(u"  ") : content,
                            std::isfinite(size) ? int(size) : base, kPlacedTextStyle, id);
        if (t) {
            t->SetStyle(kShopTextStyle);
            t->PushAttributes();
            // The shop texts end at one size whatever the factor; the record
            // follows the engine so that a later push keeps it.
            JQX_SetFontSize(t->component(), kShopTextFontSize);
            t->LoadAttributes();
            RefreshComponentContent(t);
        }
    }
    viewport()->update();
    doc_.editHooks.added(id);
    return id;
}

ComponentId CLabelView::placeOfKind(ComponentKind kind, float x, float y)
{
    // Only the shapes are still being drawn when placed.
    const bool complete =
        kind != ComponentKind::Box && kind != ComponentKind::Ellipse && kind != ComponentKind::Line;
    ComponentId id = 0;
    {
        auto lock = doc_.lock();
        doc_.clearSelection();
        JqxDevice dc = placingDevice();
        id = placeComponent(
            createOfKind(kind, &dc, x, y, scaleX_, scaleY_, float(doc_.dotsPerMm())), complete);
    }
    viewport()->update();
    if (complete)
        doc_.editHooks.added(id);
    return id;
}

ComponentId CLabelView::PlaceBarcode(float x, float y)
{
    return placeOfKind(ComponentKind::Barcode, x, y);
}

ComponentId CLabelView::PlacePicture(float x, float y)
{
    return placeOfKind(ComponentKind::Picture, x, y);
}

ComponentId CLabelView::PlaceRfid(float x, float y)
{
    return placeOfKind(ComponentKind::Rfid, x, y);
}

ComponentId CLabelView::PlaceRectangle(float x, float y)
{
    return placeOfKind(ComponentKind::Box, x, y);
}

ComponentId CLabelView::PlaceEllipse(float x, float y)
{
    return placeOfKind(ComponentKind::Ellipse, x, y);
}

ComponentId CLabelView::PlaceLine(float x, float y)
{
    return placeOfKind(ComponentKind::Line, x, y);
}

} // namespace tk
