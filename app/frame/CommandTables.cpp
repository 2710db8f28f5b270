/*
 * Holds the fixed tables that describe commands, menus and toolbars, and the small lookups over
 * them. Menus and toolbars carry bare ids, while text, icon and shortcut sit in the row
 * FindCommand returns, so an id added to a menu needs a row in Commands() too. Each table is built
 * on the first call of its function and then shared by reference until the program ends. Prompts
 * and tool tips do not come from the tables: they are read from the language texts under the
 * command id and split at the first line break.
 */
#include "app/frame/CommandTables.h"

#include "app/frame/CommandIds.h"
#include "platform/language/Language.h"

namespace tk::frame {

using namespace cmd;

// Values left out of a row take the defaults of CommandInfo: NewTemplate stops after its icon, so
// it has no shortcut and is not checkable. A checkable row must spell out an empty shortcut to
// reach the last field. The text id may differ from the command id, as with NewLabel, which is
// command 32812 with text 46102.
const std::vector<CommandInfo>& Commands()
{
    // Menu texts: the command's own prompt where it reads as a menu item,
    // otherwise a text of its own.
    static const std::vector<CommandInfo> table = {
        {NewLabel, 46102, "document-new", "Ctrl+N"},
        {NewTemplate, 46203, "document-new-template"},
        {OpenLabel, 46103, "document-open", "Ctrl+O"},
        {Save, 32814, "document-save"},
        {SaveAs, 45121, "document-save-as"},
        {SavePrinterTemplate, 46204, "document-save-printer-template"},
        {PageSetting, 32815, "document-page-setup", "Ctrl+L"},
        {DatabaseSetting, 32816, "database-setting", "Ctrl+D"},
        {Print, 32817, "document-print", "Ctrl+P"},
        {Close, 46205, "window-close"},
        {Exit, 46104, "application-exit"},
        {Undo, 46207, "edit-undo", "Ctrl+Z"},
        {Redo, 46208, "edit-redo", "Ctrl+R"},
        {Cut, 32819, "edit-cut"},
        {Copy, 32820, "edit-copy"},
        {Paste, 32821, "edit-paste"},
        {Delete, 32850, "edit-delete"},
        {Select, 46216, "tool-select", "", true},
        {Text, 32775, "tool-text", "", true},
        {Rectangle, 32778, "tool-rectangle", "", true},
        {Line, 32777, "tool-line", "", true},
        {Ellipse, 32779, "tool-ellipse", "", true},
        {Picture, 32780, "tool-picture", "", true},
        {Barcode, 32774, "tool-barcode", "", true},
        {Rfid, 32851, "tool-rfid", "", true},
        {Lace, 32896, "label-lace", "", true},
        {Swallowtail, 32923, "label-swallowtail"},
        {ShopName, 32922, "label-shop-name"},
        {ZoomIn, 46217, "zoom-in"},
        {ZoomOut, 32824, "zoom-out"},
        {FitWindow, 32785, "zoom-fit-best"},
        {ZoomRectangle, 32784, "zoom-select", "", true},
        {Grid, 32788, "view-grid", "", true},
        {RotateLeft90, 32918, "rotate-left-90"},
        {RotateLeft180, 32919, "rotate-180"},
        {RotateLeft1, 32920, "rotate-left-1"},
        {RotateRight1, 32921, "rotate-right-90"},
        {AlignLeft, 32798, "align-left"},
        {AlignRight, 32842, "align-right"},
        {AlignTop, 32799, "align-top"},
        {AlignBottom, 32800, "align-bottom"},
        {CenterVertically, 32887, "center-vertical"},
        {CenterHorizontally, 32886, "center-horizontal"},
        {SpaceVertically, 32808, "space-vertical"},
        {SpaceHorizontally, 32853, "space-horizontal"},
        {Bold, 32825, "format-text-bold", "", true},
        {Underline, 32826, "format-text-underline", "", true},
        {Italic, 32827, "format-text-italic", "", true},
        {OrderNumbering, 46218, "order-numbering"},
        {DownloadTemplates, 46219, "download-templates"},
        {FirmwareUpdate, 46220, "firmware-update"},
        {LanguageEnglish, 46211, "", "", true},
        {LanguageChinese, 46212, "", "", true},
        {Help, 46214, "help-contents"},
        {VisitHome, 32855, "go-home"},
        {About, 32856, "help-about"},
        {205, 46230, "", "", true},
        {206, 46231, "", "", true},
        {207, 46232, "", "", true},
        {208, 46233, "", "", true},
        {209, 46234, "", "", true},
        {210, 46235, "", "", true},
        {215, 46240, "", "", true},
        {216, 46241, "", "", true},
        {217, 46242, "", "", true},
        {218, 46243, "", "", true},
        {219, 46244, "", "", true},
    };
    return table;
}

// A linear search that returns the first match. The pointer leads into the static table and stays
// valid, also across calls. The separator 0 and kLookSubmenu have no row and give null, so a
// caller building a menu has to handle these two before it looks up an id.
const CommandInfo* FindCommand(int id)
{
    for (const CommandInfo& c : Commands())
        if (c.id == id)
            return &c;
    return nullptr;
}

// The first number of each entry is a text id, the list holds command ids. kLookSubmenu in the
// menu titled 102 marks the place of the looks, whose ids are kept in LookCommands() and not
// repeated here.
const std::vector<MenuTable>& MainMenus()
{
    static const std::vector<MenuTable> menus = {
        {46201,
         {NewLabel, NewTemplate, OpenLabel, 0, Save, SaveAs, SavePrinterTemplate, 0, PageSetting,
          DatabaseSetting, Print, 0, Close, Exit}},
        {46206, {Undo, Redo, 0, Cut, Copy, Paste, Delete}},
        {101,
         {Select, Text, Rectangle, Line, Ellipse, Picture, Barcode, Rfid, 0, Lace, Swallowtail,
          ShopName}},
        {102,
         {ZoomIn, ZoomOut, FitWindow, ZoomRectangle, Grid, 0, RotateLeft90, RotateLeft180,
          RotateLeft1, RotateRight1, 0, kLookSubmenu}},
        {105,
         {AlignLeft, AlignRight, AlignTop, AlignBottom, 0, CenterVertically, CenterHorizontally, 0,
          SpaceVertically, SpaceHorizontally}},
        {106, {Bold, Italic, Underline}},
        {46215, {OrderNumbering, DownloadTemplates, FirmwareUpdate}},
        {46210, {LanguageEnglish, LanguageChinese}},
        {46213, {Help, 0, VisitHome, About}},
    };
    return menus;
}

// The lists are independent of the menus in content and order: Line, Ellipse, Barcode and Rfid are
// in a menu only, and Italic comes last here but second in its menu. Bars 330 and 325 share the
// title id 105, so a bar is told apart by its id, not its title.
const std::vector<ToolbarTable>& Toolbars()
{
    // In the order they are made.
    static const std::vector<ToolbarTable> bars = {
        {330,
         105,
         {NewLabel, OpenLabel, Save, 0, PageSetting, DatabaseSetting, Print, 0, Cut, Copy, Paste, 0,
          Undo, Redo, 0, About, VisitHome}},
        {310, 101, {Select, Text, Rectangle, Lace, Picture, Swallowtail, ShopName}},
        {319,
         102,
         {ZoomIn, ZoomOut, FitWindow, ZoomRectangle, Grid, RotateLeft90, RotateLeft180, RotateLeft1,
          RotateRight1}},
        {325,
         105,
         {AlignLeft, AlignRight, AlignTop, AlignBottom, CenterVertically, CenterHorizontally,
          SpaceVertically}},
        {358, 106, {Bold, Underline, Italic}},
    };
    return bars;
}

// Each id here has a checkable row in Commands(). A new look needs that row, an entry here and a
// row in kLooks, or it will look like 215.
const std::vector<int>& LookCommands()
{
    static const std::vector<int> looks = {205, 206, 207, 208, 209, 210, 215, 216, 217, 218, 219};
    return looks;
}

QString PromptText(int commandId)
{
    if (!lang::Has(commandId))
        return {};
    const QString text = lang::Text(commandId);
    // section() with 0, 0 gives the part before the first break, or the whole text if there is
    // none: "Save the label\nSave" gives "Save the label".
    return text.section(QLatin1Char('\n'), 0, 0);
}

QString ToolTipText(int commandId)
{
    if (!lang::Has(commandId))
        return {};
    const QString text = lang::Text(commandId);
    const int at = text.indexOf(QLatin1Char('\n'));
    // Only the first break divides: "A\nB\nC" gives "B\nC". A text without a break serves as both
    // prompt and tool tip, and one that ends in its only break gives an empty tip.
    return at < 0 ? text : text.mid(at + 1);
}

} // namespace tk::frame
