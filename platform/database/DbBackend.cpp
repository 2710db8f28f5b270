/*
 * Shapes worksheet cells into a table of fields and rows, and picks the reader for an Excel file.
 * openExcel checks the file and its first bytes before it passes the path on. selectSheet resolves
 * a stored table name through findSheet, and sheetToTable has nameFields complete the heading row.
 * Nothing is kept between calls, and failures leave a message in error.
 */
#include "platform/database/DbBackend.h"

#include "platform/database/DbText.h"
#include "platform/database/FileAccess.h"
#include "platform/database/SheetTable.h"

#include <algorithm>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace tk::db {

// Works from left to right, so the first column with a name keeps it: A, empty, A become A, F2,
// F3. Names compare exactly here, so A and a both stay.
void nameFields(std::vector<std::u16string>& names)
{
    std::set<std::u16string> seen;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::u16string& n = names[i];
        if (n.empty() || seen.count(n))
            n = u"F" + formatNumber(static_cast<long long>(i + 1));
        seen.insert(n);
    }
}

std::u16string sheetTableName(const std::u16string& sheet)
{
    // Listed the way the Windows drivers list a worksheet, so that table lists
    // stored by them name the same sheets.
    return sheet + u"$";
}

std::vector<TableInfo> sheetTables(const std::vector<std::u16string>& sheets)
{
    std::vector<TableInfo> out;
    for (const auto& s : sheets)
        out.push_back({sheetTableName(s), u"TABLE"});
    return out;
}

bool selectSheet(const std::vector<std::u16string>& sheets, const std::u16string& name,
                 std::size_t& index, std::u16string& error)
{
    index = findSheet(sheets, name);
    if (index < sheets.size())
        return true;
    error = u"工作簿中没有工作表：" + name;
    return false;
}

std::size_t findSheet(const std::vector<std::u16string>& sheets, std::u16string requested)
{
    // The quotes go first, because in 'Sheet1$' they hide the dollar sign from the next test.
    if (requested.size() >= 2 && requested.front() == u'\'' && requested.back() == u'\'')
        requested = requested.substr(1, requested.size() - 2);
    if (!requested.empty() && requested.back() == u'$')
        requested.pop_back();
    // The exact pass covers the whole list before case is ignored, so data finds the sheet data
    // even when Data stands before it.
    for (std::size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i] == requested)
            return i;
    for (std::size_t i = 0; i < sheets.size(); ++i)
        if (equalsIgnoringAsciiCase(sheets[i], requested))
            return i;
    return sheets.size();
}

bool sheetToTable(const std::vector<SheetCell>& cells, std::size_t maxCells, TableData& out,
                  std::u16string& error)
{
    out = TableData{};
    std::uint32_t firstRow = UINT32_MAX, lastRow = 0, lastCol = 0;
    bool any = false;
    for (const SheetCell& c : cells) {
        if (c.value.empty())
            continue;
        any = true;
        firstRow = std::min(firstRow, c.row);
        lastRow = std::max(lastRow, c.row);
        lastCol = std::max(lastCol, c.col);
    }
    // A sheet without values is an empty table, not an error.
    if (!any)
        return true;
    // Columns count from 0 but rows from the first filled one: cells in rows 2 to 4 and columns 1
    // to 3 give 4 fields, the first named F1, and 2 records.
    const std::size_t width = std::size_t(lastCol) + 1;
    const std::size_t height = std::size_t(lastRow - firstRow) + 1;
    // Dividing avoids an overflow of height times width, and the test must come before the grid is
    // allocated.
    if (height > maxCells / width) {
        error = u"工作表太大，无法读取";
        return false;
    }
    std::vector<std::vector<std::u16string>> rows(height, std::vector<std::u16string>(width));
    for (const SheetCell& c : cells)
        if (!c.value.empty())
            rows[c.row - firstRow][c.col] = c.value;
    // The first row of the sheet names the fields.
    out.fields = std::move(rows[0]);
    nameFields(out.fields);
    out.rows.assign(std::make_move_iterator(rows.begin() + 1), std::make_move_iterator(rows.end()));
    return true;
}

std::unique_ptr<Backend> openExcel(const std::string& path, const ReadLimits& limits,
                                   std::u16string& error)
{
    if (!checkRegularFile(path, limits.maxFileBytes, error))
        return nullptr;
    // The format is told by the file's first bytes, not by its name.
    unsigned char magic[4] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = kMissingFileMessage;
        return nullptr;
    }
    // A file shorter than four bytes matches neither signature and ends in the message below.
    const ssize_t got = ::read(fd, magic, sizeof magic);
    ::close(fd);
    if (got == 4 && magic[0] == 0xD0 && magic[1] == 0xCF && magic[2] == 0x11 && magic[3] == 0xE0)
        return openXls(path, limits, error);
    if (got == 4 && magic[0] == 'P' && magic[1] == 'K' && magic[2] == 3 && magic[3] == 4)
        return openXlsx(path, limits, error);
    error = u"不是可以读取的 Excel 工作簿（.xls 或 .xlsx）";
    return nullptr;
}

} // namespace tk::db
