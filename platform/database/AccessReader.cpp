// Access databases (.mdb and .accdb) through libmdb, read-only. Tables are
// found in the file's catalog by name: no SQL is involved.
//
// libmdb believes the page numbers and maps a file gives it: a damaged file
// makes it follow a map it never read, or read outside its pages. It
// therefore works in a child process (ChildAnswer.h), as the Excel 97-2003
// reader does, that sends the table list or the records of one table back in
// the form below; a file that brings libmdb down is reported as damaged.
//
//   status (u8), then for the table list: count (u32) and per table its name
//   as the catalog holds it; for a table: the field count (u32) and names,
//   the record count (u32) and per record the text of every field.
//   Texts and numbers are in the form of ChildAnswer.h.

#include "platform/core/Utf8.h"
#include "platform/database/ChildAnswer.h"
#include "platform/database/DbBackend.h"
#include "platform/database/DbText.h"
#include "platform/database/FileAccess.h"

#include <mdbtools.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace tk::db {

namespace {

using answer::ChildReader;
using answer::Decoder;
using answer::putText;
using answer::putU32;
using answer::StatusText;

enum Status : std::uint8_t {
    kOk = 0,
    kCannotOpen = 1,
    kNoTable = 2,
    kCannotReadTable = 3,
    kCannotReadFields = 4,
    kTooManyFields = 5,
    kTooLarge = 6,
};

// Large enough for the longest memo that Access stores (65535 characters in UTF-8).
constexpr std::size_t kBindSize = 65536 * 3 + 1;
constexpr unsigned kMaxFields = 255;
constexpr std::size_t kMaxTableListBytes = std::size_t(16) << 20;

constexpr StatusText kStatusTexts[] = {
    {kCannotOpen, u"无法打开 Access 数据库文件", false},
    {kNoTable, u"数据库中没有数据表：", true},
    {kCannotReadTable, u"无法读取数据表：", true},
    {kCannotReadFields, u"无法读取数据表的字段：", true},
    {kTooManyFields, u"数据表的字段太多，无法读取：", true},
    {kTooLarge, u"数据表太大，无法读取：", true},
};
constexpr ChildReader kChild{u"Access 数据库文件已损坏，无法读取", kStatusTexts};

#if MDBTOOLS_H_HAVE_ICONV_H
// The iconv name of the code page an Access 97 file records ("CP1252"), or
// GB18030, the ANSI code page, when it records none or one iconv does not know.
std::string jet3Charset(unsigned codePage)
{
    if (codePage == 0)
        return "GB18030";
    const std::string name = "CP" + std::to_string(codePage);
    iconv_t probe = iconv_open("UTF-8", name.c_str());
    if (probe == iconv_t(-1))
        return "GB18030";
    iconv_close(probe);
    return name;
}
#endif

// In the child: opens the file, or puts the status that says why not.
MdbHandle* openInChild(const std::string& path, std::string& out)
{
    MdbHandle* mdb = mdb_open(path.c_str(), MDB_NOFLAGS);
    if (!mdb) {
        out.push_back(char(kCannotOpen));
        return nullptr;
    }
#if MDBTOOLS_H_HAVE_ICONV_H
    // Access 97 files keep their text in the code page of the machine that
    // wrote them, which the file records. MDB_JET3_CHARSET still overrides,
    // as libmdb documents.
    if (IS_JET3(mdb) && !std::getenv("MDB_JET3_CHARSET")) {
        const std::string charset = jet3Charset(mdb->f->code_page);
        iconv_t in = iconv_open("UTF-8", charset.c_str());
        iconv_t out = iconv_open(charset.c_str(), "UTF-8");
        if (in != iconv_t(-1) && out != iconv_t(-1)) {
            mdb_iconv_close(mdb);
            mdb->iconv_in = in;
            mdb->iconv_out = out;
        } else {
            if (in != iconv_t(-1))
                iconv_close(in);
            if (out != iconv_t(-1))
                iconv_close(out);
        }
    }
#endif
    mdb_set_bind_size(mdb, kBindSize);
    mdb_set_boolean_fmt_numbers(mdb);
    return mdb;
}

// The user tables of the file's catalog; none when it cannot be read.
std::vector<MdbCatalogEntry*> userTables(MdbHandle* mdb)
{
    std::vector<MdbCatalogEntry*> tables;
    if (mdb_read_catalog(mdb, MDB_TABLE)) {
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (e->object_type == MDB_TABLE && mdb_is_user_table(e))
                tables.push_back(e);
        }
    }
    return tables;
}

void listTablesInChild(const std::string& path, std::string& out)
{
    MdbHandle* mdb = openInChild(path, out);
    if (!mdb)
        return;
    const std::vector<MdbCatalogEntry*> tables = userTables(mdb);
    out.push_back(char(kOk));
    putU32(out, std::uint32_t(tables.size()));
    for (MdbCatalogEntry* e : tables)
        putText(out, e->object_name);
    mdb_close(mdb);
}

std::string formatFloat(float v)
{
    // A single keeps about 7 digits; more would show its binary noise.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, std::size_t(r.ptr - buf));
}

// The value of the record just fetched, in UTF-8. Dates and floating-point
// numbers are taken from their stored bytes, which the record's page still
// holds: libmdb's own text of them is in a fixed format and wrong for years
// before 1900.
std::string value(MdbHandle* mdb, MdbColumn* col, std::vector<char>& buffer)
{
    const int type = col->col_type;
    if (type == MDB_DATETIME || type == MDB_DOUBLE || type == MDB_FLOAT) {
        const int width = type == MDB_FLOAT ? 4 : 8;
        if (col->cur_value_len != width || col->cur_value_start < 0 ||
            std::size_t(col->cur_value_start) + std::size_t(width) > sizeof mdb->pg_buf)
            return {};
        if (type == MDB_FLOAT)
            return formatFloat(mdb_get_single(mdb->pg_buf, col->cur_value_start));
        const double v = mdb_get_double(mdb->pg_buf, col->cur_value_start);
        return Utf16ToUtf8(type == MDB_DATETIME ? formatSerialDate(v) : formatNumber(v));
    }
    if (type == MDB_OLE || type == MDB_BINARY)
        return {};
    buffer.back() = 0;
    std::string text(buffer.data(), strnlen(buffer.data(), buffer.size()));
    if (type == MDB_MONEY || type == MDB_NUMERIC)
        text = trimDecimalZeros(std::move(text));
    return text;
}

// In the child: the fields and records of the table the catalog names so, or
// the status that says why not.
Status readRows(MdbHandle* mdb, MdbTableDef* table, std::size_t maxCells, std::string& out)
{
    if (!mdb_read_columns(table) || table->num_cols == 0)
        return kCannotReadFields;
    const unsigned cols = table->num_cols;
    // Access stores at most 255 fields in a table; a definition claiming
    // more is damaged, and every field would get a buffer of the longest
    // memo.
    if (cols > kMaxFields)
        return kTooManyFields;
    std::vector<std::vector<char>> buffers(cols, std::vector<char>(kBindSize));
    std::vector<int> lengths(cols, 0);
    std::vector<MdbColumn*> columns(cols);
    std::string rows;
    out.push_back(char(kOk));
    putU32(out, cols);
    for (unsigned c = 0; c < cols; ++c) {
        columns[c] = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
        putText(out, columns[c]->name);
        mdb_bind_column(table, int(c + 1), buffers[c].data(), &lengths[c]);
    }
    mdb_rewind_table(table);
    std::uint32_t count = 0;
    while (mdb_fetch_row(table)) {
        if ((std::size_t(count) + 1) * cols > maxCells)
            return kTooLarge;
        ++count;
        for (unsigned c = 0; c < cols; ++c)
            putText(rows, value(mdb, columns[c], buffers[c]));
    }
    putU32(out, count);
    out += rows;
    return kOk;
}

void readTableInChild(const std::string& path, const std::string& name, std::size_t maxCells,
                      std::string& out)
{
    MdbHandle* mdb = openInChild(path, out);
    if (!mdb)
        return;
    MdbCatalogEntry* entry = nullptr;
    for (MdbCatalogEntry* e : userTables(mdb)) {
        if (name == e->object_name) {
            entry = e;
            break;
        }
    }
    Status status = kNoTable;
    if (entry) {
        if (MdbTableDef* table = mdb_read_table(entry)) {
            status = readRows(mdb, table, maxCells, out);
            mdb_free_tabledef(table);
        } else {
            status = kCannotReadTable;
        }
    }
    if (status != kOk) {
        out.clear();
        out.push_back(char(status));
    }
    mdb_close(mdb);
}

class AccessBackend final : public Backend
{
public:
    // tables: the catalog's names of the user tables, in UTF-8 as it holds them.
    AccessBackend(std::string path, std::vector<std::string> tables, ReadLimits limits)
        : path_(std::move(path)), tables_(std::move(tables)), limits_(limits)
    {
    }

    std::vector<TableInfo> tables() override
    {
        std::vector<TableInfo> out;
        for (const std::string& t : tables_)
            out.push_back({tk::Utf8ToUtf16(t), u"TABLE"});
        return out;
    }

    bool readTable(const std::u16string& name, TableData& out, std::u16string& error) override
    {
        const std::string* stored = nullptr;
        for (const std::string& t : tables_) {
            const std::u16string n = tk::Utf8ToUtf16(t);
            if (n == name) {
                stored = &t;
                break;
            }
            if (!stored && equalsIgnoringAsciiCase(n, name))
                stored = &t;
        }
        if (!stored) {
            error = u"数据库中没有数据表：" + name;
            return false;
        }
        const std::size_t maxCells = limits_.maxCells;
        Decoder in;
        if (!kChild.ask([&](std::string& o) { readTableInChild(path_, *stored, maxCells, o); },
                        limits_.maxTextBytes, limits_.maxChildMemoryBytes, name, in, error))
            return false;
        TableData table;
        std::uint32_t cols = 0, rows = 0;
        bool ok = in.u32(cols) && cols > 0 && cols <= kMaxFields;
        for (std::uint32_t c = 0; ok && c < cols; ++c)
            ok = in.text(table.fields.emplace_back());
        ok = ok && in.u32(rows) && std::size_t(rows) * cols <= limits_.maxCells;
        for (std::uint32_t r = 0; ok && r < rows; ++r) {
            std::vector<std::u16string>& row = table.rows.emplace_back(cols);
            for (std::uint32_t c = 0; ok && c < cols; ++c)
                ok = in.text(row[c]);
        }
        if (!kChild.done(ok, in, error))
            return false;
        nameFields(table.fields);
        out = std::move(table);
        return true;
    }

private:
    std::string path_;
    std::vector<std::string> tables_;
    ReadLimits limits_;
};

} // namespace

std::unique_ptr<Backend> openAccess(const std::string& path, const ReadLimits& limits,
                                    std::u16string& error)
{
    if (!checkRegularFile(path, limits.maxFileBytes, error))
        return nullptr;
    Decoder in;
    if (!kChild.ask([&](std::string& out) { listTablesInChild(path, out); }, kMaxTableListBytes,
                    limits.maxChildMemoryBytes, {}, in, error))
        return nullptr;
    std::uint32_t count = 0;
    bool ok = in.u32(count);
    std::vector<std::string> tables;
    for (std::uint32_t i = 0; ok && i < count; ++i)
        ok = in.bytes(tables.emplace_back());
    if (!kChild.done(ok, in, error))
        return nullptr;
    return std::make_unique<AccessBackend>(path, std::move(tables), limits);
}

} // namespace tk::db
