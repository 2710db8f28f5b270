// CLabelView: painting the label.

#include "editor/view/LabelView.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <mutex>

namespace tk {

namespace {

const QColor kTemplateBackground(130, 130, 100);
const QColor kActiveRing(200, 100, 50);
const QColor kActiveBackground(100, 100, 100);
const QColor kBackground(150, 150, 150);
const QColor kOrderNumber(255, 0, 0);
const QColor kBand(20, 20, 20);
// The active view of two shows a ring of this width in kActiveRing.
constexpr int kActiveRingWidth = 3;
// How soon a paint that found the document locked is tried again.
constexpr int kLockedRetryMs = 50;

} // namespace

void CLabelView::paintEvent(QPaintEvent*)
{
    if (!drawingEnabled_)
        return;
    QElapsedTimer timer;
    timer.start();
    const QSize client = clientSize();
    {
        std::unique_lock<std::mutex> lock(doc_.mutex(), std::try_to_lock);
        if (lock.owns_lock()) {
            if (frame_.size() != client)
                frame_ = QImage(client, QImage::Format_RGB32);
            QPainter framePainter(&frame_);
            PaintLabel(framePainter, client);
        } else if (!retryPending_) {
            // A print job is using the document: show the last frame now and
            // paint anew once it lets go.
            retryPending_ = true;
            QTimer::singleShot(kLockedRetryMs, this, [this] {
                retryPending_ = false;
                viewport()->update();
            });
        }
    }
    QPainter p(viewport());
    if (frame_.isNull())
        p.fillRect(QRect(QPoint(0, 0), client), kBackground);
    else
        p.drawImage(0, 0, frame_);
    emit paintTimeMeasured(timer.elapsed());
}

QImage CLabelView::renderImage()
{
    const QSize client = clientSize();
    QImage image(client, QImage::Format_RGB32);
    auto lock = doc_.lock();
    QPainter p(&image);
    PaintLabel(p, client);
    return image;
}

void CLabelView::PaintLabel(QPainter& p, QSize client)
{
    p.save();
    // Paper, grid and band are drawn pixel for pixel; the engine turns
    // smoothing on for the components it draws.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPoint offset = labelOrigin_ - scrollPosition();
    const std::vector<JqxHandle> handles = doc_.componentHandles();

    // While a drag runs, what lies under the lowest dragged component does
    // not change: it is painted once into the drag layer, and each step
    // paints only the components from the lowest dragged one up. While the
    // band is dragged nothing under it changes: the layer holds every
    // component.
    std::size_t drawn = 0;
    const bool band = doc_.mode == ViewMode::RubberBand;
    if (band || doc_.mode == ViewMode::Moving || doc_.mode == ViewMode::Resizing ||
        doc_.mode == ViewMode::Rotating) {
        std::size_t below = handles.size();
        if (!band)
            for (ComponentId id : doc_.selection())
                below = std::min(below, std::size_t(std::max(doc_.indexOf(id), 0)));
        DragLayer key;
        key.client = client;
        key.offset = offset;
        key.scaleX = scaleX_;
        key.scaleY = scaleY_;
        key.below = below;
        key.templ = templateFlag_;
        key.twoViews = twoViews_;
        key.active = active_;
        key.grid = doc_.grid;
        key.count = handles.size();
        key.drag = dragCount_;
        key.history =
            (std::uint64_t(doc_.history().entries().size()) << 32) + doc_.history().position();
        if (dragLayer_.image.isNull() || !dragLayer_.sameAs(key)) {
            dragLayer_ = key;
            dragLayer_.image = QImage(client, QImage::Format_RGB32);
            QPainter lp(&dragLayer_.image);
            lp.setRenderHint(QPainter::Antialiasing, false);
            PaintUnderComponents(lp, client, offset);
            lp.translate(offset);
            JqxDevice ldc{&lp, scaleX_, scaleY_};
            for (std::size_t i = 0; i < below; ++i)
                JQX_Draw(handles[i], &ldc, -1, -1);
        }
        p.drawImage(0, 0, dragLayer_.image);
        drawn = below;
    } else {
        dragLayer_ = DragLayer();
        PaintUnderComponents(p, client, offset);
    }
    p.translate(offset);

    // 4. Components, bottom first, with their selection marks.
    JqxDevice dc{&p, scaleX_, scaleY_};
    for (std::size_t i = drawn; i < handles.size(); ++i)
        JQX_Draw(handles[i], &dc, -1, -1);

    // 5. Order numbers: the list position of each component at its corner.
    if (doc_.numbering) {
        QFont font = p.font();
        font.setPixelSize(30);
        p.setFont(font);
        p.setPen(kOrderNumber);
        int n = 1;
        for (const LabelComponent& c : doc_.components()) {
            const JqxHandle h = c.manager->component();
            const int x = int(JQX_GetComponentLeft(h) * scaleX_) + labelRect_.left();
            const int y = int(JQX_GetComponentTop(h) * scaleY_) + labelRect_.top();
            // Placed by its top-left corner, as the numbers always were.
            p.drawText(QRect(x, y, 1000, 100), Qt::AlignLeft | Qt::AlignTop, QString::number(n));
            ++n;
        }
    }

    // 6. The rubber band or zoom rectangle.
    if (doc_.mode == ViewMode::RubberBand || doc_.mode == ViewMode::ZoomRectangle) {
        QPen band(kBand, 0, Qt::DotLine); // one pixel whatever the transform
        p.setPen(band);
        p.setBrush(Qt::NoBrush);
        // From corner to corner in whichever order they came (QRect's own
        // normalising moves a swapped corner by a pixel).
        const QPoint a = doc_.pointer.bandStart, b = doc_.pointer.bandEnd;
        p.drawRect(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                         QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
    }
    p.restore();
}

// Steps 1 to 3: background, paper with its decorations, and the grid; the
// painter is left as it was given.
void CLabelView::PaintUnderComponents(QPainter& p, QSize client, QPoint offset)
{
    const QRect clientRect(QPoint(0, 0), client);
    // 1. Background.
    if (templateFlag_) {
        p.fillRect(clientRect, kTemplateBackground);
    } else if (twoViews_ && active_) {
        p.fillRect(clientRect, kActiveRing);
        p.fillRect(clientRect.adjusted(kActiveRingWidth, kActiveRingWidth, -kActiveRingWidth,
                                       -kActiveRingWidth),
                   kActiveBackground);
    } else {
        p.fillRect(clientRect, kBackground);
    }

    // From here on logical pixels: (0, 0) is the label's top-left corner.
    p.save();
    p.translate(offset);
    const QRect clip = clientRect.translated(-offset);

    // 2. Paper and decorations.
    DrawPaper(p, clip);

    // 3. Grid: a black dot per millimetre.
    if (doc_.grid) {
        const auto dots = gridDots(labelRect_, scaleX_, clip);
        if (!dots.empty()) {
            p.setPen(QPen(Qt::black, 1));
            p.drawPoints(dots.data(), int(dots.size()));
        }
    }
    p.restore();
}

void CLabelView::DrawPaper(QPainter& p, const QRect&)
{
    p.save();
    p.setPen(Qt::NoPen);
    for (const PaperShape& s : paperShapes(doc_.pageRecord(), labelRect_, scaleX_, scaleY_)) {
        p.setBrush(s.color);
        if (s.cornerRadius > 0)
            p.drawRoundedRect(s.rect, s.cornerRadius, s.cornerRadius);
        else
            p.drawRect(s.rect);
    }
    p.restore();
    JqxDevice dc{&p, scaleX_, scaleY_};
    for (JqxHandle h : doc_.decorationHandles())
        JQX_Draw(h, &dc, 0, -1);
}

} // namespace tk
