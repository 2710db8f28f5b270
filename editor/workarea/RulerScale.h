#pragma once
// The marks of a ruler: where its ticks and numbers fall for a label origin
// and a scale, worked out apart from painting so that the numbers can be
// checked.
//
// Millimetres are counted from the label origin. The major step M follows
// the width t of "99999" in the ruler's font, so that the numbers never run
// into each other: M = 10 x int(((t / s) x 1.8 + 10) / 10) with s the
// horizontal scale (both rulers use it); the minor step is M / 10 and the
// half step M / 2. A scale that is not a finite number above zero, or so
// large or small that a step would not fit a whole number, gives no marks.

#include <QPoint>

#include <vector>

namespace tk {

enum class RulerOrientation { Horizontal = 0, Vertical = 1 };

// The major step in millimetres for a text width in pixels and a scale in
// pixels per millimetre; 0 when nothing can be drawn at that scale.
int RulerMajorStep(int textWidth, float horizontalScale);

struct RulerTick
{
    int position = 0; // across (horizontal ruler) or down (vertical ruler)
    int start = 0;    // where the tick begins: it runs from here to the far edge
    bool numbered = false;
    int value = 0; // the millimetres written at a numbered tick
};

// Every tick of a ruler `width` x `height` pixels: right of (below) the
// origin first, from the origin on, then left of (above) it, nearest first.
std::vector<RulerTick> RulerTicks(RulerOrientation orientation, int width, int height,
                                  float horizontalScale, float verticalScale, QPoint origin,
                                  int textWidth);

} // namespace tk
