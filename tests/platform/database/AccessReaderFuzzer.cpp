// Access databases of any bytes: the catalog, the table definitions and the
// rows of every table, with the text in the code page the file records.

#include "platform/database/DbBackend.h"
#include "tests/platform/database/FuzzInputFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // libmdb reads the file by its path.
    static tk::test::FuzzInputFile file(".mdb");
    tk::db::ReadLimits limits;
    limits.maxCells = 100000;
    std::u16string error;
    auto db = tk::db::openAccess(file.write(data, size), limits, error);
    if (!db)
        return 0;
    for (const auto& t : db->tables()) {
        tk::db::TableData table;
        db->readTable(t.name, table, error);
    }
    return 0;
}
