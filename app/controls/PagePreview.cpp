/*
 * Draws a label sheet to scale: background, white paper, label grid and dotted margins, in that
 * order, so that later parts lie over earlier ones. PreviewPaperRect fits the paper into the area,
 * and the scale comes from the width it returns. Page values may be anything: a page size that is
 * not finite and positive leaves just the background, and px keeps computed coordinates within
 * int. The image version runs the same drawing on a QImage.
 */
#include "app/controls/PagePreview.h"

#include "platform/component/Colorref.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

// A pixel coordinate as the drawing takes it: truncated towards zero, and
// kept far inside the range of int for values of any size.
int px(double v)
{
    // Sums of huge lengths can give inf - inf.
    if (std::isnan(v))
        return 0;
    // 3.9 becomes 3 and -3.9 becomes -3. NaN must be gone by now, since clamp would let it through
    // to the conversion.
    return int(std::clamp(v, -1.0e6, 1.0e6));
}

// A rectangle drawn as [left, right) x [top, bottom) with a 1-pixel pen, the
// outline on its first and last rows and columns.
void outline(QPainter& p, int left, int top, int right, int bottom)
{
    // drawRect with a 1-pixel pen covers one column and one row more than the rectangle's size: 0
    // to 10 makes a QRect 9 wide, drawn on columns 0 to 9.
    p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

bool finite(float v)
{
    return std::isfinite(v);
}

} // namespace

QRect PreviewPaperRect(const QRect& client, const PageRecord& page)
{
    const float pw = page.get(PageRecord::PageWidth);
    const float ph = page.get(PageRecord::PageHeight);
    int left = client.left() + kPreviewInset, top = client.top() + kPreviewInset;
    int right = client.left() + client.width() - kPreviewInset;
    int bottom = client.top() + client.height() - kPreviewInset;
    const int w = right - left, h = bottom - top;
    if (!finite(pw) || !finite(ph) || pw <= 0 || ph <= 0 || w <= 0 || h <= 0)
        return {};
    // One side fills the area and the other is centred. In 200 x 200, a 50 x 100 page has r = 0.5
    // and d = (200 - 100) / 2 = 50, which leaves 100 x 200.
    const double r = double(pw) / double(ph);
    if (r < double(w) / double(h)) {
        const int d = px((w - h * r) / 2);
        left += d;
        right -= d;
    } else {
        const int d = px((h - w / r) / 2);
        top += d;
        bottom -= d;
    }
    if (right <= left || bottom <= top)
        return {};
    // This constructor takes inclusive corners, while right and bottom lie one past the end.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void RenderPagePreview(QPainter& p, const QRect& client, const PageRecord& page)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(client, colorFromColorref(kPreviewBackground));
    const QRect area = PreviewPaperRect(client, page);
    if (area.isEmpty()) {
        p.restore();
        return;
    }
    const int left = area.left(), top = area.top();
    const int right = area.left() + area.width(), bottom = area.top() + area.height();
    // Pixels per page unit. A non-empty area implies a finite page width above 0, so the division
    // holds.
    const double s = double(area.width()) / double(page.get(PageRecord::PageWidth));

    // The paper.
    p.fillRect(area, Qt::white);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    outline(p, left, top, right, bottom);

    const float lw = page.get(PageRecord::LabelWidth), lh = page.get(PageRecord::LabelHeight);
    const float cg = page.get(PageRecord::ColumnGap), rg = page.get(PageRecord::RowGap);
    const float ml = page.get(PageRecord::MarginLeft), mt = page.get(PageRecord::MarginTop);
    const float mr = page.get(PageRecord::MarginRight), mb = page.get(PageRecord::MarginBottom);
    if (!(finite(lw) && finite(lh) && finite(cg) && finite(rg) && finite(ml) && finite(mt) &&
          finite(mr) && finite(mb))) {
        p.restore();
        return;
    }

    // The labels, row by row. Past what the picture can show the grid is cut:
    // a row or column beyond its pixel count cannot add anything visible.
    const int rows = std::min(page.get(PageRecord::Rows), client.height() + 2);
    const int columns = std::min(page.get(PageRecord::Columns), client.width() + 2);
    const int clientRight = client.left() + client.width();
    const int clientBottom = client.top() + client.height();
    p.setPen(QPen(colorFromColorref(kPreviewLabelColor), 1, Qt::SolidLine));
    p.setBrush(Qt::white);
    for (int i = 0; i < rows; ++i) {
        const int t = px(top + s * (mt + double(lh + rg) * i));
        const int b = px(top + s * (mt + double(lh + rg) * (i + 1)) - s * rg);
        // Stopping is right only while later rows do not move up; with a negative pitch they do,
        // so the loop goes on.
        if (t >= clientBottom && lh + rg >= 0)
            break;
        if (b < client.top() && t < client.top() && lh + rg <= 0)
            break;
        for (int j = 0; j < columns; ++j) {
            // Edges are computed from the index, not added up, so truncation does not accumulate.
            // With s = 2, margin 10, width 30 and gap 5, column 0 spans 20 to 80 from the paper's
            // left and column 1 spans 90 to 150.
            const int l = px(left + s * (ml + double(lw + cg) * j));
            const int r = px(left + s * (ml + double(lw + cg) * (j + 1)) - s * cg);
            if (l >= clientRight && lw + cg >= 0)
                break;
            // A negative label size puts r left of l, so the smaller and larger edge are picked
            // first.
            if (std::max(l, r) < client.left() || std::min(l, r) >= clientRight ||
                std::max(t, b) < client.top() || std::min(t, b) >= clientBottom)
                continue;
            outline(p, l, t, r, b);
        }
    }

    // The margins.
    QPen dotted(colorFromColorref(kPreviewMarginColor), 1, Qt::DotLine);
    p.setPen(dotted);
    p.setBrush(Qt::NoBrush);
    const int x0 = px(left + s * ml), y0 = px(top + s * mt);
    const int x1 = px(right - s * mr), y1 = px(bottom - s * mb);
    const QPolygon margins(
        {QPoint(x0, y0), QPoint(x1, y0), QPoint(x1, y1), QPoint(x0, y1), QPoint(x0, y0)});
    p.drawPolyline(margins);
    p.restore();
}

QImage RenderPagePreview(const PageRecord& page, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    RenderPagePreview(p, QRect(QPoint(0, 0), size), page);
    // The painter has to let go of the image before it is returned.
    p.end();
    return image;
}

} // namespace tk
