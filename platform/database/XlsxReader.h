#pragma once
// Excel workbooks of the Office Open XML form (.xlsx): a zip archive of XML
// parts, read with libzip and pugixml.

#include "platform/database/DbBackend.h"

#include <cstddef>
#include <memory>
#include <string>

namespace tk::db {

// The same reader over bytes in memory (kept alive by the caller while the
// backend lives).
std::unique_ptr<Backend> openXlsxBuffer(const void* data, std::size_t size,
                                        const ReadLimits& limits, std::u16string& error);

// Whether an Excel number format shows a date or a time.
bool isDateFormat(int numFmtId, const std::u16string& formatCode);

} // namespace tk::db
