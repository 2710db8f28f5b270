#pragma once
// Where the work area places its children for a client size: the label
// containers side by side right of the vertical ruler and below the
// horizontal one, the rulers, the bottom bar with its two buttons and the
// printer-model text.

#include <QRect>
#include <QSize>

#include <vector>

namespace tk {

// The thickness of both rulers and the offset of the label containers.
inline constexpr int kRulerWidth = 20;
// The bar at the bottom.
inline constexpr int kBottomBarHeight = 25;

struct WorkAreaLayout
{
    std::vector<QRect> containers; // in face order
    QRect horizontalRuler;
    QRect verticalRuler;
    QRect tipArea;
    QRect bottomBar;     // 1156
    QRect showButton;    // 1158
    QRect otherButton;   // 1157
    QRect printerModels; // 1162
};

// The layout for `count` label views (at least 1) in a client of `client`;
// widths and heights that would fall below 0 are 0.
WorkAreaLayout ComputeWorkAreaLayout(QSize client, int count);

// The label area at the initial update: the client less 40 pixels at the
// bottom.
QRect InitialLabelArea(QSize client);

} // namespace tk
