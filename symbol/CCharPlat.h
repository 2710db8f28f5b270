#pragma once
// The picker's grid of special symbols: 10 x 10 cells a page, one page shown,
// paged by the scroll bar at its right, the wheel and Page Up and Page Down.
// The pointer over a cell makes its character the current one; a click or
// the arrow keys select a cell, a double-click chooses it.

#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

class QScrollBar;

namespace tk::symbol {

class CCharPlat : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kScrollBarWidth = 18;

    explicit CCharPlat(const std::vector<char16_t>& chars, QWidget* parent = nullptr);

    QScrollBar* scrollBar() const { return scroll_; }
    int page() const { return page_; }
    // The selected character, or nothing.
    std::optional<char16_t> selectedChar() const;
    std::optional<std::size_t> selectedIndex() const { return selected_; }
    std::optional<char16_t> currentChar() const;
    // The cell (column, row) of the page shown at a point, or nothing.
    std::optional<QPoint> cellAt(QPoint pos) const;
    QRectF cellRect(int column, int row) const;

signals:
    void chosen(char16_t c);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    double cellWidth() const;
    double cellHeight() const;
    std::optional<std::size_t> indexOf(QPoint cell) const;
    void select(std::size_t index);

    const std::vector<char16_t>& chars_;
    QScrollBar* scroll_;
    int page_ = 0;
    std::optional<QPoint> hover_;
    std::optional<std::size_t> selected_;
    std::optional<std::size_t> current_;
};

} // namespace tk::symbol
