/*
 * Works out the work area's rectangles from the client size by plain arithmetic, without touching
 * a widget.
 */
#include "editor/workarea/WorkAreaLayout.h"

#include <algorithm>

namespace tk {

WorkAreaLayout ComputeWorkAreaLayout(QSize client, int count)
{
    // A count of 0 or less becomes 1, which also keeps the division below valid.
    count = std::max(count, 1);
    const int W = client.width();
    const int H = client.height();
    WorkAreaLayout out;
    // Whole-number division leaves spare pixels at the right: a width of 1000 with 3 views gives
    // 980 / 3 = 326 each, at x = 20, 346 and 672, ending at 998.
    const int w = std::max(W - kRulerWidth, 0) / count;
    const int h = std::max(H - kBottomBarHeight - kRulerWidth, 0);
    for (int n = 0; n < count; ++n)
        out.containers.emplace_back(kRulerWidth + n * w, kRulerWidth, w, h);
    out.tipArea = QRect(0, 0, W, H);
    out.horizontalRuler = QRect(kRulerWidth, 0, W, kRulerWidth);
    out.verticalRuler = QRect(0, kRulerWidth, kRulerWidth, H);
    out.bottomBar = QRect(0, H - kBottomBarHeight, W, kBottomBarHeight);
    out.showButton = QRect(20, H - kBottomBarHeight, 100, kBottomBarHeight);
    out.otherButton = QRect(120, H - kBottomBarHeight, 100, kBottomBarHeight);
    out.printerModels = QRect(W - 200, H - 24, 200, 24);
    return out;
}

QRect InitialLabelArea(QSize client)
{
    return QRect(0, 0, client.width(), std::max(client.height() - 40, 0));
}

} // namespace tk
