#pragma once
// The ODBC data source of the tests: an SQLite database through the SQLite
// ODBC driver, named "TkTestSource" in a private configuration folder.

#include "tests/platform/database/DbTestSupport.h"

#include <dlfcn.h>
#include <sql.h>
#include <sqlext.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tk::test {

inline std::string sqliteDriver()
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
inline void runOnTestSource(const std::vector<std::string>& statements)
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

// Makes the source and runs the statements on it, once per process: the
// driver manager keeps the configuration it read first, so that a source
// set up again in a new folder (a repeated run) would not be found. The
// folder is kept until the process ends.
inline void setUpOdbcTestSource(const std::vector<std::string>& statements)
{
    static std::unique_ptr<TempDir> dir;
    if (dir)
        return;
    // The driver manager loads its installer library for every connect and
    // unloads it after, leaving what that library still referenced
    // looking lost to the leak checker. Kept loaded, it is reachable.
    ::dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    dir = std::make_unique<TempDir>();
    const std::string driver = sqliteDriver();
    ASSERT_FALSE(driver.empty()) << "the SQLite ODBC driver (libsqliteodbc) is not installed";
    dir->write("odbcinst.ini",
               "[TkSQLite]\nDescription=SQLite for the tests\nDriver=" + driver + "\n");
    dir->write("odbc.ini",
               "[TkTestSource]\nDriver=TkSQLite\nDatabase=" + dir->file("items.db") + "\n");
    ::setenv("ODBCSYSINI", dir->path().c_str(), 1);
    ::setenv("ODBCINSTINI", "odbcinst.ini", 1);
    ::setenv("ODBCINI", dir->file("odbc.ini").c_str(), 1);
    runOnTestSource(statements);
}

} // namespace tk::test
