#pragma once
// The label view's interaction modes and the drawing tools that arm them.

#include <cstdint>

namespace tk {

// The tool the shell hands to the view for placing a new component.
enum class DrawingTool : std::int32_t {
    Select = 0,
    Text = 1,
    Rectangle = 2,
    Line = 3,
    Ellipse = 4,
    Picture = 5,
    Barcode = 6,
    Rfid = 7,
};

// What the pointer is doing in the view. Modes 1 to 7 are the armed tools,
// numbered as DrawingTool.
enum class ViewMode : std::int32_t {
    Idle = 0,
    ToolText = 1,
    ToolRectangle = 2,
    ToolLine = 3,
    ToolEllipse = 4,
    ToolPicture = 5,
    ToolBarcode = 6,
    ToolRfid = 7,
    PictureCursor = 10, // a cursor state nothing in the editor sets
    OverResizeGrip = 11,
    Resizing = 12,
    OverRotationGrip = 13,
    Moving = 20,
    InPlaceEditPending = 21,
    Rotating = 22,
    RubberBand = 23,
    ZoomRectangle = 24,
    MovePending = 100,
    ResizePending = 101,
    RotationPending = 102,
};

constexpr ViewMode modeForTool(DrawingTool tool)
{
    const auto t = std::int32_t(tool);
    return t >= 1 && t <= 7 ? ViewMode(t) : ViewMode::Idle;
}

constexpr bool isToolMode(ViewMode mode)
{
    const auto m = std::int32_t(mode);
    return m >= 1 && m <= 7;
}

} // namespace tk
