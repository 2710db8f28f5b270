// Excel 97-2003 workbooks of any bytes: the compound file, the workbook
// stream and the cells of every sheet.

#include "platform/database/DbBackend.h"
#include "tests/platform/database/FuzzInputFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // freexl reads the file by its path.
    static tk::test::FuzzInputFile file(".xls");
    tk::db::ReadLimits limits;
    limits.maxCells = 100000;
    std::u16string error;
    auto book = tk::db::openXls(file.write(data, size), limits, error);
    if (!book)
        return 0;
    for (const auto& t : book->tables()) {
        tk::db::TableData table;
        book->readTable(t.name, table, error);
    }
    return 0;
}
