#pragma once
// A printed label on disk: a 1-bit PNG and, beside it, its setup as JSON.

#include "tools/printer-emulator/lib/Session.h"

#include <string>

namespace tk::emu {

// Writes <dir>/label-NNNN.png and <dir>/label-NNNN.json (NNNN = index, from 1).
// Each file is written whole or not at all.
bool writeLabelFiles(const std::string& dir, int index, const PrintedLabel& label,
                     std::string* error);

std::string labelJson(const PrintedLabel& label);

} // namespace tk::emu
