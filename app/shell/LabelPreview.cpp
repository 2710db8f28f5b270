#include "app/shell/LabelPreview.h"

#include "editor/files/LabelFileIo.h"
#include "editor/files/XmlLabelFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstring>

namespace tk::shell {

namespace {

std::uint32_t le32(const QByteArray& bytes, qsizetype at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::uint8_t(bytes[at + i]);
    return v;
}

// The tag of the preview block, as the label file readers take it: the XML
// form's in any case.
bool isJpegTag(const QByteArray& bytes, qsizetype at, bool anyCase)
{
    const QByteArray tag = bytes.mid(at, 4);
    return (anyCase ? tag.toUpper() : tag) == "JPEG";
}

} // namespace

QImage ReadLabelFilePreview(const QString& path)
{
    using files::LabelFileForm;
    const LabelFileForm form = files::LabelFileFormOf(path);
    const bool xml = files::IsXmlForm(form);
    if (!xml && form != LabelFileForm::Binary && form != LabelFileForm::BinaryTemplate)
        return {};
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Binary: "JPEG", n, width, height, then n bytes. XML: "zrx", the header
    // up to 400 bytes, "JPEG", n, then n bytes.
    const qint64 blockAt = xml ? qint64(files::kXmlHeaderSize) : 0;
    const qint64 headerSize = blockAt + (xml ? 8 : 16);
    const QByteArray head = file.read(headerSize);
    if (head.size() != headerSize || (xml && !head.startsWith("zrx")) ||
        !isJpegTag(head, blockAt, xml))
        return {};
    const std::uint32_t n = le32(head, blockAt + 4);
    if (n == 0 || n > kMaxPreviewBytes || qint64(n) > file.size() - headerSize)
        return {};
    const QByteArray jpeg = file.read(n);
    if (jpeg.size() != qsizetype(n))
        return {};
    return QImage::fromData(jpeg, "JPG");
}

} // namespace tk::shell
