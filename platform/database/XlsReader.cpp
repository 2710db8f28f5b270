// Excel 97-2003 workbooks (.xls) through freexl, read-only.

#include "platform/database/DbBackend.h"
#include "platform/database/DbText.h"
#include "platform/database/SheetTable.h"

#include <freexl.h>

namespace tk::db {

namespace {

class XlsBackend final : public Backend
{
public:
    XlsBackend(const void* handle, std::vector<std::u16string> sheets, ReadLimits limits)
        : handle_(handle), sheets_(std::move(sheets)), limits_(limits)
    {
    }
    ~XlsBackend() override { freexl_close(handle_); }
    XlsBackend(const XlsBackend&) = delete;
    XlsBackend& operator=(const XlsBackend&) = delete;

    std::vector<TableInfo> tables() override { return sheetTables(sheets_); }

    bool readTable(const std::u16string& name, TableData& out, std::u16string& error) override
    {
        std::size_t index = 0;
        if (!selectSheet(sheets_, name, index, error))
            return false;
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) !=
                FREEXL_OK ||
            freexl_worksheet_dimensions(handle_, &rows, &cols) != FREEXL_OK) {
            error = u"无法读取工作表：" + name;
            return false;
        }
        std::vector<SheetCell> cells;
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(handle_, r, c, &v) != FREEXL_OK)
                    continue;
                std::u16string text;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    text = formatNumber(static_cast<long long>(v.value.int_value));
                    break;
                case FREEXL_CELL_DOUBLE:
                    text = formatNumber(v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (v.value.text_value)
                        text = tk::Utf8ToUtf16(v.value.text_value);
                    break;
                default:
                    break;
                }
                if (text.empty())
                    continue;
                if (cells.size() >= limits_.maxCells) {
                    error = u"工作表太大，无法读取：" + name;
                    return false;
                }
                cells.push_back({r, c, std::move(text)});
            }
        }
        return sheetToTable(cells, limits_.maxCells, out, error);
    }

private:
    const void* handle_;
    std::vector<std::u16string> sheets_;
    ReadLimits limits_;
};

} // namespace

std::unique_ptr<Backend> openXls(const std::string& path, const ReadLimits& limits,
                                 std::u16string& error)
{
    const void* handle = nullptr;
    const int rc = freexl_open(path.c_str(), &handle);
    if (rc != FREEXL_OK) {
        // The handle is released even after a failed open.
        freexl_close(handle);
        error = u"无法打开 Excel 工作簿";
        return nullptr;
    }
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(handle);
        error = u"Excel 工作簿有密码保护，无法读取";
        return nullptr;
    }
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    std::vector<std::u16string> sheets;
    for (unsigned int i = 0; i < count && i < 65535; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) == FREEXL_OK &&
            name)
            sheets.push_back(tk::Utf8ToUtf16(name));
        else
            sheets.push_back(u"Sheet" + formatNumber(static_cast<long long>(i + 1)));
    }
    return std::make_unique<XlsBackend>(handle, std::move(sheets), limits);
}

} // namespace tk::db
