#pragma once
// Worksheets as tables: shared by the .xls and .xlsx readers.

#include "platform/database/DbBackend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tk::db {

struct SheetCell
{
    std::uint32_t row;
    std::uint32_t col;
    std::u16string value;
};

// "Sheet1" is listed as "Sheet1$".
std::u16string sheetTableName(const std::u16string& sheet);
// The sheet that a stored table name means: "Sheet1$", "'My Sheet$'" or the
// bare name, compared exactly first and then without ASCII case; sheets.size()
// when none.
std::size_t findSheet(const std::vector<std::u16string>& sheets, std::u16string requested);

// The sheets of a workbook as the tables it offers.
std::vector<TableInfo> sheetTables(const std::vector<std::u16string>& sheets);
// The index of the sheet a stored table name means (findSheet); false with the
// message when the workbook has no such sheet.
bool selectSheet(const std::vector<std::u16string>& sheets, const std::u16string& name,
                 std::size_t& index, std::u16string& error);

// The used rows from the first that holds a value; that row names the fields.
// False when the used range holds more than maxCells cells.
bool sheetToTable(const std::vector<SheetCell>& cells, std::size_t maxCells, TableData& out,
                  std::u16string& error);

} // namespace tk::db
