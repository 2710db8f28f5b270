#pragma once
// The points where an edit of the label view becomes one step of the label's
// history. The view calls them once the edit is complete; whoever keeps the
// history sets them. Unset, they do nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace tk {

class CComponentManager;
using ComponentId = std::uint32_t; // 0 names nothing

struct LabelEditHooks
{
    // A component was placed and is fully set up (named, linked, styled):
    // its "created" step.
    std::function<void(ComponentId)> componentAdded;
    // The in-place edit of a text's content was committed and changed it.
    // `before` is a detached copy of the component as it was when the edit
    // began; the component itself holds the state after.
    std::function<void(ComponentId, std::unique_ptr<CComponentManager> before)> contentEdited;

    void added(ComponentId id) const
    {
        if (componentAdded)
            componentAdded(id);
    }
    void edited(ComponentId id, std::unique_ptr<CComponentManager> before) const
    {
        if (contentEdited)
            contentEdited(id, std::move(before));
    }
};

} // namespace tk
