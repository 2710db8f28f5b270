#pragma once
// CLabelView: the window that shows and edits one label (one face of a
// two-faced label) of an open file. It owns the label's document
// (LabelDocument) and places the label on a scrolled canvas of 10000 x 10000
// pixels: the label's top-left corner (the label origin) starts at
// (1600, 1600) and the view starts scrolled to (2500, 1580).
//
// Logical pixels: one logical unit is one pixel and logical (0, 0) is the
// label's top-left corner; viewport = logical + label origin - scroll.
// Millimetres become logical pixels at the scale set by FitLabelToWindow.
//
// The work area is told about the ruler origin and scale, and later about
// the active view, the page and printing, by window messages 2025 to 2033
// sent to the window given by setWorkAreaWindow.
//
// Painting and the print job: the job renders the label on its own thread
// and holds the document's lock (LabelDocument::lock) for as long as it
// touches the components and records. The view paints only under the lock,
// into an off-screen frame that it then copies to the window. When the lock
// is taken, paintEvent does not wait: it shows the last frame it painted and
// tries again shortly after, so the window stays responsive during a job and
// never reads what the job is changing.
//
// Files by topic: LabelView.cpp (state and lifecycle), LabelViewLayout.cpp
// (fit, centring, zoom, scrolling), LabelViewPaint.cpp (painting),
// LabelViewDecorations.cpp (the page's decoration pictures), LabelViewPlace.cpp
// and LabelViewInPlaceEdit.cpp (placing, editing a text in place),
// LabelViewUndo.cpp (stepping the undo history, kept in UndoHistory),
// LabelViewMouse.cpp (selecting, moving, resizing, rotating, the drawing
// tools, the band and the zoom rectangle) with LabelViewCursors.cpp (the
// pointer's cursor by mode); the print job reaches the view through
// LabelViewPrintFace; LabelViewArrange.cpp (aligning, spacing,
// z-order), LabelViewNumbering.cpp (the order-numbering mode),
// LabelViewClipboard.cpp (copy, cut, paste, delete),
// LabelViewLabelCommands.cpp (lace, swallowtail, shop name) and
// LabelViewCommands.cpp (zoom, grid, rotating, selecting all, nudging, the
// font boxes, the database settings, and the table of command ids),
// LabelViewKeys.cpp (the keys), LabelViewAttributes.cpp (the attribute
// dialog of a component: its undo entries around the dialog that the
// properties layer runs) and LabelViewContextMenu.cpp (the right-button
// menu).

#include "editor/view/LabelDocument.h"
#include "editor/view/LabelGeometry.h"
#include "editor/view/ViewCommands.h"

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QMenu;
class QPainter;

namespace tk {

class CInputTextBox;
class CTextManager;
class CLabelView;

// The Undo and Redo commands: one entry of each view's history (the label
// views of the active work area, in its order). True when any view applied
// one.
bool UndoRedoViews(const std::vector<CLabelView*>& views, UndoDirection direction);

class CLabelView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit CLabelView(QWidget* parent = nullptr);
    ~CLabelView() override;

    LabelDocument& document() { return doc_; }
    const LabelDocument& document() const { return doc_; }

    // --- Set by the work area ---
    void setWorkAreaWindow(QObject* window) { workArea_ = window; }
    QObject* workAreaWindow() const { return workArea_; }
    // The work area holds a template: another background.
    void setTemplateFlag(bool on);
    void setTwoViews(bool on);
    bool twoViews() const { return twoViews_; }
    void setActive(bool on);
    bool isActive() const { return active_; }
    // Painting is skipped while drawing is disabled.
    void setDrawingEnabled(bool on);
    bool drawingEnabled() const { return drawingEnabled_; }

    // --- Lifecycle ---
    // Scroll space, steps and the starting scroll position.
    void OnInitialUpdate();
    // The printer's resolution. When it differs from the page record's, the
    // record takes it and every component follows; otherwise nothing
    // changes. Zero or negative resolutions are ignored.
    void SetPrinterDpi(int dpi);
    // How the decorations are placed from the page. The view's own rule: a
    // slot shows when the record turns it on, gives it a count and the page
    // holds its picture; the right lace stands at the label's right edge. The
    // rule of the XML label file: a slot shows when the page holds its
    // picture in the count the record gives (the slot is turned on), and the
    // right lace stands at the page's right edge, which differs from the
    // label's on a page of several labels across.
    enum class DecorationRule { View, XmlFile };

    // The page (record and decoration pictures) copied into the view's own,
    // then the label refitted, every component given the dots per mm, and
    // the decorations rebuilt from the record.
    void ApplyPageRecord(const CPage& page, DecorationRule rule = DecorationRule::View);
    // The same with a bare record: the view keeps its decoration pictures
    // for the slots the record still turns on.
    void ApplyPageRecord(const PageRecord& record);
    // Fits the label into width x height, centres the label origin and sends
    // the ruler origin.
    void RelayoutForSize(int width, int height);
    // See LabelDocument::releaseContents; repaints.
    void ReleaseLabelContents();

    // --- Layout (LabelViewLayout.cpp) ---
    // Fits the label into width x height pixels (the client area when both
    // are 0 or less), sets the scale, tells the work area (scale, then
    // origin) and gives every decoration and component the scale. Returns
    // and keeps the label rectangle; an empty rectangle, and no change at
    // all, when the page is empty or the window too small.
    QRect FitLabelToWindow(int width = 0, int height = 0);
    // The label origin that centres the label rectangle in the client area.
    QPoint CenterLabelOrigin() const;
    // Zoom from a zoom rectangle's two logical corners (only the width
    // counts); ignored when it is under 2 pixels wide.
    void ZoomToRectangle(int x1, int y1, int x2, int y2);

    float zoom() const { return zoom_; }
    // At least kMinZoom, at most kMaxZoom; refits and repaints.
    void setZoom(float zoom);
    static constexpr float kMinZoom = 0.1f;
    static constexpr float kMaxZoom = 100.0f;

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    QPoint labelOrigin() const { return labelOrigin_; }
    void setLabelOrigin(QPoint origin);
    QRect labelRect() const { return labelRect_; }
    QPoint scrollPosition() const;
    void setScrollPosition(QPoint position);
    // The view's client area (its viewport).
    QSize clientSize() const;
    // Logical pixels to viewport pixels and back.
    QPoint toViewport(QPoint logical) const;
    QPoint toLogical(QPoint viewportPoint) const;

    // --- Painting (LabelViewPaint.cpp) ---
    // Paints the whole client area onto the painter (viewport coordinates):
    // background, paper, decorations, grid, components, order numbers and
    // the band. The caller holds the document's lock.
    void PaintLabel(QPainter& painter, QSize client);
    // The client area as painted, taking the lock (waits for a job).
    QImage renderImage();

    // --- Placing (LabelViewPlace.cpp) ---
    // A new component of the kind at (x, y) mm from the label origin, with
    // its kind's default size and name, selected alone; the label is
    // modified. The id of the new component, 0 when the engine made none.
    // A text takes the sample content and a font size from the page's
    // proportions (DefaultTextFontSize).
    ComponentId PlaceText(float x, float y);
    ComponentId PlaceBarcode(float x, float y);
    ComponentId PlaceRectangle(float x, float y);
    ComponentId PlaceEllipse(float x, float y);
    ComponentId PlaceLine(float x, float y);
    ComponentId PlacePicture(float x, float y);
    ComponentId PlaceRfid(float x, float y);
    // A text of the given content (two spaces when empty) in the shop-text
    // style, at the font size the shop texts end with.
    ComponentId PlaceTextWithContent(float x, float y, std::u16string_view content, float factor);

    // --- In-place text editing (LabelViewInPlaceEdit.cpp) ---
    // When the first selected component is a text whose content is one
    // fixed text, lays the edit box over it at the present zoom with the
    // text's font and its raw text (as typed, before any processing), all
    // selected and focused. False, and no box, otherwise.
    bool BeginInPlaceEdit();
    // Commit keeps what was typed (already shown while typing) and modifies
    // the label when it changed; Cancel puts the component back exactly as
    // it was. Either hides the box. Return and focus loss commit, Esc
    // cancels; zooming, refitting and scrolling commit.
    enum class InPlaceEnd { Commit, Cancel };
    void EndInPlaceEdit(InPlaceEnd how);
    bool isEditingInPlace() const { return inPlace_.id != 0; }
    ComponentId inPlaceEditedId() const { return inPlace_.id; }
    // The edit box; null until the first in-place edit.
    CInputTextBox* inputTextBox() const { return inputBox_; }

    // --- Undo (LabelViewUndo.cpp) ---
    // One entry of the document's history applied in the direction, under
    // the lock, at the view's scale; repaints. False when there was none to
    // apply, and while a modal dialog is open: the dialog may be editing a
    // component that an undo would change or remove.
    // An edit in place is committed first.
    bool UndoRedo(UndoDirection direction);
    bool canUndo() const;
    bool canRedo() const;

    // --- Mouse (LabelViewMouse.cpp) ---
    // Arms a drawing tool (Select disarms); a shape half drawn is kept.
    void setDrawingTool(DrawingTool tool);
    // The next two clicks give the corners of a zoom rectangle.
    void BeginZoomRectangle();
    // Esc: a drag under way is finished as its release would, a shape half
    // drawn is kept, and the view returns to selecting.
    void CancelPointerMode();
    ViewMode mode() const { return doc_.mode; }
    // Adds to the selection every component wholly inside the band that is
    // not yet selected; the number added.
    int RubberBandSelect();
    // Tells the application about the selection (selectionReported).
    void ReportSelection();
    // How long a click on a selected text waits for a second click before
    // the edit in place opens.
    void setInPlaceEditDelayMs(int ms) { editTimer_.setInterval(ms); }
    // The cursor the pointer shows (LabelViewCursors.cpp), by resource
    // number: 0 for the arrow, -1 for none set.
    int cursorId() const { return cursorId_; }

    // What ReportSelection tells: the font of the first selected text or
    // barcode (none: the text-style commands are cleared), the page's dpi,
    // and whether three or more are selected.
    struct SelectionReport
    {
        bool hasFont = false;
        LogFontW font;
        int dpi = 0;
        bool threeOrMore = false;
    };

    // --- Arranging (LabelViewArrange.cpp) ---
    // Each one acts on the selection and is one undo step; the label is
    // modified only when something moved or changed place in the z-order.
    // True when something did; false, and no repaint, below the operation's
    // minimum selection. Positions are the components' covering rectangles
    // (JQX_GetCrisisRect), so a rotated component aligns by what it covers.
    enum class AlignMode { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    // At least 2: the first selected stays, the others take its edge.
    bool AlignSelection(AlignMode mode);
    // At least 1: each selected component centred on the page, down
    // (Vertical) or across (Horizontal).
    enum class Direction { Vertical = 0, Horizontal = 1 };
    bool CenterSelection(Direction direction);
    // At least 3: the outermost two stay and the others are spread so that
    // every gap between neighbours is the same; nothing when one component
    // spans all the others.
    bool SpaceSelectionEvenly(Direction direction);
    // At least 1: the selected components to the top of the z-order in
    // selection order, or to the bottom in reverse selection order.
    bool BringToFront();
    bool SendToBack();

    // --- Order numbering (LabelViewNumbering.cpp) ---
    // Selects every component and turns the numbering mode on: each
    // component's place in the list (the z-order, which is the print order)
    // is painted beside it, and each left click puts the lowest component
    // under the pointer on top, so that clicking the components in turn
    // gives them that order; each click that changes it is one undo step.
    // Nothing else answers the left button meanwhile. A right click ends
    // the mode (and opens no menu).
    void StartOrderNumbering();
    void EndOrderNumbering();
    bool isNumbering() const { return doc_.numbering; }

    // --- Clipboard (LabelViewClipboard.cpp) ---
    // Copies of the selected components (RFID fields stay out) into the
    // view's clipboard and onto the system clipboard, there under our own
    // type with a plain text of the texts. The number copied; with none
    // copied both clipboards are left as they were.
    int CopySelection();
    // CopySelection, then the copied components deleted as one undo step;
    // an RFID field that could not be copied stays. The number cut.
    int CutSelection();
    // The components of the system clipboard when it holds ours (a damaged
    // one is refused and changes nothing), else the view's own clipboard,
    // made anew with fresh names and links, 10 mm right and down of where
    // they were copied, selected alone, as one undo step. The number pasted.
    int PasteClipboard();
    // Deletes every selected component (RFID fields too) as one undo step;
    // the number deleted.
    int DeleteSelectionWithUndo();

    // --- Lace, swallowtail and shop name (LabelViewLabelCommands.cpp) ---
    // The folder of our lace and swallowtail pictures (Lace.png, Tail.png):
    // the "Lace" folder beside the program unless one is set (an empty
    // folder sets that back).
    static void setDecorationFolder(const QString& folder);
    static QString decorationFolder();
    // On: both laces turned on 5 mm from the edges and 5 mm wide, with
    // Lace.png as their picture; off: both laces off, their lengths and
    // pictures cleared. The decorations are rebuilt and the page sent to the
    // work area (after the two-faces message when the label has two), so
    // that every view of the label takes it. A picture file that is missing,
    // empty, unreadable, too large or no picture leaves the label unchanged:
    // false, with the reason in *error.
    bool SetLace(bool on, QString* error = nullptr);
    // Puts the swallowtail on or takes it away, by what the label holds: when
    // a picture carries the swallowtail marker the first such one is deleted
    // (one undo step); otherwise Tail.png is placed along the label's bottom
    // tenth (placed, then given its picture, place and marker: three undo
    // entries). False, the label unchanged, when the picture file cannot be
    // used (the reason in *error).
    bool PlaceTail(QString* error = nullptr);
    // A picture of the label carries the swallowtail marker.
    bool tailPlaced() const;
    // Asks for the shop name and telephone number (CDlgShopName, modal) and
    // places them as two texts, 10 mm from the left at nine tenths of the
    // label's height and 15 mm below. After Cancel both are placed empty.
    void PlaceShopName(std::function<QString(int id)> texts = {});

    // --- Commands (LabelViewCommands.cpp) ---
    // Runs the view command of the id (ViewCommand); false for an id that
    // is not the view's. `value` is the box's text for the font-name and
    // font-size commands and is not used by the others.
    bool RunCommand(int commandId, const QString& value = QString());
    // Whether the command can run now and whether it shows checked; none for
    // an id that is not the view's.
    std::optional<ViewCommandState> commandState(int commandId) const;
    // Zoom 1 with the view scrolled back to where it starts, the label fitted
    // into the window and centred in it.
    void FitToWindow();
    // One step of zoom more or less (never under kMinZoom).
    void ZoomIn();
    void ZoomOut();
    // The millimetre grid over the label.
    void setGrid(bool on);
    bool grid() const { return doc_.grid; }
    // Turns every selected component by the degrees, counter-clockwise. A
    // text or barcode keeps its angle within one turn, and each turned one
    // is a change of its attributes (two undo entries of one step); any
    // other kind takes the sum as it is and no undo entry (the label is
    // modified all the same).
    void RotateSelection(int degrees);
    // Every component selected, in the list's order.
    void SelectAll();
    // Moves every selected component by the millimetres, across and down,
    // as the arrow keys do (kNudgeMm a press): the label is modified, the
    // history is not told.
    void NudgeSelection(float acrossMm, float downMm);
    static constexpr float kNudgeMm = 0.2f;
    // The font of every selected text and barcode, as the main frame's
    // font-name box gives it (a printer's bitmap font by its name in the
    // table of built-in fonts, any other name a system font), then the
    // selection reported. One undo step; the number of components changed.
    int ApplyFontName(const QString& face);
    // The font size typed or chosen in the font-size box (see ParseFontSize)
    // for every selected text and barcode, as one undo step; a text that
    // gives no size changes nothing. The number of components changed.
    int ApplyFontSize(const QString& text);
    // The whole number at the start of the box's text (spaces before it
    // skipped, "12.5" gives 12); none when it gives no size from 1 to
    // kMaxFontSize.
    static std::optional<int> ParseFontSize(const QString& text);
    static constexpr int kMaxFontSize = 1000;
    // Bold, italic or underline on or off for every selected text and
    // barcode, as the main frame's style buttons give it, then the selection
    // reported. One undo step; the number of components changed.
    enum class FontStyle { Bold, Italic, Underline };
    int ApplyFontStyle(FontStyle style, bool on);

    // The database settings dialog over the label's connections, run by
    // whoever provides it (the runner answers OK with true and refreshes the
    // connections and contents itself, after OK and Cancel alike); then the
    // view repaints. Without a runner the command is unavailable.
    using DbSettingsRunner = std::function<bool(LabelDocument& document, QWidget* parent)>;
    void setDbSettingsRunner(DbSettingsRunner runner) { dbSettings_ = std::move(runner); }
    void EditDbSettings();

    // --- Attribute dialogs (LabelViewAttributes.cpp) ---
    // The attribute dialog of the first selected component, asked for
    // through attributesRequested; nothing without a selection.
    void ShowAttributeDialog();
    // Runs the dialog of one component: `run` copies the component in, runs
    // the dialog modally and, on OK, copies it back under the document's
    // lock, answering true. The view ends an edit in place first and takes
    // the component's state before; when the dialog changed it, the
    // component is relinked and its content refreshed, two undo entries of
    // one step are pushed (the states before and after) and the label is
    // modified. Cancel, an OK that changed nothing and a component that went
    // away meanwhile leave the history as it was. True when it changed.
    using AttributeDialogRunner = std::function<bool(CLabelView& view, ComponentId id)>;
    bool EditAttributes(ComponentId id, const AttributeDialogRunner& run);

    // --- The right-button menu (LabelViewContextMenu.cpp) ---
    // Opens the component menu at the point (a right click that was not a
    // drag does): Cut, Copy, Paste, Delete, the Array submenu with Bring to
    // front and Bring to back, and Attrib. Its actions are named by their
    // command ids.
    void ShowContextMenu(QPoint globalPosition);
    QMenu* contextMenu() const;

signals:
    // Milliseconds the last paint took, for the main frame's status bar.
    void paintTimeMeasured(qint64 ms);
    // The pointer's position in mm from the label origin.
    void pointerPositionChanged(QPointF mm);
    void selectionReported(const CLabelView::SelectionReport& report);
    // The component menu opened at the point.
    void contextMenuRequested(QPoint globalPosition);
    // The attribute dialog of the component is asked for: by a double click
    // on it, or by Attrib for the first selected one.
    void attributesRequested(ComponentId id);
    // Ctrl+S in the view: the label is to be saved under a name asked for.
    void saveAsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The keys of the view (LabelViewKeys.cpp): true when the key is one of
    // them, whether or not it did anything.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers, bool run);
    // Under the lock: the selected texts and barcodes, in selection order.
    std::vector<ComponentId> selectedFontComponents() const;
    // The font edit on every selected text and barcode as one undo step.
    int applyToFonts(const std::function<void(JqxHandle)>& edit);

    void initContextMenu();
    // The menu's texts in the interface language.
    void applyTexts();
    // Sends the ruler scale and origin to the work area; never under the lock.
    void sendRulerScale();
    void sendRulerOrigin();
    void updateScrollRanges();
    void DrawPaper(QPainter& painter, const QRect& clip);
    void PaintUnderComponents(QPainter& painter, QSize client, QPoint offset);
    void rebuildDecorations(DecorationRule rule);
    void addDecorationPicture(DecorationKind kind, const std::vector<std::uint8_t>& bytes,
                              std::int32_t count, float left, float top, float width, float height);
    void refreshComponents();

    // The selected components that `which` takes, deleted as one undo step;
    // the number deleted (LabelViewClipboard.cpp).
    int deleteSelected(const std::function<bool(const CComponentManager&)>& which);
    // Under the lock: the components put at the list positions, as one undo
    // step when the order changes (LabelViewArrange.cpp).
    bool reorderAsOneStep(const std::vector<std::pair<ComponentId, int>>& places);
    // A left press in the numbering mode (LabelViewNumbering.cpp).
    void numberingPress(QPoint logical);

    ComponentId placeComponent(std::unique_ptr<CComponentManager> manager, bool link);
    ComponentId placeOfKind(ComponentKind kind, float x, float y);
    CTextManager* placeTextLocked(float x, float y, std::optional<std::u16string_view> content,
                                  int fontSize, std::int32_t style, ComponentId& id);
    JqxDevice placingDevice() const;

    // The edit box's text changed by the user: the component's raw text.
    void OnInPlaceTextChange(const QString& text);
    void placeInputBox(const CComponentManager& m);

    // The in-place edit under way: the text edited, and the state to put
    // back on Cancel.
    struct InPlaceEdit
    {
        ComponentId id = 0;
        std::u16string original;
        int fontWidth = 0;
        DataSourceList librarySources;
        DataSourceList mirrorSources;
        std::vector<std::uint8_t> engineRecord;
        std::unique_ptr<CComponentManager> before;
    };
    InPlaceEdit inPlace_;

    // The mouse (LabelViewMouse.cpp).
    void initMouse();
    void ProcessButtonDown(QPoint logical, Qt::KeyboardModifiers modifiers);
    void ProcessMouseMove(QPoint logical, Qt::KeyboardModifiers modifiers);
    void ProcessButtonUp();
    void pressSelecting(QPoint logical, bool modifier);
    void hoverGrips(QPoint logical);
    void finishDrag();
    void endShape();
    void OnEditDelayElapsed();
    void updateCursor();
    QPointF toMm(QPoint logical) const;
    // The button that began the gesture under way (NoButton: none).
    Qt::MouseButton gestureButton_ = Qt::NoButton;
    // The shape being drawn by two clicks, and the text a click may edit.
    ComponentId shapeId_ = 0;
    ComponentId editCandidate_ = 0;
    // The release that ends a double click starts no edit.
    bool suppressRelease_ = false;
    // A press with Ctrl or Shift only selects: its drag moves nothing.
    bool pressModifier_ = false;
    QTimer editTimer_;
    int cursorId_ = -1;
    CInputTextBox* inputBox_ = nullptr; // a child of the viewport
    QMenu* contextMenu_ = nullptr;
    QMenu* arrangeMenu_ = nullptr;

    DbSettingsRunner dbSettings_;

    LabelDocument doc_;
    QPointer<QObject> workArea_;
    bool templateFlag_ = false;
    bool twoViews_ = false;
    bool active_ = false;
    bool drawingEnabled_ = true;

    float zoom_ = 1.0f;
    // Pastes of pastedContent_ (our clipboard bytes) since it was copied
    // (LabelViewClipboard.cpp).
    int pasteCount_ = 0;
    QByteArray pastedContent_;
    // Until the first fit a millimetre is one pixel, so that nothing is ever
    // given a scale of zero.
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    QPoint labelOrigin_ = kInitialLabelOrigin;
    QRect labelRect_;

    // The frame last painted, shown while a print job holds the lock.
    QImage frame_;
    // While a drag runs: everything under the lowest dragged component,
    // painted once (LabelViewPaint.cpp); kept while what it shows holds.
    struct DragLayer
    {
        QImage image;
        QSize client;
        QPoint offset;
        float scaleX = 0;
        float scaleY = 0;
        std::size_t below = 0;
        bool templ = false;
        bool twoViews = false;
        bool active = false;
        bool grid = false;
        std::size_t count = 0;
        std::uint64_t drag = 0;
        std::uint64_t history = 0; // the history's position and length
        bool sameAs(const DragLayer& o) const
        {
            return client == o.client && offset == o.offset && scaleX == o.scaleX &&
                   scaleY == o.scaleY && below == o.below && templ == o.templ &&
                   twoViews == o.twoViews && active == o.active && grid == o.grid &&
                   count == o.count && drag == o.drag && history == o.history;
        }
    };
    DragLayer dragLayer_;
    // Counts the drags begun, so that a layer never outlives its drag.
    std::uint64_t dragCount_ = 0;
    bool retryPending_ = false;
};

} // namespace tk
