#pragma once
// The printers' built-in bitmap fonts (the BmpFont_ calls).
//
// Our printers carry the same set of dot fonts at 203 and at 300 dots per
// inch: a font's cell is a fixed number of dots, so the same font prints
// smaller on a printer of the finer resolution. The font-size lists of the
// program turn a base height in dots and a resolution into point sizes.

#include <list>
#include <string>

struct BitmapFontEntry
{
    // The name shown in the font-name box and stored in label files.
    std::u16string faceName;
    // The height of the font's cell in printer dots.
    int baseHeight = 0;
    // The width of the font's cell in printer dots (0 for a proportional font).
    int cellWidth = 0;
    // The font's name in our command language ("TEXT x,y,\"<name>\",...").
    std::string commandName;
};

using BitmapFontList = std::list<BitmapFontEntry>;

// Makes the font table ready; it may be called any number of times. Returns 1.
int BmpFont_Initialize();

// Appends every built-in font, in the table's order, to `list` (which the
// caller empties first) and returns how many were appended. A null list
// gives 0.
int BmpFont_GetSupportFontList(BitmapFontList* list);
