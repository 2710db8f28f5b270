/*
 * Turns page records and component handles into print images. Sizes go from millimetres to dots
 * through dotsOf and checkedSize, so an unusable record ends as an empty size and then a null
 * image. A label is drawn by RenderLabelBitmap, placed by LabelPosition and pasted by PasteLabel
 * onto a page from NewPageImage. Pixel buffers are reused, one label image per thread and whatever
 * page image the caller hands in, but only while nobody else shares them.
 */
#include "editor/print/LabelRender.h"

#include "editor/print/PrintCommands.h"

#include <QPainter>

#include <climits>
#include <cmath>
#include <cstring>

namespace tk::print {

namespace {

// Whole millimetres times the dots per millimetre; 0 for a value that is not
// a usable length.
long long dotsOf(float mm, int dotsPerMm, bool cut)
{
    // NaN needs the explicit test: both comparisons are false for it and would let it through.
    if (!std::isfinite(mm) || mm <= 0 || mm > 100000.f)
        return 0;
    // With cut, 50.8 mm at 8 dots per mm gives 400 dots; without it, 406.
    const double whole = cut ? std::trunc(double(mm)) : double(mm);
    return (long long)(whole * dotsPerMm);
}

QSize checkedSize(long long w, long long h)
{
    if (w <= 0 || h <= 0 || w * h > kMaxImageDots)
        return {};
    return QSize(int(w), int(h));
}

// Images up to this many dots are kept for the next label; larger ones are
// let go after use.
constexpr long long kKeptImageDots = 16LL * 1024 * 1024;

// A white print image of the given size: `reuse` cleared when nobody else
// holds it and its size and resolution fit, which spares allocating and
// faulting in megabytes per label; a new one otherwise.
QImage whitePrintImage(QImage&& reuse, const QSize& size, int dotsPerMm)
{
    // Dots per metre, so 8 per mm becomes 8000; multiplied in 64 bits and capped so that it cannot
    // overflow the int.
    const int dpm = int(std::min<long long>(std::max(1, dotsPerMm) * 1000LL, INT_MAX));
    QImage image = std::move(reuse);
    // On a shared image bits() would first copy all the old pixels, only for them to be
    // overwritten.
    if (!image.isNull() && image.isDetached() && image.size() == size &&
        image.dotsPerMeterX() == dpm && image.dotsPerMeterY() == dpm &&
        image.format() == QImage::Format_RGB32) {
        std::memset(image.bits(), 0xFF, std::size_t(image.sizeInBytes()));
        return image;
    }
    return makePrintImage(size.width(), size.height(), dotsPerMm);
}

// The thread's last label image, drawn on again once its caller lets it go.
thread_local QImage tKeptLabel;

} // namespace

QSize LabelImageSize(const PageRecord& page, int dotsPerMm)
{
    if (dotsPerMm <= 0)
        return {};
    // Widened before multiplying, so that large counts in a damaged record do not overflow.
    const long long labels =
        (long long)page.get(PageRecord::Rows) * (long long)page.get(PageRecord::Columns);
    if (page.get(PageRecord::PageMode) == 1 && labels >= 2)
        return checkedSize(dotsOf(page.get(PageRecord::PageWidth), dotsPerMm, true),
                           dotsOf(page.get(PageRecord::PageHeight), dotsPerMm, true));
    return checkedSize(dotsOf(page.get(PageRecord::LabelWidth), dotsPerMm, true),
                       dotsOf(page.get(PageRecord::LabelHeight), dotsPerMm, true));
}

bool LiesOutsideLabel(const JqxRectF& r, float widthMm, float heightMm)
{
    // Strict comparisons: a component that only touches an edge, such as one with right equal to
    // 0, is still drawn.
    return r.right < 0 || r.left > widthMm || r.bottom < 0 || r.top > heightMm;
}

QImage RenderLabelBitmap(const PageRecord& page, int dotsPerMm,
                         std::span<const JqxHandle> decorations,
                         std::span<const JqxHandle> components)
{
    const QSize size = LabelImageSize(page, dotsPerMm);
    if (size.isEmpty())
        return {};
    // Moving empties the slot, so the slot's own reference does not count as a second holder in
    // the isDetached test.
    QImage image = whitePrintImage(std::move(tKeptLabel), size, dotsPerMm);
    if (image.isNull())
        return {};
    // The label's extent in millimetres, as its image covers it.
    const float widthMm = float(size.width()) / float(dotsPerMm);
    const float heightMm = float(size.height()) / float(dotsPerMm);
    {
        // The painter must end with this block: QImage makes a deep copy when copied while being
        // painted on.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setBackgroundMode(Qt::TransparentMode);
        JqxDevice dc{&painter, double(dotsPerMm), double(dotsPerMm)};
        const float dpm = float(dotsPerMm);
        for (JqxHandle h : decorations)
            JQX_Print(h, &dc, dpm, dpm);
        for (JqxHandle h : components) {
            // A component whose rectangle cannot be had is left out; decorations are drawn without
            // this test.
            JqxRectF r;
            if (JQX_GetCrisisRect(h, &r) != JqxOk)
                continue;
            if (LiesOutsideLabel(r, widthMm, heightMm))
                continue;
            JQX_Print(h, &dc, dpm, dpm);
        }
    }
    // Slot and caller now share the pixels. If the caller still holds them at the thread's next
    // label, that label gets a new image.
    KeepPrintImage(tKeptLabel, image);
    return image;
}

void KeepPrintImage(QImage& slot, const QImage& image)
{
    // An image of 4096 x 4096 dots is just kept; at four bytes a dot that is 64 MiB.
    slot = 1LL * image.width() * image.height() <= kKeptImageDots ? image : QImage();
}

QImage NewPageImage(const PageRecord& page, int dotsPerMm, QImage&& reuse)
{
    if (dotsPerMm <= 0)
        return {};
    // Unlike the label's size, the page's keeps its fractions of a millimetre.
    const QSize size = checkedSize(dotsOf(page.get(PageRecord::PageWidth), dotsPerMm, false),
                                   dotsOf(page.get(PageRecord::PageHeight), dotsPerMm, false));
    if (size.isEmpty())
        return {};
    return whitePrintImage(std::move(reuse), size, dotsPerMm);
}

QPoint LabelPosition(const PageRecord& page, int dotsPerMm, int row, int column,
                     const QSize& pageSize, const QSize& labelSize)
{
    // Converting NaN or infinity to an integer is undefined, so such a length counts as 0.
    auto finite = [](float v) { return std::isfinite(v) ? double(v) : 0.0; };
    const int rows = page.get(PageRecord::Rows);
    const double pitchX =
        finite(page.get(PageRecord::LabelWidth)) + finite(page.get(PageRecord::ColumnGap));
    const double pitchY =
        finite(page.get(PageRecord::LabelHeight)) + finite(page.get(PageRecord::RowGap));
    const long long x = (long long)(column * pitchX * dotsPerMm);
    // Three rows of 30 mm labels with a 2 mm gap at 8 dots per mm: row 0 lies 2 x 32 x 8 = 512
    // dots up, so on a page 752 dots high a 240-dot label gets y = 0, and row 2 gets y = 512.
    const long long bottomUp = (long long)((rows - 1 - row) * pitchY * dotsPerMm);
    const long long y = (long long)pageSize.height() - bottomUp - labelSize.height();
    auto clampInt = [](long long v) {
        return int(std::max<long long>(-1000000, std::min<long long>(1000000, v)));
    };
    return QPoint(clampInt(x), clampInt(y));
}

void PasteLabel(QImage& pageImage, const QImage& label, const QPoint& topLeft)
{
    if (pageImage.isNull() || label.isNull())
        return;
    QPainter p(&pageImage);
    // Source mode replaces the page's pixels, white ones included, so where labels overlap the
    // last one pasted wins.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(topLeft, label);
}

} // namespace tk::print
