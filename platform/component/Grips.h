#pragma once
// Where the grips of a component lie on the page (mm). Their numbers are
// those of Jqx.h. The rotation grip stands a fixed number of screen pixels
// above the top edge, so it can be reached at any zoom.

#include "platform/component/Component.h"

#include <QPointF>

#include <vector>

namespace tk::component {

constexpr double kGripHalfPx = 4;     // a grip answers within 4 pixels of its centre
constexpr double kGripDrawHalfPx = 3; // and is drawn 6 pixels wide
constexpr double kRotateGripPx = 20;  // the rotation grip's distance above the top edge
constexpr double kLineHitPx = 3;      // a thin line answers within 3 pixels of its axis

struct GripPoint
{
    int grip;
    QPointF page; // mm
};

std::vector<GripPoint> gripPoints(const Component& c);

} // namespace tk::component
