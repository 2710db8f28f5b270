/*
 * Gives each command one integer, which the command table, the menus, the toolbars and the
 * drawing-tool pairs all share. PromptText and ToolTipText use the same number as a key into the
 * language texts, so a changed value loses its prompt and tool tip unless the texts change with
 * it. The values are distinct and positive, which leaves 0 free for separators and -1 for
 * kLookSubmenu.
 */
#pragma once
// The ids of the program's commands: the keys of the action registry and the
// ids the menus, toolbars and shortcuts name.

namespace tk::frame::cmd {

// Select, Text, Rectangle, Line, Ellipse, Picture, Barcode and Rfid each have a pair in
// kToolCommands as well as a row in Commands(). A new drawing tool needs both.
inline constexpr int Select = 32771;
inline constexpr int Barcode = 32774;
inline constexpr int Text = 32775;
inline constexpr int Line = 32777;
inline constexpr int Rectangle = 32778;
inline constexpr int Ellipse = 32779;
inline constexpr int Picture = 32780;
inline constexpr int ZoomIn = 32782;
inline constexpr int ZoomRectangle = 32784;
inline constexpr int FitWindow = 32785;
inline constexpr int Grid = 32788;
inline constexpr int AlignLeft = 32798;
inline constexpr int AlignTop = 32799;
inline constexpr int AlignBottom = 32800;
inline constexpr int SpaceVertically = 32808;
inline constexpr int NewLabel = 32812;
inline constexpr int OpenLabel = 32813;
inline constexpr int Save = 32814;
inline constexpr int PageSetting = 32815;
inline constexpr int DatabaseSetting = 32816;
inline constexpr int Print = 32817;
inline constexpr int Cut = 32819;
inline constexpr int Copy = 32820;
inline constexpr int Paste = 32821;
inline constexpr int Undo = 32822;
inline constexpr int Redo = 32823;
inline constexpr int ZoomOut = 32824;
inline constexpr int Bold = 32825;
inline constexpr int Underline = 32826;
inline constexpr int Italic = 32827;
// The two font boxes have no row in Commands(), so FindCommand returns null for them.
inline constexpr int FontNameBox = 32830;
inline constexpr int FontSizeBox = 32831;
inline constexpr int AlignRight = 32842;
inline constexpr int SaveAs = 32844;
inline constexpr int Delete = 32850;
inline constexpr int Rfid = 32851;
inline constexpr int SpaceHorizontally = 32853;
inline constexpr int VisitHome = 32855;
inline constexpr int About = 32856;
inline constexpr int LanguageEnglish = 32862;
inline constexpr int LanguageChinese = 32863;
inline constexpr int NewTemplate = 32874;
inline constexpr int SavePrinterTemplate = 32876;
inline constexpr int OrderNumbering = 32878;
inline constexpr int DownloadTemplates = 32880;
inline constexpr int FirmwareUpdate = 32883;
inline constexpr int CenterHorizontally = 32886;
inline constexpr int CenterVertically = 32887;
inline constexpr int Lace = 32896;
inline constexpr int RotateLeft90 = 32918;
inline constexpr int RotateLeft180 = 32919;
inline constexpr int RotateLeft1 = 32920;
inline constexpr int RotateRight1 = 32921;
inline constexpr int ShopName = 32922;
inline constexpr int Swallowtail = 32923;
inline constexpr int Close = 57602;
inline constexpr int Exit = 57665;
inline constexpr int Help = 57670;
// The visual styles: 205 to 219.
inline constexpr int LookFirst = 205;
// The range has a gap: 211 to 214 have no row in Commands(). Code that walks from LookFirst to
// LookLast must expect null from FindCommand; LookCommands() lists just the ids that exist.
inline constexpr int LookLast = 219;

} // namespace tk::frame::cmd
