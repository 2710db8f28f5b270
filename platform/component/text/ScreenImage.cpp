#include "platform/component/text/ScreenImage.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <atomic>
#include <cmath>

namespace tk::text {

namespace {

// All images together: enough for every text of a full window many times
// over, little beside the program.
constexpr std::int64_t kDefaultBudgetBytes = 64LL * 1024 * 1024;
// One text's image at most (as 32-bit pixels); a larger one, a text zoomed
// far beyond the window, is filled every time.
constexpr std::int64_t kMaxImagePixels = 4LL * 1024 * 1024;
// Transforms that differ by less than this in a pixel's fraction fill alike.
constexpr double kSameFraction = 1e-9;

std::atomic<std::int64_t> g_held{0};
std::atomic<std::int64_t> g_budget{kDefaultBudgetBytes};

bool reserve(std::int64_t bytes)
{
    std::int64_t held = g_held.load();
    do {
        if (held + bytes > g_budget.load())
            return false;
    } while (!g_held.compare_exchange_weak(held, held + bytes));
    return true;
}

// The transform with its translation cut to the fraction of a pixel.
QTransform fractionOf(const QTransform& t, QPoint* whole)
{
    const double ix = std::floor(t.dx()), iy = std::floor(t.dy());
    *whole = QPoint(int(ix), int(iy));
    return QTransform(t.m11(), t.m12(), t.m21(), t.m22(), t.dx() - ix, t.dy() - iy);
}

QRect deviceRect(const QPainter& p)
{
    const QPaintDevice* d = p.device();
    return QRect(0, 0, d->width(), d->height());
}

// Whole pixels only: the translation is at most a little under 2^31.
bool representable(const QTransform& t)
{
    return std::isfinite(t.dx()) && std::isfinite(t.dy()) && std::abs(t.dx()) < 1e9 &&
           std::abs(t.dy()) < 1e9;
}

void fill(QPainter& p, const QPainterPath& glyphs, const QPainterPath& decor, const QColor& colour)
{
    p.fillPath(glyphs, colour);
    if (!decor.isEmpty())
        p.fillPath(decor, colour);
}

} // namespace

ScreenImage::~ScreenImage()
{
    release();
}

void ScreenImage::release()
{
    g_held -= bytes_;
    bytes_ = 0;
    image_ = QImage();
    made_ = false;
}

bool ScreenImage::suits(const QPainter& p, const QColor& colour)
{
    const QPaintDevice* d = p.device();
    const QPaintEngine* e = p.paintEngine();
    return d && e && e->type() == QPaintEngine::Raster && d->devicePixelRatio() == 1 &&
           p.testRenderHint(QPainter::Antialiasing) && !p.viewTransformEnabled() &&
           p.worldTransform().type() != QTransform::TxProject &&
           representable(p.worldTransform()) &&
           p.compositionMode() == QPainter::CompositionMode_SourceOver && p.opacity() == 1.0 &&
           colour.isValid() && colour.alpha() == 255;
}

bool ScreenImage::fits(const QTransform& t, QRgb colour) const
{
    QPoint whole;
    const QTransform f = fractionOf(t, &whole);
    return made_ && colour == colour_ && f.m11() == linear_.m11() && f.m12() == linear_.m12() &&
           f.m21() == linear_.m21() && f.m22() == linear_.m22() &&
           std::abs(f.dx() - linear_.dx()) < kSameFraction &&
           std::abs(f.dy() - linear_.dy()) < kSameFraction;
}

void ScreenImage::draw(QPainter& p, const QPainterPath& glyphs, const QPainterPath& decor,
                       const QColor& colour)
{
    const QTransform t = p.worldTransform();
    QPoint whole;
    const QTransform fraction = fractionOf(t, &whole);
    if (!fits(t, colour.rgba())) {
        release();
        QRectF ink = glyphs.boundingRect();
        if (!decor.isEmpty())
            ink = ink.isEmpty() ? decor.boundingRect() : ink.united(decor.boundingRect());
        if (glyphs.isEmpty() && decor.isEmpty()) {
            made_ = true; // nothing to draw, for as long as the key holds
            linear_ = fraction;
            colour_ = colour.rgba();
            at_ = QPoint();
            return;
        }
        // Smoothing reaches into the pixel beside an edge.
        const QRect bounds = fraction.mapRect(ink).toAlignedRect().adjusted(-1, -1, 1, 1);
        if (!bounds.translated(whole).intersects(deviceRect(p)))
            return; // nothing of it shows; made when it does
        const std::int64_t pixels = std::int64_t(bounds.width()) * bounds.height();
        if (pixels > kMaxImagePixels || !reserve(pixels * 4)) {
            fill(p, glyphs, decor, colour);
            return;
        }
        bytes_ = pixels * 4;
        image_ = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        if (image_.isNull()) {
            release();
            fill(p, glyphs, decor, colour);
            return;
        }
        image_.fill(Qt::transparent);
        {
            QPainter ip(&image_);
            ip.setRenderHint(QPainter::Antialiasing, true);
            // The same fill as on the target, moved by whole pixels only.
            ip.setWorldTransform(fraction * QTransform::fromTranslate(-bounds.x(), -bounds.y()));
            fill(ip, glyphs, decor, colour);
        }
        at_ = bounds.topLeft();
        linear_ = fraction;
        colour_ = colour.rgba();
        made_ = true;
    }
    if (image_.isNull())
        return;
    const QPoint at = whole + at_;
    if (!QRect(at, image_.size()).intersects(deviceRect(p)))
        return;
    p.save();
    p.resetTransform();
    p.drawImage(at, image_);
    p.restore();
}

std::int64_t ScreenImage::heldBytes()
{
    return g_held.load();
}

void ScreenImage::setBudgetBytes(std::int64_t bytes)
{
    g_budget = bytes < 0 ? kDefaultBudgetBytes : bytes;
}

std::int64_t ScreenImage::budgetBytes()
{
    return g_budget.load();
}

} // namespace tk::text
