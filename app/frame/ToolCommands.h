#pragma once
// The drawing-tool commands and the tool each arms in the label views; one of
// them is checked at a time.

#include "app/frame/CommandIds.h"
#include "editor/view/ViewMode.h"

#include <utility>

namespace tk::frame {

inline constexpr std::pair<int, DrawingTool> kToolCommands[] = {
    {cmd::Select, DrawingTool::Select},       {cmd::Text, DrawingTool::Text},
    {cmd::Rectangle, DrawingTool::Rectangle}, {cmd::Line, DrawingTool::Line},
    {cmd::Ellipse, DrawingTool::Ellipse},     {cmd::Picture, DrawingTool::Picture},
    {cmd::Barcode, DrawingTool::Barcode},     {cmd::Rfid, DrawingTool::Rfid},
};

} // namespace tk::frame
