#pragma once
// The readers behind a connection. Each reads one table (a table of an Access
// database, a worksheet, a text file, a table of an ODBC source) whole, as field
// names and rows of text, within the limits below.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tk::db {

struct TableInfo
{
    std::u16string name;
    std::u16string kind;
};

struct TableData
{
    std::vector<std::u16string> fields;
    std::vector<std::vector<std::u16string>> rows;
};

// Tables far beyond what a label run prints are refused rather than read into
// memory; a damaged or hostile file cannot make a reader allocate without bound.
struct ReadLimits
{
    std::size_t maxCells = 4'000'000;
    std::size_t maxFileBytes = std::size_t(512) << 20;
    std::size_t maxTextBytes = std::size_t(256) << 20;
    // The memory a reader working in a child process of its own (Access and
    // Excel 97-2003 files) may take beyond what the child starts with: freexl
    // makes room for every cell a sheet's records claim before it reads one, a
    // few hundred MiB for a full sheet of 65,536 x 256 cells, while a damaged
    // file of two KiB can claim tens of GiB.
    std::size_t maxChildMemoryBytes = std::size_t(1) << 30;
};

class Backend
{
public:
    virtual ~Backend() = default;
    virtual std::vector<TableInfo> tables() = 0;
    // Reads the table of that name (as tables() lists it, or as a stored table
    // list names it); false with a message when it is not there or cannot be read.
    virtual bool readTable(const std::u16string& name, TableData& out, std::u16string& error) = 0;
};

// Field names: a missing or repeated name becomes F<n> by column position,
// so that every field of a table can be named.
void nameFields(std::vector<std::u16string>& names);

// Each opens read-only; nullptr with a message on failure.
std::unique_ptr<Backend> openAccess(const std::string& path, const ReadLimits& limits,
                                    std::u16string& error);
// Excel: .xls or .xlsx as the file's first bytes tell.
std::unique_ptr<Backend> openExcel(const std::string& path, const ReadLimits& limits,
                                   std::u16string& error);
std::unique_ptr<Backend> openXls(const std::string& path, const ReadLimits& limits,
                                 std::u16string& error);
std::unique_ptr<Backend> openXlsx(const std::string& path, const ReadLimits& limits,
                                  std::u16string& error);
// delimiter: the delimiter text of the record; header: the first record names the fields.
std::unique_ptr<Backend> openTextFile(const std::string& path, std::u16string delimiter,
                                      bool header, const ReadLimits& limits, std::u16string& error);
std::unique_ptr<Backend> openOdbc(const std::u16string& dataSourceName, const ReadLimits& limits,
                                  std::u16string& error);

} // namespace tk::db
