#pragma once
// The component-manager object the program exports by name for the maker's
// other modules. It holds nothing and creates nothing.

#include "platform/core/Export.h"

namespace tk {

class ComponentManagerImpl
{
public:
    ComponentManagerImpl() = default;
    ComponentManagerImpl(const ComponentManagerImpl&) = delete;
    ComponentManagerImpl& operator=(const ComponentManagerImpl&) = delete;
    virtual ~ComponentManagerImpl() = default;

    virtual void Reserved1() {}
    virtual void Reserved2() {}
};

class ComponentAssemble : public ComponentManagerImpl
{
public:
    void Reserved1() override {}
    void Reserved2() override {}
};

} // namespace tk

// Unmangled names, so that a module looking the symbols up by name finds them.
extern "C" {
TK_EXPORT tk::ComponentManagerImpl* CreateComponentManager();
// Deletes an object made by CreateComponentManager; null is ignored.
TK_EXPORT void DestroyComponentManager(tk::ComponentManagerImpl* object);
}
