// ODBC sources: an SQLite database through the SQLite ODBC driver, under a
// data-source name made for the test in a private configuration folder.

#include "platform/database/OdbcReader.h"
#include "tests/platform/database/DbTestSupport.h"

#include <dlfcn.h>
#include <memory>
#include <sql.h>
#include <sqlext.h>

namespace {

using tk::test::Connection;
using tk::test::makeRecord;
using tk::test::TempDir;
using Rows = std::vector<std::vector<std::u16string>>;

// Quotes of every kind, brackets and comment marks. A name with ";" cannot be
// stored in a table list at all: the list is split there.
const char16_t kHostileTable[] = u"we\"ird]' [DROP TABLE victim] --";

std::string sqliteDriver()
{
    for (const char* p : {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
                          "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so",
                          "/usr/lib/odbc/libsqlite3odbc.so", "/usr/lib64/libsqlite3odbc.so"})
        if (std::filesystem::exists(p))
            return p;
    return {};
}

// Runs statements as the test's own set-up; the library under test never
// writes to a source.
void run(const std::vector<std::string>& statements)
{
    SQLHENV env;
    SQLHDBC dbc;
    SQLHSTMT stmt;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)));
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)));
    SQLCHAR dsn[] = "TkTestSource";
    ASSERT_TRUE(SQL_SUCCEEDED(SQLConnect(dbc, dsn, SQL_NTS, nullptr, 0, nullptr, 0)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt)));
    for (std::string s : statements)
        EXPECT_TRUE(
            SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(s.data()), SQL_NTS)))
            << s;
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

class OdbcSource : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Made once per process and kept until it ends: the driver manager
        // keeps the configuration it read first, so that a source set up
        // again in a new folder (a repeated run) would not be found.
        if (dir_)
            return;
        // The driver manager loads its installer library for every connect and
        // unloads it after, leaving what that library still referenced
        // looking lost to the leak checker. Kept loaded, it is reachable.
        ::dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
        dir_ = std::make_unique<TempDir>();
        const std::string driver = sqliteDriver();
        ASSERT_FALSE(driver.empty()) << "the SQLite ODBC driver (libsqliteodbc) is not installed";
        dir_->write("odbcinst.ini",
                    "[TkSQLite]\nDescription=SQLite for the tests\nDriver=" + driver + "\n");
        dir_->write("odbc.ini",
                    "[TkTestSource]\nDriver=TkSQLite\nDatabase=" + dir_->file("items.db") + "\n");
        ::setenv("ODBCSYSINI", dir_->path().c_str(), 1);
        ::setenv("ODBCINSTINI", "odbcinst.ini", 1);
        ::setenv("ODBCINI", dir_->file("odbc.ini").c_str(), 1);
        run({"CREATE TABLE items (code TEXT, name TEXT, qty INTEGER, price REAL)",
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

    static std::unique_ptr<TempDir> dir_;
};

std::unique_ptr<TempDir> OdbcSource::dir_;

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
