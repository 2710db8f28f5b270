#pragma once
// The first records of a table or text file, read through the Database
// library exactly as printing reads them: a connection of its own is opened
// from the settings, and each record is read and stepped on as a printed
// label reads and steps it.

#include "platform/records/DbConnectionRecord.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tk {

struct DbPreview
{
    std::vector<std::u16string> fields;
    std::vector<std::vector<std::u16string>> rows;
    // Why the table could not be read; empty when it was.
    std::u16string error;
};

// At most maxRows records from the first, whatever the stepping fields of
// `source` say: forward one record per label. The connection comes from
// `createConnection` (as Ado_CreateInstance makes one, 0 when none can be
// made) and is released after.
DbPreview ReadDbPreview(const DbStructRecord& source, int maxRows,
                        const std::function<std::int32_t()>& createConnection);

} // namespace tk
