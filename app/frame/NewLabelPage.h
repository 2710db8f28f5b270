#pragma once
// The page a new label starts with: the page and label size, the second
// size pair, resolution, orientation, gap, media kind, ribbon, speed,
// density, reference point and feed offset from the settings, one row and
// one column.

#include "platform/records/PageRecord.h"

namespace tk::frame {

PageRecord NewLabelPageFromSettings();

} // namespace tk::frame
