#pragma once
// The undo history of one label: a list of entries and the position between
// the entries that are applied (before it) and those that Redo applies next
// (from it on).
//
// An entry holds in-memory copies of the components it concerns
// (ComponentData, every field kept) and the components themselves by their
// document ids, never by pointer: a component that is gone when an entry is
// applied is skipped, and one that an entry re-creates takes back its id (and
// its place in the z-order), so every other entry that names it finds it
// again without any fix-up.
//
// Applying an entry of action Created or Recreated removes its components
// and turns the action into Removed; applying Deleted or Removed makes them
// anew from their copies and turns it into Recreated. So such an entry
// alternates between removing and re-creating each time it is applied, in
// either direction. Applying AttributesChanged copies the stored states into
// the live components: the states before the change for Undo, the states
// after it for Redo.
//
// The clean point is the position at which the label equals its file (set
// by marking clean after loading or saving). The label is modified whenever
// the position differs from it, or something changed the label outside the
// history since it was set; every push sets the document's modified flag,
// and a new entry pushed while the clean point lies
// among the undone entries makes it unreachable.
//
// The history works on the document it is given and takes no lock: the
// view's operations take the document's lock around it.

#include "model/components/ComponentData.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tk {

class CComponentManager;
class LabelDocument;
using ComponentId = std::uint32_t; // 0 names nothing

enum class UndoAction : std::int32_t {
    AttributesChanged = 0,
    Created = 1,
    Deleted = 2,
    Recreated = 3, // a Deleted or Removed entry that was applied
    Removed = 4,   // a Created or Recreated entry that was applied
};

// The kind of an entry made of the whole selection.
inline constexpr std::int32_t kSelectionSnapshotKind = 123;

// One user action: the entries it pushes share its time stamp and its id.
struct UndoStep
{
    std::uint64_t id = 0;
    // Milliseconds of the steady clock, cut to 32 bits.
    std::uint32_t timeStamp = 0;
};

// A component's state as an entry keeps it: its data and its place in the
// component list when it was taken.
struct UndoState
{
    ComponentData data;
    int listIndex = -1;
};

struct UndoEntry
{
    std::int32_t kind = 0; // ComponentKind, or kSelectionSnapshotKind
    UndoAction action = UndoAction::AttributesChanged;
    UndoStep step;
    // Taken before the change, one per component, in the order of `live`.
    std::vector<std::optional<UndoState>> before;
    // Taken when the change ended, one per component in the order of
    // `live`; empty when the change needs none for Redo.
    std::vector<std::optional<UndoState>> after;
    std::vector<ComponentId> live;
    // The entry also puts its components back at the list positions of its
    // states (a change of the z-order).
    bool restoresOrder = false;
};

// How an applied entry puts its components back.
struct UndoApplyContext
{
    // Screen scale and dots per millimetre of the view, for re-created
    // components.
    float pxPerMmX = 1.0f;
    float pxPerMmY = 1.0f;
    float dotsPerMm = 8.0f;
    // Remakes the object-source links of a component that got back its
    // state or was made anew. Unset, RelinkObjectSources is used.
    std::function<void(LabelDocument&, CComponentManager&)> relink;
};

enum class UndoDirection { Undo, Redo };

class UndoHistory
{
public:
    UndoHistory() = default;
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // A new user action with the current time stamp.
    UndoStep newStep();

    // One entry for one component of the document (nothing for an unknown
    // id), its state taken now. An AttributesChanged entry pushed right
    // after one of the same step for the same component gives that one its
    // after state, so the pair an edit through a working copy pushes (before
    // and after the copy back) comes back with Redo too.
    void push(LabelDocument& doc, ComponentId id, UndoAction action, UndoStep step);
    // One entry of kind kSelectionSnapshotKind for the components given (the
    // selection, in its order); nothing when none of them is in the
    // document. With `restoresOrder` applying it also puts the components
    // back at their list positions.
    void pushSelection(LabelDocument& doc, const std::vector<ComponentId>& ids, UndoAction action,
                       bool restoresOrder = false);
    // The pair of AttributesChanged entries of one step for a change already
    // made: `before` is the component's state before it, the document holds
    // the state after it.
    void pushChange(LabelDocument& doc, ComponentId id, const ComponentData& before, UndoStep step);
    // One entry of kind kSelectionSnapshotKind for a change already made to
    // several components: each one's state before it is given, the document
    // holds the states after it (which Redo brings back). Components no
    // longer in the document are left out; nothing when none is left.
    void pushSelectionChange(LabelDocument& doc,
                             const std::vector<std::pair<ComponentId, ComponentData>>& before);
    // When a drag ends: every entry of the last step gets the states of its
    // own components as they are now.
    void recordAfterStates(const LabelDocument& doc);

    // Applies one entry in the direction; false when there was none to
    // apply. Sets the document's modified flag from the clean point.
    bool apply(LabelDocument& doc, UndoDirection direction, const UndoApplyContext& context);

    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < entries_.size(); }
    const std::vector<UndoEntry>& entries() const { return entries_; }
    // The number of applied entries: the next Undo applies the entry before
    // it, the next Redo the entry at it.
    std::size_t position() const { return position_; }

    // The label now equals its file; clears the document's modified flag.
    void markClean(LabelDocument& doc);
    // Something changed the label outside the history (a nudge, an
    // arrangement): no Undo or Redo makes it equal its file again.
    void noteChangeOutside(LabelDocument& doc);
    bool isClean() const { return !outsideChange_ && clean_ == position_; }

    // Empties the history; the clean point goes to its start.
    void clear();

    // Called after every push, apply and clear, with the flags that enable
    // the Undo and Redo commands. It runs where the history changed, under
    // the document's lock: it may record the flags but must not call back
    // into the view or the document.
    std::function<void(bool canUndo, bool canRedo)> stateChanged;

private:
    void append(LabelDocument& doc, UndoEntry entry);
    void notify() const;

    std::vector<UndoEntry> entries_;
    std::size_t position_ = 0;
    // kNoClean when the clean point was dropped with the entries after it.
    static constexpr std::size_t kNoClean = static_cast<std::size_t>(-1);
    std::size_t clean_ = 0;
    bool outsideChange_ = false;
    std::uint64_t lastStepId_ = 0;
};

} // namespace tk
