#pragma once
// Everything of one label that a label view shows and edits, without the
// window: the page object, the components in z-order, the selection, the
// decorations, the internal clipboard, the database connections, the print
// settings, and the view's modes and flags.
//
// Components are held by stable ids: an id is given once per document and
// never reused, so anything that remembers a component (the selection, later
// the undo history) finds it or finds nothing, never another component.
//
// The lock: the document's mutex guards its components, decorations and
// records against the print job, which renders on its own thread. Whoever
// touches them off the user-interface thread holds lock() for as long as it
// does; the user-interface thread takes it around its own changes. The view
// paints only under it and, when the job holds it, shows the frame it painted
// last instead of waiting (see LabelView.h). The document's own methods do
// not lock: the view's operations take the lock around them. Nothing that
// holds the lock may send a window message: the receiver may call back into
// the view.

#include "editor/view/DbConnectionList.h"
#include "editor/view/LabelEditHooks.h"
#include "editor/view/UndoHistory.h"
#include "editor/view/ViewMode.h"
#include "model/Page.h"
#include "model/components/ComponentManager.h"
#include "model/components/PictureManager.h"
#include "platform/records/PrintSettingsBlock.h"

#include <QImage>
#include <QPoint>
#include <QPointF>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tk {

using ComponentId = std::uint32_t; // 0 names nothing

struct LabelComponent
{
    ComponentId id = 0;
    std::unique_ptr<CComponentManager> manager;
};

// A decoration picture drawn under the components; it owns its manager.
struct DecorationEntry
{
    DecorationKind kind = DecorationKind::Background;
    std::unique_ptr<CPictureManager> picture;
};

// Where the pointer is and what the buttons did: the state the mouse
// handling works on.
struct PointerState
{
    int grip = 0;          // last JQX_PointInFocus, 0 or -1 for none
    int angle = 0;         // whole degrees 0..359 of the component under the pointer
    std::int32_t kind = 0; // ComponentKind of the component under the pointer
    QPointF positionMm;    // last pointer position from the label origin
    bool buttonHeld = false;
    bool dragged = false;
    bool pressHit = false;
    QPoint pressPoint;
    QPoint lastDragPoint;
    bool firstPointPlaced = false;
    QPoint bandStart;
    QPoint bandEnd;
};

class LabelDocument
{
public:
    // The default page with the print offset taken from the settings, the
    // print settings at their defaults, dots per mm from the page's dpi.
    LabelDocument();
    // Releases the contents (ReleaseLabelContents) and the connections.
    ~LabelDocument();
    LabelDocument(const LabelDocument&) = delete;
    LabelDocument& operator=(const LabelDocument&) = delete;

    std::mutex& mutex() const { return mutex_; }
    std::unique_lock<std::mutex> lock() const { return std::unique_lock<std::mutex>(mutex_); }

    // --- Page and records ---
    CPage& page() { return page_; }
    const CPage& page() const { return page_; }
    PageRecord& pageRecord() { return page_.record(); }
    const PageRecord& pageRecord() const { return page_.record(); }
    PrintSettingsBlock& printSettings() { return printSettings_; }
    const PrintSettingsBlock& printSettings() const { return printSettings_; }
    DbConnectionList& connections() { return connections_; }
    const DbConnectionList& connections() const { return connections_; }

    int dotsPerMm() const { return dotsPerMm_; }
    void setDotsPerMm(int dots) { dotsPerMm_ = dots; }
    int printerDpi() const { return printerDpi_; }
    void setPrinterDpi(int dpi) { printerDpi_ = dpi; }

    // --- Components, bottom first ---
    const std::vector<LabelComponent>& components() const { return components_; }
    // The engine handles in drawing order, as the print job renders them.
    std::vector<JqxHandle> componentHandles() const;
    std::vector<JqxHandle> decorationHandles() const;
    // Appends on top; the id of the new component (0 for a null manager).
    ComponentId addComponent(std::unique_ptr<CComponentManager> manager);
    // Puts a component back under the id it had, at that list position (on
    // top when the list is shorter): how undo restores a removed component.
    // False, the manager dropped, for an id this document never gave or
    // one in use.
    bool restoreComponent(ComponentId id, std::unique_ptr<CComponentManager> manager, int index);
    CComponentManager* component(ComponentId id) const;
    // The list position, or -1.
    int indexOf(ComponentId id) const;
    ComponentId idOf(const CComponentManager* manager) const;
    // Takes the component out of the list and the selection and hands it
    // over (null for an unknown id), unlinked from the components it showed
    // the content of and from those that showed its content, which are
    // refreshed.
    std::unique_ptr<CComponentManager> takeComponent(ComponentId id);
    // Destroys the component; false for an unknown id.
    bool removeComponent(ComponentId id);
    // Puts the components at the list positions given: all are taken out,
    // then put in at their positions from the lowest up (clamped to the
    // list), so that the others keep their order. Unknown ids are skipped.
    // True when the order changed.
    bool reorder(const std::vector<std::pair<ComponentId, int>>& places);

    // --- Selection, in selection order ---
    // The n-th selected component (from 1) is told n by the engine call.
    const std::vector<ComponentId>& selection() const { return selection_; }
    // Appends to the selection (or moves an already selected one to its
    // end); false for an unknown id.
    bool select(ComponentId id);
    bool deselect(ComponentId id);
    void clearSelection();
    bool isSelected(ComponentId id) const;

    // --- Decorations, in the order added ---
    const std::vector<DecorationEntry>& decorations() const { return decorations_; }
    void addDecoration(DecorationKind kind, std::unique_ptr<CPictureManager> picture);
    void removeDecorations(DecorationKind kind);

    // --- Clipboard: copies of components, every field kept ---
    std::vector<ComponentData>& clipboard() { return clipboard_; }
    const std::vector<ComponentData>& clipboard() const { return clipboard_; }

    // --- Undo history (UndoHistory.h) ---
    UndoHistory& history() { return history_; }
    const UndoHistory& history() const { return history_; }

    // Frees every decoration with its picture and the page's decoration
    // pictures, destroys every component, empties the selection, the undo
    // history and the clipboard. The page record, print settings and connections stay.
    void releaseContents();

    // --- Modes and flags ---
    ViewMode mode = ViewMode::Idle;
    DrawingTool tool = DrawingTool::Select;
    PointerState pointer;
    int toolCursorIds[2] = {100, 200};
    bool modified = false;
    bool numbering = false;
    bool grid = false;
    bool editing = false;
    // The working image of the printing code; empty until a job renders.
    QImage printImage;
    // Where placing and in-place editing hand their finished steps on: to
    // the undo history, until someone sets others.
    LabelEditHooks editHooks;

    // The label file's path (at most 511 units are kept).
    const std::u16string& filePath() const { return filePath_; }
    void setFilePath(std::u16string_view path);

private:
    void renumberSelection();

    mutable std::mutex mutex_;
    CPage page_;
    PrintSettingsBlock printSettings_;
    DbConnectionList connections_;
    int dotsPerMm_ = 0;
    int printerDpi_ = 0;
    ComponentId nextId_ = 1;
    std::vector<LabelComponent> components_;
    std::vector<ComponentId> selection_;
    std::vector<DecorationEntry> decorations_;
    std::vector<ComponentData> clipboard_;
    UndoHistory history_;
    std::u16string filePath_;
};

} // namespace tk
