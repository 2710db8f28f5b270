/*
 * Checks a picture file step by step, cheapest test first, before decoding it into a source. Each
 * failure returns its own message with the path as it was given, not the normalised name.
 */
#include "properties/attrib/PictureImport.h"

#include "model/components/PictureFile.h"
#include "platform/language/Language.h"

#include <QFileInfo>
#include <QImageReader>

namespace tk {

PictureImportResult importPictureFile(const QString& path, PictureSource& source)
{
    const QString name = QString(path).replace(u'\\', u'/');
    const QFileInfo info(name);
    if (name.isEmpty() || !info.exists())
        return {false, LangText(32220).arg(path)};
    if (info.isDir())
        return {false, LangText(32221).arg(path)};
    if (!info.isFile())
        return {false, LangText(32222).arg(path)};
    if (std::size_t(info.size()) > kMaxPictureFileBytes)
        return {false, LangText(32225).arg(path)};
    {
        // The header alone: a picture claiming a huge size is not decoded.
        QImageReader header(name);
        header.setDecideFormatFromContent(true);
        const QSize size = header.size();
        // Widened before multiplying: 50000 x 50000 is 2,500,000,000, too big for a 32-bit int.
        // Exactly 10000 x 10000 still passes. A header without a valid size goes on to the loader.
        if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels)
            return {false, LangText(32223).arg(size.width()).arg(size.height())};
    }
    // Loading works on a copy, so a failed load leaves the caller's source as it was.
    PictureSource loaded = source;
    switch (LoadPictureFileAsPng(name.toStdU16String(), loaded)) {
    case kPictureLoaded:
        source = std::move(loaded);
        return {true, QString()};
    case kPictureNotAnImage:
        return {false, LangText(32224).arg(path)};
    case kPictureMissing:
        return {false, LangText(32220).arg(path)};
    default:
        return {false, LangText(32225).arg(path)};
    }
}

} // namespace tk
