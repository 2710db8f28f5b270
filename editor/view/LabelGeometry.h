#pragma once
// Where a label view puts its label: the fit of the label into the window,
// the centring of the label origin, and the shapes of the paper.
//
// Plain arithmetic over the page record, so that the numbers the view paints
// and sends to its rulers can be checked without a window. Pixels are the
// view's logical pixels: one logical unit is one pixel and (0, 0) is the
// label's top-left corner.

#include "platform/records/PageRecord.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <optional>
#include <vector>

namespace tk {

// The size of the scrolled canvas, where the label origin starts, and where
// the view starts scrolled to.
inline constexpr int kScrollSpace = 10000;
inline constexpr QPoint kInitialLabelOrigin{1600, 1600};
inline constexpr QPoint kInitialScroll{2500, 1580};
// Pixels kept free around the fitted label: below it (height-limited) and
// beside it (width-limited).
inline constexpr int kFitMarginHeight = 20;
inline constexpr int kFitMarginWidth = 10;
// Bounds of the page layout that painting follows; the page dialog offers
// 1 to 200 rows and columns.
inline constexpr int kMaxLayoutCells = 200;
// A backing wider (or taller) than this is shown as a grey strip: the
// printable width of the widest printer head.
inline constexpr float kBackingThresholdMm = 104.0f;

// The millimetre size the view shows: the page, or a single label when the
// page holds several labels that are not laid out as one drawing.
struct ShownLabelSize
{
    float widthMm = 0;
    float heightMm = 0;
    // Under one whole millimetre either way: nothing to fit.
    bool empty() const;
};
ShownLabelSize shownLabelSize(const PageRecord& page);

struct LabelFit
{
    QRect rect;       // {0, 0, W, H} in pixels
    float scaleX = 0; // pixels per millimetre across
    float scaleY = 0; // and down
};

// FitLabelToWindow's arithmetic for a target of width x height pixels.
// Nothing (the caller keeps its rectangle and scale) when the label is
// empty, the target leaves no room, or the result would be under one pixel
// or beyond what a painter can address; the scale is then never zero or
// negative.
std::optional<LabelFit> fitLabel(const PageRecord& page, float zoom, int width, int height);

// The label origin that centres a label rectangle in the client area.
QPoint centeredLabelOrigin(QPoint scroll, QSize client, QSize labelRect);

// Logical pixels (from the label's top-left corner) to viewport pixels.
inline QPoint logicalToViewport(QPoint logical, QPoint labelOrigin, QPoint scroll)
{
    return logical + labelOrigin - scroll;
}

// One filled rounded shape of the paper, in logical pixels.
struct PaperShape
{
    QRectF rect;
    qreal cornerRadius = 0; // pixels
    QColor color;
};

inline const QColor kPaperWhite{255, 255, 255};
inline const QColor kBackingGrey{192, 192, 192};

// The paper drawn under the components, in drawing order: the grey backing
// (when there is one) and then the white label, or the white cells of a
// page laid out as one drawing. The label itself is always at {0, 0, W, H},
// where the components are placed; a backing is centred on it.
std::vector<PaperShape> paperShapes(const PageRecord& page, const QRect& labelRect, float scaleX,
                                    float scaleY);

// The grid: one dot per millimetre over the label rectangle, the across
// scale serving both axes; only the dots inside `clip` (logical pixels).
std::vector<QPoint> gridDots(const QRect& labelRect, float scaleX, const QRect& clip);

} // namespace tk
