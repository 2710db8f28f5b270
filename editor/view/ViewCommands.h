#pragma once
// The command ids of the label view's own commands, as the menus, toolbars
// and keys of the program name them.

namespace tk {

enum class ViewCommand : int {
    Cut = 32819,
    Copy = 32820,
    Paste = 32821,
    Delete = 32850,
    Attributes = 32854,
    BringToFront = 32884,
    SendToBack = 32885,
};

} // namespace tk
