// CLabelView: commands of the label as a whole: the laces, the swallowtail
// and the shop name.

#include "editor/view/DlgShopName.h"
#include "editor/view/LabelView.h"

#include "model/components/ContentLinks.h"
#include "model/components/PictureFile.h"
#include "platform/win/Message.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace tk {

namespace {

constexpr float kLaceLengthMm = 5.0f;
// The swallowtail picture is told from other pictures by this marker.
constexpr std::int32_t kTailMarker = 9999;

QString& folderSetting()
{
    static QString folder;
    return folder;
}

// The whole picture file, or none with the reason. Only a regular file of a
// sane size that holds a picture is taken.
std::optional<std::vector<std::uint8_t>> readPictureFile(const QString& path, QString* error)
{
    const auto fail = [&](const QString& why) -> std::optional<std::vector<std::uint8_t>> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.exists() || info.size() == 0)
        return fail(QCoreApplication::translate("CLabelView", "The picture %1 is missing.")
                        .arg(QDir::toNativeSeparators(path)));
    if (!info.isFile() || std::uint64_t(info.size()) > kMaxPictureFileBytes)
        return fail(
            QCoreApplication::translate("CLabelView", "The picture %1 cannot be used: too large.")
                .arg(QDir::toNativeSeparators(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QCoreApplication::translate("CLabelView", "The picture %1 cannot be opened.")
                        .arg(QDir::toNativeSeparators(path)));
    const QByteArray bytes = file.readAll();
    if (bytes.size() != info.size())
        return fail(QCoreApplication::translate("CLabelView", "The picture %1 cannot be read.")
                        .arg(QDir::toNativeSeparators(path)));
    if (QImage::fromData(bytes).isNull())
        return fail(QCoreApplication::translate("CLabelView", "The file %1 is not a picture.")
                        .arg(QDir::toNativeSeparators(path)));
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool isTail(CComponentManager& m)
{
    auto* p = dynamic_cast<CPictureManager*>(&m);
    if (!p)
        return false;
    p->PullAttributes();
    return p->record().get(PictureAttributeRecord::TailMarker) == kTailMarker;
}

ComponentId firstTail(const LabelDocument& doc)
{
    for (const LabelComponent& c : doc.components())
        if (c.manager && isTail(*c.manager))
            return c.id;
    return 0;
}

} // namespace

void CLabelView::setDecorationFolder(const QString& folder)
{
    folderSetting() = folder;
}

QString CLabelView::decorationFolder()
{
    if (!folderSetting().isEmpty())
        return folderSetting();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Lace"));
}

bool CLabelView::SetLace(bool on, QString* error)
{
    std::vector<std::uint8_t> bytes;
    if (on) {
        auto read =
            readPictureFile(QDir(decorationFolder()).filePath(QStringLiteral("Lace.png")), error);
        if (!read)
            return false;
        bytes = std::move(*read);
    }
    bool twoFaces = false;
    {
        auto lock = doc_.lock();
        PageRecord& r = doc_.pageRecord();
        const float length = on ? kLaceLengthMm : 0.0f;
        const std::int32_t count = std::int32_t(bytes.size());
        r.set(PageRecord::LeftLaceOn, on ? 1 : 0);
        r.set(PageRecord::RightLaceOn, on ? 1 : 0);
        r.set(PageRecord::LeftLaceMargin, length);
        r.set(PageRecord::LeftLaceWidth, length);
        r.set(PageRecord::RightLaceMargin, length);
        r.set(PageRecord::RightLaceWidth, length);
        r.set(PageRecord::LeftLaceByteCount, count);
        r.set(PageRecord::RightLaceByteCount, count);
        // Each lace has its own copy of the picture.
        doc_.page().setDecorationBytes(DecorationKind::LeftLace, bytes);
        doc_.page().setDecorationBytes(DecorationKind::RightLace, std::move(bytes));
        doc_.history().noteChangeOutside(doc_);
        twoFaces = r.get(PageRecord::TwoViews) == 1;
    }
    ApplyPageRecord(doc_.page());
    // The work area hands the page on to every view of the label; nothing of
    // this view is touched after it.
    if (twoFaces)
        win::SendMessage(workArea_, win::WM_WA_VIEW_COUNT, 1, 0);
    win::SendMessage(workArea_, win::WM_WA_APPLY_PAGE, win::toWParam(&doc_.page()), 0);
    return true;
}

bool CLabelView::tailPlaced() const
{
    auto lock = doc_.lock();
    return firstTail(doc_) != 0;
}

bool CLabelView::PlaceTail(QString* error)
{
    EndInPlaceEdit(InPlaceEnd::Commit);
    {
        auto lock = doc_.lock();
        // Decided by what the label holds, not by a flag: a label read from
        // a file, or one whose tail was deleted by hand, toggles right.
        if (const ComponentId tail = firstTail(doc_)) {
            doc_.history().pushSelection(doc_, {tail}, UndoAction::Deleted);
            doc_.removeComponent(tail);
            viewport()->update();
            return true;
        }
    }
    const QString path = QDir(decorationFolder()).filePath(QStringLiteral("Tail.png"));
    PictureSource loaded;
    if (!readPictureFile(path, error))
        return false;
    if (LoadPictureFileAsPng(path.toStdU16String(), loaded) != kPictureLoaded) {
        if (error)
            *error = QCoreApplication::translate("CLabelView", "The file %1 is not a picture.")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    float labelW = 0, labelH = 0;
    {
        auto lock = doc_.lock();
        labelW = doc_.pageRecord().get(PageRecord::LabelWidth);
        labelH = doc_.pageRecord().get(PageRecord::LabelHeight);
    }
    const ComponentId id = PlacePicture(0, labelH * 0.9f);
    {
        auto lock = doc_.lock();
        auto* picture = dynamic_cast<CPictureManager*>(doc_.component(id));
        if (!picture)
            return false;
        const ComponentData before = SnapshotComponent(*picture);
        // The picture file's image into the picture's own source, as the
        // picture dialog loads one.
        PictureSource source = picture->source();
        source.block.set(PictureSourceBlock::SourceKind,
                         loaded.block.get(PictureSourceBlock::SourceKind));
        source.setImage(loaded.image);
        picture->source() = std::move(source);
        picture->record().set(PictureAttributeRecord::TailMarker, kTailMarker);
        picture->PushAttributes();
        const JqxHandle h = picture->component();
        JQX_PreparePicture(h);
        JQX_MoveTo(h, 0, labelH * 0.9f);
        JQX_SetWidth(h, labelW);
        JQX_SetHeight(h, labelH * 0.1f);
        picture->PullAttributes();
        RefreshComponentContent(picture);
        doc_.history().pushChange(doc_, id, before, doc_.history().newStep());
    }
    viewport()->update();
    return true;
}

void CLabelView::PlaceShopName(std::function<QString(int id)> texts)
{
    EndInPlaceEdit(InPlaceEnd::Commit);
    CDlgShopName dialog(this, std::move(texts));
    dialog.exec();
    float labelH = 0;
    {
        auto lock = doc_.lock();
        labelH = doc_.pageRecord().get(PageRecord::LabelHeight);
    }
    // The results are empty after Cancel; both texts are placed all the same.
    PlaceTextWithContent(10.0f, labelH * 0.9f, dialog.shopName().toStdU16String(), 1);
    PlaceTextWithContent(10.0f, labelH * 0.9f + 15.0f, dialog.telephone().toStdU16String(), 2);
}

} // namespace tk
