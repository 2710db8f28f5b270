#pragma once
// What a text's ink looks like on the screen, kept as an image so that a
// repaint draws it instead of filling the glyph outlines again: filling is
// the costly step of painting a label full of texts.
//
// The image holds the smoothed fill of the ink under the painter's transform
// less its whole-pixel translation, so it serves every draw whose transform
// differs only by whole pixels (a scroll, the view's offset). Anything else
// that changes what the fill would give (the transform's scale, turn or
// fraction of a pixel, the colour, the smoothing) is seen on the next draw,
// which makes the image again. The ink itself is the caller's to key: a new
// layout starts with no image.
//
// The images of every text together stay within one memory budget; a text
// over it, or too large on its own, is filled every time. Not thread-safe:
// the owner's lock guards each image (the budget itself is shared safely).

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QTransform>

#include <cstdint>

class QPainter;

namespace tk::text {

class ScreenImage
{
public:
    ScreenImage() = default;
    ~ScreenImage();
    ScreenImage(const ScreenImage&) = delete;
    ScreenImage& operator=(const ScreenImage&) = delete;

    // Whether the painter is one the image can stand in for: a smoothed fill
    // on a raster target at one device pixel per pixel, blended normally.
    static bool suits(const QPainter& p, const QColor& colour);

    // Draws the ink (glyphs and underline or strike-out, each filled on its
    // own) in the colour: from the image when it was made for this
    // transform and colour, else made now and drawn. Ink wholly outside the
    // target is not drawn at all. The caller has checked suits().
    void draw(QPainter& p, const QPainterPath& glyphs, const QPainterPath& decor,
              const QColor& colour);

    // The bytes all images hold now.
    static std::int64_t heldBytes();
    // The budget of all images together: 0 keeps none, a negative one
    // restores the default. Images held already stay.
    static void setBudgetBytes(std::int64_t bytes);
    static std::int64_t budgetBytes();

private:
    bool fits(const QTransform& t, QRgb colour) const;
    void release();

    QImage image_;
    QPoint at_;         // the image's top-left from the transform's whole-pixel origin
    QTransform linear_; // the transform the image was made for, its translation a fraction
    QRgb colour_ = 0;
    bool made_ = false; // image_ (possibly empty: no ink) is valid for the key
    std::int64_t bytes_ = 0;
};

} // namespace tk::text
