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

// Qt loads its image format plugins on the first picture written, and they
// belong to the thread that wrote it: when that thread has ended by the time
// the process exits, their destruction corrupts the heap. Calling this on a
// thread that lives as long as the process (the one that starts the printer)
// loads them there, before the I/O thread writes any label.
void loadImageWriters();

} // namespace tk::emu
