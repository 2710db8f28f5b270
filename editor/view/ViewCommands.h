#pragma once
// The command ids of the label view's own commands, as the menus, toolbars
// and keys of the program name them.

namespace tk {

enum class ViewCommand : int {
    ZoomIn = 32782,
    ZoomRectangle = 32784,
    FitWindow = 32785,
    Grid = 32788,
    DbSettings = 32816,
    Cut = 32819,
    Copy = 32820,
    Paste = 32821,
    ZoomOut = 32824,
    FontName = 32830,
    FontSize = 32831,
    Delete = 32850,
    Attributes = 32854,
    BringToFront = 32884,
    SendToBack = 32885,
    RotateLeft90 = 32918,
    RotateLeft180 = 32919,
    RotateLeft1 = 32920,
    RotateRight1 = 32921,
};

// Whether a command can run now, and whether it shows checked (the grid, the
// armed zoom rectangle).
struct ViewCommandState
{
    bool enabled = false;
    bool checked = false;
    friend bool operator==(const ViewCommandState&, const ViewCommandState&) = default;
};

} // namespace tk
