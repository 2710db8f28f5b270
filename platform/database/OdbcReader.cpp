// Tables of an ODBC data source, read-only. The only statement ever run is
// SELECT * FROM <table>, for a table that the driver itself lists, with its
// name quoted by the driver's rules; fields and records are picked here.

#include "platform/database/OdbcReader.h"

#include "platform/core/TextCodec.h"
#include "platform/database/DbBackend.h"
#include "platform/database/DbText.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>

namespace tk::db {

// Refuses control characters and the punctuation that has a meaning in ODBC connection strings. An
// empty name fails too.
bool isValidDataSourceName(std::u16string_view name)
{
    if (name.empty() || name.size() > SQL_MAX_DSN_LENGTH)
        return false;
    for (char16_t c : name)
        if (c < 0x20 || c == 0x7F || c == u';' || c == u'{' || c == u'}' || c == u'=' ||
            c == u'[' || c == u']')
            return false;
    return true;
}

// Writes out only on success, so a refused name leaves it as it was.
bool quoteIdentifier(std::u16string_view name, std::u16string_view quote, std::u16string& out)
{
    if (name.empty())
        return false;
    for (char16_t c : name)
        if (c < 0x20 || c == 0x7F)
            return false;
    // A driver answers with a space when it has no quoting. Only names of ASCII letters, digits
    // and underscores can then stand bare in the statement, so Order Lines is refused.
    if (quote.empty() || quote == u" ") {
        for (char16_t c : name)
            if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                  (c >= u'0' && c <= u'9') || c == u'_'))
                return false;
        out = std::u16string(name);
        return true;
    }
    out = std::u16string(quote);
    // A quote inside the name is doubled, so that it cannot end the identifier early: with the
    // double quote as the mark, a"b becomes "a""b". The branch above has dealt with an empty
    // quote, which would match at every position here.
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, quote.size(), quote) == 0) {
            out += quote;
            out += quote;
            i += quote.size() - 1;
        } else {
            out += name[i];
        }
    }
    out += quote;
    return true;
}

namespace {

// Driver text is UTF-8 on this platform; a driver that answers in the ANSI
// code page is read as such.
std::u16string driverText(std::string_view bytes)
{
    // The choice is made for each text by itself; pure ASCII is valid UTF-8 and takes the first
    // path.
    return tk::IsValidUtf8(bytes) ? tk::Utf8ToUtf16(bytes) : AnsiToWide(bytes);
}

// Reads the first diagnostic record of the handle. It must run before the handle is freed or used
// for another call, since either discards the record. A message too long for the buffer is still
// returned, cut short.
std::u16string diagnostic(SQLSMALLINT type, SQLHANDLE handle)
{
    SQLCHAR state[6] = {};
    SQLCHAR text[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT len = 0;
    if (SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &len) == SQL_SUCCESS ||
        len > 0)
        return driverText(reinterpret_cast<const char*>(text));
    return {};
}

// SQL_NO_DATA does not count as success, which is what ends the fetch loops at the last row.
bool ok(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

// The whole character value of a column of the current row; false for NULL.
bool columnText(SQLHSTMT stmt, SQLUSMALLINT col, std::size_t cap, std::string& out)
{
    out.clear();
    char buf[4096];
    // SQLGetData hands out a long value in parts and continues where the last call stopped: 10,000
    // bytes arrive as 4095, 4095 and 1810.
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN rc = SQLGetData(stmt, col, SQL_C_CHAR, buf, sizeof buf, &ind);
        if (rc == SQL_NO_DATA)
            break;
        // NULL is reported by the first call, while out is still empty, so the result is false.
        if (!ok(rc) || ind == SQL_NULL_DATA)
            return !out.empty();
        // ind is the length that was left before this call, or SQL_NO_TOTAL when the driver does
        // not know it. A full buffer holds one byte less than its size because of the terminating
        // zero.
        const std::size_t got =
            (ind == SQL_NO_TOTAL || ind >= SQLLEN(sizeof buf)) ? sizeof buf - 1 : std::size_t(ind);
        out.append(buf, got);
        // Stops with out longer than cap. For table data the cap is the text limit itself, so the
        // byte count in select then exceeds it and the table is refused.
        if (out.size() > cap)
            return true;
        // SQL_SUCCESS means the rest of the value fitted; a cut part comes with
        // SQL_SUCCESS_WITH_INFO and needs another round.
        if (rc == SQL_SUCCESS)
            break;
    }
    return true;
}

// Owns an environment and a connection that is already open. Statements are allocated and freed
// within one call, so none is left when the destructor runs.
class OdbcBackend final : public Backend
{
public:
    OdbcBackend(SQLHENV env, SQLHDBC dbc, ReadLimits limits) : env_(env), dbc_(dbc), limits_(limits)
    {
    }
    ~OdbcBackend() override
    {
        // ODBC requires this order: a connection must be closed before it is freed, and the
        // environment goes last.
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    // A copy would free the same handles a second time.
    OdbcBackend(const OdbcBackend&) = delete;
    OdbcBackend& operator=(const OdbcBackend&) = delete;

    // Gives an empty list when the source cannot be asked, so readTable then reports the table as
    // not there.
    std::vector<TableInfo> tables() override
    {
        std::vector<TableInfo> out;
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt)))
            return out;
        if (ok(SQLTables(stmt, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0))) {
            std::string name, kind;
            while (ok(SQLFetch(stmt))) {
                // In the result of SQLTables, column 3 is the table name and column 4 its type.
                // They are read in rising order, as many drivers require of SQLGetData.
                if (!columnText(stmt, 3, 4096, name))
                    continue;
                columnText(stmt, 4, 256, kind);
                // System tables and other kinds are dropped here, which also keeps readTable from
                // reading them.
                if (kind != "TABLE" && kind != "VIEW")
                    continue;
                out.push_back({driverText(name), driverText(kind)});
            }
        }
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return out;
    }

    bool readTable(const std::u16string& name, TableData& out, std::u16string& error) override
    {
        // Only a table that the source lists is read, under the name it lists.
        std::u16string listed;
        // An exact match ends the search; until then the first name that differs only in ASCII
        // case is held as a fallback.
        for (const TableInfo& t : tables()) {
            if (t.name == name) {
                listed = t.name;
                break;
            }
            if (listed.empty() && equalsIgnoringAsciiCase(t.name, name))
                listed = t.name;
        }
        if (listed.empty()) {
            error = u"数据源中没有数据表：" + name;
            return false;
        }
        char quoteChar[8] = {};
        SQLSMALLINT len = 0;
        // Without an answer the quote counts as empty, and quoteIdentifier accepts plain names
        // only.
        if (!ok(SQLGetInfo(dbc_, SQL_IDENTIFIER_QUOTE_CHAR, quoteChar, sizeof quoteChar, &len)))
            quoteChar[0] = 0;
        std::u16string quoted;
        if (!quoteIdentifier(listed, tk::Utf8ToUtf16(quoteChar), quoted)) {
            error = u"数据表名称无法安全使用：" + name;
            return false;
        }
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt))) {
            error = u"无法读取数据表：" + name;
            return false;
        }
        // The statement is freed after select returns, because select still reads the driver's
        // message from it.
        const bool done = select(stmt, tk::Utf16ToUtf8(u"SELECT * FROM " + quoted), out, error, name);
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return done;
    }

private:
    // Takes sql by value because SQLExecDirect wants a pointer to characters that are not const.
    bool select(SQLHSTMT stmt, std::string sql, TableData& out, std::u16string& error,
                const std::u16string& name)
    {
        if (!ok(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(sql.data()),
                              SQLINTEGER(sql.size())))) {
            error = u"无法读取数据表：" + name + u" " + diagnostic(SQL_HANDLE_STMT, stmt);
            return false;
        }
        SQLSMALLINT cols = 0;
        if (!ok(SQLNumResultCols(stmt, &cols)) || cols <= 0) {
            error = u"无法读取数据表的字段：" + name;
            return false;
        }
        out = TableData{};
        // ODBC numbers columns from 1. A column that cannot be described leaves colName empty and
        // gets its F<n> name from nameFields.
        for (SQLSMALLINT c = 1; c <= cols; ++c) {
            SQLCHAR colName[512] = {};
            SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            SQLDescribeCol(stmt, SQLUSMALLINT(c), colName, sizeof colName, &nameLen, &type, &size,
                           &digits, &nullable);
            out.fields.push_back(driverText(reinterpret_cast<const char*>(colName)));
        }
        nameFields(out.fields);
        std::string text;
        std::size_t bytes = 0;
        while (ok(SQLFetch(stmt))) {
            // Counts the record about to be added, before its memory is taken: with 10 columns the
            // default limit allows 400,000 records.
            if ((out.rows.size() + 1) * std::size_t(cols) > limits_.maxCells) {
                error = u"数据表太大，无法读取：" + name;
                return false;
            }
            std::vector<std::u16string> row(static_cast<std::size_t>(cols));
            for (SQLSMALLINT c = 1; c <= cols; ++c) {
                // NULL leaves the cell as an empty text, the same as an empty value.
                if (columnText(stmt, SQLUSMALLINT(c), limits_.maxTextBytes, text))
                    row[std::size_t(c - 1)] = driverText(text);
                // Counts the driver's bytes, before they are converted to UTF-16.
                bytes += text.size();
            }
            if (bytes > limits_.maxTextBytes) {
                error = u"数据表太大，无法读取：" + name;
                return false;
            }
            out.rows.push_back(std::move(row));
        }
        return true;
    }

    SQLHENV env_;
    SQLHDBC dbc_;
    ReadLimits limits_;
};

} // namespace

// Environment, version, connection handle, attributes and connect must follow in this order. Until
// the backend is made, each failure frees the handles allocated so far.
std::unique_ptr<Backend> openOdbc(const std::u16string& dataSourceName, const ReadLimits& limits,
                                  std::u16string& error)
{
    if (!isValidDataSourceName(dataSourceName)) {
        error = u"ODBC 数据源名称无效：" + dataSourceName;
        return nullptr;
    }
    SQLHENV env = SQL_NULL_HENV;
    if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        error = u"无法初始化 ODBC";
        return nullptr;
    }
    // The driver manager refuses to allocate a connection while the version is not set.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!ok(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        error = u"无法初始化 ODBC";
        return nullptr;
    }
    // Nothing is ever written to the source.
    SQLSetConnectAttr(dbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY),
                      0);
    // Waits at most 15 seconds for the login; this has to be set before SQLConnect to take effect.
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
    // User name and password live in the data source's own settings, never in
    // label files.
    std::string dsn = tk::Utf16ToUtf8(dataSourceName);
    const SQLRETURN rc = SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(dsn.data()),
                                    SQLSMALLINT(dsn.size()), nullptr, 0, nullptr, 0);
    if (!ok(rc)) {
        error = u"无法连接 ODBC 数据源：" + dataSourceName;
        // The reason is fetched first, because it is lost once the connection handle is freed.
        const std::u16string why = diagnostic(SQL_HANDLE_DBC, dbc);
        if (!why.empty())
            error += u"（" + why + u"）";
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        return nullptr;
    }
    // From here on the backend owns both handles.
    return std::make_unique<OdbcBackend>(env, dbc, limits);
}

} // namespace tk::db
