// ODBC sources: an SQLite database through the SQLite ODBC driver, under a
// data-source name made for the test in a private configuration folder.

#include "platform/database/OdbcReader.h"
#include "tests/platform/database/DbTestSupport.h"
#include "tests/platform/database/OdbcTestSource.h"

#include <memory>

namespace {

using tk::test::Connection;
using tk::test::makeRecord;
using tk::test::TempDir;
using Rows = std::vector<std::vector<std::u16string>>;

// Quotes of every kind, brackets and comment marks. A name with ";" cannot be
// stored in a table list at all: the list is split there.
const char16_t kHostileTable[] = u"we\"ird]' [DROP TABLE victim] --";

class OdbcSource : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        tk::test::setUpOdbcTestSource(
            {"CREATE TABLE items (code TEXT, name TEXT, qty INTEGER, price REAL)",
             "INSERT INTO items VALUES ('A001', '螺丝', 12, 1.5)",
             "INSERT INTO items VALUES ('A002', '垫圈', NULL, 0.25)",
             "CREATE TABLE victim (x TEXT)", "INSERT INTO victim VALUES ('still here')",
             "CREATE TABLE \"we\"\"ird]' [DROP TABLE victim] --\" (v TEXT)",
             "INSERT INTO \"we\"\"ird]' [DROP TABLE victim] --\" VALUES ('ok')"});
    }
    static Rows read(const std::u16string& table)
    {
        Connection c(makeRecord(tk::DbKindOdbc, "TkTestSource", table + u";"));
        return c.result() == 0 ? c.allRecords() : Rows{{u"(refused)"}};
    }
};

TEST_F(OdbcSource, ListsAndReadsTablesByDataSourceName)
{
    Connection c(makeRecord(tk::DbKindOdbc, "TkTestSource", u"items;"));
    ASSERT_EQ(c.result(), 0) << std::string(c.error().begin(), c.error().end());
    const auto tables = c.tables();
    EXPECT_EQ(tables, (std::vector<std::u16string>{u"items", u"victim", kHostileTable}));
    EXPECT_EQ(c.fields(), (std::vector<std::u16string>{u"code", u"name", u"qty", u"price"}));
    EXPECT_EQ(c.allRecords(),
              (Rows{{u"A001", u"螺丝", u"12", u"1.5"}, {u"A002", u"垫圈", u"", u"0.25"}}));
}

TEST_F(OdbcSource, HostileTableNamesAreQuotedOrRefusedNeverRun)
{
    // A listed table whose name holds quotes, brackets and semicolons is read as a name.
    EXPECT_EQ(read(kHostileTable), Rows{{u"ok"}});
    // Names that are not tables of the source are refused before any statement.
    for (const char16_t* name : {u"items WHERE 1=0", u"victim\"; DROP TABLE victim;--",
                                 u"\"items\"", u"items--", u"sqlite_master"})
        EXPECT_EQ(read(name), Rows{{u"(refused)"}}) << std::string(name, name + 5);
    EXPECT_EQ(read(u"victim"), Rows{{u"still here"}});
    EXPECT_EQ(read(u"ITEMS").size(), 2u) << "names compare without ASCII case";
}

TEST_F(OdbcSource, DataSourceNamesThatCouldCarryMoreAreRefused)
{
    for (const char* dsn :
         {"TkTestSource;Database=/etc/passwd", "DRIVER={TkSQLite}", "x=y", "", "NoSuchSource"}) {
        Connection c(makeRecord(tk::DbKindOdbc, dsn, u"items;"));
        EXPECT_NE(c.result(), 0) << dsn;
        EXPECT_FALSE(c.error().empty()) << dsn;
    }
}

TEST(OdbcIdentifier, QuotedByTheDriversRules)
{
    struct Case
    {
        std::u16string name, quote, expected;
        bool ok;
    };
    const std::vector<Case> cases = {
        {u"items", u"\"", u"\"items\"", true},
        {u"a\"b", u"\"", u"\"a\"\"b\"", true},
        {u"a`b", u"`", u"`a``b`", true},
        {u"Plain_1", u" ", u"Plain_1", true},
        {u"two words", u" ", u"", false},
        {u"a\nb", u"\"", u"", false},
        {u"", u"\"", u"", false},
    };
    for (const Case& c : cases) {
        std::u16string out;
        EXPECT_EQ(tk::db::quoteIdentifier(c.name, c.quote, out), c.ok);
        if (c.ok) {
            EXPECT_EQ(out, c.expected);
        }
    }
}

} // namespace
