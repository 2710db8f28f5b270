#pragma once
// Laying a text record's content out in its box, for the screen and for the
// printer alike: the result is the ink as a path in device units, so that
// every style (spacing, scaling, arcs), mirroring and the ink-stays-in-the-box
// rule work the same on both targets. README.md in this folder says what each
// text style looks like.
//
// Glyph outlines are taken at one large size and scaled to the device: a
// printed text is sized by the printer's dots per millimetre, never by the
// 96 dpi a QImage starts with, and printing fills the outlines without
// antialiasing, so only whole dots are ink.

#include "platform/records/AttributeRecords.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include <memory>
#include <string_view>

class QPainter;

namespace tk::text {

// TextStyleKind, the text record's Style field.
enum class TextStyleKind : int {
    SingleLine = 1,
    SingleLineSpaced = 2,
    SingleLineFill = 3,
    ColumnNormal = 4,
    ColumnSpaced = 5,
    ColumnFill = 6,
    Paragraph = 7,
    Arc = 8,
};

// HoriAlign and VertAlign: 0 left or top, 1 centre, 2 right or bottom.

struct TextDevice
{
    double sx = 1, sy = 1;      // device units per mm across and down
    double bitmapDotsPerMm = 8; // the printer resolution a bitmap font's cell is counted in
};

// The ink of the content in `box` (device units, the box before rotation).
// The ink never leaves the box: what does not fit is scaled down.
QPainterPath textInk(const TextAttributeRecord& rec, std::u16string_view content, const QRectF& box,
                     const TextDevice& dev);

struct TextColours
{
    QColor ink = Qt::black;   // the text, or the block when inverted
    QColor paper = Qt::white; // the text when inverted
};

// The last layouts of one text and, once it is drawn unchanged a second
// time, its printed dots or its image on the screen (ScreenImage.h), kept by
// the text's component so that a text that did not change is neither laid
// out nor filled again. Each layout knows the record bytes, content, box and
// device it was made for; the dots and the image also know the painter's
// transform and the colour, the dots the target's size. Not thread-safe:
// each component's own lock guards its cache.
struct LayoutCache;
std::shared_ptr<LayoutCache> makeLayoutCache();

// Draws the content: ink in `ink`, or, with the record's Inverse set, the box
// in `ink` and the text in `paper` (white on black). The painter's rotation
// and render hints are the caller's. With a cache, what it keeps is used when
// it still holds, and what is made is kept.
void paintText(QPainter& p, const TextAttributeRecord& rec, std::u16string_view content,
               const QRectF& box, const TextDevice& dev, const TextColours& colours,
               LayoutCache* cache = nullptr);

// One line of text in the given font, centred across `rect` and at its top,
// squeezed across when wider (the human-readable line of a barcode).
QPainterPath lineInk(const LogFontW& font, std::u16string_view text, const QRectF& rect,
                     const TextDevice& dev);
// The height of a line of that font in device units down.
double lineHeight(const LogFontW& font, const TextDevice& dev);

struct TextMetrics
{
    double widthMm = 0;   // the widest line at the font's size, unspaced
    double heightMm = 0;  // the lines one under the other
    double aveCharMm = 0; // the mean advance of a character
};
// The content's natural size at its font size, as the text's styles split it.
TextMetrics measureText(const TextAttributeRecord& rec, std::u16string_view content,
                        double bitmapDotsPerMm);

} // namespace tk::text
