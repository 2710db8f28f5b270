/*
 * Decodes image bytes, applies the record's mirror and colour settings, fits the box to the
 * picture and paints it once or as tiles. The decoded source stays unchanged in the component's
 * picture state, beside a prepared copy and the key it was made from. Rendering first brings that
 * copy up to date, so the pixel work is repeated only after the source or a setting has changed.
 * Scaling by mode is a separate step that writes the box and is not run by rendering.
 */
#include "platform/component/Picture.h"

#include "platform/component/Render.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tk::component {

// out must be given, while depth and error may be null. On failure neither out nor depth is
// touched.
bool decodePicture(std::span<const std::uint8_t> bytes, QImage* out, int* depth, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (bytes.empty())
        return fail(QStringLiteral("no image bytes"));
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max()))
        return fail(QStringLiteral("the image is too large"));
    // fromRawData does not copy, so the caller's bytes must stay alive while the reader works; the
    // array and buffer do not outlast this call.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return fail(QStringLiteral("the bytes are not an image the program can read"));
    const QSize size = reader.size();
    // Checking the announced size first refuses a huge picture before its pixels are decoded. The
    // product is taken in 64 bits, since 100000 x 100000 would overflow an int. Formats that do
    // not announce a size are caught by the second check after decoding.
    if (size.isValid() && std::int64_t(size.width()) * size.height() > kMaxPicturePixels)
        return fail(QStringLiteral("the image is too large (%1 x %2 pixels)")
                        .arg(size.width())
                        .arg(size.height()));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return fail(QStringLiteral("the image cannot be decoded: %1").arg(reader.errorString()));
    if (std::int64_t(image.width()) * image.height() > kMaxPicturePixels)
        return fail(QStringLiteral("the image is too large"));
    // The depth is read before the conversion, after which it would always be 32.
    if (depth)
        *depth = image.depth();
    *out = image.convertToFormat(QImage::Format_ARGB32);
    return true;
}

namespace {

constexpr double kMaxTiles = 10000;

int clampByte(double v)
{
    return int(std::clamp(std::lround(v), 0l, 255l));
}

int field(const PictureAttributeRecord& r, I32Field f, int lo, int hi)
{
    // Out-of-range settings are limited on reading; the record itself keeps its value.
    return std::clamp(r.get(f), lo, hi);
}

} // namespace

QImage processPicture(const QImage& source, const PictureAttributeRecord& rec)
{
    // The pixel loop reads each row as QRgb, which needs a 32-bit format. Writing through scanLine
    // detaches the image, so the source is not altered.
    QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const bool horiMirror = rec.get(PictureAttributeRecord::HoriMirror) != 0;
    const bool vertMirror = rec.get(PictureAttributeRecord::VertMirror) != 0;
    if (horiMirror || vertMirror)
        img = img.mirrored(horiMirror, vertMirror);

    const int brightness = field(rec, PictureAttributeRecord::Brightness, -100, 100);
    const int contrast = field(rec, PictureAttributeRecord::Contrast, -100, 100);
    const int hue = field(rec, PictureAttributeRecord::Chrominance, -100, 100);
    const int saturation = field(rec, PictureAttributeRecord::Saturation, -100, 100);
    const bool blackAndWhite = rec.get(PictureAttributeRecord::ShowColor) == 0;

    // Brightness shifts every channel by up to half the range; contrast
    // stretches about the middle grey up to three times, or flattens it to
    // grey; hue turns the colour wheel by up to half a turn; saturation
    // scales the colour's strength from grey to twice as strong.
    const double shift = brightness * 127.5 / 100.0;
    // A contrast of 50 gives a gain of 2 and a brightness of 20 a shift of 25.5, so a channel of
    // 150 becomes 22.5 * 2 + 127.5 + 25.5 = 198.
    const double gain = contrast >= 0 ? 1.0 + contrast / 50.0 : 1.0 + contrast / 100.0;
    const bool colourWork = hue != 0 || saturation != 0;
    const double satGain = 1.0 + saturation / 100.0;

    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb px = row[x];
            const int a = qAlpha(px);
            int r = qRed(px), g = qGreen(px), b = qBlue(px);
            if (colourWork) {
                QColor c = QColor::fromRgb(r, g, b).toHsl();
                int h = c.hslHue();
                // Greys have hue -1 and must not be turned. For the others the double remainder
                // keeps the result within 0 to 359: hue 30 with a setting of -50 gives -60, then
                // 300.
                if (h >= 0)
                    h = ((h + int(std::lround(hue * 1.8))) % 360 + 360) % 360;
                const int s = clampByte(c.hslSaturation() * satGain);
                c = QColor::fromHsl(h < 0 ? 0 : h, s, c.lightness());
                r = c.red();
                g = c.green();
                b = c.blue();
            }
            if (brightness != 0 || contrast != 0) {
                // This runs after the hue and saturation step and before the black-and-white one,
                // so brightness and contrast also decide which pixels turn black.
                r = clampByte((r - 127.5) * gain + 127.5 + shift);
                g = clampByte((g - 127.5) * gain + 127.5 + shift);
                b = clampByte((b - 127.5) * gain + 127.5 + shift);
            }
            if (blackAndWhite) {
                // Half-transparent pixels decide for paper or ink too, so that
                // the printed picture holds no shade at all.
                if (a < 128) {
                    row[x] = qRgba(0, 0, 0, 0);
                    continue;
                }
                // The weights add up to 32, so white stays 255. Pure red gives 87 and prints
                // black; yellow gives 215 and becomes white.
                const int grey = (r * 11 + g * 16 + b * 5) / 32;
                row[x] = grey < 128 ? qRgba(0, 0, 0, 255) : qRgba(255, 255, 255, 255);
            } else {
                row[x] = qRgba(r, g, b, a);
            }
        }
    }
    return img;
}

void ensurePrepared(Component& c)
{
    PictureAttributeRecord* rec = recordAs<PictureAttributeRecord>(c);
    if (!rec)
        return;
    PictureState& pic = c.picture;
    // Without a source the old prepared image is dropped, so a removed picture is not painted
    // again.
    if (pic.source.isNull()) {
        pic.prepared = QImage();
        pic.preparedValid = false;
        return;
    }
    // The key holds every input of processPicture. A setting that starts to affect the pixels must
    // be added here, or stale images will be painted.
    const std::array<std::int64_t, 8> key{std::int64_t(pic.source.cacheKey()),
                                          rec->get(PictureAttributeRecord::ShowColor),
                                          rec->get(PictureAttributeRecord::Brightness),
                                          rec->get(PictureAttributeRecord::Contrast),
                                          rec->get(PictureAttributeRecord::Chrominance),
                                          rec->get(PictureAttributeRecord::Saturation),
                                          rec->get(PictureAttributeRecord::HoriMirror),
                                          rec->get(PictureAttributeRecord::VertMirror)};
    if (pic.preparedValid && pic.preparedKey == key)
        return;
    pic.prepared = processPicture(pic.source, *rec);
    pic.preparedKey = key;
    pic.preparedValid = true;
}

void applyScaleMode(Component& c)
{
    PictureAttributeRecord* rec = recordAs<PictureAttributeRecord>(c);
    if (!rec || c.picture.source.isNull())
        return;
    const int ow = c.picture.source.width(), oh = c.picture.source.height();
    // The lower bound of 1 keeps the divisions below valid.
    const double dots = std::max(1, c.dotsPerMm);
    Box b = readBox(c);
    switch (rec->get(PictureAttributeRecord::ScaleMode)) {
    // Mode 0 takes the size from the pixels: 800 pixels at 8 dots per mm are 100 mm. Mode 1 keeps
    // the width and derives the height, so a 400 x 200 picture 50 mm wide becomes 25 mm high.
    // Other modes leave the box as it is.
    case 0:
        b.width = ow / dots;
        b.height = oh / dots;
        break;
    case 1:
        if (b.width <= 0)
            b.width = ow / dots;
        b.height = b.width * oh / ow;
        break;
    default:
        break;
    }
    writeBox(c, b);
}

void renderPicture(Component& c, const RenderTarget& t)
{
    const PictureAttributeRecord* rec = recordAs<PictureAttributeRecord>(c);
    if (!rec)
        return;
    ensurePrepared(c);
    const QImage& img = c.picture.prepared;
    const Box b = readBox(c);
    QPainter& p = *t.painter;
    if (img.isNull()) {
        // The placeholder is for the screen only; a print shows nothing for an absent picture.
        if (!t.print)
            renderPlaceholderFrame(c, t);
        return;
    }
    p.save();
    // Smoothing is off in print because blending neighbouring pixels would bring greys back into a
    // black-and-white picture.
    p.setRenderHint(QPainter::SmoothPixmapTransform, !t.print);
    if (rec->get(PictureAttributeRecord::Repeat) == 0) {
        const QRectF r = t.deviceBox(b);
        if (r.width() > 0 && r.height() > 0) {
            // The rotation stays on the painter until the restore. Tiles, by contrast, are drawn
            // upright, with an angle of 0.
            t.rotateAbout(b);
            p.drawImage(r, img);
        }
        p.restore();
        return;
    }
    // Tiles of the component's width by its height (or the picture's own
    // proportions when the height is 0), across and down over the repeat
    // lengths, the last tile cut at the end.
    const double tileW = b.width;
    const double tileH = b.height > 0 ? b.height : b.width * img.height() / img.width();
    // A repeat length shorter than one tile is raised to it, so at least one whole tile fits.
    const double across = std::max<double>(rec->get(PictureAttributeRecord::RepeatWidth), tileW);
    const double down = std::max<double>(rec->get(PictureAttributeRecord::RepeatHeight), tileH);
    if (tileW > 0 && tileH > 0) {
        const QRectF area = t.deviceBox(Box{b.left, b.top, across, down, 0});
        // Intersecting keeps any clip already set on the painter. Tiles of 30 over a length of 100
        // need 4 columns, and the clip cuts the last to 10.
        p.setClipRect(area, Qt::IntersectClip);
        // Tiles below a device unit show nothing; a damaged record may ask
        // for millions of them, so the count is bounded.
        const double tilesAcross = std::ceil(across / tileW), tilesDown = std::ceil(down / tileH);
        if (tileW * t.sx < 1 || tileH * t.sy < 1 || tilesAcross * tilesDown > kMaxTiles) {
            p.restore();
            return;
        }
        // The conversion to long comes after the limit check, because the counts may be far too
        // large before it.
        const long columns = long(tilesAcross), rows = long(tilesDown);
        for (long row = 0; row < rows; ++row)
            for (long col = 0; col < columns; ++col) {
                const Box tile{b.left + col * tileW, b.top + row * tileH, tileW, tileH, 0};
                p.drawImage(t.deviceBox(tile), img);
            }
    }
    p.restore();
}

} // namespace tk::component
