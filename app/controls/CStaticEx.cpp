/*
 * Paints a text label whose colours follow the mouse. The mouse handlers maintain two flags,
 * hover_ and pressed_; state() turns them into an index, and paintEvent reads the three colour
 * arrays at that index. Changes only call update(), so painting happens later from the members'
 * current values. Size is left to the owner: setText does not resize the label, and GetTextWidth
 * tells how much room the text wants.
 */
#include "app/controls/CStaticEx.h"

#include "platform/component/Colorref.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace tk {

CStaticEx::CStaticEx(QWidget* parent) : QWidget(parent)
{
    // Read once: a later palette change does not reach the fill colour.
    const std::uint32_t window = colorrefFromColor(palette().color(QPalette::Window));
    textColor_.fill(0x000000);
    textBackColor_.fill(0xFFFFFF);
    fillColor_.fill(window);
    // Without tracking, move events would arrive only while a button is held.
    setMouseTracking(true);
}

void CStaticEx::setText(const QString& text)
{
    text_ = text;
    update();
}

void CStaticEx::setTextColor(State s, std::uint32_t colorref)
{
    textColor_[s] = colorref;
    update();
}

void CStaticEx::setTextBackColor(State s, std::uint32_t colorref)
{
    textBackColor_[s] = colorref;
    update();
}

void CStaticEx::setFillColor(State s, std::uint32_t colorref)
{
    fillColor_[s] = colorref;
    update();
}

void CStaticEx::setAlignment(Qt::Alignment align)
{
    align_ = align;
    update();
}

bool CStaticEx::SetLargeFont()
{
    QFont f = font();
    f.setFamily(QApplication::font().family());
    f.setPixelSize(20);
    setFont(f);
    update();
    return true;
}

void CStaticEx::SetTransparentText(bool on)
{
    transparentText_ = on;
    update();
}

void CStaticEx::SetParentBackground(bool on)
{
    parentBackground_ = on;
    update();
}

int CStaticEx::GetTextWidth() const
{
    if (text_.isEmpty())
        return 0;
    const int w = QFontMetrics(font()).horizontalAdvance(text_);
    // A text 30 pixels wide with 3 characters gives 30 + 10 = 40. The early return for an empty
    // text also keeps this from dividing by 0.
    return w + w / int(text_.size());
}

CStaticEx::State CStaticEx::state() const
{
    // A press normally finds hover_ set as well, so pressed_ is tested first.
    return pressed_ ? Pressed : hover_ ? Hover : Normal;
}

void CStaticEx::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const State s = state();
    // Not filling is the parent's background: child widgets are drawn over
    // their parent, so what lies under the label is always current.
    if (!parentBackground_)
        p.fillRect(rect(), colorFromColorref(fillColor_[s]));
    p.setFont(font());
    p.setPen(colorFromColorref(textColor_[s]));
    if (transparentText_) {
        p.setBackgroundMode(Qt::TransparentMode);
    } else {
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(colorFromColorref(textBackColor_[s]));
    }
    QRect r = rect();
    if (align_ & Qt::AlignVCenter) {
        p.drawText(r,
                   int(align_ & (Qt::AlignHorizontal_Mask | Qt::AlignVCenter)) | Qt::TextSingleLine,
                   text_);
        return;
    }
    const int fontHeight = QFontMetrics(font()).height();
    // Centres the height of one line: top 0, height 30 and a 16-pixel font give (29 + 1 - 16 - 0)
    // / 2 = 7. QRect::bottom() is the last row inside, hence the + 1.
    r.setTop(r.top() + (r.bottom() + 1 - fontHeight - r.top()) / 2);
    p.drawText(r, int(align_ & Qt::AlignHorizontal_Mask) | Qt::AlignTop, text_);
}

void CStaticEx::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (!hover_) {
        hover_ = true;
        update();
    }
}

void CStaticEx::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    leave();
}

void CStaticEx::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    // While a button is held, Qt keeps sending moves from outside the label, so leaving is
    // detected by position too.
    if (!rect().contains(event->position().toPoint())) {
        leave();
    } else if (!hover_) {
        hover_ = true;
        update();
    }
}

void CStaticEx::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    update();
    // Emitted last, so slots already see the pressed state.
    emit clicked();
}

void CStaticEx::leave()
{
    if (!hover_ && !pressed_)
        return;
    hover_ = false;
    pressed_ = false;
    update();
}

} // namespace tk
