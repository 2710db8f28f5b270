/*
 * Paints a ruler with numbered marks and a line that follows the pointer. The setters only store a
 * value and request a repaint; each paint then computes the marks again from the current size,
 * scale and origin. The picture is built in an off-screen image first, scale before pointer line,
 * because that line inverts the pixels already there.
 */
#include "editor/workarea/CRulerView.h"

#include "fonts/glyphcase/Glyphcase.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace tk {

CRulerView::CRulerView(QWidget* parent) : QWidget(parent)
{
    // The image painted covers the whole widget, so Qt need not erase the background first, which
    // avoids flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
}

void CRulerView::OnInitialUpdate(const QString& faceName)
{
    // The numbers are drawn in the face our font library carries for them;
    // without it the face name stays and the system substitutes a font.
    QString face = faceName;
    if (face.isEmpty())
        face = QString::fromUtf16(Font_GetMichromaFont());
    // With no name from either source the previous face stays; a longer name is cut to 31
    // characters.
    if (!face.isEmpty())
        faceName_ = face.left(31);
    update();
}

void CRulerView::setOrientation(RulerOrientation o)
{
    orientation_ = o;
    update();
}

void CRulerView::setScale(float horizontal, float vertical)
{
    scaleX_ = horizontal;
    scaleY_ = vertical;
    update();
}

void CRulerView::setOrigin(QPoint origin)
{
    origin_ = origin;
    update();
}

void CRulerView::setCursorPoint(QPoint point)
{
    cursor_ = point;
    update();
}

QFont CRulerView::numbersFont() const
{
    QFont f(faceName_);
    f.setPixelSize(14);
    f.setWeight(QFont::Normal);
    f.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    return f;
}

int CRulerView::measureTextWidth() const
{
    // Five digits stand for the room a number needs, in the same font that draws it, so tick
    // spacing and drawing agree.
    return QFontMetrics(numbersFont()).horizontalAdvance(QStringLiteral("99999"));
}

std::vector<RulerTick> CRulerView::ticks() const
{
    return RulerTicks(orientation_, width(), height(), scaleX_, scaleY_, origin_,
                      measureTextWidth());
}

void CRulerView::DrawRulerScale(QImage& image) const
{
    const int W = image.width();
    const int H = image.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    const QFont font = numbersFont();
    p.setFont(font);
    const QFontMetrics metrics(font);
    const bool across = orientation_ == RulerOrientation::Horizontal;
    const QPen tickPen(QColor::fromRgb(kTickColour), 1);
    const std::vector<RulerTick> marks = ticks();
    // Numbers first, then the marks over them: a face whose last glyph
    // reaches past its advance must not hide the top of a mark.
    for (const RulerTick& t : marks) {
        if (!t.numbered)
            continue;
        // The trailing space is part of the measured width and keeps the digits clear of the mark.
        const QString text = QStringLiteral("%1 ").arg(t.value);
        const int tw = metrics.horizontalAdvance(text);
        p.setPen(QColor::fromRgb(kTextColour));
        if (across) {
            // Right edge at the tick, top at 0.
            p.drawText(QRect(t.position - tw, 0, tw, H), Qt::AlignLeft | Qt::AlignTop, text);
        } else {
            // Turned to read upwards, ending at the tick.
            p.save();
            // With a tick at 100 and a text 30 wide, the origin moves to y 130; after the quarter
            // turn the text runs up from there to 100.
            p.translate(0, t.position + tw);
            p.rotate(-90);
            p.drawText(QRect(0, 0, tw, W), Qt::AlignLeft | Qt::AlignTop, text);
            p.restore();
        }
    }
    p.setPen(tickPen);
    for (const RulerTick& t : marks) {
        if (across)
            p.drawLine(t.position, t.start, t.position, H);
        else
            p.drawLine(t.start, t.position, W, t.position);
    }
    p.setPen(QPen(QColor::fromRgb(kEdgeColour), 1));
    // The fixed length may pass the image's end, where the painter clips it.
    if (across)
        p.drawLine(0, H - 1, 3000, H - 1);
    else
        p.drawLine(W - 1, 0, W - 1, 3000);
}

QImage CRulerView::renderImage() const
{
    // A widget of zero width or height would give a null image that cannot be painted on, hence at
    // least one pixel each way.
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(QColor::fromRgb(kBackground));
    DrawRulerScale(image);
    // The pointer's line inverts what it crosses.
    QPainter p(&image);
    // This mode flips the destination bits and ignores the pen's colour, so the line shows on
    // background and marks alike.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.setPen(QPen(QColor(100, 100, 100), 1));
    if (orientation_ == RulerOrientation::Horizontal)
        p.drawLine(cursor_.x(), 0, cursor_.x(), image.height());
    else
        p.drawLine(0, cursor_.y(), image.width(), cursor_.y());
    return image;
}

void CRulerView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, renderImage());
}

void CRulerView::mouseMoveEvent(QMouseEvent* event)
{
    setCursorPoint(event->position().toPoint());
    // The base handler ignores the event, which lets the parent widget see the move too.
    QWidget::mouseMoveEvent(event);
}

} // namespace tk
