/*
 * Maps a look id to a Qt style name, an optional palette and a docking flag by way of a constant
 * table. VisualStyleOf only describes the look; applying it is left to the caller.
 */
#include "app/frame/VisualStyles.h"

#include <QColor>

#include <iterator>

namespace tk::frame {

namespace {

QPalette tinted(QRgb window, QRgb base, QRgb text, QRgb highlight)
{
    // This constructor derives the remaining roles and shades from the window colour. QColor(QRgb)
    // ignores the alpha byte, so 0xf4f4f4 is opaque.
    QPalette p{QColor(window)};
    p.setColor(QPalette::Window, QColor(window));
    p.setColor(QPalette::Button, QColor(window));
    p.setColor(QPalette::Base, QColor(base));
    // lighter(104) is 4 percent brighter, enough to tell alternate rows apart.
    p.setColor(QPalette::AlternateBase, QColor(window).lighter(104));
    p.setColor(QPalette::WindowText, QColor(text));
    p.setColor(QPalette::ButtonText, QColor(text));
    p.setColor(QPalette::Text, QColor(text));
    p.setColor(QPalette::Highlight, QColor(highlight));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

struct Look
{
    int id;
    const char* style; // empty: the platform's own
    bool tinted;
    QRgb window, base, text, highlight;
    bool smartDocking;
};

// 205 the platform's style, 207 the classic one, 210 the plain Fusion look;
// the others Fusion with a palette of their own. An id not listed looks as
// the last row.
constexpr Look kLooks[] = {
    {205, "", false, 0, 0, 0, 0, false},
    {206, "Fusion", true, 0xf4f4f4, 0xffffff, 0x000000, 0x316ac5, false},
    {207, "Windows", false, 0, 0, 0, 0, false},
    {208, "Fusion", true, 0xd6e4f5, 0xffffff, 0x000000, 0x2a5db0, true},
    {209, "Fusion", true, 0xeee8d5, 0xffffff, 0x000000, 0x9a6a2a, true},
    {210, "Fusion", false, 0, 0, 0, 0, true},
    {216, "Fusion", true, 0x353538, 0x242426, 0xe8e8e8, 0x3d8ee0, true},
    {217, "Fusion", true, 0xe3e6ea, 0xffffff, 0x000000, 0x5a6e86, true},
    {218, "Fusion", true, 0xd8eeec, 0xffffff, 0x000000, 0x1f8a84, true},
    {219, "Fusion", true, 0xfafafa, 0xffffff, 0x000000, 0x0078d7, true},
    {215, "Fusion", true, 0xc9dbf2, 0xffffff, 0x000000, 0x1e5aa8, true},
};

} // namespace

VisualStyle VisualStyleOf(int look)
{
    // The search starts from the last row, so an id such as 212 gets the look of 215. That row
    // must stay last; new rows go above it.
    const Look* row = &kLooks[std::size(kLooks) - 1];
    for (const Look& l : kLooks)
        if (l.id == look)
            row = &l;
    VisualStyle s;
    s.styleName = QString::fromLatin1(row->style);
    s.usePalette = row->tinted;
    // An untinted row leaves the palette at its default, and OnApplicationLook then takes the
    // standard palette of the style instead.
    if (row->tinted)
        s.palette = tinted(row->window, row->base, row->text, row->highlight);
    s.smartDocking = row->smartDocking;
    return s;
}

} // namespace tk::frame
