#pragma once
// The font lists of the format toolbar: the system's font families followed
// by the printers' built-in bitmap fonts in the font-name box, and point sizes
// in the font-size box (the standard sizes for a system font, multiples of
// the cell for a bitmap font).
//
// The boxes are plain editable combo boxes that do not sort or insert what is
// typed. Filling and selecting here block the boxes' signals, so showing the
// selected component's font never applies a font to it again.

#include "platform/bitmapfont/BitmapFont.h"
#include "platform/records/AttributeRecords.h"

#include <string>
#include <string_view>
#include <vector>

class QComboBox;

namespace tk::shell {

// Which kind of font a face is.
enum class FontKind { System = 0, Bitmap = 1 };

// What the bold, italic and underline buttons and the two boxes show for the
// current selection.
struct FontControlState
{
    bool enabled = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

class FontLists
{
public:
    // Refills the system font names: every family of the font database once,
    // in descending order of their UTF-16 code units.
    void EnumerateSystemFonts();
    // Empties the bitmap-font list and fills it from the printers' table.
    void LoadBitmapFonts();

    const std::vector<std::u16string>& SystemFonts() const { return systemFonts_; }
    const BitmapFontList& BitmapFonts() const { return bitmapFonts_; }

    // The bitmap font of exactly this name (case counts), or null.
    const BitmapFontEntry* FindBitmapFont(std::u16string_view face) const;

    // Empties the name box and adds the system fonts, then the bitmap fonts.
    void FillFontNameCombo(QComboBox* nameBox) const;

    // Fills the size box: the standard sizes for a system font; for a bitmap
    // font the sizes of a cell of `baseHeight` dots at `dpi`.
    void BuildFontSizeList(QComboBox* sizeBox, FontKind kind, int baseHeight, int dpi) const;

    // A font was chosen for the selection: a system font gives the standard
    // sizes, a bitmap font of the list its own sizes at `dpi`; a bitmap font
    // that is not in the list leaves the size box as it is.
    void OnFontFaceChosen(QComboBox* sizeBox, FontKind kind, std::u16string_view face,
                          int dpi) const;

    // Shows the selection's font. With `hasFont` false the style buttons are
    // cleared and everything is disabled, and the boxes keep their contents.
    FontControlState UpdateFontControls(QComboBox* nameBox, QComboBox* sizeBox, bool hasFont,
                                        const LogFontW& font, int dpi) const;

private:
    std::vector<std::u16string> systemFonts_;
    BitmapFontList bitmapFonts_;
};

// Makes a combo box a font box: editable, sorting nothing and adding no item
// for what is typed.
void ConfigureFontBox(QComboBox* box);

// Empties the size box, clears its selection, and adds the texts of
// FontSizeBoxValues(sizes).
void FillFontSizeCombo(QComboBox* sizeBox, const std::vector<float>& sizes);

// Selects the font's face in the name box and its height in the size box; a
// text that is not an item of its box is shown as the box's text, without
// adding an item.
void SelectFontInCombos(QComboBox* nameBox, QComboBox* sizeBox, const LogFontW& font);

} // namespace tk::shell
