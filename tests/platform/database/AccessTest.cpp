// Access databases through libmdb: the expected values were read from the same
// files with mdbtools' own export program.

#include "platform/core/Utf8.h"
#include "platform/database/DbBackend.h"
#include "tests/platform/database/DbTestSupport.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace {

using tk::test::Connection;
using tk::test::kDbData;
using tk::test::makeRecord;
using tk::test::TempDir;
using Rows = std::vector<std::vector<std::u16string>>;

bool contains(const std::vector<std::u16string>& list, const std::u16string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The values of a table's second field by its first (Access 97 tables of the
// fixtures name their records "row0", "row1", ... in the first field).
std::map<std::u16string, std::u16string> valuesByName(const Rows& rows)
{
    std::map<std::u16string, std::u16string> out;
    for (const auto& r : rows)
        if (r.size() >= 2)
            out[r[0]] = r[1];
    return out;
}

// An Access 97 file's bytes with another code page recorded in its header:
// the value at 0x3C is stored XOR-ed with a key stream, so the difference of
// the two code pages is XOR-ed in.
std::string withCodePage(const std::string& path, unsigned recorded, unsigned wanted)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GT(bytes.size(), 0x3Eu);
    const unsigned diff = recorded ^ wanted;
    bytes[0x3C] = char(static_cast<unsigned char>(bytes[0x3C]) ^ (diff & 0xFF));
    bytes[0x3D] = char(static_cast<unsigned char>(bytes[0x3D]) ^ (diff >> 8));
    return bytes;
}

TEST(AccessDatabase, JetFourDatesAndTextOfEveryRecord)
{
    Connection c(makeRecord(tk::DbKindAccess, kDbData + "dates.mdb", u"DateTest;"));
    ASSERT_EQ(c.result(), 0) << std::string(c.error().begin(), c.error().end());
    // System tables, including the hidden data table of a multi-value field, are not offered.
    EXPECT_EQ(c.tables(), std::vector<std::u16string>{u"DateTest"});
    EXPECT_EQ(c.fields(),
              (std::vector<std::u16string>{u"IDCol", u"DateTimeCol", u"DateCol", u"TimeCol",
                                           u"LongTextCol", u"ShortTextCol"}));
    EXPECT_EQ(tk::Ado_GetRecordCount(c.handle()), 6);
    const Rows expected = {
        {u"1", u"2021-12-02", u"2021-12-02", u"2021-12-02", u"Hello", u"Hello"},
        // Years outside 1900..2099, which libmdb's own date text gets wrong.
        {u"2", u"9999-01-01", u"9999-01-01", u"9999-01-01", u"Year 9999", u"Year 1999"},
        {u"3", u"1898-01-01", u"1899-01-01", u"1900-01-01", u"Pre-1900 years", u"Pre-1900 years"},
        {u"4", u"0632-01-01", u"0633-01-01", u"0634-01-01", u"Pre-1000 years", u"Pre-1000 years"},
        {u"5", u"2021-12-02", u"2021-12-02", u"2021-12-02", u"Escaped new line \\r\\n in field",
         u"Escaped new line \\r\\n in field"},
        {u"6", u"2021-12-02", u"2021-12-02", u"2021-12-02", u"New line\r\nin field",
         u"No new line"},
    };
    EXPECT_EQ(c.allRecords(), expected);
}

TEST(AccessDatabase, ChineseText)
{
    // dates.mdb with one value rewritten in Chinese (tests/data/db/make_cjk_mdb.py).
    Connection c(makeRecord(tk::DbKindAccess, kDbData + "dates-cjk.mdb", u"DateTest;"));
    ASSERT_EQ(c.result(), 0);
    const Rows rows = c.allRecords();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1][4], u"Year 9999");
    EXPECT_EQ(rows[1][5], u"中文标签");
}

TEST(AccessDatabase, AccessNinetySevenTextInTheCodePageTheFileRecords)
{
    // Written on a Western European machine: code page 1252.
    Connection western(makeRecord(tk::DbKindAccess, kDbData + "western-access97.mdb", u"Table1;"));
    ASSERT_EQ(western.result(), 0) << std::string(western.error().begin(), western.error().end());
    EXPECT_TRUE(contains(western.tables(), u"Table12_desc_desc"));
    EXPECT_EQ(western.fields(), (std::vector<std::u16string>{u"name", u"data"}));
    const auto values = valuesByName(western.allRecords());
    EXPECT_EQ(values.at(u"row223"), u"AAßAA");
    EXPECT_EQ(values.at(u"row228"), u"AAäAA");
    EXPECT_EQ(values.at(u"row237"), u"AAíAA");
    EXPECT_EQ(values.at(u"row252"), u"AAüAA");

    // Written on a Chinese machine (tests/data/db/make_chinese_access97.py):
    // code page 936. A file that records no code page, or one iconv does not
    // know, is read in the ANSI code page, GB18030.
    TempDir dir;
    const std::string chinese = kDbData + "chinese-access97.mdb";
    struct Case
    {
        const char* why;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"code page 936", chinese},
        {"no code page", dir.write("none.mdb", withCodePage(chinese, 936, 0))},
        {"an unknown code page", dir.write("unknown.mdb", withCodePage(chinese, 936, 12345))},
    };
    for (const Case& c : cases) {
        Connection db(makeRecord(tk::DbKindAccess, c.path, u"数据表1;"));
        ASSERT_EQ(db.result(), 0) << c.why;
        EXPECT_TRUE(contains(db.tables(), u"数据表1_asc_desc")) << c.why;
        EXPECT_EQ(db.fields(), (std::vector<std::u16string>{u"name", u"数据1", u"data2"})) << c.why;
        const auto chineseValues = valuesByName(db.allRecords());
        EXPECT_EQ(chineseValues.at(u"row2"), u"更多") << c.why;
        EXPECT_EQ(chineseValues.at(u"row4"), u"一些") << c.why;
        EXPECT_EQ(chineseValues.at(u"row9"), u"still 更多 rows") << c.why;
    }
}

TEST(AccessDatabase, AceFileWithMoneyNumbersAndEmptyFields)
{
    Connection c(makeRecord(tk::DbKindAccess, kDbData + "assets.accdb", u"Asset Items;"));
    ASSERT_EQ(c.result(), 0);
    EXPECT_EQ(c.tables(), std::vector<std::u16string>{u"Asset Items"});
    const auto fields = c.fields();
    ASSERT_EQ(fields.size(), 13u);
    EXPECT_EQ(fields[0], u"Asset No");
    EXPECT_EQ(fields[12], u"Comments");
    const Rows rows = c.allRecords();
    ASSERT_EQ(rows.size(), 65u);
    EXPECT_EQ(rows[0],
              (std::vector<std::u16string>{u"30050", u"Computer Hardware", u"GEO Rocket", u"220ZX",
                                           u"Computer", u"Sales", u"344-667", u"1997-09-02",
                                           u"1995.5", u"12", u"A", u"44577", u""}));
    EXPECT_EQ(rows[4][5], u"Admin & Accounts");
    EXPECT_EQ(rows[4][7], u"1998-11-10");
    EXPECT_EQ(rows[4][8], u"2560");
    EXPECT_EQ(rows[64], (std::vector<std::u16string>{u"30118", u"Office Furniture", u"Davis Reece",
                                                     u"Esquire", u"Directors Desk", u"Management",
                                                     u"DR555677", u"1999-10-27", u"3425.5", u"0",
                                                     u"", u"", u""}));
}

TEST(AccessDatabase, TableNamesAreFoundInTheCatalogNotBuiltIntoSql)
{
    // A stored table list naming something else, however written, opens nothing.
    for (const char16_t* list :
         {u"DateTest]; DROP TABLE DateTest;--;", u"MSysObjects;", u"[DateTest];", u"Nope;", u";"}) {
        Connection c(makeRecord(tk::DbKindAccess, kDbData + "dates.mdb", list));
        EXPECT_NE(c.result(), 0) << std::string(list, list + 3);
        EXPECT_EQ(tk::Ado_GetRecordCount(c.handle()), -1);
    }
    // The name compares without ASCII case, as Access compares it.
    Connection c(makeRecord(tk::DbKindAccess, kDbData + "dates.mdb", u"datetest;"));
    EXPECT_EQ(c.result(), 0);
    EXPECT_EQ(tk::Ado_GetRecordCount(c.handle()), 6);
}

// An Access table holds at most 255 fields. A damaged table definition may
// claim thousands (its page chained to itself supplies as many as it claims),
// and every field is read through a buffer of the longest memo: such a table
// is refused before any buffer is made.
TEST(AccessDatabase, TableClaimingMoreFieldsThanAccessStoresIsRefused)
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

// libmdb follows the maps a file gives it: in this damaged file a table's
// map of its pages is missing and reading its records follows a null
// pointer. The reader works in a child process, so that is a message, and
// the process goes on reading other files.
TEST(AccessDatabase, AFileThatBringsTheReaderDownIsReportedAsDamaged)
{
    std::u16string error;
    auto db = tk::db::openAccess(tk::test::kDbData + "damaged-usage-map.mdb", tk::db::ReadLimits{},
                                 error);
    ASSERT_NE(db, nullptr) << tk::Utf16ToUtf8(error);
    const std::vector<tk::db::TableInfo> tables = db->tables();
    ASSERT_FALSE(tables.empty());
    std::size_t damaged = 0;
    for (const tk::db::TableInfo& t : tables) {
        tk::db::TableData table;
        error.clear();
        if (!db->readTable(t.name, table, error) && error == u"Access 数据库文件已损坏，无法读取")
            ++damaged;
    }
    EXPECT_GT(damaged, 0u);

    db = tk::db::openAccess(tk::test::kDbData + "dates.mdb", tk::db::ReadLimits{}, error);
    ASSERT_NE(db, nullptr);
    tk::db::TableData table;
    EXPECT_TRUE(db->readTable(u"DateTest", table, error));
}

} // namespace
