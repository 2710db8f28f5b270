#pragma once
// The calls the component managers make into the component engine (JQX_) and
// the data-source library (DS_). Managers go through this one seam so that the
// order of their calls can be observed: the default implementation forwards
// every call to the library function of the same name, and a test may put a
// recording subclass in its place for a scope.
//
// The seven attribute-record twins (JQX_GetTextAttrib, JQX_SetBoxAttrib...)
// and the seven JQX_Add calls are one call each here, chosen by kind.

#include "platform/component/ComponentKind.h"
#include "platform/component/Jqx.h"
#include "platform/core/HandleTable.h"
#include "platform/records/DataSourceRecords.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tk {

class ComponentCalls
{
public:
    ComponentCalls() = default;
    ComponentCalls(const ComponentCalls&) = delete;
    ComponentCalls& operator=(const ComponentCalls&) = delete;
    virtual ~ComponentCalls() = default;

    // --- Engine ---
    // JQX_AddText, JQX_AddCodebar ... by kind; 0 for a kind without one.
    virtual JqxHandle JQX_Add(ComponentKind kind, JqxDevice* dc, float x, float y);
    virtual int JQX_ReleaseComponent(JqxHandle h);
    // The engine's own record of the kind (JQX_GetTextAttrib and its twins),
    // empty when the handle is unknown or of another kind.
    virtual std::span<std::uint8_t> JQX_GetAttrib(ComponentKind kind, JqxHandle h);
    // JQX_SetTextAttrib and its twins; the bytes must be the kind's record size.
    virtual int JQX_SetAttrib(ComponentKind kind, JqxHandle h, std::span<const std::uint8_t> rec);
    virtual int JQX_SetScale(JqxHandle h, float pxPerMmX, float pxPerMmY);
    virtual int JQX_SetDpi(JqxHandle h, int dotsPerMm);
    virtual int JQX_SetContent(JqxHandle h, std::u16string_view text);
    virtual int JQX_Encode(JqxHandle h);
    virtual std::u16string JQX_GetComponentName(JqxHandle h);
    virtual int JQX_MoveTo(JqxHandle h, float left, float top);
    virtual int JQX_SetPicture(JqxHandle h, const JqxPicture* picture);

    // --- Data sources ---
    virtual Handle DS_CreateDataSourceManager(std::u16string_view initial);
    virtual bool DS_ReleaseDataSourceManager(Handle h);
    virtual bool DS_SetDataSourceList(Handle h, const DataSourceList& list);
    virtual bool DS_GetTextDataSourceList(Handle h, DataSourceList& list);
    virtual bool DS_UpdateContent(Handle h);
    virtual int DS_GetObjectContent(Handle h, char16_t* buffer, std::size_t capacity);
    virtual bool DS_SetContent(Handle h, int index, std::u16string_view text);
    virtual bool DS_ParameterIncrease(Handle h);
};

// The calls in use: the forwarding default unless a scope below replaced it.
ComponentCalls& componentCalls();

// Puts `calls` in place of the current calls until the scope ends (tests).
class ScopedComponentCalls
{
public:
    explicit ScopedComponentCalls(ComponentCalls& calls);
    ~ScopedComponentCalls();
    ScopedComponentCalls(const ScopedComponentCalls&) = delete;
    ScopedComponentCalls& operator=(const ScopedComponentCalls&) = delete;

private:
    ComponentCalls* previous_;
};

// The library names of the per-kind calls, for recordings ("JQX_AddText",
// "JQX_GetBoxAttrib", "JQX_SetPictureAttrib"); empty for a kind without one.
std::string_view engineAddCallName(ComponentKind kind);
std::string_view engineGetAttribCallName(ComponentKind kind);
std::string_view engineSetAttribCallName(ComponentKind kind);

} // namespace tk
