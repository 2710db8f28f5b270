/*
 * Resolves object sources by name: one shared search stores the found component's data-source
 * handle in the source and enters the pair in each other's lists, run over a component's own
 * sources or, for one made anew, also over everybody else's.
 */
#include "editor/view/ObjectSourceLinks.h"

#include "editor/view/LabelDocument.h"

#include <algorithm>
#include <string>

namespace tk {

namespace {

template <class T> void addOnce(std::vector<T*>& list, T* item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// Each object source of `dependant` that names `source`, when `source` is
// the first component of that name, linked to it.
bool linkSourcesNaming(const LabelDocument& doc, CComponentManager& dependant,
                       CComponentManager* only)
{
    bool linked = false;
    for (DataSource& src : dependant.GetDataSourceList()) {
        auto* obj = src.typedAs<ObjectSourceRecord>();
        if (!obj)
            continue;
        const std::u16string name = obj->get(ObjectSourceRecord::ObjectName);
        if (name.empty())
            continue;
        for (const LabelComponent& other : doc.components()) {
            CComponentManager* c = other.manager.get();
            if (c == &dependant || c->GetName() != name)
                continue;
            // The first component of a name takes the links. If two are called A and the second
            // was made anew, the search meets the first, stops here and leaves the existing link
            // alone.
            if (only && c != only)
                break;
            obj->set(ObjectSourceRecord::Link, std::uint32_t(c->dataSourceManager()));
            addOnce(dependant.GetSourceList(), c);
            addOnce(c->GetDependentList(), &dependant);
            linked = true;
            break;
        }
    }
    // Pushed once after the loop, so several linked sources cost one push and all their handles
    // are already set.
    if (linked)
        dependant.PushDataSources();
    return linked;
}

} // namespace

bool LinkOwnObjectSources(LabelDocument& doc, CComponentManager& m)
{
    return linkSourcesNaming(doc, m, nullptr);
}

void ReconnectObjectSources(LabelDocument& doc, CComponentManager& m)
{
    LinkOwnObjectSources(doc, m);
    const std::u16string name = m.GetName();
    // Sources with an empty name are skipped in the search, so none could match a nameless
    // component.
    if (name.empty())
        return;
    for (const LabelComponent& other : doc.components())
        if (other.manager.get() != &m)
            linkSourcesNaming(doc, *other.manager, &m);
}

} // namespace tk
