#include "model/components/ComponentCalls.h"

#include "platform/datasource/DataSource.h"

#include <atomic>

namespace tk {

namespace {

template <class R> std::span<std::uint8_t> recordBytes(R* rec)
{
    if (!rec)
        return {};
    return {rec->data(), R::size()};
}

template <class R, class SetFn>
int setRecord(JqxHandle h, std::span<const std::uint8_t> bytes, SetFn set)
{
    R rec;
    if (!rec.assign(bytes))
        return JqxErrBadArgument;
    return set(h, &rec);
}

ComponentCalls& defaultCalls()
{
    static ComponentCalls calls;
    return calls;
}

std::atomic<ComponentCalls*>& currentCalls()
{
    static std::atomic<ComponentCalls*> current{nullptr};
    return current;
}

} // namespace

JqxHandle ComponentCalls::JQX_Add(ComponentKind kind, JqxDevice* dc, float x, float y)
{
    switch (kind) {
    case ComponentKind::Text:
        return ::JQX_AddText(dc, x, y);
    case ComponentKind::Barcode:
        return ::JQX_AddCodebar(dc, x, y);
    case ComponentKind::Line:
        return ::JQX_AddLine(dc, x, y);
    case ComponentKind::Box:
        return ::JQX_AddBox(dc, x, y);
    case ComponentKind::Ellipse:
        return ::JQX_AddEllipse(dc, x, y);
    case ComponentKind::Picture:
        return ::JQX_AddPicture(dc, x, y);
    case ComponentKind::Rfid:
        return ::JQX_AddRfid(dc, x, y);
    default:
        return 0;
    }
}

int ComponentCalls::JQX_ReleaseComponent(JqxHandle h)
{
    return ::JQX_ReleaseComponent(h);
}

std::span<std::uint8_t> ComponentCalls::JQX_GetAttrib(ComponentKind kind, JqxHandle h)
{
    switch (kind) {
    case ComponentKind::Text:
        return recordBytes(::JQX_GetTextAttrib(h));
    case ComponentKind::Barcode:
        return recordBytes(::JQX_GetCodebarAttrib(h));
    case ComponentKind::Line:
        return recordBytes(::JQX_GetLineAttrib(h));
    case ComponentKind::Box:
        return recordBytes(::JQX_GetBoxAttrib(h));
    case ComponentKind::Ellipse:
        return recordBytes(::JQX_GetEllipseAttrib(h));
    case ComponentKind::Picture:
        return recordBytes(::JQX_GetPictureAttrib(h));
    case ComponentKind::Rfid:
        return recordBytes(::JQX_GetRfidAttrib(h));
    default:
        return {};
    }
}

int ComponentCalls::JQX_SetAttrib(ComponentKind kind, JqxHandle h,
                                  std::span<const std::uint8_t> rec)
{
    switch (kind) {
    case ComponentKind::Text:
        return setRecord<TextAttributeRecord>(h, rec, ::JQX_SetTextAttrib);
    case ComponentKind::Barcode:
        return setRecord<BarcodeAttributeRecord>(h, rec, ::JQX_SetCodebarAttrib);
    case ComponentKind::Line:
        return setRecord<LineAttributeRecord>(h, rec, ::JQX_SetLineAttrib);
    case ComponentKind::Box:
        return setRecord<BoxAttributeRecord>(h, rec, ::JQX_SetBoxAttrib);
    case ComponentKind::Ellipse:
        return setRecord<EllipseAttributeRecord>(h, rec, ::JQX_SetEllipseAttrib);
    case ComponentKind::Picture:
        return setRecord<PictureAttributeRecord>(h, rec, ::JQX_SetPictureAttrib);
    case ComponentKind::Rfid:
        return setRecord<RfidAttributeRecord>(h, rec, ::JQX_SetRfidAttrib);
    default:
        return JqxErrWrongKind;
    }
}

int ComponentCalls::JQX_SetScale(JqxHandle h, float pxPerMmX, float pxPerMmY)
{
    return ::JQX_SetScale(h, pxPerMmX, pxPerMmY);
}

int ComponentCalls::JQX_SetDpi(JqxHandle h, int dotsPerMm)
{
    return ::JQX_SetDpi(h, dotsPerMm);
}

int ComponentCalls::JQX_SetContent(JqxHandle h, std::u16string_view text)
{
    return ::JQX_SetContent(h, text);
}

int ComponentCalls::JQX_Encode(JqxHandle h)
{
    return ::JQX_Encode(h);
}

std::u16string ComponentCalls::JQX_GetComponentName(JqxHandle h)
{
    return ::JQX_GetComponentName(h);
}

int ComponentCalls::JQX_MoveTo(JqxHandle h, float left, float top)
{
    return ::JQX_MoveTo(h, left, top);
}

int ComponentCalls::JQX_SetPicture(JqxHandle h, const JqxPicture* picture)
{
    return ::JQX_SetPicture(h, picture);
}

Handle ComponentCalls::DS_CreateDataSourceManager(std::u16string_view initial)
{
    return tk::DS_CreateDataSourceManager(initial);
}

bool ComponentCalls::DS_ReleaseDataSourceManager(Handle h)
{
    return tk::DS_ReleaseDataSourceManager(h);
}

bool ComponentCalls::DS_SetDataSourceList(Handle h, const DataSourceList& list)
{
    return tk::DS_SetDataSourceList(h, list);
}

bool ComponentCalls::DS_GetTextDataSourceList(Handle h, DataSourceList& list)
{
    return tk::DS_GetTextDataSourceList(h, list);
}

bool ComponentCalls::DS_UpdateContent(Handle h)
{
    return tk::DS_UpdateContent(h);
}

int ComponentCalls::DS_GetObjectContent(Handle h, char16_t* buffer, std::size_t capacity)
{
    return tk::DS_GetObjectContent(h, buffer, capacity);
}

bool ComponentCalls::DS_SetContent(Handle h, int index, std::u16string_view text)
{
    return tk::DS_SetContent(h, index, text);
}

bool ComponentCalls::DS_ParameterIncrease(Handle h)
{
    return tk::DS_ParameterIncrease(h);
}

ComponentCalls& componentCalls()
{
    ComponentCalls* current = currentCalls().load();
    return current ? *current : defaultCalls();
}

ScopedComponentCalls::ScopedComponentCalls(ComponentCalls& calls)
    : previous_(currentCalls().exchange(&calls))
{
}

ScopedComponentCalls::~ScopedComponentCalls()
{
    currentCalls().store(previous_);
}

std::string_view engineAddCallName(ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Text:
        return "JQX_AddText";
    case ComponentKind::Barcode:
        return "JQX_AddCodebar";
    case ComponentKind::Line:
        return "JQX_AddLine";
    case ComponentKind::Box:
        return "JQX_AddBox";
    case ComponentKind::Ellipse:
        return "JQX_AddEllipse";
    case ComponentKind::Picture:
        return "JQX_AddPicture";
    case ComponentKind::Rfid:
        return "JQX_AddRfid";
    default:
        return {};
    }
}

std::string_view engineGetAttribCallName(ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Text:
        return "JQX_GetTextAttrib";
    case ComponentKind::Barcode:
        return "JQX_GetCodebarAttrib";
    case ComponentKind::Line:
        return "JQX_GetLineAttrib";
    case ComponentKind::Box:
        return "JQX_GetBoxAttrib";
    case ComponentKind::Ellipse:
        return "JQX_GetEllipseAttrib";
    case ComponentKind::Picture:
        return "JQX_GetPictureAttrib";
    case ComponentKind::Rfid:
        return "JQX_GetRfidAttrib";
    default:
        return {};
    }
}

std::string_view engineSetAttribCallName(ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Text:
        return "JQX_SetTextAttrib";
    case ComponentKind::Barcode:
        return "JQX_SetCodebarAttrib";
    case ComponentKind::Line:
        return "JQX_SetLineAttrib";
    case ComponentKind::Box:
        return "JQX_SetBoxAttrib";
    case ComponentKind::Ellipse:
        return "JQX_SetEllipseAttrib";
    case ComponentKind::Picture:
        return "JQX_SetPictureAttrib";
    case ComponentKind::Rfid:
        return "JQX_SetRfidAttrib";
    default:
        return {};
    }
}

} // namespace tk
