#pragma once
// A label that draws its own text member in its own colours, one set for
// each of its states: normal, hovered and pressed. Colours are COLORREF
// values. It takes mouse input: hovering and pressing change its state, a
// press also reports clicked(), and leaving it returns it to normal.

#include <QColor>
#include <QWidget>

#include <array>
#include <cstdint>

namespace tk {

class CStaticEx : public QWidget
{
    Q_OBJECT
public:
    enum State { Normal = 0, Hover = 1, Pressed = 2 };

    explicit CStaticEx(QWidget* parent = nullptr);

    // What the label draws; the owner sets it and repaints.
    QString text() const { return text_; }
    void setText(const QString& text);

    std::uint32_t textColor(State s) const { return textColor_[s]; }
    std::uint32_t textBackColor(State s) const { return textBackColor_[s]; }
    std::uint32_t fillColor(State s) const { return fillColor_[s]; }
    void setTextColor(State s, std::uint32_t colorref);
    void setTextBackColor(State s, std::uint32_t colorref);
    void setFillColor(State s, std::uint32_t colorref);

    // Qt::AlignLeft (the default), Qt::AlignHCenter or Qt::AlignRight, with
    // Qt::AlignVCenter for a single line centred in the height.
    Qt::Alignment alignment() const { return align_; }
    void setAlignment(Qt::Alignment align);

    // The font at 20 pixels in the default face. True on success.
    bool SetLargeFont();
    // Text drawn without a background of its own.
    void SetTransparentText(bool on);
    // The label's background is the parent's, not its fill colour.
    void SetParentBackground(bool on);
    bool transparentText() const { return transparentText_; }
    bool parentBackground() const { return parentBackground_; }

    // The width the text needs in the label's own font, plus one character's
    // share (width / length); 0 for an empty text.
    int GetTextWidth() const;

    State state() const;
    bool hovering() const { return hover_; }
    bool pressed() const { return pressed_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void leave();

    QString text_;
    std::array<std::uint32_t, 3> textColor_;
    std::array<std::uint32_t, 3> textBackColor_;
    std::array<std::uint32_t, 3> fillColor_;
    Qt::Alignment align_ = Qt::AlignLeft;
    bool hover_ = false;
    bool pressed_ = false;
    bool transparentText_ = false;
    bool parentBackground_ = false;
};

} // namespace tk
