// Workbooks of any bytes: the zip archive, its XML parts and the cells.

#include "platform/database/XlsxReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tk::db::ReadLimits limits;
    limits.maxCells = 100000;
    limits.maxTextBytes = std::size_t(8) << 20;
    std::u16string error;
    auto book = tk::db::openXlsxBuffer(data, size, limits, error);
    if (!book)
        return 0;
    for (const auto& t : book->tables()) {
        tk::db::TableData table;
        book->readTable(t.name, table, error);
    }
    return 0;
}
