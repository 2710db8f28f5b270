#pragma once
// The visual styles of the main frame ("ApplicationLook", commands 205 to
// 219) as Qt styles and palettes.

#include <QPalette>
#include <QString>

namespace tk::frame {

struct VisualStyle
{
    QString styleName; // a QStyleFactory key; empty for the platform's own
    QPalette palette;  // the style's standard palette when usePalette is false
    bool usePalette = false;
    bool smartDocking = false; // animated, nested docking
};

// The style of a look id; ids that name no style of their own give the one
// that the styles without a name share.
VisualStyle VisualStyleOf(int look);

} // namespace tk::frame
