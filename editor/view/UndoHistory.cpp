#include "editor/view/UndoHistory.h"

#include "editor/view/ComponentPlacing.h"
#include "editor/view/LabelDocument.h"
#include "model/components/ComponentFactory.h"
#include "model/components/ContentLinks.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace tk {

namespace {

std::optional<UndoState> stateOf(const LabelDocument& doc, ComponentId id)
{
    CComponentManager* m = doc.component(id);
    if (!m)
        return std::nullopt;
    return UndoState{SnapshotComponent(*m), doc.indexOf(id)};
}

void relink(LabelDocument& doc, CComponentManager& m, const UndoApplyContext& context)
{
    if (context.relink)
        context.relink(doc, m);
    else
        RelinkObjectSources(doc, m);
}

// The stored state into the live component, its links and content made
// again.
void restoreState(LabelDocument& doc, CComponentManager& live, const ComponentData& state,
                  const UndoApplyContext& context)
{
    if (!ApplyComponentData(state, live, true))
        return;
    relink(doc, live, context);
    RefreshComponentContent(&live);
}

void removeComponents(LabelDocument& doc, const UndoEntry& entry)
{
    // Top first, so that the list positions of the others stay as they were
    // taken.
    std::vector<ComponentId> ids = entry.live;
    std::sort(ids.begin(), ids.end(),
              [&](ComponentId a, ComponentId b) { return doc.indexOf(a) > doc.indexOf(b); });
    for (ComponentId id : ids)
        doc.removeComponent(id);
}

// The components made anew from their before states under their own ids,
// bottom first at the places they had. Kinds the engine cannot make again
// (RFID fields) stay away.
void recreateComponents(LabelDocument& doc, const UndoEntry& entry, const UndoApplyContext& context)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < entry.live.size() && i < entry.before.size(); ++i)
        if (entry.before[i])
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return entry.before[a]->listIndex < entry.before[b]->listIndex;
    });
    std::vector<CComponentManager*> made;
    for (std::size_t i : order) {
        const UndoState& state = *entry.before[i];
        const auto detached = MakeDetachedComponent(state.data);
        if (!detached)
            continue;
        auto m = InstantiateComponent(nullptr, *detached, context.pxPerMmX, context.pxPerMmY,
                                      context.dotsPerMm);
        if (!m)
            continue;
        if (m->kind() == ComponentKind::Picture)
            JQX_PreparePicture(m->component());
        CComponentManager* raw = m.get();
        if (doc.restoreComponent(entry.live[i], std::move(m), state.listIndex))
            made.push_back(raw);
    }
    // Linked once all are back, so that components of one entry that show
    // each other's content find each other.
    for (CComponentManager* m : made) {
        relink(doc, *m, context);
        RefreshComponentContent(m);
    }
}

} // namespace

UndoStep UndoHistory::newStep()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return {++lastStepId_, static_cast<std::uint32_t>(ms)};
}

void UndoHistory::push(LabelDocument& doc, ComponentId id, UndoAction action, UndoStep step)
{
    CComponentManager* m = doc.component(id);
    if (!m)
        return;
    UndoEntry entry;
    entry.kind = std::int32_t(m->kind());
    entry.action = action;
    entry.step = step;
    entry.before.push_back(stateOf(doc, id));
    entry.live.push_back(id);
    // The second entry of a pair: the first one's after state, so that Redo
    // of the first brings the change back.
    if (action == UndoAction::AttributesChanged && position_ > 0 && position_ == entries_.size()) {
        UndoEntry& last = entries_.back();
        if (last.action == UndoAction::AttributesChanged && last.step.id == step.id &&
            last.live == entry.live && last.after.empty())
            last.after = entry.before;
    }
    append(doc, std::move(entry));
}

void UndoHistory::pushSelection(LabelDocument& doc, const std::vector<ComponentId>& ids,
                                UndoAction action, bool restoresOrder)
{
    UndoEntry entry;
    entry.kind = kSelectionSnapshotKind;
    entry.action = action;
    entry.restoresOrder = restoresOrder;
    entry.step = newStep();
    for (ComponentId id : ids) {
        if (auto state = stateOf(doc, id)) {
            entry.before.push_back(std::move(state));
            entry.live.push_back(id);
        }
    }
    if (!entry.live.empty())
        append(doc, std::move(entry));
}

void UndoHistory::pushChange(LabelDocument& doc, ComponentId id, const ComponentData& before,
                             UndoStep step)
{
    if (!doc.component(id))
        return;
    push(doc, id, UndoAction::AttributesChanged, step);
    // The entry just pushed holds the state after the change: it becomes the
    // second of the pair, and the first one gets the state before.
    UndoEntry first = entries_.back();
    first.before.front()->data = before;
    first.after = entries_.back().before;
    entries_.insert(entries_.end() - 1, std::move(first));
    ++position_;
    notify();
}

void UndoHistory::pushSelectionChange(
    LabelDocument& doc, const std::vector<std::pair<ComponentId, ComponentData>>& before)
{
    UndoEntry entry;
    entry.kind = kSelectionSnapshotKind;
    entry.action = UndoAction::AttributesChanged;
    entry.step = newStep();
    for (const auto& [id, data] : before) {
        auto now = stateOf(doc, id);
        if (!now)
            continue;
        entry.before.push_back(UndoState{data, now->listIndex});
        entry.after.push_back(std::move(now));
        entry.live.push_back(id);
    }
    if (!entry.live.empty())
        append(doc, std::move(entry));
}

void UndoHistory::recordAfterStates(const LabelDocument& doc)
{
    // Only the entries just pushed: an undone entry keeps what it has.
    if (entries_.empty() || position_ != entries_.size())
        return;
    const std::uint64_t step = entries_.back().step.id;
    for (auto it = entries_.rbegin(); it != entries_.rend() && it->step.id == step; ++it) {
        it->after.clear();
        for (ComponentId id : it->live)
            it->after.push_back(stateOf(doc, id));
    }
}

void UndoHistory::append(LabelDocument& doc, UndoEntry entry)
{
    // The undone entries go; a clean point among them can no longer be
    // reached.
    if (position_ < entries_.size()) {
        entries_.erase(entries_.begin() + std::ptrdiff_t(position_), entries_.end());
        if (clean_ != kNoClean && clean_ > position_)
            clean_ = kNoClean;
    }
    entries_.push_back(std::move(entry));
    position_ = entries_.size();
    doc.modified = true;
    notify();
}

bool UndoHistory::apply(LabelDocument& doc, UndoDirection direction,
                        const UndoApplyContext& context)
{
    const bool undo = direction == UndoDirection::Undo;
    if (undo ? !canUndo() : !canRedo())
        return false;
    // At the clean point the flag can only have been set by a change made
    // outside the history: the label then differs from its file whatever
    // is undone.
    if (doc.modified && clean_ == position_)
        outsideChange_ = true;
    const std::size_t index = undo ? --position_ : position_++;
    UndoEntry& entry = entries_[index];
    switch (entry.action) {
    case UndoAction::AttributesChanged: {
        const auto& states = undo ? entry.before : entry.after;
        for (std::size_t i = 0; i < states.size() && i < entry.live.size(); ++i)
            if (CComponentManager* m = doc.component(entry.live[i]); m && states[i])
                restoreState(doc, *m, states[i]->data, context);
        if (entry.restoresOrder) {
            std::vector<std::pair<ComponentId, int>> places;
            for (std::size_t i = 0; i < states.size() && i < entry.live.size(); ++i)
                if (states[i])
                    places.emplace_back(entry.live[i], states[i]->listIndex);
            doc.reorder(places);
        }
        break;
    }
    case UndoAction::Created:
    case UndoAction::Recreated:
        removeComponents(doc, entry);
        entry.action = UndoAction::Removed;
        break;
    case UndoAction::Deleted:
    case UndoAction::Removed:
        recreateComponents(doc, entry, context);
        entry.action = UndoAction::Recreated;
        break;
    }
    doc.modified = !isClean();
    notify();
    return true;
}

void UndoHistory::markClean(LabelDocument& doc)
{
    clean_ = position_;
    outsideChange_ = false;
    doc.modified = false;
}

void UndoHistory::noteChangeOutside(LabelDocument& doc)
{
    outsideChange_ = true;
    doc.modified = true;
}

void UndoHistory::clear()
{
    const bool had = !entries_.empty();
    entries_.clear();
    position_ = 0;
    clean_ = 0;
    outsideChange_ = false;
    if (had)
        notify();
}

void UndoHistory::notify() const
{
    if (stateChanged)
        stateChanged(canUndo(), canRedo());
}

} // namespace tk
