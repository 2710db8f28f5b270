// CLabelView: the pointer. Selecting with a click (Ctrl or Shift add and
// take away), moving, resizing and rotating by dragging, the rubber band,
// the drawing tools, two-click shapes and the zoom rectangle.
//
// The engine does the geometry: the view hands it logical pixels for its
// hit tests and millimetres for its edits. Everything runs on the
// user-interface thread under the document's lock, and nothing is sent to
// the work area or handed to the history while the lock is held.
//
// A gesture never stays stuck: a release of the button that began it, a
// move that finds the button already up (the window lost the mouse), Esc
// and the window losing activation all end it as its release would. A drag
// is one undo step: a move snapshots the selection when it starts, a resize
// or rotation the component stretched, and the states after it are added
// when it ends.
//
// A click on a selected text opens the edit in place once the click delay
// has passed without a second click; a double click cancels that edit and
// asks for the component's attribute dialog instead, and one on empty space
// asks the work area for the page's settings.

#include "editor/view/LabelView.h"

#include "platform/win/Message.h"
#include "platform/win/WinMessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace tk {

namespace {

// The click delay before an edit in place opens.
constexpr int kInPlaceEditDelayMs = 200;

constexpr bool isShapeTool(ViewMode m)
{
    return m == ViewMode::ToolRectangle || m == ViewMode::ToolLine || m == ViewMode::ToolEllipse;
}

} // namespace

void CLabelView::initMouse()
{
    // Hover grips and shapes that follow the pointer need moves with no
    // button held.
    viewport()->setMouseTracking(true);
    // The right button's press and release come to the view itself: the
    // menu opens on the release, and not after a right drag.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    setFocusPolicy(Qt::StrongFocus);
    editTimer_.setSingleShot(true);
    editTimer_.setInterval(kInPlaceEditDelayMs);
    connect(&editTimer_, &QTimer::timeout, this, &CLabelView::OnEditDelayElapsed);
    updateCursor();
}

QPointF CLabelView::toMm(QPoint logical) const
{
    return QPointF(logical.x() / scaleX_, logical.y() / scaleY_);
}

// --- Tools ---------------------------------------------------------------

void CLabelView::setDrawingTool(DrawingTool tool)
{
    CancelPointerMode();
    doc_.tool = tool;
    doc_.mode = modeForTool(tool);
    updateCursor();
}

void CLabelView::BeginZoomRectangle()
{
    CancelPointerMode();
    doc_.mode = ViewMode::ZoomRectangle;
    doc_.pointer.firstPointPlaced = false;
    updateCursor();
}

void CLabelView::CancelPointerMode()
{
    // A band is dropped without selecting; a move, resize or rotation keeps
    // what it did so far, as one step.
    if (doc_.mode == ViewMode::RubberBand)
        doc_.mode = ViewMode::Idle;
    if (gestureButton_ != Qt::NoButton)
        ProcessButtonUp();
    editTimer_.stop();
    editCandidate_ = 0;
    endShape();
    if (!isToolMode(doc_.mode))
        doc_.mode = ViewMode::Idle;
    doc_.pointer.firstPointPlaced = false;
    doc_.pointer.buttonHeld = false;
    doc_.pointer.dragged = false;
    gestureButton_ = Qt::NoButton;
    updateCursor();
    viewport()->update();
}

// A shape drawn by two clicks is finished: its "created" step goes to the
// history, with the corner it has now.
void CLabelView::endShape()
{
    const ComponentId id = shapeId_;
    shapeId_ = 0;
    doc_.pointer.firstPointPlaced = false;
    if (!id)
        return;
    {
        auto lock = doc_.lock();
        CComponentManager* m = doc_.component(id);
        if (!m)
            return; // removed meanwhile: nothing to record
        m->PullAttributes();
    }
    doc_.editHooks.added(id);
}

// --- Qt events -------------------------------------------------------------

void CLabelView::mousePressEvent(QMouseEvent* event)
{
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return QAbstractScrollArea::mousePressEvent(event);
    editTimer_.stop();
    editCandidate_ = 0;
    suppressRelease_ = false;
    // One gesture at a time: a second button pressed during a drag waits.
    if (gestureButton_ != Qt::NoButton)
        return;
    if (button == Qt::RightButton) {
        // A right press selects as a left one does, when selecting; in a
        // tool it only prepares the release that disarms it, and in the
        // numbering mode the release that ends it.
        gestureButton_ = Qt::RightButton;
        doc_.pointer.dragged = false;
        if (doc_.mode == ViewMode::Idle && !doc_.numbering)
            ProcessButtonDown(toLogical(event->position().toPoint()), event->modifiers());
        else
            doc_.pointer.pressPoint = toLogical(event->position().toPoint());
        return;
    }
    gestureButton_ = Qt::LeftButton;
    ProcessButtonDown(toLogical(event->position().toPoint()), event->modifiers());
}

void CLabelView::mouseMoveEvent(QMouseEvent* event)
{
    // The button that began the gesture came up where we did not see it
    // (the window lost the mouse): the gesture ends as on its release.
    if (gestureButton_ != Qt::NoButton && !(event->buttons() & gestureButton_)) {
        const Qt::MouseButton button = gestureButton_;
        ProcessButtonUp();
        if (button == Qt::RightButton)
            doc_.pointer.dragged = false;
    }
    const QPoint logical = toLogical(event->position().toPoint());
    const QPointF mm = toMm(logical);
    doc_.pointer.positionMm = mm;
    emit pointerPositionChanged(mm);
    // A right press outside selecting holds nothing: its drag only keeps
    // the menu from opening.
    if (gestureButton_ == Qt::RightButton && !doc_.pointer.buttonHeld &&
        logical != doc_.pointer.pressPoint)
        doc_.pointer.dragged = true;
    ProcessMouseMove(logical, event->modifiers());
}

void CLabelView::mouseReleaseEvent(QMouseEvent* event)
{
    const Qt::MouseButton button = event->button();
    if (button != gestureButton_ || button == Qt::NoButton) {
        // The release of a double click, or of a button pressed during a drag.
        if (button == Qt::LeftButton)
            suppressRelease_ = false;
        return QAbstractScrollArea::mouseReleaseEvent(event);
    }
    const bool dragged = doc_.pointer.dragged;
    ProcessButtonUp();
    if (button == Qt::RightButton && doc_.numbering) {
        // The right button only ends the numbering mode, dragged or not.
        EndOrderNumbering();
        return;
    }
    if (button == Qt::RightButton && !dragged) {
        // A right click: a tool or half-drawn shape is put down and the
        // component menu opens at the pointer.
        if (doc_.mode != ViewMode::Idle)
            CancelPointerMode();
        doc_.mode = ViewMode::Idle;
        doc_.tool = DrawingTool::Select;
        updateCursor();
        ShowContextMenu(event->globalPosition().toPoint());
    }
}

void CLabelView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return mousePressEvent(event);
    // In a tool and in the numbering mode a double click is two clicks.
    if (isToolMode(doc_.mode) || doc_.mode == ViewMode::ZoomRectangle || doc_.numbering)
        return mousePressEvent(event);
    // The edit the first click would open gives way to the dialog, and the
    // release that follows starts none.
    editTimer_.stop();
    editCandidate_ = 0;
    suppressRelease_ = true;
    if (gestureButton_ != Qt::NoButton)
        ProcessButtonUp();
    ComponentId hit = 0;
    bool selection = false;
    {
        auto lock = doc_.lock();
        const QPoint logical = toLogical(event->position().toPoint());
        const auto& list = doc_.components();
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (JQX_PointInSelf(it->manager->component(), logical.x(), logical.y()) > 0) {
                hit = it->id;
                break;
            }
        selection = !doc_.selection().empty();
    }
    // The dialog that answers ends an edit in place (EditAttributes).
    if (hit) {
        // The dialog of the component double-clicked, whatever else is
        // selected.
        doc_.mode = ViewMode::Idle;
        emit attributesRequested(hit);
    } else if (selection) {
        // Empty space with Ctrl or Shift held keeps the selection.
        ShowAttributeDialog();
    } else {
        // Empty space: the page's settings.
        win::SendMessage(workArea_, win::WM_WA_PAGE_SETTING, twoViews_ ? 1 : 0, 0);
    }
}

void CLabelView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    // A window that loses activation mid-drag gets no release.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() &&
        gestureButton_ != Qt::NoButton) {
        ProcessButtonUp();
        doc_.pointer.dragged = false;
    }
    QAbstractScrollArea::changeEvent(event);
}

// --- The gesture -----------------------------------------------------------

void CLabelView::ProcessButtonDown(QPoint logical, Qt::KeyboardModifiers modifiers)
{
    win::SendMessage(workArea_, win::WM_WA_ACTIVE_VIEW, win::toWParam(this), 0);
    PointerState& ptr = doc_.pointer;
    ptr.pressPoint = logical;
    ptr.lastDragPoint = logical;
    ptr.dragged = false;
    const bool modifier = modifiers & (Qt::ControlModifier | Qt::ShiftModifier);
    pressModifier_ = modifier;
    // Tools place at the press point itself, not at the last move.
    const QPointF mm = toMm(logical);
    ptr.positionMm = mm;
    // In the numbering mode a press only reorders: it holds nothing, so its
    // drag neither moves nor bands.
    if (doc_.numbering) {
        numberingPress(logical);
        return;
    }
    switch (doc_.mode) {
    case ViewMode::Idle:
    case ViewMode::InPlaceEditPending:
    case ViewMode::MovePending:
        pressSelecting(logical, modifier);
        break;
    case ViewMode::OverResizeGrip:
        doc_.mode = ViewMode::ResizePending;
        break;
    case ViewMode::OverRotationGrip:
        doc_.mode = ViewMode::RotationPending;
        break;
    case ViewMode::ToolText:
        EndInPlaceEdit(InPlaceEnd::Commit);
        PlaceText(float(mm.x()), float(mm.y()));
        doc_.mode = ViewMode::Idle;
        break;
    case ViewMode::ToolPicture:
        EndInPlaceEdit(InPlaceEnd::Commit);
        PlacePicture(float(mm.x()), float(mm.y()));
        doc_.mode = ViewMode::Idle;
        break;
    case ViewMode::ToolBarcode:
        EndInPlaceEdit(InPlaceEnd::Commit);
        PlaceBarcode(float(mm.x()), float(mm.y()));
        doc_.mode = ViewMode::Idle;
        break;
    case ViewMode::ToolRfid:
        EndInPlaceEdit(InPlaceEnd::Commit);
        PlaceRfid(float(mm.x()), float(mm.y()));
        doc_.mode = ViewMode::Idle;
        break;
    case ViewMode::ToolRectangle:
    case ViewMode::ToolLine:
    case ViewMode::ToolEllipse:
        if (!ptr.firstPointPlaced) {
            EndInPlaceEdit(InPlaceEnd::Commit);
            const float x = float(mm.x()), y = float(mm.y());
            shapeId_ = doc_.mode == ViewMode::ToolRectangle ? PlaceRectangle(x, y)
                       : doc_.mode == ViewMode::ToolLine    ? PlaceLine(x, y)
                                                            : PlaceEllipse(x, y);
            ptr.firstPointPlaced = shapeId_ != 0;
        } else {
            {
                auto lock = doc_.lock();
                if (CComponentManager* m = doc_.component(shapeId_))
                    JQX_SetNextPoint(m->component(), float(mm.x()), float(mm.y()), modifier);
            }
            endShape();
        }
        break;
    case ViewMode::ZoomRectangle:
        ptr.bandEnd = logical;
        if (!ptr.firstPointPlaced) {
            ptr.bandStart = logical;
            ptr.firstPointPlaced = true;
        } else {
            ptr.firstPointPlaced = false;
            doc_.mode = ViewMode::Idle;
            ZoomToRectangle(ptr.bandStart.x(), ptr.bandStart.y(), logical.x(), logical.y());
        }
        break;
    default:
        break;
    }
    ReportSelection();
    ptr.buttonHeld = true;
    updateCursor();
    viewport()->update();
}

// A press while selecting: the topmost component under the point is
// selected, or added to or taken from the selection with Ctrl or Shift.
void CLabelView::pressSelecting(QPoint logical, bool modifier)
{
    PointerState& ptr = doc_.pointer;
    ptr.bandStart = ptr.bandEnd = logical;
    ptr.pressHit = false;
    bool hideBox = true;
    {
        auto lock = doc_.lock();
        ComponentId hit = 0;
        CComponentManager* m = nullptr;
        const auto& list = doc_.components();
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (JQX_PointInSelf(it->manager->component(), logical.x(), logical.y()) > 0) {
                hit = it->id;
                m = it->manager.get();
                break;
            }
        if (!hit) {
            doc_.mode = ViewMode::Idle;
            if (!modifier)
                doc_.clearSelection();
        } else {
            const bool selected = doc_.isSelected(hit);
            ptr.pressHit = true;
            // Only a click on the one selected text may edit it: with
            // several selected the edit would not know which is meant.
            if (selected && !modifier && m->kind() == ComponentKind::Text &&
                doc_.selection().size() == 1) {
                doc_.mode = ViewMode::InPlaceEditPending;
                editCandidate_ = hit;
                hideBox = false;
            } else {
                doc_.mode = ViewMode::MovePending;
            }
            if (selected) {
                if (modifier)
                    doc_.deselect(hit);
                else
                    doc_.select(hit); // to the end of the selection
            } else {
                if (!modifier)
                    doc_.clearSelection();
                doc_.select(hit);
            }
        }
    }
    if (hideBox)
        EndInPlaceEdit(InPlaceEnd::Commit);
}

void CLabelView::ProcessMouseMove(QPoint logical, Qt::KeyboardModifiers modifiers)
{
    PointerState& ptr = doc_.pointer;
    const bool modifier = modifiers & (Qt::ControlModifier | Qt::ShiftModifier);
    if (ptr.buttonHeld) {
        if (logical == ptr.pressPoint)
            return;
        ptr.dragged = true;
        switch (doc_.mode) {
        case ViewMode::Idle:
            doc_.mode = ViewMode::RubberBand;
            ++dragCount_;
            ptr.bandEnd = logical;
            viewport()->update();
            return;
        case ViewMode::MovePending:
        case ViewMode::InPlaceEditPending:
            editCandidate_ = 0;
            if (modifier || pressModifier_)
                return; // with Ctrl or Shift a press only selects
            {
                auto lock = doc_.lock();
                if (doc_.selection().empty())
                    return;
                for (ComponentId id : doc_.selection())
                    if (CComponentManager* m = doc_.component(id))
                        m->PullAttributes();
                doc_.history().pushSelection(doc_, doc_.selection(), UndoAction::AttributesChanged);
            }
            doc_.mode = ViewMode::Moving;
            ++dragCount_;
            [[fallthrough]];
        case ViewMode::Moving: {
            {
                auto lock = doc_.lock();
                // Each step is the offset from the press, not from the last step.
                const float dx = (logical.x() - ptr.pressPoint.x()) / scaleX_;
                const float dy = (logical.y() - ptr.pressPoint.y()) / scaleY_;
                for (ComponentId id : doc_.selection())
                    if (CComponentManager* m = doc_.component(id))
                        JQX_Moving(m->component(), dx, dy);
                doc_.modified = true;
            }
            ptr.lastDragPoint = logical;
            viewport()->update();
            return;
        }
        case ViewMode::RubberBand:
            ptr.bandEnd = logical;
            viewport()->update();
            return;
        case ViewMode::ResizePending:
        case ViewMode::RotationPending: {
            auto lock = doc_.lock();
            if (doc_.selection().empty()) {
                doc_.mode = ViewMode::Idle;
                return;
            }
            // Only the first selected component is stretched: its entry
            // alone, so that Redo gives every state to its own component.
            const ComponentId id = doc_.selection().front();
            if (CComponentManager* m = doc_.component(id))
                m->PullAttributes();
            doc_.history().push(doc_, id, UndoAction::AttributesChanged, doc_.history().newStep());
            doc_.mode =
                doc_.mode == ViewMode::ResizePending ? ViewMode::Resizing : ViewMode::Rotating;
        }
            [[fallthrough]];
        case ViewMode::Resizing:
        case ViewMode::Rotating: {
            {
                auto lock = doc_.lock();
                if (doc_.selection().empty())
                    return;
                if (CComponentManager* m = doc_.component(doc_.selection().front())) {
                    const QPointF press = toMm(ptr.pressPoint);
                    const QPointF now = toMm(logical);
                    JQX_Stretch(m->component(), ptr.grip, float(press.x()), float(press.y()),
                                float(now.x()), float(now.y()), modifier);
                    doc_.modified = true;
                }
            }
            ptr.lastDragPoint = logical;
            viewport()->update();
            return;
        }
        default:
            break;
        }
    } else {
        // No grip answers in the numbering mode: nothing is resized there.
        if (doc_.numbering)
            return;
        switch (doc_.mode) {
        case ViewMode::Idle:
        case ViewMode::MovePending:
        case ViewMode::OverResizeGrip:
        case ViewMode::OverRotationGrip:
            hoverGrips(logical);
            break;
        default:
            break;
        }
    }
    if (ptr.firstPointPlaced) {
        if (isShapeTool(doc_.mode)) {
            auto lock = doc_.lock();
            CComponentManager* m = doc_.component(shapeId_);
            if (!m) {
                // The shape went (deleted, undone) before its second click.
                shapeId_ = 0;
                ptr.firstPointPlaced = false;
                return;
            }
            const QPointF mm = toMm(logical);
            JQX_SetNextPoint(m->component(), float(mm.x()), float(mm.y()), modifier);
        } else if (doc_.mode == ViewMode::ZoomRectangle) {
            ptr.bandEnd = logical;
        }
        viewport()->update();
    }
}

// With the button up: the grip of the first selected component under the
// pointer gives the mode, the grip, and the kind and angle the cursor shows.
void CLabelView::hoverGrips(QPoint logical)
{
    PointerState& ptr = doc_.pointer;
    ViewMode mode = ViewMode::Idle;
    {
        auto lock = doc_.lock();
        const CComponentManager* m =
            doc_.selection().empty() ? nullptr : doc_.component(doc_.selection().front());
        const int grip = m ? JQX_PointInFocus(m->component(), logical.x(), logical.y()) : 0;
        ptr.grip = grip > 0 ? grip : 0;
        if (ptr.grip) {
            ptr.kind = JQX_GetComponentKind(m->component());
            if (ptr.grip == 2 && ptr.kind != std::int32_t(ComponentKind::Line)) {
                mode = ViewMode::OverRotationGrip;
            } else {
                int angle = int(JQX_GetComponentAngle(m->component())) % 360;
                if (angle < 0)
                    angle += 360;
                ptr.angle = angle;
                mode = ViewMode::OverResizeGrip;
            }
        }
    }
    if (mode != doc_.mode || mode == ViewMode::OverResizeGrip) {
        doc_.mode = mode;
        updateCursor();
    }
}

// A drag that ends: the engine finishes the move, the managers take the
// engine's records, and the step gets its states after.
void CLabelView::finishDrag()
{
    auto lock = doc_.lock();
    for (ComponentId id : doc_.selection())
        if (CComponentManager* m = doc_.component(id)) {
            JQX_MoveFinish(m->component());
            m->PullAttributes();
        }
    doc_.history().recordAfterStates(doc_);
}

void CLabelView::ProcessButtonUp()
{
    PointerState& ptr = doc_.pointer;
    ptr.buttonHeld = false;
    const Qt::MouseButton button = gestureButton_;
    gestureButton_ = Qt::NoButton;
    const bool dragged = ptr.dragged;
    switch (doc_.mode) {
    case ViewMode::Moving:
    case ViewMode::Resizing:
    case ViewMode::Rotating:
        doc_.mode = ViewMode::Idle;
        finishDrag();
        break;
    case ViewMode::InPlaceEditPending:
        doc_.mode = ViewMode::Idle;
        // Only the left button edits in place: a right click on the text
        // opens the menu instead.
        if (!dragged && editCandidate_ && !suppressRelease_ && button != Qt::RightButton)
            editTimer_.start();
        else
            editCandidate_ = 0;
        break;
    case ViewMode::RubberBand:
        doc_.mode = ViewMode::Idle;
        RubberBandSelect();
        ReportSelection();
        break;
    case ViewMode::MovePending:
    case ViewMode::ResizePending:
    case ViewMode::RotationPending:
        // A click on a grip that never dragged: the next hover works the
        // mode out again.
        doc_.mode = ViewMode::Idle;
        break;
    default:
        break;
    }
    suppressRelease_ = false;
    ptr.dragged = false;
    updateCursor();
    viewport()->update();
}

void CLabelView::OnEditDelayElapsed()
{
    const ComponentId id = editCandidate_;
    editCandidate_ = 0;
    if (!id || doc_.mode != ViewMode::Idle || gestureButton_ != Qt::NoButton)
        return;
    {
        // Still the one selected component, and still there.
        auto lock = doc_.lock();
        if (doc_.selection().size() != 1 || doc_.selection().front() != id || !doc_.component(id))
            return;
    }
    BeginInPlaceEdit();
}

int CLabelView::RubberBandSelect()
{
    const QPoint a = doc_.pointer.bandStart, b = doc_.pointer.bandEnd;
    if (a.x() == b.x() || a.y() == b.y())
        return 0;
    int added = 0;
    auto lock = doc_.lock();
    const int x1 = std::min(a.x(), b.x()), x2 = std::max(a.x(), b.x());
    const int y1 = std::min(a.y(), b.y()), y2 = std::max(a.y(), b.y());
    for (const LabelComponent& c : doc_.components())
        if (!doc_.isSelected(c.id) && JQX_SelfInRect(c.manager->component(), x1, y1, x2, y2) > 0) {
            doc_.select(c.id);
            ++added;
        }
    return added;
}

void CLabelView::ReportSelection()
{
    SelectionReport report;
    {
        auto lock = doc_.lock();
        report.dpi = doc_.pageRecord().get(PageRecord::Dpi);
        report.threeOrMore = doc_.selection().size() > 2;
        for (ComponentId id : doc_.selection()) {
            const CComponentManager* m = doc_.component(id);
            if (m && (m->kind() == ComponentKind::Text || m->kind() == ComponentKind::Barcode) &&
                JQX_GetLogFont(m->component(), &report.font) == 0) {
                report.hasFont = true;
                break;
            }
        }
    }
    emit selectionReported(report);
}

} // namespace tk
