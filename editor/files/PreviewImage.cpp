/*
 * Joins the pictures of the label views into one strip and packs an image as JPEG. Null images are
 * passed over, and a strip or stream that cannot be made comes back empty instead of as an error.
 */
#include "editor/files/PreviewImage.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

namespace tk::files {

QImage ComposePreviewImage(const std::vector<QImage>& images)
{
    int width = 0;
    int height = 0;
    int placed = 0;
    // This pass only measures: widths of 100 and 50 give 100 + 10 + 50 = 160. A null image adds
    // neither width nor gap, just as in the drawing pass.
    for (const QImage& image : images) {
        if (image.isNull())
            continue;
        width += image.width() + (placed > 0 ? kPreviewGap : 0);
        height = std::max(height, image.height());
        ++placed;
    }
    if (placed == 0)
        return QImage();
    QImage out(width, height, QImage::Format_Grayscale8);
    if (out.isNull())
        return QImage();
    out.fill(Qt::white);
    QPainter painter(&out);
    int x = 0;
    for (const QImage& image : images) {
        if (image.isNull())
            continue;
        painter.drawImage(x, 0, image);
        x += image.width() + kPreviewGap;
    }
    return out;
}

PreviewData EncodePreview(const QImage& image)
{
    PreviewData preview;
    if (image.isNull())
        return preview;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    if (!writer.write(image))
        return preview;
    // The size is set after the write succeeded, so a failed one returns the preview as
    // constructed.
    preview.width = image.width();
    preview.height = image.height();
    preview.jpeg.assign(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        reinterpret_cast<const std::uint8_t*>(bytes.constData()) + bytes.size());
    return preview;
}

} // namespace tk::files
