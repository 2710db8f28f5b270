// CLabelView: copy, cut and paste.
//
// The view keeps its own clipboard as in-memory copies of the components
// (ComponentData: every field, keyboard sources included). A copy also goes
// to the system clipboard in our own form (ComponentClipboardCodec.h) with
// the texts as plain text and a PNG picture of the copied components for
// other programs, so that a paste in another running program makes the same
// components. Paste takes the system clipboard's components when it holds
// ours and the view's own otherwise; each further paste of the same content
// lands a further step right and down.

#include "editor/view/ComponentClipboardCodec.h"
#include "editor/view/ComponentPlacing.h"
#include "editor/view/LabelView.h"

#include "model/components/ComponentFactory.h"
#include "model/components/ContentLinks.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

// How far a pasted component lies from the one copied, times the pastes of
// the same content so far.
constexpr float kPasteOffsetMm = 10.0f;
// The clipboard picture's largest side; a larger selection goes without it.
constexpr int kMaxPicturePixels = 8000;

QClipboard* systemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

// The texts' contents one a line, for programs that take plain text.
QString plainTextOf(const std::vector<ComponentData>& copies,
                    const std::vector<std::u16string>& contents)
{
    QStringList lines;
    for (std::size_t i = 0; i < copies.size() && i < contents.size(); ++i)
        if (copies[i].kind == ComponentKind::Text)
            lines << QString::fromStdU16String(contents[i]);
    return lines.join(QLatin1Char('\n'));
}

// The components as the view paints them at 100 % (pixels per mm of the view
// at zoom 1), without selection marks, on white, cropped to what they cover;
// empty bytes when they cover nothing.
QByteArray pictureOf(const std::vector<JqxHandle>& handles, float scaleX, float scaleY, float zoom)
{
    bool any = false;
    JqxRectF all;
    for (JqxHandle h : handles) {
        JqxRectF r;
        if (JQX_GetCrisisRect(h, &r) != JqxOk || !(r.right > r.left) || !(r.bottom > r.top))
            continue;
        if (!any) {
            all = r;
            any = true;
        } else {
            all.left = std::min(all.left, r.left);
            all.top = std::min(all.top, r.top);
            all.right = std::max(all.right, r.right);
            all.bottom = std::max(all.bottom, r.bottom);
        }
    }
    if (!any || !(zoom > 0))
        return {};
    const double pxPerMmX = double(scaleX) / zoom;
    const double pxPerMmY = double(scaleY) / zoom;
    const int width = int(std::ceil((all.right - all.left) * pxPerMmX));
    const int height = int(std::ceil((all.bottom - all.top) * pxPerMmY));
    if (width < 1 || height < 1 || width > kMaxPicturePixels || height > kMaxPicturePixels)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        // The engine draws at the view's scale: the painter takes it to 100 %.
        p.scale(1.0 / zoom, 1.0 / zoom);
        p.translate(-all.left * double(scaleX), -all.top * double(scaleY));
        JqxDevice dc{&p, scaleX, scaleY};
        for (JqxHandle h : handles)
            JQX_Draw(h, &dc, 0, -1);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return png;
}

} // namespace

int CLabelView::CopySelection()
{
    EndInPlaceEdit(InPlaceEnd::Commit);
    std::vector<ComponentData> copies;
    std::vector<std::u16string> contents;
    QByteArray picture;
    {
        auto lock = doc_.lock();
        std::vector<JqxHandle> handles;
        for (ComponentId id : doc_.selection()) {
            CComponentManager* m = doc_.component(id);
            // An RFID field cannot be made anew from a copy.
            if (!m || m->kind() == ComponentKind::Rfid)
                continue;
            // The snapshot pulls first: what the engine changed (a font
            // style, a nudge) is in the copy.
            copies.push_back(SnapshotComponent(*m));
            handles.push_back(m->component());
            std::u16string content;
            JQX_GetContent(m->component(), &content);
            copies.back().content = content;
            contents.push_back(std::move(content));
        }
        if (copies.empty())
            return 0;
        doc_.clipboard() = copies;
        if (systemClipboard())
            picture = pictureOf(handles, scaleX_, scaleY_, zoom_);
    }
    const auto bytes = EncodeComponentClipboard(copies);
    const QByteArray ours(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    // A new copy: its first paste lands one step from the copied components.
    pasteCount_ = 0;
    pastedContent_ = ours;
    if (QClipboard* clipboard = systemClipboard()) {
        auto* mime = new QMimeData;
        mime->setData(QString::fromLatin1(kComponentsMimeType), ours);
        mime->setText(plainTextOf(copies, contents));
        if (!picture.isEmpty())
            mime->setData(QStringLiteral("image/png"), picture);
        clipboard->setMimeData(mime);
    }
    return int(copies.size());
}

int CLabelView::CutSelection()
{
    if (CopySelection() == 0)
        return 0;
    // What was not copied (an RFID field) stays.
    return deleteSelected(
        [](const CComponentManager& m) { return m.kind() != ComponentKind::Rfid; });
}

int CLabelView::DeleteSelectionWithUndo()
{
    EndInPlaceEdit(InPlaceEnd::Commit);
    return deleteSelected([](const CComponentManager&) { return true; });
}

int CLabelView::deleteSelected(const std::function<bool(const CComponentManager&)>& which)
{
    int deleted = 0;
    {
        auto lock = doc_.lock();
        std::vector<ComponentId> ids;
        for (ComponentId id : doc_.selection())
            if (CComponentManager* m = doc_.component(id); m && which(*m))
                ids.push_back(id);
        if (ids.empty())
            return 0;
        doc_.history().pushSelection(doc_, ids, UndoAction::Deleted);
        for (ComponentId id : ids)
            if (doc_.removeComponent(id))
                ++deleted;
    }
    viewport()->update();
    return deleted;
}

int CLabelView::PasteClipboard()
{
    EndInPlaceEdit(InPlaceEnd::Commit);
    std::optional<std::vector<ComponentData>> outside;
    QByteArray content = pastedContent_;
    if (QClipboard* clipboard = systemClipboard()) {
        const QMimeData* mime = clipboard->mimeData();
        const QString type = QString::fromLatin1(kComponentsMimeType);
        if (mime && mime->hasFormat(type)) {
            const QByteArray data = mime->data(type);
            content = data;
            outside = DecodeComponentClipboard(std::span(
                reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size())));
            // Ours, but damaged: refused, the label stays as it is.
            if (!outside)
                return 0;
        }
    }
    int pasted = 0;
    {
        auto lock = doc_.lock();
        const std::vector<ComponentData>& copies = outside ? *outside : doc_.clipboard();
        if (copies.empty())
            return 0;
        // Content copied elsewhere since the last paste starts again at one step.
        if (content != pastedContent_) {
            pastedContent_ = content;
            pasteCount_ = 0;
        }
        const float offset = kPasteOffsetMm * float(pasteCount_ + 1);
        doc_.clearSelection();
        std::vector<ComponentId> ids;
        for (const ComponentData& data : copies) {
            if (data.kind == ComponentKind::Rfid)
                continue;
            const auto detached = MakeDetachedComponent(data);
            if (!detached)
                continue;
            auto m =
                InstantiateComponent(nullptr, *detached, scaleX_, scaleY_, float(doc_.dotsPerMm()));
            if (!m)
                continue;
            CComponentManager* raw = m.get();
            const JqxHandle h = raw->component();
            if (raw->kind() == ComponentKind::Picture)
                JQX_PreparePicture(h);
            AssignDefaultName(doc_, *raw);
            const ComponentId id = doc_.addComponent(std::move(m));
            // Its object sources find their components in this label by
            // name, its database sources their connections.
            LinkDatabaseSources(doc_, *raw);
            RelinkObjectSources(doc_, *raw);
            if (raw->kind() == ComponentKind::Text)
                RefreshComponentContent(raw);
            JQX_MoveFinish(h);
            JQX_Moving(h, offset, offset);
            JQX_MoveFinish(h);
            raw->PullAttributes();
            doc_.select(id);
            ids.push_back(id);
        }
        if (!ids.empty()) {
            doc_.history().pushSelection(doc_, ids, UndoAction::Created);
            ++pasteCount_;
        }
        pasted = int(ids.size());
    }
    viewport()->update();
    return pasted;
}

} // namespace tk
