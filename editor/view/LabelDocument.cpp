/*
 * Keeps a label's components in one vector whose order is the z-order, and finds each by a linear
 * search for its id. The selection holds ids, not pointers, so each use looks the component up
 * again and passes over one that is gone. Changes to the selection are passed to the engine as
 * numbers from 1, with 0 for unselected. Nearly all the methods here expect the caller to hold the
 * lock; the two edit hooks set in the constructor take it themselves.
 */
#include "editor/view/LabelDocument.h"

#include "model/SettingsStore.h"
#include "model/components/ContentLinks.h"
#include "platform/core/Units.h"

#include <algorithm>
#include <utility>

namespace tk {

namespace {

// Counted in char16_t units, so a character outside the basic plane uses two.
constexpr std::size_t kFilePathUnits = 511;

} // namespace

LabelDocument::LabelDocument()
{
    page_.record().set(PageRecord::Offset, GetSettingPrintOffset());
    PrintSettingsDefaults defaults;
    defaults.serialLabelCount = GetSettingSerialNumber();
    defaults.sameLabelCopies = GetSettingSameNumber();
    defaults.compress = GetSettingCompress();
    defaults.outPaperSensor = GetSettingOutPaperSensor();
    printSettings_ = PrintSettingsBlock::withDefaults(defaults);
    dotsPerMm_ = page_.dotsPerMm();
    // Placing and in-place editing hand their finished steps to the history;
    // the view calls them outside the lock.
    editHooks.componentAdded = [this](ComponentId id) {
        // The mutex is not recursive: firing this hook while the same thread holds the lock would
        // deadlock.
        auto guard = lock();
        history_.push(*this, id, UndoAction::Created, history_.newStep());
    };
    editHooks.contentEdited = [this](ComponentId id, std::unique_ptr<CComponentManager> before) {
        if (!before)
            return;
        auto guard = lock();
        history_.pushChange(*this, id, SnapshotComponent(*before), history_.newStep());
    };
}

LabelDocument::~LabelDocument()
{
    // Whoever listens to the history may be gone before the document.
    history_.stateChanged = nullptr;
    releaseContents();
    connections_.clear();
}

ComponentId LabelDocument::addComponent(std::unique_ptr<CComponentManager> manager)
{
    if (!manager)
        return 0;
    // Ids start at 1 and only go up, which lets restoreComponent recognise an id that was never
    // given.
    const ComponentId id = nextId_++;
    components_.push_back({id, std::move(manager)});
    return id;
}

bool LabelDocument::restoreComponent(ComponentId id, std::unique_ptr<CComponentManager> manager,
                                     int index)
{
    // After three additions nextId_ is 4, so ids 1 to 3 can come back if they are not in the list,
    // and 4 is refused.
    if (!manager || id == 0 || id >= nextId_ || indexOf(id) >= 0)
        return false;
    const auto at = std::clamp<std::ptrdiff_t>(index, 0, std::ptrdiff_t(components_.size()));
    components_.insert(components_.begin() + at, {id, std::move(manager)});
    return true;
}

std::vector<JqxHandle> LabelDocument::componentHandles() const
{
    std::vector<JqxHandle> handles;
    // Entries without an engine component are skipped, so a position in the result need not equal
    // the list position.
    for (const auto& c : components_)
        if (c.manager && c.manager->component())
            handles.push_back(c.manager->component());
    return handles;
}

std::vector<JqxHandle> LabelDocument::decorationHandles() const
{
    std::vector<JqxHandle> handles;
    for (const auto& d : decorations_)
        if (d.picture && d.picture->component())
            handles.push_back(d.picture->component());
    return handles;
}

int LabelDocument::indexOf(ComponentId id) const
{
    if (id == 0)
        return -1;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i].id == id)
            return int(i);
    return -1;
}

CComponentManager* LabelDocument::component(ComponentId id) const
{
    const int i = indexOf(id);
    return i < 0 ? nullptr : components_[std::size_t(i)].manager.get();
}

ComponentId LabelDocument::idOf(const CComponentManager* manager) const
{
    for (const auto& c : components_)
        if (manager && c.manager.get() == manager)
            return c.id;
    return 0;
}

std::unique_ptr<CComponentManager> LabelDocument::takeComponent(ComponentId id)
{
    const int i = indexOf(id);
    if (i < 0)
        return nullptr;
    // Must come before the erase: deselect reaches the engine handle through the list, and would
    // otherwise leave the handed-over component marked as selected.
    deselect(id);
    auto manager = std::move(components_[std::size_t(i)].manager);
    components_.erase(components_.begin() + i);
    // The components that showed its content lose the link and show their
    // content without it.
    UnlinkFromSources(manager.get());
    UnlinkDependents(manager.get());
    return manager;
}

bool LabelDocument::removeComponent(ComponentId id)
{
    auto manager = takeComponent(id);
    return manager != nullptr;
}

bool LabelDocument::reorder(const std::vector<std::pair<ComponentId, int>>& places)
{
    const auto before = componentHandles();
    std::vector<std::pair<int, LabelComponent>> taken;
    for (const auto& [id, index] : places) {
        // Looked up afresh each round because every erase shifts the later positions. An id given
        // twice is no longer found the second time and is skipped.
        const int i = indexOf(id);
        if (i < 0)
            continue;
        taken.emplace_back(index, std::move(components_[std::size_t(i)]));
        components_.erase(components_.begin() + i);
    }
    std::stable_sort(taken.begin(), taken.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Going from the lowest position up keeps later inserts from shifting those already placed.
    // With A B C D and A to 3, C to 0, B D remain; C goes in at 0, then A at 3, giving C B D A. Of
    // two components both sent to 0, the second pushes the first to 1.
    for (auto& [index, c] : taken) {
        const auto at = std::clamp<std::ptrdiff_t>(index, 0, std::ptrdiff_t(components_.size()));
        components_.insert(components_.begin() + at, std::move(c));
    }
    return componentHandles() != before;
}

bool LabelDocument::select(ComponentId id)
{
    if (indexOf(id) < 0)
        return false;
    // Erasing first keeps each id in the selection once: selecting 1 again in 1, 2, 3 gives 2, 3,
    // 1.
    std::erase(selection_, id);
    selection_.push_back(id);
    renumberSelection();
    return true;
}

bool LabelDocument::deselect(ComponentId id)
{
    const auto before = selection_.size();
    std::erase(selection_, id);
    if (selection_.size() == before)
        return false;
    if (CComponentManager* m = component(id))
        JQX_SetSelected(m->component(), 0);
    // Closes the gap in the numbers: when the first of three is dropped, the second becomes 1 and
    // the third 2.
    renumberSelection();
    return true;
}

void LabelDocument::clearSelection()
{
    for (ComponentId id : selection_)
        if (CComponentManager* m = component(id))
            JQX_SetSelected(m->component(), 0);
    selection_.clear();
}

bool LabelDocument::isSelected(ComponentId id) const
{
    return std::find(selection_.begin(), selection_.end(), id) != selection_.end();
}

void LabelDocument::renumberSelection()
{
    // The number advances only for components that are found, so the engine sees no gaps.
    int order = 1;
    for (ComponentId id : selection_)
        if (CComponentManager* m = component(id))
            JQX_SetSelected(m->component(), order++);
}

void LabelDocument::addDecoration(DecorationKind kind, std::unique_ptr<CPictureManager> picture)
{
    if (picture)
        decorations_.push_back({kind, std::move(picture)});
}

void LabelDocument::removeDecorations(DecorationKind kind)
{
    std::erase_if(decorations_, [kind](const DecorationEntry& e) { return e.kind == kind; });
}

void LabelDocument::releaseContents()
{
    decorations_.clear();
    // All four pictures, not only the background: a lace or tail strip left
    // behind would come back with the next page applied to the view.
    page_.clearAllDecorationBytes();
    // No engine calls to unselect are needed, since the components are destroyed next.
    selection_.clear();
    // Top first, so that a component goes before the ones it shows content of.
    while (!components_.empty())
        components_.pop_back();
    clipboard_.clear();
    // nextId_ is not reset, so an id remembered from the old contents cannot match a component
    // added later.
    history_.clear();
}

void LabelDocument::setFilePath(std::u16string_view path)
{
    filePath_ = std::u16string(path.substr(0, std::min(path.size(), kFilePathUnits)));
}

} // namespace tk
