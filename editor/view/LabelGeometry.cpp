#include "editor/view/LabelGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tk {

namespace {

// Beyond this a label rectangle no longer fits the painter's integer
// coordinates with room to spare.
constexpr double kMaxLabelPixels = 1 << 24;

bool usable(float v)
{
    return std::isfinite(v);
}

} // namespace

bool ShownLabelSize::empty() const
{
    // Under one whole millimetre counts as nothing to show; a negative or
    // non-numeric size from a damaged file likewise.
    if (!usable(widthMm) || !usable(heightMm))
        return true;
    return std::trunc(widthMm) <= 0 || std::trunc(heightMm) <= 0;
}

ShownLabelSize shownLabelSize(const PageRecord& page)
{
    const std::int64_t cells =
        std::int64_t(page.get(PageRecord::Rows)) * std::int64_t(page.get(PageRecord::Columns));
    if (cells > 1 && page.get(PageRecord::PageMode) != 1)
        return {page.get(PageRecord::LabelWidth), page.get(PageRecord::LabelHeight)};
    return {page.get(PageRecord::PageWidth), page.get(PageRecord::PageHeight)};
}

std::optional<LabelFit> fitLabel(const PageRecord& page, float zoom, int width, int height)
{
    const ShownLabelSize size = shownLabelSize(page);
    if (size.empty() || !(zoom > 0) || !std::isfinite(zoom) || width <= 0 || height <= 0)
        return std::nullopt;
    // The exact millimetre sizes give the ratio and the scale, so that the
    // paper's edge lies where a component at the label's edge is drawn and
    // where the rulers put the label's width.
    const double w = size.widthMm;
    const double h = size.heightMm;
    double W = 0;
    double H = 0;
    if (w / h < double(width) / double(height)) {
        // Relatively wider window: the height limits.
        const int unzoomed = height - kFitMarginHeight;
        if (unzoomed < 1)
            return std::nullopt;
        H = unzoomed * double(zoom);
        // w x unzoomed / h rather than (w / h) x unzoomed: an exact ratio
        // must not land one pixel low.
        W = w * unzoomed * double(zoom) / h;
    } else {
        const int unzoomed = width - kFitMarginWidth;
        if (unzoomed < 1)
            return std::nullopt;
        W = unzoomed * double(zoom);
        H = std::trunc(unzoomed * h / w) * double(zoom);
    }
    W = std::trunc(W);
    H = std::trunc(H);
    if (W < 1 || H < 1 || W > kMaxLabelPixels || H > kMaxLabelPixels)
        return std::nullopt;
    LabelFit fit;
    fit.rect = QRect(0, 0, int(W), int(H));
    fit.scaleX = float(W / w);
    fit.scaleY = float(H / h);
    return fit;
}

QPoint centeredLabelOrigin(QPoint scroll, QSize client, QSize labelRect)
{
    return {scroll.x() + (client.width() - labelRect.width()) / 2,
            scroll.y() + (client.height() - labelRect.height()) / 2};
}

std::vector<PaperShape> paperShapes(const PageRecord& page, const QRect& labelRect, float scaleX,
                                    float scaleY)
{
    std::vector<PaperShape> shapes;
    const double W = labelRect.width();
    const double H = labelRect.height();
    if (W <= 0 || H <= 0)
        return shapes;
    const float radiusMm = page.get(PageRecord::CornerRadius);
    // Every rounded region uses the corner radius at the across scale.
    auto radiusFor = [&](double w, double h) {
        double r = usable(radiusMm) && radiusMm > 0 ? double(radiusMm) * scaleX : 0.0;
        return std::min(r, std::min(w, h) / 2);
    };
    const QRectF label(0, 0, W, H);
    const float pageW = page.get(PageRecord::PageWidth);
    const float pageH = page.get(PageRecord::PageHeight);
    const float backingW = page.get(PageRecord::SecondWidth);
    const float backingH = page.get(PageRecord::SecondHeight);
    const int orientation = page.get(PageRecord::Orientation);

    if (orientation == 0 && usable(backingW) && backingW > kBackingThresholdMm && pageW > 0) {
        const double wb = W * backingW / pageW;
        const QRectF backing((W - wb) / 2, 0, wb, H);
        shapes.push_back({backing, radiusFor(wb, H), kBackingGrey});
        shapes.push_back({label, radiusFor(W, H), kPaperWhite});
        return shapes;
    }
    if (orientation == 1 && usable(backingH) && backingH > kBackingThresholdMm && pageH > 0) {
        const double hb = H * backingH / pageH;
        const QRectF backing(0, (H - hb) / 2, W, hb);
        shapes.push_back({backing, radiusFor(W, hb), kBackingGrey});
        shapes.push_back({label, radiusFor(W, H), kPaperWhite});
        return shapes;
    }

    const std::int64_t rowsRaw = page.get(PageRecord::Rows);
    const std::int64_t colsRaw = page.get(PageRecord::Columns);
    if (page.get(PageRecord::PageMode) == 1 && rowsRaw * colsRaw > 1) {
        const int rows = int(std::clamp<std::int64_t>(rowsRaw, 1, kMaxLayoutCells));
        const int cols = int(std::clamp<std::int64_t>(colsRaw, 1, kMaxLayoutCells));
        const double labelW = page.get(PageRecord::LabelWidth);
        const double labelH = page.get(PageRecord::LabelHeight);
        const double gapX = cols > 1 ? (pageW - labelW * cols) * scaleX / (cols - 1) : 0.0;
        const double gapY = rows > 1 ? (pageH - labelH * rows) * scaleY / (rows - 1) : 0.0;
        const double cellW = (W - (cols - 1) * gapX) / cols;
        const double cellH = (H - (rows - 1) * gapY) / rows;
        if (std::isfinite(cellW) && std::isfinite(cellH) && cellW >= 1 && cellH >= 1) {
            const double r = radiusFor(cellW, cellH);
            for (int row = 0; row < rows; ++row)
                for (int col = 0; col < cols; ++col)
                    shapes.push_back(
                        {QRectF(col * (cellW + gapX), row * (cellH + gapY), cellW, cellH), r,
                         kPaperWhite});
            return shapes;
        }
        // Cells that would be under a pixel (a damaged layout): the page is
        // shown as one label rather than as nothing.
    }
    shapes.push_back({label, radiusFor(W, H), kPaperWhite});
    return shapes;
}

std::vector<QPoint> gridDots(const QRect& labelRect, float scaleX, const QRect& clip)
{
    std::vector<QPoint> dots;
    if (!(scaleX > 0) || !std::isfinite(scaleX) || clip.isEmpty())
        return dots;
    const int across = int(labelRect.width() / scaleX);
    const int down = int(labelRect.height() / scaleX);
    // Only the rows and columns that can reach the clip are walked, so a huge
    // page costs no more than the exposed area.
    const int j0 = std::max(0, int(clip.left() / scaleX) - 1);
    const int j1 = std::min(across, int(clip.right() / scaleX) + 2);
    const int i0 = std::max(0, int(clip.top() / scaleX) - 1);
    const int i1 = std::min(down, int(clip.bottom() / scaleX) + 2);
    for (int i = i0; i < i1; ++i) {
        for (int j = j0; j < j1; ++j) {
            const QPoint p(int(j * scaleX), int(i * scaleX));
            if (clip.contains(p))
                dots.push_back(p);
        }
    }
    return dots;
}

} // namespace tk
