/*
 * Recomputes content along the dependent links, tests source chains for cycles, and takes links
 * apart before a manager goes away. Refreshing walks from a source to its dependants, while the
 * cycle test walks the other way, from a manager to its sources. Both use an explicit stack and a
 * record of managers already met.
 */
#include "model/components/ContentLinks.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

namespace tk {

namespace {

void refreshOne(CComponentManager& m)
{
    ComponentCalls& c = componentCalls();
    std::array<char16_t, kContentBufferUnits> buffer{};
    c.DS_UpdateContent(m.dataSourceManager());
    c.DS_GetObjectContent(m.dataSourceManager(), buffer.data(), buffer.size());
    // Forces an end within the buffer, so the view below never runs past it; at most 2047 units
    // reach the engine.
    buffer.back() = 0;
    c.JQX_SetContent(m.component(), std::u16string_view(buffer.data()));
    c.JQX_Encode(m.component());
}

void removeFrom(ComponentManagerList& list, const CComponentManager* m)
{
    list.erase(std::remove(list.begin(), list.end(), m), list.end());
}

} // namespace

void RefreshComponentContent(CComponentManager* m)
{
    // Depth first in list order, without recursion: a long chain of
    // dependants needs no deep stack.
    std::unordered_set<const CComponentManager*> visited;
    std::vector<CComponentManager*> pending{m};
    while (!pending.empty()) {
        CComponentManager* cur = pending.back();
        pending.pop_back();
        // Marked when taken off the stack, not when pushed, so a manager may wait there several
        // times but is refreshed once.
        if (!cur || !visited.insert(cur).second)
            continue;
        refreshOne(*cur);
        const ComponentManagerList& deps = cur->GetDependentList();
        // Pushed in reverse because the stack gives back the last entry first: for dependants A
        // and B, A and all that hangs on it come before B.
        for (auto it = deps.rbegin(); it != deps.rend(); ++it)
            pending.push_back(*it);
    }
}

// b itself is not compared with a: when both are the same manager and it has no sources, the
// answer is 0.
int IsInSourceChain(const CComponentManager* a, const CComponentManager* b)
{
    if (!b)
        return 0;
    // A manager on the path being walked is "open"; one whose chain was walked
    // in full is "closed" and is not walked again. Meeting an open manager
    // means the chain runs in a circle.
    enum class State { Open, Closed };
    std::unordered_map<const CComponentManager*, State> seen;
    struct Frame
    {
        const CComponentManager* m;
        std::size_t next;
    };
    std::vector<Frame> path{{b, 0}};
    seen[b] = State::Open;
    while (!path.empty()) {
        Frame& top = path.back();
        const ComponentManagerList& sources = top.m->sourceList();
        if (top.next >= sources.size()) {
            seen[top.m] = State::Closed;
            path.pop_back();
            continue;
        }
        // The index moves on before the push below, which may reallocate the path and leave top
        // dangling.
        const CComponentManager* entry = sources[top.next++];
        if (!entry || entry == a)
            return 1;
        const auto it = seen.find(entry);
        if (it != seen.end()) {
            if (it->second == State::Open)
                return 1;
            // Closed means reached by a second route, not a circle: if b shows C and D, and both
            // show E, E is walked once and the answer can still be 0.
            continue;
        }
        seen[entry] = State::Open;
        path.push_back({entry, 0});
    }
    return 0;
}

void UnlinkFromSources(CComponentManager* m)
{
    if (!m)
        return;
    ComponentManagerList& sources = m->GetSourceList();
    for (CComponentManager* s : sources)
        if (s)
            removeFrom(s->GetDependentList(), m);
    sources.clear();
}

void UnlinkDependents(CComponentManager* m)
{
    if (!m)
        return;
    const std::u16string name = componentCalls().JQX_GetComponentName(m->component());
    // The loop walks a copy, since the member list is emptied before any dependant is refreshed.
    const ComponentManagerList dependants = m->GetDependentList();
    m->GetDependentList().clear();
    std::unordered_set<const CComponentManager*> done;
    for (CComponentManager* d : dependants) {
        if (!d || !done.insert(d).second)
            continue;
        removeFrom(d->GetSourceList(), m);
        for (DataSource& src : d->GetDataSourceList()) {
            auto* obj = src.typedAs<ObjectSourceRecord>();
            if (src.kind() == kSourceObject && obj &&
                obj->get(ObjectSourceRecord::ObjectName) == name)
                obj->set(ObjectSourceRecord::Link, 0u);
        }
        // Pushed before the refresh, so the content is computed from sources whose link is already
        // 0.
        d->PushAttributes();
        RefreshComponentContent(d);
    }
}

} // namespace tk
