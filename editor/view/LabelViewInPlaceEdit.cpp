// CLabelView: editing a text's fixed content in place.
//
// The box edits the raw text of the text's one fixed (screen) source: what
// the user typed, before the processing steps (prefix, suffix, trimming,
// case, lengths) that make the content shown. Editing the shown content
// instead would bake those steps into the raw text and add a prefix again on
// every edit. Each keystroke writes the raw text and shows the new content
// at once; Esc puts back the state taken when the edit began, so a cancelled
// edit leaves every record as it was.
//
// The edit is bound to the component's id: if the component goes away or
// stops being a fixed text while the box is up, the edit ends without
// writing anywhere else.

#include "editor/view/InputTextBox.h"
#include "editor/view/LabelView.h"

#include "model/components/ContentLinks.h"
#include "platform/component/text/FontMapping.h"
#include "platform/core/Utf8.h"

#include <QSignalBlocker>

#include <cmath>
#include <cstdlib>

namespace tk {

namespace {

// The screen source's text field holds this many units and a terminator.
constexpr std::size_t kRawTextUnits = ScreenSourceRecord::Text.units - 1;

// The raw text of m's one fixed source, as the data-source library holds it;
// none unless m is a text whose content is exactly one fixed text.
std::optional<std::u16string> editableText(const CComponentManager& m,
                                           DataSourceList* list = nullptr)
{
    if (m.kind() != ComponentKind::Text || m.dataSourceManager() == 0)
        return std::nullopt;
    DataSourceList sources;
    if (!componentCalls().DS_GetTextDataSourceList(m.dataSourceManager(), sources) ||
        sources.size() != 1 || sources[0].kind() != kSourceScreen)
        return std::nullopt;
    const auto* screen = sources[0].typedAs<ScreenSourceRecord>();
    if (!screen)
        return std::nullopt;
    std::u16string text = screen->get(ScreenSourceRecord::Text);
    if (list)
        *list = std::move(sources);
    return text;
}

std::u16string boundedRaw(const QString& text)
{
    std::u16string raw = text.toStdU16String();
    raw.resize(Utf16CutLength(raw, kRawTextUnits));
    return raw;
}

} // namespace

bool CLabelView::BeginInPlaceEdit()
{
    if (isEditingInPlace())
        EndInPlaceEdit(InPlaceEnd::Commit);
    InPlaceEdit edit;
    LogFontW lf;
    const CComponentManager* m = nullptr;
    {
        auto lock = doc_.lock();
        if (doc_.selection().empty())
            return false;
        edit.id = doc_.selection().front();
        m = doc_.component(edit.id);
        if (!m)
            return false;
        std::optional<std::u16string> raw = editableText(*m, &edit.librarySources);
        if (!raw)
            return false;
        edit.original = std::move(*raw);
        edit.mirrorSources = m->dataSources();
        const std::span<std::uint8_t> engine =
            componentCalls().JQX_GetAttrib(m->kind(), m->component());
        edit.engineRecord.assign(engine.begin(), engine.end());
        edit.before = m->Clone();
        JQX_GetLogFont(m->component(), &lf);
    }
    lf.set(LogFontW::Escapement, 0);
    edit.fontWidth = std::abs(lf.get(LogFontW::Width));

    if (!inputBox_) {
        inputBox_ = new CInputTextBox(viewport());
        inputBox_->hide();
        // Some of the box's keys stop at the box (LabelViewKeys.cpp).
        inputBox_->installEventFilter(this);
        connect(inputBox_, &QLineEdit::textEdited, this, &CLabelView::OnInPlaceTextChange);
        connect(inputBox_, &CInputTextBox::commitRequested, this,
                [this] { EndInPlaceEdit(InPlaceEnd::Commit); });
        connect(inputBox_, &CInputTextBox::cancelRequested, this,
                [this] { EndInPlaceEdit(InPlaceEnd::Cancel); });
    }
    // The text's own font at the size it is drawn at now.
    const double px = text::pointSizeOf(lf) * text::kMmPerPoint * double(scaleY_);
    QFont font = text::fontFromLogFont(lf, int(std::lround(std::clamp(px, 1.0, 4000.0))));
    font.setUnderline(lf.get(LogFontW::fUnderline) != 0);
    font.setStrikeOut(lf.get(LogFontW::StrikeOut) != 0);
    inputBox_->SetEditFont(font);
    {
        // Filling the box is no edit.
        const QSignalBlocker block(inputBox_);
        inputBox_->setText(QString::fromStdU16String(edit.original));
    }
    inPlace_ = std::move(edit);
    placeInputBox(*m);
    inputBox_->show();
    inputBox_->raise();
    doc_.editing = true;
    inputBox_->selectAll();
    inputBox_->setFocus(Qt::OtherFocusReason);
    return true;
}

void CLabelView::placeInputBox(const CComponentManager& m)
{
    JqxRect px;
    JQX_GetCrisisRectPx(m.component(), &px);
    const QPoint topLeft = toViewport(QPoint(px.left, px.top));
    const int width = inPlace_.fontWidth + std::abs(px.right - px.left);
    const int height = std::abs(px.bottom - px.top);
    inputBox_->setGeometry(topLeft.x(), topLeft.y(), std::max(1, width), std::max(1, height));
}

void CLabelView::OnInPlaceTextChange(const QString& text)
{
    if (!isEditingInPlace())
        return;
    std::u16string raw = boundedRaw(text);
    if (raw.size() < std::size_t(text.size())) {
        // Longer than the record holds: the box keeps what is kept, cut at a
        // whole character.
        const QSignalBlocker block(inputBox_);
        const int cursor = std::min(inputBox_->cursorPosition(), int(raw.size()));
        inputBox_->setText(QString::fromStdU16String(raw));
        inputBox_->setCursorPosition(cursor);
    }
    CComponentManager* m = nullptr;
    {
        auto lock = doc_.lock();
        m = doc_.component(inPlace_.id);
        if (m && editableText(*m)) {
            m->SetContentText(0, raw);
            RefreshComponentContent(m);
        } else {
            m = nullptr;
        }
    }
    if (!m) {
        // The text went away or is no longer one fixed text: nothing is
        // written, and the edit ends.
        inPlace_ = {};
        doc_.editing = false;
        inputBox_->hide();
        return;
    }
    placeInputBox(*m);
    viewport()->update();
}

void CLabelView::EndInPlaceEdit(InPlaceEnd how)
{
    if (!isEditingInPlace()) {
        if (inputBox_)
            inputBox_->hide();
        return;
    }
    // Taken first: hiding the box takes its focus, which ends the edit again.
    InPlaceEdit edit = std::move(inPlace_);
    inPlace_ = {};
    doc_.editing = false;
    const bool changed = boundedRaw(inputBox_->text()) != edit.original;
    bool edited = false;
    {
        auto lock = doc_.lock();
        CComponentManager* m = doc_.component(edit.id);
        if (m && (how == InPlaceEnd::Cancel || !changed)) {
            componentCalls().DS_SetDataSourceList(m->dataSourceManager(), edit.librarySources);
            m->GetDataSourceList() = std::move(edit.mirrorSources);
            RefreshComponentContent(m);
            // Last, so that laying the content out again changes nothing.
            componentCalls().JQX_SetAttrib(m->kind(), m->component(), edit.engineRecord);
        } else if (m) {
            doc_.modified = true;
            edited = true;
        }
    }
    const bool hadFocus = inputBox_->hasFocus();
    inputBox_->hide();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    viewport()->update();
    if (edited)
        doc_.editHooks.edited(edit.id, std::move(edit.before));
}

} // namespace tk
