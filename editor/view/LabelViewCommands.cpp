// CLabelView: the view's commands by id, and those that are not mouse
// editing: zoom and grid, rotating, selecting all, nudging, the font boxes of
// the main frame and the database settings.
//
// Whatever the engine changes here (a nudge, an angle, a font) is pulled
// into the component's manager at once, so that copies, undo states and a
// later push of the manager carry it.

#include "editor/view/ComponentClipboardCodec.h"
#include "editor/view/ComponentPlacing.h"
#include "editor/view/LabelView.h"

#include "model/components/ContentLinks.h"
#include "platform/bitmapfont/BitmapFont.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace tk {

namespace {

// Degrees to radians and the one turn that texts and barcodes keep their
// angles within, in the engine's 32-bit floats.
constexpr float kPi = 3.1415927f;
constexpr float kTurn = 6.2831855f;

// Decides two things: which components the font boxes reach, and which of the two ways
// RotateSelection records a turn.
bool hasFont(const CComponentManager& m)
{
    return m.kind() == ComponentKind::Text || m.kind() == ComponentKind::Barcode;
}

// Our components on the system clipboard.
bool systemClipboardHoldsComponents()
{
    // QGuiApplication::clipboard() needs a QGuiApplication, so without one the answer is simply
    // no.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // Asks only for the format and decodes nothing. Data that later fails to decode still counts
    // here, and PasteClipboard then returns 0.
    return mime && mime->hasFormat(QString::fromLatin1(kComponentsMimeType));
}

} // namespace

// The result tells whether the id is a known command, not whether anything changed: Copy with
// nothing selected still returns true. Only the two font commands read the value.
bool CLabelView::RunCommand(int commandId, const QString& value)
{
    switch (ViewCommand(commandId)) {
    case ViewCommand::FitWindow:
        FitToWindow();
        return true;
    case ViewCommand::ZoomIn:
        ZoomIn();
        return true;
    case ViewCommand::ZoomOut:
        ZoomOut();
        return true;
    case ViewCommand::ZoomRectangle:
        BeginZoomRectangle();
        return true;
    case ViewCommand::Grid:
        setGrid(!doc_.grid);
        return true;
    case ViewCommand::RotateLeft90:
        RotateSelection(90);
        return true;
    case ViewCommand::RotateLeft180:
        RotateSelection(180);
        return true;
    case ViewCommand::RotateLeft1:
        RotateSelection(1);
        return true;
    case ViewCommand::RotateRight1:
        // RotateSelection adds its degrees, so one degree to the right is a full turn less one: a
        // text at 10 goes to 369 and is brought back to 9.
        RotateSelection(359);
        return true;
    case ViewCommand::Cut:
        CutSelection();
        return true;
    case ViewCommand::Copy:
        CopySelection();
        return true;
    case ViewCommand::Paste:
        PasteClipboard();
        return true;
    case ViewCommand::Delete:
        DeleteSelectionWithUndo();
        return true;
    case ViewCommand::Attributes:
        ShowAttributeDialog();
        return true;
    case ViewCommand::FontName:
        ApplyFontName(value);
        return true;
    case ViewCommand::FontSize:
        ApplyFontSize(value);
        return true;
    case ViewCommand::DbSettings:
        EditDbSettings();
        return true;
    case ViewCommand::BringToFront:
        BringToFront();
        return true;
    case ViewCommand::SendToBack:
        SendToBack();
        return true;
    }
    return false;
}

// Knows the same ids as RunCommand and returns nothing for others, so a new command needs a case
// in both. The first member of the state says whether the command can be used, the second whether
// it is switched on.
std::optional<ViewCommandState> CLabelView::commandState(int commandId) const
{
    bool selected = false;
    bool fonts = false;
    bool clipboard = false;
    {
        // The document's part is read under one lock, which is released before the system
        // clipboard is asked.
        auto lock = doc_.lock();
        selected = !doc_.selection().empty();
        fonts = !selectedFontComponents().empty();
        clipboard = !doc_.clipboard().empty();
    }
    switch (ViewCommand(commandId)) {
    case ViewCommand::FitWindow:
    case ViewCommand::ZoomIn:
    case ViewCommand::ZoomOut:
        return ViewCommandState{true, false};
    case ViewCommand::ZoomRectangle:
        return ViewCommandState{true, doc_.mode == ViewMode::ZoomRectangle};
    case ViewCommand::Grid:
        return ViewCommandState{true, doc_.grid};
    case ViewCommand::RotateLeft90:
    case ViewCommand::RotateLeft180:
    case ViewCommand::RotateLeft1:
    case ViewCommand::RotateRight1:
    case ViewCommand::Cut:
    case ViewCommand::Copy:
    case ViewCommand::Delete:
    case ViewCommand::Attributes:
    case ViewCommand::BringToFront:
    case ViewCommand::SendToBack:
        return ViewCommandState{selected, false};
    case ViewCommand::Paste:
        // Either source is enough, because PasteClipboard falls back to the view's own copies when
        // the system clipboard holds none of ours.
        return ViewCommandState{clipboard || systemClipboardHoldsComponents(), false};
    case ViewCommand::FontName:
    case ViewCommand::FontSize:
        return ViewCommandState{fonts, false};
    case ViewCommand::DbSettings:
        return ViewCommandState{bool(dbSettings_), false};
    }
    return std::nullopt;
}

// --- Zoom and grid -------------------------------------------------------

void CLabelView::FitToWindow()
{
    zoom_ = 1.0f;
    setScrollPosition(kInitialScroll);
    RelayoutForSize(0, 0);
}

void CLabelView::ZoomIn()
{
    setZoom(zoom_ + 1.0f);
}

void CLabelView::ZoomOut()
{
    // No limit is applied here: at zoom 1 this asks setZoom for 0.
    setZoom(zoom_ - 1.0f);
}

void CLabelView::setGrid(bool on)
{
    doc_.grid = on;
    viewport()->update();
}

// --- Rotating, selecting all, nudging ------------------------------------

void CLabelView::RotateSelection(int degrees)
{
    // Typed text is committed before the lock is taken and before any snapshot, so the state
    // before the turn already contains it.
    EndInPlaceEdit(InPlaceEnd::Commit);
    {
        auto lock = doc_.lock();
        // One step shared by the whole selection, so that the turned texts and barcodes are undone
        // together.
        const UndoStep step = doc_.history().newStep();
        bool outside = false;
        // A copy of the ids, so the loop does not depend on the selection's own list while
        // components are changed and relinked.
        const std::vector<ComponentId> ids = doc_.selection();
        for (ComponentId id : ids) {
            CComponentManager* m = doc_.component(id);
            if (!m)
                continue;
            const JqxHandle h = m->component();
            // The engine's angle is read in degrees but set in radians: 30 turned by 90 gives 120
            // degrees, set as about 2.094.
            float radians = (JQX_GetComponentAngle(h) + float(degrees)) / 180.0f * kPi;
            // Components without a font get no undo entry and no limit on the angle. The history
            // is only told, once after the loop, that something changed outside it.
            if (!hasFont(*m)) {
                JQX_SetComponentAngle(h, radians);
                m->PullAttributes();
                outside = true;
                continue;
            }
            // 350 degrees turned by 90 is 440, about 7.679 radians, and comes down to 1.396, which
            // is 80 degrees. Exactly one turn is not greater than kTurn, so 270 turned by 90 stays
            // at 360 and does not become 0.
            while (radians > kTurn)
                radians -= kTurn;
            // Must be taken before the angle is set, or the undo entry would hold the turned state
            // as the one to return to.
            const ComponentData before = SnapshotComponent(*m);
            JQX_SetComponentAngle(h, radians);
            m->PullAttributes();
            RelinkObjectSources(doc_, *m);
            RefreshComponentContent(m);
            // The call is given only the state before, so it comes last, once the angle is pulled
            // and the links and content are made again.
            doc_.history().pushChange(doc_, id, before, step);
        }
        if (outside)
            doc_.history().noteChangeOutside(doc_);
    }
    viewport()->update();
}

void CLabelView::SelectAll()
{
    EndInPlaceEdit(InPlaceEnd::Commit);
    {
        auto lock = doc_.lock();
        // The selection is built anew from empty, in the order of components(), whatever was
        // selected before.
        doc_.clearSelection();
        for (const LabelComponent& c : doc_.components())
            doc_.select(c.id);
    }
    viewport()->update();
}

// Distances are in millimetres and a zero direction is not sent to the engine. A nudge makes no
// undo entry of its own; the history is told once that something changed outside it.
void CLabelView::NudgeSelection(float acrossMm, float downMm)
{
    {
        auto lock = doc_.lock();
        bool moved = false;
        for (ComponentId id : doc_.selection()) {
            CComponentManager* m = doc_.component(id);
            if (!m)
                continue;
            // Our engine's names: ShiftVert moves across, ShiftHori down.
            if (acrossMm != 0)
                JQX_ShiftVert(m->component(), acrossMm);
            if (downMm != 0)
                JQX_ShiftHori(m->component(), downMm);
            m->PullAttributes();
            moved = true;
        }
        if (moved)
            doc_.history().noteChangeOutside(doc_);
    }
    viewport()->update();
}

// --- The font boxes ------------------------------------------------------

std::vector<ComponentId> CLabelView::selectedFontComponents() const
{
    // Takes no lock itself: commandState and applyToFonts call it with the document locked.
    std::vector<ComponentId> ids;
    for (ComponentId id : doc_.selection())
        if (const CComponentManager* m = doc_.component(id); m && hasFont(*m))
            ids.push_back(id);
    return ids;
}

// The common path of the font commands. The edit runs under the document's lock, once for each
// selected text or barcode. The result counts the components that really changed: with three texts
// selected, one of them already in the wanted font, it is 2.
int CLabelView::applyToFonts(const std::function<void(JqxHandle)>& edit)
{
    EndInPlaceEdit(InPlaceEnd::Commit);
    std::vector<std::pair<ComponentId, ComponentData>> changed;
    {
        auto lock = doc_.lock();
        for (ComponentId id : selectedFontComponents()) {
            // Needs no null check: selectedFontComponents has just found each id under this same
            // lock.
            CComponentManager* m = doc_.component(id);
            ComponentData before = SnapshotComponent(*m);
            edit(m->component());
            m->PullAttributes();
            // A component the edit left equal gets no undo entry. If none changed, the history is
            // not touched, so no empty undo step arises.
            if (!(SnapshotComponent(*m) == before))
                changed.emplace_back(id, std::move(before));
        }
        if (!changed.empty())
            doc_.history().pushSelectionChange(doc_, changed);
    }
    viewport()->update();
    return int(changed.size());
}

int CLabelView::ApplyFontName(const QString& face)
{
    const std::u16string name = face.trimmed().toStdU16String();
    if (name.empty())
        return 0;
    BitmapFontList fonts;
    BmpFont_GetSupportFontList(&fonts);
    // The match is exact, upper and lower case included. A face not in the list goes to the engine
    // with an empty bitmap name, flag 0 and height 0.
    const auto bitmap = std::find_if(fonts.begin(), fonts.end(),
                                     [&](const BitmapFontEntry& e) { return e.faceName == name; });
    const bool found = bitmap != fonts.end();
    const std::u16string bitmapName =
        found ? QString::fromStdString(bitmap->commandName).toStdU16String() : std::u16string();
    const int baseHeight = found ? bitmap->baseHeight : 0;
    // The lambda holds the locals by reference, which works because applyToFonts runs it before
    // returning and does not keep it.
    const int changed = applyToFonts(
        [&](JqxHandle h) { JQX_SetFontName(h, name, bitmapName, found ? 1 : 0, baseHeight); });
    // Comes after applyToFonts has released the lock, and also when nothing changed.
    ReportSelection();
    return changed;
}

// Reads a leading whole number and ignores what follows it: " +12 pt" gives 12 and "10.5" gives
// 10, while "-5", "pt" and an empty text give nothing.
std::optional<int> CLabelView::ParseFontSize(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            return std::nullopt;
        ++i;
    }
    int size = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        size = size * 10 + (text[i].unicode() - u'0');
        digits = true;
        // Checked after each digit, so a long run of digits is refused as soon as it passes the
        // limit and the number grows no further. Too large a size is refused, not cut down to the
        // limit.
        if (size > kMaxFontSize)
            return std::nullopt;
    }
    // Refuses a text without digits as well as "0" and "000".
    if (!digits || size < 1)
        return std::nullopt;
    return size;
}

int CLabelView::ApplyFontSize(const QString& text)
{
    const std::optional<int> size = ParseFontSize(text);
    // A text that gives no size returns before applyToFonts, so an edit in place stays open.
    if (!size)
        return 0;
    return applyToFonts([&](JqxHandle h) { JQX_SetFontSize(h, *size); });
}

// Sets only the one style named and leaves the other two alone. Components that already have it do
// not count in the result.
int CLabelView::ApplyFontStyle(FontStyle style, bool on)
{
    const int flag = on ? 1 : 0;
    const int changed = applyToFonts([&](JqxHandle h) {
        switch (style) {
        case FontStyle::Bold:
            JQX_SetFontBold(h, flag);
            break;
        case FontStyle::Italic:
            JQX_SetFontItalic(h, flag);
            break;
        case FontStyle::Underline:
            JQX_SetFontUnderLine(h, flag);
            break;
        }
    });
    ReportSelection();
    return changed;
}

// --- Database settings ---------------------------------------------------

void CLabelView::EditDbSettings()
{
    // The same condition that commandState reports for this command; without a runner RunCommand
    // still returns true.
    if (!dbSettings_)
        return;
    EndInPlaceEdit(InPlaceEnd::Commit);
    // A copy: the runner may replace the view's runner while it runs.
    const DbSettingsRunner run = dbSettings_;
    // No document lock is held here during the run; the runner gets the document itself.
    run(doc_, this);
    viewport()->update();
}

} // namespace tk
