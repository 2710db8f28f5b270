#include "model/components/ComponentFactory.h"

#include "model/components/ContentLinks.h"
#include "platform/datasource/DataSourceList.h"

#include <cmath>

namespace tk {

int roundDotsPerMm(float dotsPerMm)
{
    if (!std::isfinite(dotsPerMm) || dotsPerMm < 0 || dotsPerMm > 1e6f)
        return 0;
    return int(std::lround(dotsPerMm));
}

namespace {

template <class M>
std::unique_ptr<CComponentManager> instantiate(JqxDevice* dc, const M& detached, float sx, float sy,
                                               float dots)
{
    auto m = std::make_unique<M>(detached, dc);
    ComponentCalls& c = componentCalls();
    m->PushAttributes();
    c.JQX_SetScale(m->component(), sx, sy);
    c.JQX_SetDpi(m->component(), roundDotsPerMm(dots));
    RefreshComponentContent(m.get());
    c.JQX_Encode(m->component());
    return m;
}

// Add, scale, dpi: the first steps of a shape or a picture.
template <class M>
std::unique_ptr<M> addScaled(JqxDevice* dc, float x, float y, float sx, float sy, float dots)
{
    auto m = std::make_unique<M>();
    ComponentCalls& c = componentCalls();
    m->adoptComponent(c.JQX_Add(M::kKind, dc, x, y));
    c.JQX_SetScale(m->component(), sx, sy);
    c.JQX_SetDpi(m->component(), roundDotsPerMm(dots));
    return m;
}

template <class M>
std::unique_ptr<M> createShape(JqxDevice* dc, float x, float y, float sx, float sy, float dots)
{
    auto m = addScaled<M>(dc, x, y, sx, sy, dots);
    m->LoadAttributes();
    m->PullAttributes();
    return m;
}

template <class M> void copyShape(M& from, M& to)
{
    from.PullAttributes();
    to.record() = from.record();
    to.setDataSourceCount(std::int32_t(to.GetDataSourceList().size()));
    to.PushAttributes();
}

// Text and RFID. The list is copied also when it is empty: a target that
// kept its own sources would keep showing its old content.
template <class M> void copyWithSources(M& from, M& to)
{
    from.PullAttributes();
    to.record() = from.record();
    CopyDataSourceList(to.GetDataSourceList(), from.GetDataSourceList());
    to.setDataSourceCount(std::int32_t(to.GetDataSourceList().size()));
    to.PushAttributes();
    // Without sources the library keeps the content it last had: the old
    // content goes with the old sources.
    if (&from != &to && to.GetDataSourceList().empty())
        to.SetContentText(0, u"");
}

// Copies with `copy` when both managers are of type M; nothing otherwise.
template <class M> void copyAs(CComponentManager& from, CComponentManager& to, void (*copy)(M&, M&))
{
    auto* f = dynamic_cast<M*>(&from);
    auto* t = dynamic_cast<M*>(&to);
    if (f && t)
        copy(*f, *t);
}

} // namespace

std::unique_ptr<CComponentManager> InstantiateComponent(JqxDevice* dc,
                                                        const CComponentManager& detached, float sx,
                                                        float sy, float dots)
{
    switch (detached.kind()) {
    case ComponentKind::Text:
        if (auto* m = dynamic_cast<const CTextManager*>(&detached))
            return instantiate(dc, *m, sx, sy, dots);
        break;
    case ComponentKind::Barcode:
        if (auto* m = dynamic_cast<const CCodebarManager*>(&detached))
            return instantiate(dc, *m, sx, sy, dots);
        break;
    case ComponentKind::Line:
        if (auto* m = dynamic_cast<const CLineManager*>(&detached))
            return instantiate(dc, *m, sx, sy, dots);
        break;
    case ComponentKind::Box:
        if (auto* m = dynamic_cast<const CBoxManager*>(&detached))
            return instantiate(dc, *m, sx, sy, dots);
        break;
    case ComponentKind::Ellipse:
        if (auto* m = dynamic_cast<const CEllipseManager*>(&detached))
            return instantiate(dc, *m, sx, sy, dots);
        break;
    case ComponentKind::Picture:
        if (auto* m = dynamic_cast<const CPictureManager*>(&detached))
            return instantiate(dc, *m, sx, sy, dots);
        break;
    default:
        break;
    }
    return nullptr;
}

std::unique_ptr<CTextManager> CreateTextComponent(float x, float y,
                                                  std::optional<std::u16string_view> content,
                                                  float sx, float sy, float dots)
{
    const std::u16string_view text = content ? *content : kSampleText;
    auto m = std::make_unique<CTextManager>();
    ComponentCalls& c = componentCalls();
    m->adoptComponent(c.JQX_Add(ComponentKind::Text, nullptr, x, y));
    c.JQX_SetContent(m->component(), text);
    c.JQX_SetScale(m->component(), sx, sy);
    c.JQX_SetDpi(m->component(), roundDotsPerMm(dots));
    m->adoptDataSourceManager(c.DS_CreateDataSourceManager(text));
    m->PullAttributes();
    return m;
}

std::unique_ptr<CCodebarManager> CreateBarcodeComponent(JqxDevice* dc, float x, float y, float sx,
                                                        float sy, float dots)
{
    auto m = std::make_unique<CCodebarManager>();
    ComponentCalls& c = componentCalls();
    m->adoptComponent(c.JQX_Add(ComponentKind::Barcode, dc, x, y));
    c.JQX_SetDpi(m->component(), roundDotsPerMm(dots));
    c.JQX_SetScale(m->component(), sx, sy);
    c.JQX_SetContent(m->component(), kSampleCode);
    c.JQX_Encode(m->component());
    m->LoadAttributes();
    m->adoptDataSourceManager(c.DS_CreateDataSourceManager(kSampleCode));
    FreeDataSourceList(m->GetDataSourceList());
    c.DS_GetTextDataSourceList(m->dataSourceManager(), m->GetDataSourceList());
    return m;
}

std::unique_ptr<CBoxManager> CreateBoxComponent(JqxDevice* dc, float x, float y, float sx, float sy,
                                                float dots)
{
    return createShape<CBoxManager>(dc, x, y, sx, sy, dots);
}

std::unique_ptr<CEllipseManager> CreateEllipseComponent(JqxDevice* dc, float x, float y, float sx,
                                                        float sy, float dots)
{
    return createShape<CEllipseManager>(dc, x, y, sx, sy, dots);
}

std::unique_ptr<CLineManager> CreateLineComponent(JqxDevice* dc, float x, float y, float sx,
                                                  float sy, float dots)
{
    return createShape<CLineManager>(dc, x, y, sx, sy, dots);
}

std::unique_ptr<CPictureManager> CreatePictureComponent(JqxDevice* dc, float x, float y, float sx,
                                                        float sy, float dots)
{
    auto m = addScaled<CPictureManager>(dc, x, y, sx, sy, dots);
    m->LoadAttributes();
    return m;
}

std::unique_ptr<CRfidManager> CreateRfidComponent(JqxDevice* dc, float x, float y, float sx,
                                                  float sy, float dots)
{
    auto m = addScaled<CRfidManager>(dc, x, y, sx, sy, dots);
    ComponentCalls& c = componentCalls();
    c.JQX_SetContent(m->component(), kSampleCode);
    c.JQX_Encode(m->component());
    m->adoptDataSourceManager(c.DS_CreateDataSourceManager(kSampleCode));
    return m;
}

// ---- Copies --------------------------------------------------------------

void CopyTextAttributes(CTextManager& from, CTextManager& to)
{
    copyWithSources(from, to);
}

void CopyRfidAttributes(CRfidManager& from, CRfidManager& to)
{
    copyWithSources(from, to);
}

void CopyBarcodeAttributes(CCodebarManager& from, CCodebarManager& to)
{
    to.record() = from.record();
    CopyDataSourceList(to.GetDataSourceList(), from.GetDataSourceList());
    to.setDataSourceCount(std::int32_t(to.GetDataSourceList().size()));
    to.PushAttributes();
}

void CopyLineAttributes(CLineManager& from, CLineManager& to)
{
    copyShape(from, to);
}

void CopyBoxAttributes(CBoxManager& from, CBoxManager& to)
{
    copyShape(from, to);
}

void CopyEllipseAttributes(CEllipseManager& from, CEllipseManager& to)
{
    copyShape(from, to);
}

void CopyPictureAttributes(CPictureManager& from, CPictureManager& to)
{
    to.record() = from.record();
    // A value copy: the target gets its own bytes and binding, and copying a
    // picture onto itself keeps them.
    if (&from != &to) {
        PictureSource copy = from.source();
        copy.block.clearSlots();
        to.source() = std::move(copy);
    }
    to.setDataSourceCount(std::int32_t(to.GetDataSourceList().size()));
    to.PushAttributes();
}

int CopyComponentAttributes(CComponentManager& from, CComponentManager& to)
{
    if (from.kind() != to.kind())
        return -1;
    switch (from.kind()) {
    case ComponentKind::Text:
        copyAs(from, to, &CopyTextAttributes);
        break;
    case ComponentKind::Barcode:
        copyAs(from, to, &CopyBarcodeAttributes);
        break;
    case ComponentKind::Line:
        copyAs(from, to, &CopyLineAttributes);
        break;
    case ComponentKind::Box:
        copyAs(from, to, &CopyBoxAttributes);
        break;
    case ComponentKind::Ellipse:
        copyAs(from, to, &CopyEllipseAttributes);
        break;
    case ComponentKind::Picture:
        copyAs(from, to, &CopyPictureAttributes);
        break;
    default:
        break;
    }
    return 0;
}

} // namespace tk
