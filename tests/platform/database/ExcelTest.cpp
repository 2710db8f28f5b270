// Excel workbooks: an .xlsx written here with libxlsxwriter, in its usual form
// (shared strings) and in its constant-memory form (inline strings), and the
// committed cells.xls (made by tests/data/db/make_xls.py), all holding the same cells.

#include "platform/core/Utf8.h"
#include "platform/database/DbBackend.h"
#include "tests/platform/database/DbTestSupport.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <memory>

namespace {

using tk::test::Connection;
using tk::test::kDbData;
using tk::test::makeRecord;
using tk::test::TempDir;
using Rows = std::vector<std::vector<std::u16string>>;

const std::vector<std::u16string> kFields = {u"编号", u"名称", u"数量", u"价格", u"日期", u"时间"};
// The same cells as texts. Cells that were never written, such as A003's name, must come back as
// empty texts so that each row keeps its six values.
const Rows kRows = {
    {u"A001", u"螺丝", u"12", u"1.5", u"2024-02-29", u"2024-02-29 13:45:00"},
    {u"A002", u"Nut, \"hex\"", u"0", u"-0.25", u"1999-12-31", u""},
    // 0.1 + 0.2 is shown as Excel shows it; serial 61 is the day after the
    // 29 February 1900 that Excel counts.
    {u"A003", u"", u"1000000", u"0.3", u"1900-03-01", u"2024-02-29 12:00:00"},
};

// Writes strictly row by row, because in constant-memory mode libxlsxwriter flushes a row once a
// later one is begun and can't go back to it. That mode also puts each text into its cell instead
// of into the shared table.
std::string writeXlsx(const TempDir& dir, const std::string& name, bool constantMemory)
{
    const std::string path = dir.file(name);
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    // The library's own temporary files then go into the folder that TempDir removes.
    options.tmpdir = const_cast<char*>(dir.path().c_str());
    lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "标签");
    // A workbook stores dates as plain numbers; only the cell's format tells a reader to show
    // 45351 as 2024-02-29.
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format* stamp = workbook_add_format(wb);
    format_set_num_format(stamp, "yyyy-mm-dd hh:mm:ss");
    const char* header[] = {"编号", "名称", "数量", "价格", "日期", "时间"};
    for (lxw_col_t c = 0; c < 6; ++c)
        worksheet_write_string(ws, 0, c, header[c], nullptr);
    worksheet_write_string(ws, 1, 0, "A001", nullptr);
    worksheet_write_string(ws, 1, 1, "螺丝", nullptr);
    worksheet_write_number(ws, 1, 2, 12, nullptr);
    worksheet_write_number(ws, 1, 3, 1.5, nullptr);
    lxw_datetime leapDay = {2024, 2, 29, 0, 0, 0};
    worksheet_write_datetime(ws, 1, 4, &leapDay, date);
    lxw_datetime afternoon = {2024, 2, 29, 13, 45, 0};
    worksheet_write_datetime(ws, 1, 5, &afternoon, stamp);
    worksheet_write_string(ws, 2, 0, "A002", nullptr);
    worksheet_write_string(ws, 2, 1, "Nut, \"hex\"", nullptr);
    worksheet_write_number(ws, 2, 2, 0, nullptr);
    worksheet_write_number(ws, 2, 3, -0.25, nullptr);
    // A serial number written directly, with the date format: 36525 is 1999-12-31.
    worksheet_write_number(ws, 2, 4, 36525, date);
    worksheet_write_string(ws, 3, 0, "A003", nullptr);
    worksheet_write_number(ws, 3, 2, 1000000, nullptr);
    worksheet_write_number(ws, 3, 3, 0.1 + 0.2, nullptr);
    worksheet_write_number(ws, 3, 4, 61, date);
    worksheet_write_number(ws, 3, 5, 45351.5, stamp);
    lxw_worksheet* second = workbook_add_worksheet(wb, "Second");
    worksheet_write_string(second, 0, 0, "x", nullptr);
    worksheet_write_string(second, 1, 0, "y", nullptr);
    // The file is written only here, so the path is of no use to a reader before this. EXPECT, as
    // ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
    return path;
}

void expectWorkbook(const std::string& path)
{
    // Adds the path to each failure below, since several tests share these checks.
    SCOPED_TRACE(path);
    Connection c(makeRecord(tk::DbKindExcel, path, u"标签$;"));
    ASSERT_EQ(c.result(), 0) << std::string(c.error().begin(), c.error().end());
    // Worksheets are listed the way the Windows drivers list them.
    EXPECT_EQ(c.tables(), (std::vector<std::u16string>{u"标签$", u"Second$"}));
    EXPECT_EQ(c.fields(), kFields);
    EXPECT_EQ(c.allRecords(), kRows);
    // Stored sheet names in the forms those drivers store them.
    for (const char16_t* list : {u"Second$;", u"'Second$';", u"second;", u"Second"}) {
        // Each form gets a connection of its own. All four must lead to the same sheet: with
        // quotes, in lower case, and without the dollar sign and semicolon.
        Connection s(makeRecord(tk::DbKindExcel, path, list));
        ASSERT_EQ(s.result(), 0);
        EXPECT_EQ(s.allRecords(), Rows{{u"y"}});
        // The column x exists, but allRecords has stepped past the only row, so there is no value
        // to give.
        EXPECT_EQ(tk::Ado_GetFieldValue(s.handle(), u"x"), u"");
    }
    // A sheet that isn't there must be an error, not a quiet fall back to the first one.
    Connection missing(makeRecord(tk::DbKindExcel, path, u"Third$;"));
    EXPECT_NE(missing.result(), 0);
}

TEST(ExcelWorkbook, XlsxWithSharedStrings)
{
    // Cells hold an index into a common table of strings, which the reader has to look up.
    TempDir dir;
    expectWorkbook(writeXlsx(dir, "shared.xlsx", false));
}

TEST(ExcelWorkbook, XlsxWithInlineStrings)
{
    // Cells hold their text themselves, and the expected rows are the same as for shared strings.
    TempDir dir;
    expectWorkbook(writeXlsx(dir, "inline.xlsx", true));
}

TEST(ExcelWorkbook, XlsReadsTheSameCells)
{
    expectWorkbook(kDbData + "cells.xls");
}

TEST(ExcelWorkbook, FormatIsToldByContentNotByName)
{
    TempDir dir;
    const std::string xlsx = writeXlsx(dir, "book.xlsx", false);
    // Zip content under the old format's extension; the second copy is the reverse. Both must read
    // in full, so the extension can't be what picks the reader.
    std::filesystem::copy_file(xlsx, dir.file("named-as.xls"));
    expectWorkbook(dir.file("named-as.xls"));
    std::filesystem::copy_file(kDbData + "cells.xls", dir.file("named-as.xlsx"));
    expectWorkbook(dir.file("named-as.xlsx"));
}

TEST(ExcelWorkbook, DamagedOrForeignFilesFailWithAMessage)
{
    TempDir dir;
    std::string xlsx;
    {
        std::ifstream in(writeXlsx(dir, "whole.xlsx", false), std::ios::binary);
        xlsx.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string xls;
    {
        std::ifstream in(kDbData + "cells.xls", std::ios::binary);
        xls.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The Workbook entry of the compound file's directory claims a name of
    // 16402 bytes in its 64.
    std::string longName = xls;
    // Makes sure the fixture still has its second 128-byte directory entry here before a byte of
    // it is changed. The name is UTF-16, so zeros stand between the letters, and the explicit
    // length 16 keeps them in the string.
    ASSERT_EQ(longName.substr(1024 + 128, 16), std::string("W\0o\0r\0k\0b\0o\0o\0k\0", 16));
    // Bytes 64 and 65 of an entry hold the name's length, low byte first. "Workbook" with its
    // terminator takes 18 bytes, and 0x40 in the high byte adds 16384, making 16402.
    longName[1024 + 128 + 65] = '\x40';
    std::string fat;
    {
        std::ifstream in(kDbData + "damaged-fat.xls", std::ios::binary);
        fat.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A fixture that couldn't be opened would give an empty string, and its case would then pass
    // merely as an empty file.
    ASSERT_FALSE(fat.empty());
    std::string greedy;
    {
        std::ifstream in(kDbData + "claims-memory.xls", std::ios::binary);
        greedy.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_FALSE(greedy.empty());
    // Each case breaks at a different point. The text is neither format. Half an .xlsx has lost
    // the zip directory, which stands at the end. The .xls cut at 1536 bytes keeps the directory
    // sector that starts at 1024 and nothing after it. The last has the zip signature followed by
    // zeros, so it looks like a zip but can't be opened as one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"text.xls", "a,b\n1,2\n"},
        {"long-directory-name.xls", longName},
        {"damaged-fat.xls", fat},
        // Its reader would take over 20 GiB before the time-out; the child's
        // memory limit ends it at once.
        {"claims-memory.xls", greedy},
        {"empty.xlsx", ""},
        {"cut.xlsx", xlsx.substr(0, xlsx.size() / 2)},
        {"cut.xls", xls.substr(0, 1536)},
        {"zip-without-workbook.xlsx", xlsx.substr(0, 4) + std::string(60, '\0')},
    };
    // Every case must give both a failure and a text to show; the name in the message tells which
    // one didn't.
    for (const auto& [name, bytes] : cases) {
        Connection c(makeRecord(tk::DbKindExcel, dir.write(name, bytes), u"标签$;"));
        EXPECT_NE(c.result(), 0) << name;
        EXPECT_FALSE(c.error().empty()) << name;
    }
}

TEST(ExcelWorkbook, RichTextIsReadAsItsWholeText)
{
    TempDir dir;
    const std::string path = dir.file("rich.xlsx");
    lxw_workbook* wb = workbook_new(path.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "S");
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    worksheet_write_string(ws, 0, 0, "name", nullptr);
    // A null format means the default one. Excel stores the two pieces as separate runs, which the
    // reader must join, keeping the space at the end of the first.
    lxw_rich_string_tuple plain = {nullptr, const_cast<char*>("螺丝 ")};
    lxw_rich_string_tuple strong = {bold, const_cast<char*>("M3")};
    // The library finds the end of the list by the null pointer.
    lxw_rich_string_tuple* parts[] = {&plain, &strong, nullptr};
    worksheet_write_rich_string(ws, 1, 0, parts, nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    Connection c(makeRecord(tk::DbKindExcel, path, u"S$;"));
    ASSERT_EQ(c.result(), 0);
    EXPECT_EQ(c.allRecords(), Rows{{u"螺丝 M3"}});
}

// Shared strings nested far deeper than any workbook writes them are read
// without exhausting the stack.
TEST(ExcelWorkbook, DeeplyNestedSharedStringIsReadWithoutRecursion)
{
    TempDir dir;
    const std::string path = dir.file("deep.xlsx");
    int code = 0;
    // The archive is put together by hand, with just the parts the reader needs, since the nesting
    // below isn't something libxlsxwriter produces.
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(zip, nullptr);
    std::vector<std::unique_ptr<std::string>> keep; // until the archive is written
    auto add = [&](const char* name, const std::string& bytes) {
        // zip_source_buffer keeps only the pointer, and the bytes are read at zip_close. Each text
        // is therefore held through its own pointer: strings stored directly in the vector could
        // move when it grows, and short ones carry their bytes with them.
        auto* copy = new std::string(bytes);
        zip_source_t* src = zip_source_buffer(zip, copy->data(), copy->size(), 0);
        ASSERT_NE(src, nullptr);
        ASSERT_GE(zip_file_add(zip, name, src, ZIP_FL_OVERWRITE), 0);
        keep.emplace_back(copy);
    };
    const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The reader follows a chain: the sheet's r:id leads to the relationship of that id, whose
    // target, relative to xl/, is the sheet's part.
    add("xl/workbook.xml", "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + rel +
                               "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>"
                               "</sheets></workbook>");
    add("xl/_rels/workbook.xml.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    constexpr int kDepth = 400000;
    std::string deep;
    // An opening and a closing tag are 3 and 4 characters, 7 for each level, so the text comes to
    // 2.8 million characters; the 64 leave room for the innermost element.
    deep.reserve(kDepth * 7 + 64);
    for (int i = 0; i < kDepth; ++i)
        deep += "<r>";
    deep += "<t>deep</t>";
    for (int i = 0; i < kDepth; ++i)
        deep += "</r>";
    // The cells refer to these by position: 0 is the header "name", 1 the nested text.
    add("xl/sharedStrings.xml",
        "<sst xmlns=\"" + ns + "\"><si><t>name</t></si><si>" + deep + "</si></sst>");
    add("xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + ns +
                                        "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v>"
                                        "</c></row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c>"
                                        "</row></sheetData></worksheet>");
    // The archive is written here, so the buffers may be freed only afterwards.
    ASSERT_EQ(zip_close(zip), 0);
    keep.clear();

    std::u16string error;
    // Opened directly and not through Connection, so the reader runs with this test's own call.
    auto book = tk::db::openXlsx(path, tk::db::ReadLimits{}, error);
    ASSERT_NE(book, nullptr) << std::string(error.begin(), error.end());
    tk::db::TableData table;
    ASSERT_TRUE(book->readTable(u"S$", table, error));
    EXPECT_EQ(table.fields, std::vector<std::u16string>{u"name"});
    // ASSERT, because the next line indexes the first row.
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0][0], u"deep");
}

TEST(ExcelWorkbook, OversizedSheetsAreRefusedNotAllocated)
{
    TempDir dir;
    // Two cells at opposite corners of the largest sheet: a used range of
    // seventeen thousand million cells.
    const std::string corners = dir.file("corners.xlsx");
    lxw_workbook* wb = workbook_new(corners.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "S");
    worksheet_write_string(ws, 0, 0, "a", nullptr);
    // 1,048,576 rows by 16,384 columns are 17,179,869,184 cells, though the file itself holds only
    // two and is small. The refusal must come from the range, before a table of that size is set
    // up.
    worksheet_write_string(ws, LXW_ROW_MAX - 1, LXW_COL_MAX - 1, "z", nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    Connection c(makeRecord(tk::DbKindExcel, corners, u"S$;"));
    EXPECT_NE(c.result(), 0);
    EXPECT_NE(c.error().find(u"太大"), std::u16string::npos);

    // A damaged workbook whose first sheet claims 3,758,096,388 rows of no
    // columns: refused before a row is walked, the sheet after it still read.
    std::u16string error;
    // Opening succeeds, because the false claim concerns one sheet and not the workbook.
    auto claims = tk::db::openXls(kDbData + "claims-rows.xls", tk::db::ReadLimits{}, error);
    ASSERT_NE(claims, nullptr);
    const std::vector<tk::db::TableInfo> sheets = claims->tables();
    // Both sheets are indexed below, so the count is asserted first.
    ASSERT_EQ(sheets.size(), 2u);
    tk::db::TableData table;
    // Rows times no columns is 0 cells, which passes any limit on cells; the row count has to be
    // refused by itself.
    EXPECT_FALSE(claims->readTable(sheets[0].name, table, error));
    EXPECT_EQ(error, u"无法读取工作表：" + sheets[0].name);
    EXPECT_TRUE(claims->readTable(sheets[1].name, table, error)) << tk::Utf16ToUtf8(error);

    // A part that inflates beyond the text limit is cut off while reading,
    // whatever size the archive claims for it.
    tk::db::ReadLimits small;
    // The same workbook reads in full under the default limits, so the 400 bytes are the only
    // reason for it to fail, and it fails on opening, before a table is asked for.
    small.maxTextBytes = 400;
    auto book = tk::db::openXlsx(writeXlsx(dir, "book.xlsx", false), small, error);
    EXPECT_EQ(book, nullptr);
    EXPECT_NE(error.find(u"太大"), std::u16string::npos);
}

} // namespace
