#pragma once
// Drawing a component on a target: the screen (antialiased, at the
// component's scale in pixels per mm) or the printer (dots per mm, no
// antialiasing, only pure black and white for black-and-white content).

#include "platform/component/Component.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include <cstdint>

class QPainter;

namespace tk::component {

struct RenderTarget
{
    QPainter* painter = nullptr;
    double sx = 1, sy = 1; // device units per mm
    bool print = false;

    QPointF map(QPointF mm) const { return {mm.x() * sx, mm.y() * sy}; }
    // Printed edges fall on whole dots, so that a 10 mm box at 8 dots per mm
    // is exactly 80 dots wide wherever it stands.
    double snap(double v) const;
    // A printed stroke is at least one dot.
    double strokeX(double mm) const;
    double strokeY(double mm) const;
    // The colour a record colour prints or shows in: printing knows only ink
    // (pure black) and paper (pure white); no colour stays invalid.
    QColor ink(std::uint32_t colorref) const;
    // The box in device units, its edges snapped when printing.
    QRectF deviceBox(const Box& b) const;
    // Turns the painter about the box's centre by the box's angle.
    void rotateAbout(const Box& b) const;
};

void renderComponent(Component& c, const RenderTarget& t);
void renderSelection(const Component& c, const RenderTarget& t);

// The kinds' renderers.
void renderBox(const Component& c, const RenderTarget& t);
void renderEllipse(const Component& c, const RenderTarget& t);
void renderLine(const Component& c, const RenderTarget& t);
void renderPicture(Component& c, const RenderTarget& t);
void renderRfid(const Component& c, const RenderTarget& t);
// A dashed frame standing for content the engine cannot draw yet.
void renderPlaceholderFrame(const Component& c, const RenderTarget& t);

} // namespace tk::component
