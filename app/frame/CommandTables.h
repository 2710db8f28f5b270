#pragma once
// The tables the main frame's menus and toolbars are built from: every
// command once with its menu text, icon and shortcut; the menus and the five
// toolbars as lists of command ids (0 is a separator). The texts are ids of
// the language tables, so one table serves both languages.

#include <QString>

#include <vector>

namespace tk::frame {

struct CommandInfo
{
    int id = 0;
    int textId = 0;            // the menu text
    const char* icon = "";     // the icon theme's name; our own picture stands in
    const char* shortcut = ""; // a QKeySequence text, empty for none
    bool checkable = false;
};

struct MenuTable
{
    int titleId = 0;
    std::vector<int> items; // command ids; 0 a separator; kLookSubmenu the styles
};

struct ToolbarTable
{
    int id = 0;               // the toolbar's object name
    int nameId = 0;           // its title
    std::vector<int> buttons; // 0 a separator; the format bar's font boxes come first
};

// In a menu's items: the submenu of the visual styles.
inline constexpr int kLookSubmenu = -1;

const std::vector<CommandInfo>& Commands();
// The entry of an id, or null.
const CommandInfo* FindCommand(int id);
const std::vector<MenuTable>& MainMenus();
const std::vector<ToolbarTable>& Toolbars();
// The visual styles offered, in menu order.
const std::vector<int>& LookCommands();
// The status-bar prompt of a command: its text before a line break (the
// text after it is the tool tip). Empty for an id without a prompt.
QString PromptText(int commandId);
QString ToolTipText(int commandId);

} // namespace tk::frame
