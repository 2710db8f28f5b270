// CLabelView: copy, cut and paste.
//
// The view keeps its own clipboard as in-memory copies of the components
// (ComponentData: every field, keyboard sources included). A copy also goes
// to the system clipboard in our own form (ComponentClipboardCodec.h) with
// the texts as plain text for other programs, so that a paste in another
// running program makes the same components. Paste takes the system
// clipboard's components when it holds ours and the view's own otherwise.

#include "editor/view/ComponentClipboardCodec.h"
#include "editor/view/ComponentPlacing.h"
#include "editor/view/LabelView.h"

#include "model/components/ComponentFactory.h"
#include "model/components/ContentLinks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tk {

namespace {

// How far a pasted component lies from the one copied.
constexpr float kPasteOffsetMm = 10.0f;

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

} // namespace

int CLabelView::CopySelection()
{
    EndInPlaceEdit(InPlaceEnd::Commit);
    std::vector<ComponentData> copies;
    std::vector<std::u16string> contents;
    {
        auto lock = doc_.lock();
        for (ComponentId id : doc_.selection()) {
            CComponentManager* m = doc_.component(id);
            // An RFID field cannot be made anew from a copy.
            if (!m || m->kind() == ComponentKind::Rfid)
                continue;
            // The snapshot pulls first: what the engine changed (a font
            // style, a nudge) is in the copy.
            copies.push_back(SnapshotComponent(*m));
            std::u16string content;
            JQX_GetContent(m->component(), &content);
            copies.back().content = content;
            contents.push_back(std::move(content));
        }
        if (copies.empty())
            return 0;
        doc_.clipboard() = copies;
    }
    if (QClipboard* clipboard = systemClipboard()) {
        auto* mime = new QMimeData;
        const auto bytes = EncodeComponentClipboard(copies);
        mime->setData(
            QString::fromLatin1(kComponentsMimeType),
            QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
        mime->setText(plainTextOf(copies, contents));
        clipboard->setMimeData(mime);
    }
    return int(copies.size());
}

int CLabelView::CutSelection()
{
    if (CopySelection() == 0)
        return 0;
    int cut = 0;
    {
        auto lock = doc_.lock();
        std::vector<ComponentId> ids;
        for (ComponentId id : doc_.selection())
            if (CComponentManager* m = doc_.component(id); m && m->kind() != ComponentKind::Rfid)
                ids.push_back(id);
        doc_.history().pushSelection(doc_, ids, UndoAction::Deleted);
        for (ComponentId id : ids)
            if (doc_.removeComponent(id))
                ++cut;
    }
    viewport()->update();
    return cut;
}

int CLabelView::PasteClipboard()
{
    EndInPlaceEdit(InPlaceEnd::Commit);
    std::optional<std::vector<ComponentData>> outside;
    if (QClipboard* clipboard = systemClipboard()) {
        const QMimeData* mime = clipboard->mimeData();
        const QString type = QString::fromLatin1(kComponentsMimeType);
        if (mime && mime->hasFormat(type)) {
            const QByteArray data = mime->data(type);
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
            // Its object sources find their components in this label by name.
            RelinkObjectSources(doc_, *raw);
            if (raw->kind() == ComponentKind::Text)
                RefreshComponentContent(raw);
            JQX_MoveFinish(h);
            JQX_Moving(h, kPasteOffsetMm, kPasteOffsetMm);
            JQX_MoveFinish(h);
            raw->PullAttributes();
            doc_.select(id);
            ids.push_back(id);
        }
        if (!ids.empty())
            doc_.history().pushSelection(doc_, ids, UndoAction::Created);
        pasted = int(ids.size());
    }
    viewport()->update();
    return pasted;
}

} // namespace tk
