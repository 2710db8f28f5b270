/*
 * Keeps a log of the component calls that go through an object of this class. Each override first
 * appends the call's name to one shared list and then runs the base class version, so the list
 * shows the order in which calls began and the caller still gets the base result. Two overrides
 * also keep an argument, the resolution and the content target, for checks that a name alone
 * cannot support. A test can empty the log between steps and look only at what the next step
 * caused.
 */
#pragma once
// A recording stand-in for the engine and data-source calls of the managers:
// each call is noted by its library name and then forwarded to the real
// library, so the managers behave as they do in the program.

#include "model/components/ComponentCalls.h"

#include <string>
#include <vector>

namespace tk::test {

class RecordingCalls : public ComponentCalls
{
public:
    RecordingCalls() : scope_(*this) {}

    std::vector<std::string> calls;
    // Dots passed to the latest JQX_SetDpi, whatever that call returned; 0 until the first one.
    int lastDpi = 0;
    std::vector<JqxHandle> contentSetOn; // JQX_SetContent targets, in order

    // lastDpi is not reset here, so after a clear it can still hold a value from before it.
    void clear()
    {
        calls.clear();
        contentSetOn.clear();
    }

    JqxHandle JQX_Add(ComponentKind kind, JqxDevice* dc, float x, float y) override
    {
        // The name depends on the kind, so adding two different kinds can leave two different
        // entries.
        note(std::string(engineAddCallName(kind)));
        return ComponentCalls::JQX_Add(kind, dc, x, y);
    }
    int JQX_ReleaseComponent(JqxHandle h) override
    {
        note("JQX_ReleaseComponent");
        // The qualified name bypasses virtual dispatch. A plain JQX_ReleaseComponent(h) would call
        // this override again without end; the same holds for the other forwards.
        return ComponentCalls::JQX_ReleaseComponent(h);
    }
    std::span<std::uint8_t> JQX_GetAttrib(ComponentKind kind, JqxHandle h) override
    {
        note(std::string(engineGetAttribCallName(kind)));
        return ComponentCalls::JQX_GetAttrib(kind, h);
    }
    int JQX_SetAttrib(ComponentKind kind, JqxHandle h, std::span<const std::uint8_t> r) override
    {
        note(std::string(engineSetAttribCallName(kind)));
        return ComponentCalls::JQX_SetAttrib(kind, h, r);
    }
    int JQX_SetScale(JqxHandle h, float x, float y) override
    {
        note("JQX_SetScale");
        return ComponentCalls::JQX_SetScale(h, x, y);
    }
    int JQX_SetDpi(JqxHandle h, int dots) override
    {
        note("JQX_SetDpi");
        lastDpi = dots;
        return ComponentCalls::JQX_SetDpi(h, dots);
    }
    int JQX_SetContent(JqxHandle h, std::u16string_view text) override
    {
        note("JQX_SetContent");
        // Stored before forwarding and without looking at the result, so a failed call is listed
        // too, and a handle set twice appears twice.
        contentSetOn.push_back(h);
        return ComponentCalls::JQX_SetContent(h, text);
    }
    int JQX_Encode(JqxHandle h) override
    {
        note("JQX_Encode");
        return ComponentCalls::JQX_Encode(h);
    }
    std::u16string JQX_GetComponentName(JqxHandle h) override
    {
        note("JQX_GetComponentName");
        return ComponentCalls::JQX_GetComponentName(h);
    }
    int JQX_MoveTo(JqxHandle h, float l, float t) override
    {
        note("JQX_MoveTo");
        return ComponentCalls::JQX_MoveTo(h, l, t);
    }
    int JQX_SetPicture(JqxHandle h, const JqxPicture* p) override
    {
        note("JQX_SetPicture");
        return ComponentCalls::JQX_SetPicture(h, p);
    }
    Handle DS_CreateDataSourceManager(std::u16string_view initial) override
    {
        note("DS_CreateDataSourceManager");
        return ComponentCalls::DS_CreateDataSourceManager(initial);
    }
    bool DS_ReleaseDataSourceManager(Handle h) override
    {
        note("DS_ReleaseDataSourceManager");
        return ComponentCalls::DS_ReleaseDataSourceManager(h);
    }
    bool DS_SetDataSourceList(Handle h, const DataSourceList& list) override
    {
        note("DS_SetDataSourceList");
        return ComponentCalls::DS_SetDataSourceList(h, list);
    }
    bool DS_GetTextDataSourceList(Handle h, DataSourceList& list) override
    {
        note("DS_GetTextDataSourceList");
        return ComponentCalls::DS_GetTextDataSourceList(h, list);
    }
    bool DS_UpdateContent(Handle h) override
    {
        note("DS_UpdateContent");
        return ComponentCalls::DS_UpdateContent(h);
    }
    int DS_GetObjectContent(Handle h, char16_t* buffer, std::size_t capacity) override
    {
        note("DS_GetObjectContent");
        return ComponentCalls::DS_GetObjectContent(h, buffer, capacity);
    }
    bool DS_SetContent(Handle h, int index, std::u16string_view text) override
    {
        note("DS_SetContent");
        return ComponentCalls::DS_SetContent(h, index, text);
    }
    bool DS_ParameterIncrease(Handle h) override
    {
        note("DS_ParameterIncrease");
        return ComponentCalls::DS_ParameterIncrease(h);
    }

private:
    void note(std::string name) { calls.push_back(std::move(name)); }

    // Declared last on purpose: members are built in order and destroyed in reverse, so the lists
    // exist before the scope receives this object and outlive the scope.
    ScopedComponentCalls scope_;
};

} // namespace tk::test
