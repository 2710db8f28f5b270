// Files shaped to make a reader work or allocate far beyond what they hold.

#include "platform/database/DbBackend.h"
#include "platform/database/XlsxReader.h"
#include "tests/platform/database/DbTestSupport.h"

#include <zip.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace {

using tk::test::TempDir;

// One long record widens every other record of the table: a few bytes per
// short record would become a full row of empty fields each.
TEST(ReviewFixes, TextFileRefusedWhenPaddedRowsExceedTheCellLimit)
{
    TempDir dir;
    std::string text(49, ',');
    text += '\n';
    for (int i = 0; i < 49; ++i)
        text += "a\n";
    tk::db::ReadLimits limits;
    limits.maxCells = 100; // 99 fields stand in the file, 2500 in the padded table
    std::u16string error;
    auto file = tk::db::openTextFile(dir.write("wide.csv", text), u",", false, limits, error);
    ASSERT_NE(file, nullptr);
    tk::db::TableData table;
    EXPECT_FALSE(file->readTable(u"wide.csv", table, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(table.rows.empty());

    // Within the limit the table is read and padded as before.
    limits.maxCells = 2500;
    file = tk::db::openTextFile(dir.write("wide.csv", text), u",", false, limits, error);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->readTable(u"wide.csv", table, error));
    EXPECT_EQ(table.fields.size(), 50u);
    ASSERT_EQ(table.rows.size(), 50u);
    EXPECT_EQ(table.rows.back().size(), 50u);
    EXPECT_EQ(table.rows.back()[0], u"a");
}

// Shared strings nested far deeper than any workbook writes them are read
// without exhausting the stack.
TEST(ReviewFixes, DeeplyNestedSharedStringIsReadWithoutRecursion)
{
    TempDir dir;
    const std::string path = dir.file("deep.xlsx");
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(zip, nullptr);
    std::vector<std::unique_ptr<std::string>> keep; // until the archive is written
    auto add = [&](const char* name, const std::string& bytes) {
        auto* copy = new std::string(bytes);
        zip_source_t* src = zip_source_buffer(zip, copy->data(), copy->size(), 0);
        ASSERT_NE(src, nullptr);
        ASSERT_GE(zip_file_add(zip, name, src, ZIP_FL_OVERWRITE), 0);
        keep.emplace_back(copy);
    };
    const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    add("xl/workbook.xml", "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + rel +
                               "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>"
                               "</sheets></workbook>");
    add("xl/_rels/workbook.xml.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    constexpr int kDepth = 400000;
    std::string deep;
    deep.reserve(kDepth * 7 + 64);
    for (int i = 0; i < kDepth; ++i)
        deep += "<r>";
    deep += "<t>deep</t>";
    for (int i = 0; i < kDepth; ++i)
        deep += "</r>";
    add("xl/sharedStrings.xml",
        "<sst xmlns=\"" + ns + "\"><si><t>name</t></si><si>" + deep + "</si></sst>");
    add("xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + ns +
                                        "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v>"
                                        "</c></row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c>"
                                        "</row></sheetData></worksheet>");
    ASSERT_EQ(zip_close(zip), 0);
    keep.clear();

    std::u16string error;
    auto book = tk::db::openXlsx(path, tk::db::ReadLimits{}, error);
    ASSERT_NE(book, nullptr) << std::string(error.begin(), error.end());
    tk::db::TableData table;
    ASSERT_TRUE(book->readTable(u"S$", table, error));
    EXPECT_EQ(table.fields, std::vector<std::u16string>{u"name"});
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0][0], u"deep");
}

// An Access table holds at most 255 fields. A damaged table definition may
// claim thousands (its page chained to itself supplies as many as it claims),
// and every field is read through a buffer of the longest memo: such a table
// is refused before any buffer is made.
TEST(ReviewFixes, AccessTableClaimingMoreFieldsThanAccessStoresIsRefused)
{
    std::ifstream in(tk::test::kDbData + "dates.mdb", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The definition of DateTest: page 18 of 4096 bytes, six fields, no index.
    constexpr std::size_t kPage = 18 * 4096;
    ASSERT_GT(bytes.size(), kPage + 4096);
    ASSERT_EQ(bytes[kPage], '\x02');
    ASSERT_EQ(bytes[kPage + 45], '\x06');
    ASSERT_EQ(bytes[kPage + 4], '\0');
    bytes[kPage + 4] = 18;      // the definition continues on its own page
    bytes[kPage + 45] = '\x2c'; // 300 fields
    bytes[kPage + 46] = '\x01';
    TempDir dir;
    std::u16string error;
    auto db = tk::db::openAccess(dir.write("wide.mdb", bytes), tk::db::ReadLimits{}, error);
    ASSERT_NE(db, nullptr);
    tk::db::TableData table;
    EXPECT_FALSE(db->readTable(u"DateTest", table, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(table.fields.empty());

    // The file as it is still reads.
    db = tk::db::openAccess(tk::test::kDbData + "dates.mdb", tk::db::ReadLimits{}, error);
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->readTable(u"DateTest", table, error));
    EXPECT_EQ(table.fields.size(), 6u);
}

} // namespace
