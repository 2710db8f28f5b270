// Access databases (.mdb and .accdb) through libmdb, read-only. Tables are
// found in the file's catalog by name: no SQL is involved.

#include "platform/database/DbBackend.h"
#include "platform/database/DbText.h"
#include "platform/database/FileAccess.h"

#include <mdbtools.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace tk::db {

namespace {

// Large enough for the longest memo that Access stores (65535 characters in UTF-8).
constexpr std::size_t kBindSize = 65536 * 3 + 1;
constexpr unsigned kMaxFields = 255;

class AccessBackend final : public Backend
{
public:
    AccessBackend(MdbHandle* mdb, ReadLimits limits) : mdb_(mdb), limits_(limits)
    {
        // The catalog is read once: reading it again frees the entries that
        // earlier calls handed out.
        if (mdb_read_catalog(mdb_, MDB_TABLE)) {
            for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
                auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
                if (e->object_type == MDB_TABLE && mdb_is_user_table(e))
                    tables_.push_back(e);
            }
        }
    }
    ~AccessBackend() override { mdb_close(mdb_); }
    AccessBackend(const AccessBackend&) = delete;
    AccessBackend& operator=(const AccessBackend&) = delete;

    std::vector<TableInfo> tables() override
    {
        std::vector<TableInfo> out;
        for (MdbCatalogEntry* e : userTables())
            out.push_back({tk::Utf8ToUtf16(e->object_name), u"TABLE"});
        return out;
    }

    bool readTable(const std::u16string& name, TableData& out, std::u16string& error) override
    {
        MdbCatalogEntry* entry = nullptr;
        for (MdbCatalogEntry* e : userTables()) {
            const std::u16string n = tk::Utf8ToUtf16(e->object_name);
            if (n == name) {
                entry = e;
                break;
            }
            if (!entry && equalsIgnoringAsciiCase(n, name))
                entry = e;
        }
        if (!entry) {
            error = u"数据库中没有数据表：" + name;
            return false;
        }
        MdbTableDef* table = mdb_read_table(entry);
        if (!table) {
            error = u"无法读取数据表：" + name;
            return false;
        }
        const bool ok = readRows(table, out, error, name);
        mdb_free_tabledef(table);
        return ok;
    }

private:
    const std::vector<MdbCatalogEntry*>& userTables() const { return tables_; }

    bool readRows(MdbTableDef* table, TableData& out, std::u16string& error,
                  const std::u16string& name)
    {
        if (!mdb_read_columns(table) || table->num_cols == 0) {
            error = u"无法读取数据表的字段：" + name;
            return false;
        }
        const unsigned cols = table->num_cols;
        // Access stores at most 255 fields in a table; a definition claiming
        // more is damaged, and every field would get a buffer of the longest
        // memo.
        if (cols > kMaxFields) {
            error = u"数据表的字段太多，无法读取：" + name;
            return false;
        }
        out = TableData{};
        std::vector<std::vector<char>> buffers(cols, std::vector<char>(kBindSize));
        std::vector<int> lengths(cols, 0);
        std::vector<MdbColumn*> columns(cols);
        for (unsigned c = 0; c < cols; ++c) {
            columns[c] = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
            out.fields.push_back(tk::Utf8ToUtf16(columns[c]->name));
            mdb_bind_column(table, int(c + 1), buffers[c].data(), &lengths[c]);
        }
        nameFields(out.fields);
        mdb_rewind_table(table);
        while (mdb_fetch_row(table)) {
            if ((out.rows.size() + 1) * cols > limits_.maxCells) {
                error = u"数据表太大，无法读取：" + name;
                return false;
            }
            std::vector<std::u16string> row(cols);
            for (unsigned c = 0; c < cols; ++c)
                row[c] = value(columns[c], buffers[c]);
            out.rows.push_back(std::move(row));
        }
        return true;
    }

    // The value of the row just fetched. Dates and floating-point numbers are
    // taken from their stored bytes, which the row's page still holds: libmdb's
    // own text of them is in a fixed format and wrong for years before 1900.
    std::u16string value(MdbColumn* col, std::vector<char>& buffer)
    {
        const int type = col->col_type;
        if (type == MDB_DATETIME || type == MDB_DOUBLE || type == MDB_FLOAT) {
            const int width = type == MDB_FLOAT ? 4 : 8;
            if (col->cur_value_len != width || col->cur_value_start < 0 ||
                std::size_t(col->cur_value_start) + std::size_t(width) > sizeof mdb_->pg_buf)
                return {};
            if (type == MDB_FLOAT)
                return formatFloat(mdb_get_single(mdb_->pg_buf, col->cur_value_start));
            const double v = mdb_get_double(mdb_->pg_buf, col->cur_value_start);
            return type == MDB_DATETIME ? formatSerialDate(v) : formatNumber(v);
        }
        if (type == MDB_OLE || type == MDB_BINARY)
            return {};
        buffer.back() = 0;
        std::string text(buffer.data(), strnlen(buffer.data(), buffer.size()));
        if (type == MDB_MONEY || type == MDB_NUMERIC)
            text = trimDecimalZeros(std::move(text));
        return tk::Utf8ToUtf16(text);
    }

    static std::u16string formatFloat(float v)
    {
        // A single keeps about 7 digits; more would show its binary noise.
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        return ascii(std::string_view(buf, std::size_t(r.ptr - buf)));
    }

    MdbHandle* mdb_;
    ReadLimits limits_;
    std::vector<MdbCatalogEntry*> tables_;
};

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

} // namespace

std::unique_ptr<Backend> openAccess(const std::string& path, const ReadLimits& limits,
                                    std::u16string& error)
{
    if (!checkRegularFile(path, limits.maxFileBytes, error))
        return nullptr;
    MdbHandle* mdb = mdb_open(path.c_str(), MDB_NOFLAGS);
    if (!mdb) {
        error = u"无法打开 Access 数据库文件";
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
    return std::make_unique<AccessBackend>(mdb, limits);
}

} // namespace tk::db
