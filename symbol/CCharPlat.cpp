/*
 * Draws characters as a paged grid beside a scroll bar and lets the user pick one by mouse or
 * keyboard. Mouse positions become cells through cellAt(), and cells become character indexes
 * through indexOf(), which takes the shown page into account. The selection and the current
 * character are kept as indexes, so they survive a page change, while the hover is a cell of the
 * visible grid. The page follows the scroll bar: wheel, keys and select() move the bar, and its
 * handler updates the page and repaints.
 */
#include "symbol/CCharPlat.h"

#include "symbol/GridChars.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace tk::symbol {

CCharPlat::CCharPlat(const std::vector<char16_t>& chars, QWidget* parent)
    : QWidget(parent), chars_(chars), scroll_(new QScrollBar(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("1002"));
    // Without tracking, move events would come only while a button is held, and the hover frame
    // would not follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    scroll_->setRange(0, LastGridPage(chars_.size()));
    scroll_->setSingleStep(1);
    scroll_->setPageStep(1);
    scroll_->setValue(0);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) {
        page_ = v;
        update();
    });
}

// The width left of the scroll bar is divided as a double, so the columns fill it without a
// leftover strip. It can be zero or negative in a very narrow widget, which cellAt() checks before
// dividing.
double CCharPlat::cellWidth() const
{
    return double(width() - kScrollBarWidth) / kGridColumns;
}

double CCharPlat::cellHeight() const
{
    return double(height()) / kGridRows;
}

QRectF CCharPlat::cellRect(int column, int row) const
{
    return QRectF(column * cellWidth(), row * cellHeight(), cellWidth(), cellHeight());
}

std::optional<QPoint> CCharPlat::cellAt(QPoint pos) const
{
    // Negative positions are refused first because the conversion to int rounds toward zero: -3 /
    // 20.0 is -0.15 and would count as column 0.
    if (cellWidth() <= 0 || cellHeight() <= 0 || pos.x() < 0 || pos.y() < 0)
        return std::nullopt;
    const int column = int(pos.x() / cellWidth()), row = int(pos.y() / cellHeight());
    if (column >= kGridColumns || row >= kGridRows)
        return std::nullopt;
    return QPoint(column, row);
}

std::optional<std::size_t> CCharPlat::indexOf(QPoint cell) const
{
    // Counts whole rows before the cell, then adds the column. In a grid of 10 columns and 5 rows,
    // column 3 of row 2 on page 1 would give 3 + (1 * 5 + 2) * 10 = 73. Cells after the last
    // character have no index.
    const std::size_t i = std::size_t(cell.x()) +
                          (std::size_t(page_) * kGridRows + std::size_t(cell.y())) * kGridColumns;
    if (i >= chars_.size())
        return std::nullopt;
    return i;
}

std::optional<char16_t> CCharPlat::selectedChar() const
{
    if (!selected_)
        return std::nullopt;
    return chars_[*selected_];
}

// The character last pointed at or selected. It stays after the mouse leaves, because leaveEvent()
// clears only the hover.
std::optional<char16_t> CCharPlat::currentChar() const
{
    if (!current_)
        return std::nullopt;
    return chars_[*current_];
}

void CCharPlat::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scroll_->setGeometry(width() - kScrollBarWidth, 0, kScrollBarWidth, height());
}

// The order matters: the selection fill goes under the grid lines, the hover frame over them, and
// the characters on top of all.
void CCharPlat::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double cw = cellWidth(), ch = cellHeight();
    p.fillRect(rect(), Qt::white);
    // The selected cell, when it is on the page shown.
    if (selected_ && *selected_ / kGridPageSize == std::size_t(page_)) {
        const int in = int(*selected_ % kGridPageSize);
        p.fillRect(cellRect(in % kGridColumns, in / kGridColumns), QColor(0x50, 0x50, 0x50));
    }
    p.setPen(QPen(Qt::black, 1));
    // The last vertical line closes the grid at the scroll bar. The horizontal loop stops one
    // earlier, as a line at height() would fall just outside the widget.
    for (int k = 0; k <= kGridColumns; ++k)
        p.drawLine(QLineF(k * cw, 0, k * cw, height()));
    for (int k = 0; k < kGridRows; ++k)
        p.drawLine(QLineF(0, k * ch, kGridColumns * cw, k * ch));
    if (hover_) {
        p.setPen(QPen(Qt::red, 2));
        p.drawRect(cellRect(hover_->x(), hover_->y()));
    }
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("WenQuanYi Micro Hei")});
    // Two thirds of the cell height, so 30 gives 20. The lower bound is needed because a pixel
    // size must be above zero.
    font.setPixelSize(std::max(1, int(ch * 2 / 3)));
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    p.setFont(font);
    p.setPen(Qt::black);
    for (int row = 0; row < kGridRows; ++row)
        for (int column = 0; column < kGridColumns; ++column)
            if (const auto i = indexOf(QPoint(column, row)))
                p.drawText(cellRect(column, row), Qt::AlignCenter | Qt::TextSingleLine,
                           QString(QChar(chars_[*i])));
}

void CCharPlat::mouseMoveEvent(QMouseEvent* event)
{
    const auto cell = cellAt(event->position().toPoint());
    if (cell != hover_) {
        hover_ = cell;
        update();
    }
    // Over an empty cell the previous current character is kept.
    if (cell)
        if (const auto i = indexOf(*cell))
            current_ = i;
}

void CCharPlat::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (hover_) {
        hover_.reset();
        update();
    }
}

// The index must be below the number of characters, as selectedChar() and currentChar() read with
// it unchecked.
void CCharPlat::select(std::size_t index)
{
    selected_ = index;
    current_ = index;
    const int page = int(index / kGridPageSize);
    if (page != page_)
        scroll_->setValue(page);
    // Needed for a selection on the page already shown, where the scroll bar does not move and its
    // handler does not repaint.
    update();
}

void CCharPlat::mousePressEvent(QMouseEvent* event)
{
    // Any button takes the focus, so that the keys work afterwards, but only the left one selects.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    if (const auto cell = cellAt(event->position().toPoint()))
        if (const auto i = indexOf(*cell))
            select(*i);
}

void CCharPlat::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const auto cell = cellAt(event->position().toPoint())) {
        if (const auto i = indexOf(*cell)) {
            // Selecting before the signal lets a receiver that asks for the selected character get
            // the chosen one.
            select(*i);
            emit chosen(chars_[*i]);
        }
    }
}

void CCharPlat::wheelEvent(QWheelEvent* event)
{
    // A usual wheel notch is 120, and turning it away from the user is positive and goes back a
    // page. Smaller deltas such as 60 divide to 0 and are dropped.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        scroll_->setValue(scroll_->value() - steps);
    event->accept();
}

void CCharPlat::keyPressEvent(QKeyEvent* event)
{
    // With no characters, last would be -1 and the clamp below would have an upper bound under its
    // lower one.
    if (chars_.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const long long last = (long long)chars_.size() - 1;
    // Signed, with -1 for no selection, so a move can go below zero and be clamped instead of
    // wrapping. Each arrow key then starts at the first character.
    long long i = selected_ ? (long long)*selected_ : -1;
    switch (event->key()) {
    case Qt::Key_Left:
        i = i < 0 ? 0 : i - 1;
        break;
    case Qt::Key_Right:
        i = i + 1;
        break;
    case Qt::Key_Up:
        i = i < 0 ? 0 : i - kGridColumns;
        break;
    case Qt::Key_Down:
        i = i < 0 ? 0 : i + kGridColumns;
        break;
    case Qt::Key_PageUp:
        // The page keys turn the page and leave the selection where it is; the scroll bar keeps
        // the value in range.
        scroll_->setValue(scroll_->value() - 1);
        return;
    case Qt::Key_PageDown:
        scroll_->setValue(scroll_->value() + 1);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Moves past an end stop there: with 10 columns and 100 characters, down from 95 gives 105 and
    // selects 99, and up from 3 gives -7 and selects 0.
    select(std::size_t(std::clamp(i, 0LL, last)));
}

} // namespace tk::symbol
