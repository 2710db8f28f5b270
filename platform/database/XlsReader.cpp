// Excel 97-2003 workbooks (.xls) through freexl, read-only.
//
// freexl believes the sector numbers and lengths a workbook gives it: a
// damaged or hostile file makes it read outside its buffers. It therefore
// works in a child process (ChildAnswer.h) that sends the sheet list or the
// cells of one sheet back in the form below; a workbook that brings freexl
// down is reported as damaged.
//
//   status (u8), then for the sheet list: count (u32) and per sheet its name;
//   for a sheet: count (u32) and per cell row (u32), column (u32), kind (u8)
//   and the value: text, an i64 or the 8 bytes of a double.
//   Texts and numbers are in the form of ChildAnswer.h.

#include "platform/database/ChildAnswer.h"
#include "platform/database/DbBackend.h"
#include "platform/database/DbText.h"
#include "platform/database/SheetTable.h"

#include <freexl.h>

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tk::db {

namespace {

enum Status : std::uint8_t {
    kOk = 0,
    kCannotOpen = 1,
    kPasswordProtected = 2,
    kCannotRead = 3,
    kTooLarge = 4,
};

enum CellKind : std::uint8_t {
    kText = 0,
    kInteger = 1,
    kDouble = 2,
};

constexpr std::size_t kMaxSheetListBytes = std::size_t(64) << 20;
constexpr unsigned kMaxRows = 65536;
constexpr unsigned kMaxColumns = 256;

using answer::ChildReader;
using answer::Decoder;
using answer::putText;
using answer::putU32;
using answer::putU64;
using answer::StatusText;

constexpr StatusText kStatusTexts[] = {
    {kCannotOpen, u"无法打开 Excel 工作簿", false},
    {kPasswordProtected, u"Excel 工作簿有密码保护，无法读取", false},
    {kCannotRead, u"无法读取工作表：", true},
    {kTooLarge, u"工作表太大，无法读取：", true},
};
constexpr ChildReader kChild{u"Excel 工作簿已损坏，无法读取", kStatusTexts};

// In the child: opens the workbook, or puts the status that says why not.
const void* openInChild(const std::string& path, std::string& out)
{
    const void* handle = nullptr;
    if (freexl_open(path.c_str(), &handle) != FREEXL_OK) {
        // The handle is released even after a failed open.
        freexl_close(handle);
        out.push_back(char(kCannotOpen));
        return nullptr;
    }
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(handle);
        out.push_back(char(kPasswordProtected));
        return nullptr;
    }
    return handle;
}

void listSheetsInChild(const std::string& path, std::string& out)
{
    const void* handle = openInChild(path, out);
    if (!handle)
        return;
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    if (count > 65535)
        count = 65535;
    out.push_back(char(kOk));
    putU32(out, count);
    for (unsigned int i = 0; i < count; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) != FREEXL_OK)
            name = nullptr;
        putText(out, name);
    }
    freexl_close(handle);
}

void readSheetInChild(const std::string& path, unsigned short index, std::size_t maxCells,
                      std::string& out)
{
    const void* handle = openInChild(path, out);
    if (!handle)
        return;
    unsigned int rows = 0;
    unsigned short cols = 0;
    // A sheet holds at most 65,536 rows of 256 columns; a damaged one may claim
    // thousands of millions of rows, each of which would be walked.
    if (freexl_select_active_worksheet(handle, index) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK || rows > kMaxRows ||
        cols > kMaxColumns) {
        freexl_close(handle);
        out.push_back(char(kCannotRead));
        return;
    }
    std::string cells;
    std::size_t count = 0;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                continue;
            std::string cell;
            putU32(cell, r);
            putU32(cell, c);
            switch (v.type) {
            case FREEXL_CELL_INT:
                cell.push_back(char(kInteger));
                putU64(cell, std::uint64_t(std::int64_t(v.value.int_value)));
                break;
            case FREEXL_CELL_DOUBLE: {
                std::uint64_t bits;
                std::memcpy(&bits, &v.value.double_value, sizeof bits);
                cell.push_back(char(kDouble));
                putU64(cell, bits);
                break;
            }
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                if (!v.value.text_value || !*v.value.text_value)
                    continue;
                cell.push_back(char(kText));
                putText(cell, v.value.text_value);
                break;
            default:
                continue;
            }
            if (count >= maxCells) {
                freexl_close(handle);
                out.push_back(char(kTooLarge));
                return;
            }
            ++count;
            cells += cell;
        }
    }
    freexl_close(handle);
    out.push_back(char(kOk));
    putU32(out, std::uint32_t(count));
    out += cells;
}

class XlsBackend final : public Backend
{
public:
    XlsBackend(std::string path, std::vector<std::u16string> sheets, ReadLimits limits)
        : path_(std::move(path)), sheets_(std::move(sheets)), limits_(limits)
    {
    }

    std::vector<TableInfo> tables() override { return sheetTables(sheets_); }

    bool readTable(const std::u16string& name, TableData& out, std::u16string& error) override
    {
        std::size_t index = 0;
        if (!selectSheet(sheets_, name, index, error))
            return false;
        const std::size_t maxCells = limits_.maxCells;
        Decoder in;
        if (!kChild.ask(
                [&](std::string& o) {
                    readSheetInChild(path_, static_cast<unsigned short>(index), maxCells, o);
                },
                limits_.maxTextBytes, limits_.maxChildMemoryBytes, name, in, error))
            return false;
        std::uint32_t count = 0;
        std::vector<SheetCell> cells;
        bool ok = in.u32(count) && count <= maxCells;
        for (std::uint32_t i = 0; ok && i < count; ++i) {
            SheetCell cell{};
            std::uint8_t kind = 0;
            std::uint64_t number = 0;
            ok = in.u32(cell.row) && in.u32(cell.col) && in.u8(kind);
            if (!ok)
                break;
            if (kind == kText) {
                ok = in.text(cell.value);
            } else if (kind == kInteger && (ok = in.u64(number))) {
                cell.value = formatNumber(static_cast<long long>(std::int64_t(number)));
            } else if (kind == kDouble && (ok = in.u64(number))) {
                double d;
                std::memcpy(&d, &number, sizeof d);
                cell.value = formatNumber(d);
            } else {
                ok = false;
            }
            if (ok && !cell.value.empty())
                cells.push_back(std::move(cell));
        }
        if (!kChild.done(ok, in, error))
            return false;
        return sheetToTable(cells, maxCells, out, error);
    }

private:
    std::string path_;
    std::vector<std::u16string> sheets_;
    ReadLimits limits_;
};

} // namespace

std::unique_ptr<Backend> openXls(const std::string& path, const ReadLimits& limits,
                                 std::u16string& error)
{
    Decoder in;
    if (!kChild.ask([&](std::string& out) { listSheetsInChild(path, out); }, kMaxSheetListBytes,
                    limits.maxChildMemoryBytes, {}, in, error))
        return nullptr;
    std::uint32_t count = 0;
    std::vector<std::u16string> sheets;
    bool ok = in.u32(count) && count <= 65535;
    for (std::uint32_t i = 0; ok && i < count; ++i) {
        std::u16string name;
        ok = in.text(name);
        sheets.push_back(name.empty() ? u"Sheet" + formatNumber(static_cast<long long>(i + 1))
                                      : std::move(name));
    }
    if (!kChild.done(ok, in, error))
        return nullptr;
    return std::make_unique<XlsBackend>(path, std::move(sheets), limits);
}

} // namespace tk::db
