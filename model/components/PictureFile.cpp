/*
 * Checks a picture file, reads it whole, decodes it and stores it re-encoded as PNG. The source is
 * changed only at the very end, so each failure leaves its earlier image in place.
 */
#include "model/components/PictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>

namespace tk {

int LoadPictureFileAsPng(std::u16string_view path, PictureSource& source)
{
    if (path.empty())
        return kPictureMissing;
    const QString name =
        QString::fromUtf16(path.data(), qsizetype(path.size())).replace(u'\\', u'/');
    const QFileInfo info(name);
    if (!info.exists())
        return kPictureMissing;
    // Only regular files: a path from a label file must not open a device or
    // a pipe.
    if (!info.isFile())
        return kPictureUnreadable;
    // An empty file is reported as missing, not as unreadable.
    if (info.size() == 0)
        return kPictureMissing;
    if (std::size_t(info.size()) > kMaxPictureFileBytes)
        return kPictureUnreadable;

    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return kPictureUnreadable;
    // Measured again on the opened file, which may have changed since the first check; this size
    // bounds the read.
    const qint64 expected = file.size();
    if (expected <= 0 || std::size_t(expected) > kMaxPictureFileBytes)
        return kPictureUnreadable;
    QByteArray bytes = file.read(expected);
    // A read that stops short is a failure, not a smaller picture.
    if (bytes.size() != expected)
        return kPictureUnreadable;

    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    // The bytes decide the format, so a PNG named .jpg still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return kPictureNotAnImage;

    QByteArray png;
    QBuffer output(&png);
    output.open(QIODevice::WriteOnly);
    if (!image.save(&output, "PNG"))
        return kPictureNotAnImage;
    source.setImage(std::vector<std::uint8_t>(png.begin(), png.end()));
    return kPictureLoaded;
}

} // namespace tk
