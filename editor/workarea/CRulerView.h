#pragma once
// CRulerView: one of the work area's two rulers, 20 pixels thick, above the
// label views (horizontal) or left of them (vertical). It shows millimetres
// of the label from the label origin at the view's scale (RulerScale.h for
// where the marks fall) and a thin inverted line where the pointer is.
//
// The origin and the pointer come in a label view's client coordinates and
// are used as they come, so that the ruler reads true for the view that
// lies along it.

#include "editor/workarea/RulerScale.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace tk {

class CRulerView : public QWidget
{
    Q_OBJECT

public:
    explicit CRulerView(QWidget* parent = nullptr);

    // The face name the numbers are written in, as the font library gives
    // it; until set, "Michroma" (the system substitutes when it is absent).
    void OnInitialUpdate(const QString& faceName = {});

    RulerOrientation orientation() const { return orientation_; }
    void setOrientation(RulerOrientation o);

    float horizontalScale() const { return scaleX_; }
    float verticalScale() const { return scaleY_; }
    void setScale(float horizontal, float vertical);
    QPoint origin() const { return origin_; }
    void setOrigin(QPoint origin);
    QPoint cursorPoint() const { return cursor_; }
    void setCursorPoint(QPoint point);
    QString faceName() const { return faceName_; }
    // The font the numbers are drawn in.
    QFont numbersFont() const;

    // The width of "99999" in the numbers' font: what the steps follow.
    int measureTextWidth() const;
    // The marks for the present size, origin and scale.
    std::vector<RulerTick> ticks() const;
    // The ruler as painted: the scale, then the pointer's line.
    QImage renderImage() const;

    static constexpr QRgb kBackground = 0xC8C8C8;
    static constexpr QRgb kTickColour = 0x6400FF; // RGB(100, 0, 255)
    static constexpr QRgb kTextColour = 0x202020;
    static constexpr QRgb kEdgeColour = 0xFAFAFA;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void DrawRulerScale(QImage& image) const;

    RulerOrientation orientation_ = RulerOrientation::Horizontal;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    QPoint origin_;
    QPoint cursor_;
    QString faceName_ = QStringLiteral("Michroma");
};

} // namespace tk
