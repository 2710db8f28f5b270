#include "editor/workarea/RulerScale.h"

#include <cmath>

namespace tk {

namespace {

// Beyond these a ruler has nothing sensible to show; inside them every step
// and position fits an int.
constexpr float kMinScale = 1e-3f;
constexpr float kMaxScale = 1e4f;
constexpr double kMaxStep = 1e6;
// A bound on the ticks of one side, for steps finer than a pixel.
constexpr int kMaxTicks = 100000;

bool usableScale(float s)
{
    return std::isfinite(s) && s >= kMinScale && s <= kMaxScale;
}

// The tick's start by how the value falls on the steps.
int tickStart(int value, int major, int extent)
{
    if (value % major == 0)
        return 0;
    if (value % (major / 2) == 0)
        return extent / 2;
    return extent * 9 / 12;
}

} // namespace

int RulerMajorStep(int textWidth, float horizontalScale)
{
    if (!usableScale(horizontalScale) || textWidth < 0)
        return 0;
    const double steps = std::floor((double(textWidth) / horizontalScale * 1.8 + 10.0) / 10.0);
    if (!(steps * 10.0 <= kMaxStep))
        return 0;
    return 10 * int(steps);
}

std::vector<RulerTick> RulerTicks(RulerOrientation orientation, int width, int height,
                                  float horizontalScale, float verticalScale, QPoint origin,
                                  int textWidth)
{
    std::vector<RulerTick> ticks;
    const bool across = orientation == RulerOrientation::Horizontal;
    const float s = across ? horizontalScale : verticalScale;
    const int major = RulerMajorStep(textWidth, horizontalScale);
    if (major == 0 || !usableScale(s))
        return ticks;
    const int minor = major / 10;
    const int length = across ? width : height; // along the ruler
    const int extent = across ? height : width; // across the ruler
    const int o = across ? origin.x() : origin.y();

    // Right of (below) the origin. Positions left of the ruler are skipped
    // without being listed; the first listed is the first at or after 0.
    if (length > o) {
        long long first = 0;
        if (o < 0)
            first = (long long)(std::floor(double(-o) / (double(minor) * s))) * minor;
        for (long long v = first, n = 0; n < kMaxTicks; v += minor, ++n) {
            const double p = o + double(v) * s;
            if (p >= length)
                break;
            if (p < 0)
                continue;
            RulerTick t;
            t.position = int(p);
            t.start = tickStart(int(v), major, extent);
            t.numbered = v % major == 0;
            t.value = int(v);
            ticks.push_back(t);
        }
    }
    // Left of (above) the origin. Above the origin the vertical ruler draws
    // its full ticks at every second major step.
    if (o > 0) {
        for (long long k = minor, n = 0; n < kMaxTicks; k += minor, ++n) {
            const double p = o - double(k) * s;
            if (p <= 0)
                break;
            if (p >= length)
                continue;
            RulerTick t;
            t.position = int(p);
            if (across) {
                t.start = tickStart(int(k), major, extent);
            } else if (k % (2 * major) == 0) {
                t.start = 0;
            } else if (k % major == 0) {
                t.start = extent / 2;
            } else {
                t.start = extent * 9 / 12;
            }
            t.numbered = k % major == 0;
            t.value = -int(k);
            ticks.push_back(t);
        }
    }
    return ticks;
}

} // namespace tk
