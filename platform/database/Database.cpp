/*
 * Keeps a table of database connections behind integer handles and serves the records of one table
 * per connection from memory. Connecting creates a backend for the kind in the settings; opening
 * reads the whole selected table through it; a record update copies the current row into the
 * values that field lookups read. Connecting and opening happen on demand, and their result is
 * kept until the connection is closed or its source changes. Stepping moves only the record
 * number, so the caller updates the record afterwards to see new values. One mutex guards the
 * table and the connections in it.
 */
#include "platform/database/Database.h"

#include "platform/core/HandleTable.h"
#include "platform/core/TextCodec.h"
#include "platform/database/DbBackend.h"
#include "platform/database/DbText.h"
#include "platform/database/FileAccess.h"

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>

namespace tk {

namespace {

struct Connection
{
    DbStructRecord settings;
    std::unique_ptr<db::Backend> backend;
    // True once data holds the table the settings name; a backend with open still false is
    // connected but has read no table.
    bool open = false;
    db::TableData data;
    // The record last read by Ado_UpdateRecord, one value per field.
    std::vector<std::u16string> values;
    std::u16string error;

    // Drops the backend, rows and values but keeps settings and error, so the connection can be
    // opened again as it was set and the last failure can still be asked for.
    void close()
    {
        backend.reset();
        open = false;
        data = db::TableData{};
        values.clear();
    }
};

struct Library
{
    // Not recursive: every Ado_ function locks it once and the helpers in this namespace expect it
    // held, so a helper must not call an Ado_ function.
    std::mutex mutex;
    HandleTable<Connection> connections;
    db::ReadLimits limits;
};

Library& library()
{
    static Library lib;
    return lib;
}

Connection* find(std::int32_t handle)
{
    return library().connections.find(static_cast<Handle>(handle));
}

// Paths in records written on Windows use "\" between folders.
std::string filePath(const std::u16string& path)
{
    std::string p = tk::Utf16ToUtf8(path);
    struct stat st
    {
    };
    // The path as given is tried first, since a backslash is a legal character in a POSIX file
    // name; when neither form exists the original comes back.
    if (::stat(p.c_str(), &st) != 0 && p.find('\\') != std::string::npos) {
        std::string slashed = p;
        std::replace(slashed.begin(), slashed.end(), '\\', '/');
        if (::stat(slashed.c_str(), &st) == 0)
            return slashed;
    }
    return p;
}

std::u16string unsupportedKind(std::int32_t kind)
{
    const char16_t* name = u"";
    switch (kind) {
    case DbKindSqlServer:
        name = u"SQL Server";
        break;
    case DbKindOracle:
        name = u"Oracle";
        break;
    case DbKindOleDb:
        name = u"OLE DB";
        break;
    case DbKindUdl:
        name = u"UDL";
        break;
    default:
        return u"未设置可以连接的数据库类型（" + db::formatNumber(static_cast<long long>(kind)) +
               u"）";
    }
    return std::u16string(u"本系统在此平台上不支持 ") + name +
           u" 数据库连接；连接设置已保留，可改用 ODBC 数据源";
}

// Keeps a backend that is already there. On failure the reason goes to c.error and no backend
// stays, so the next call tries again.
int connect(Connection& c)
{
    if (c.backend)
        return 0;
    c.close();
    const Library& lib = library();
    const std::int32_t kind = c.settings.get(DbStructRecord::Kind);
    const std::u16string path = c.settings.get(DbStructRecord::Path);
    std::u16string error;
    switch (kind) {
    case DbKindAccess:
        c.backend = db::openAccess(filePath(path), lib.limits, error);
        break;
    case DbKindExcel:
        c.backend = db::openExcel(filePath(path), lib.limits, error);
        break;
    case DbKindText:
        c.backend =
            db::openTextFile(filePath(path), c.settings.get(DbStructRecord::TableList),
                             c.settings.get(DbStructRecord::HeaderFlag) != 0, lib.limits, error);
        break;
    case DbKindOdbc:
        c.backend = db::openOdbc(path, lib.limits, error);
        break;
    default:
        error = unsupportedKind(kind);
        break;
    }
    if (!c.backend) {
        c.error = error;
        return -1;
    }
    c.error.clear();
    return 0;
}

// The table a connection reads: a text file is its own table; otherwise the
// first name of the table list.
std::u16string tableToOpen(Connection& c)
{
    if (c.settings.get(DbStructRecord::Kind) == DbKindText) {
        const auto tables = c.backend->tables();
        return tables.empty() ? std::u16string() : tables.front().name;
    }
    // Empty names are skipped: ";;Sheet1;B" gives "Sheet1", and a list of separators alone gives
    // an empty name.
    const std::u16string list = c.settings.get(DbStructRecord::TableList);
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(u';', start);
        if (end == std::u16string::npos)
            end = list.size();
        if (end > start)
            return list.substr(start, end - start);
        start = end + 1;
    }
    return {};
}

int open(Connection& c)
{
    if (c.open)
        return 0;
    if (connect(c) != 0)
        return -1;
    const std::u16string table = tableToOpen(c);
    // A text file may pass an empty name on to its backend, while the other kinds need a chosen
    // table.
    if (table.empty() && c.settings.get(DbStructRecord::Kind) != DbKindText) {
        c.error = u"连接中没有选择数据表";
        return -1;
    }
    // Read into locals first, so a failed read leaves c.data as it was and open false; the backend
    // stays for another try.
    db::TableData data;
    std::u16string error;
    if (!c.backend->readTable(table, data, error)) {
        c.error = error;
        return -1;
    }
    c.data = std::move(data);
    c.open = true;
    c.error.clear();
    return 0;
}

// What makes one connection different from another: a change of any of them
// means the table must be read again.
bool sameSource(const DbStructRecord& a, const DbStructRecord& b)
{
    // The record number and the stepping fields are not compared, so changing them keeps the rows
    // already read.
    return a.get(DbStructRecord::Kind) == b.get(DbStructRecord::Kind) &&
           a.get(DbStructRecord::Path) == b.get(DbStructRecord::Path) &&
           a.get(DbStructRecord::TableList) == b.get(DbStructRecord::TableList) &&
           a.get(DbStructRecord::HeaderFlag) == b.get(DbStructRecord::HeaderFlag);
}

std::int32_t clampToInt32(long long v)
{
    return static_cast<std::int32_t>(std::clamp<long long>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The table name in the ANSI code page, cut between characters to fit.
std::string ansiName(std::u16string name, std::size_t maxBytes)
{
    // Each round drops a whole character, both halves of a surrogate pair together, and converts
    // again, because the number of bytes per character varies in an ANSI code page.
    std::string ansi = WideToAnsi(name);
    while (ansi.size() > maxBytes && !name.empty()) {
        std::size_t cut = 1;
        if (name.size() >= 2 && name.back() >= 0xDC00 && name.back() <= 0xDFFF &&
            name[name.size() - 2] >= 0xD800 && name[name.size() - 2] <= 0xDBFF)
            cut = 2;
        name.resize(name.size() - cut);
        ansi = WideToAnsi(name);
    }
    return ansi;
}

} // namespace

std::int32_t Ado_CreateInstance()
{
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    Connection c;
    c.settings.set(DbStructRecord::Direction, 1);
    c.settings.set(DbStructRecord::ResetLimit, 100000);
    c.settings.set(DbStructRecord::Step, 1);
    c.settings.set(DbStructRecord::ChangeFrequency, 1);
    return static_cast<std::int32_t>(lib.connections.insert(std::move(c)));
}

int Ado_ReleaseInstance(std::int32_t handle)
{
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    return lib.connections.erase(static_cast<Handle>(handle)) ? 0 : -1;
}

int Ado_SetDbType(std::int32_t handle, std::int32_t kind)
{
    std::lock_guard lock(library().mutex);
    Connection* c = find(handle);
    if (!c)
        return -1;
    if (c->settings.get(DbStructRecord::Kind) != kind) {
        c->close();
        c->settings.set(DbStructRecord::Kind, kind);
    }
    return 0;
}

std::int32_t Ado_GetDbType(std::int32_t handle)
{
    std::lock_guard lock(library().mutex);
    Connection* c = find(handle);
    return c ? c->settings.get(DbStructRecord::Kind) : -1;
}

int Ado_SetDbSource(std::int32_t handle, std::u16string_view path)
{
    std::lock_guard lock(library().mutex);
    Connection* c = find(handle);
    if (!c)
        return -1;
    DbStructRecord next = c->settings;
    next.set(DbStructRecord::Path, path);
    if (!sameSource(next, c->settings))
        c->close();
    c->settings = next;
    return 0;
}

int Ado_SetDbStruct(std::int32_t handle, const DbStructRecord& dbStruct)
{
    std::lock_guard lock(library().mutex);
    Connection* c = find(handle);
    if (!c)
        return -1;
    // The new settings replace all the old ones, including the record number and the change count,
    // even when the loaded table stays; in that case the values keep the earlier record until the
    // next update.
    if (!sameSource(dbStruct, c->settings))
        c->close();
    c->settings = dbStruct;
    return 0;
}

int Ado_Connect(std::int32_t handle)
{
    std::lock_guard lock(library().mutex);
    Connection* c = find(handle);
    return c ? connect(*c) : -1;
}

int Ado_Open(std::int32_t handle, int)
{
    std::lock_guard lock(library().mutex);
    Connection* c = find(handle);
    return c ? open(*c) : -1;
}

int Ado_Close(std::int32_t handle)
{
    std::lock_guard lock(library().mutex);
    Connection* c = find(handle);
    if (!c)
        return -1;
    c->close();
    return 0;
}

// Counts calls and moves the record number when the count reaches ChangeFrequency: with a
// frequency of 3 the count goes 1, 2, then back to 0 as the record moves. It needs no open table
// and leaves the values alone.
int Ado_IncreaseParameter(std::int32_t handle)
{
    std::lock_guard lock(library().mutex);
    Connection* c = find(handle);
    if (!c)
        return -1;
    DbStructRecord& s = c->settings;
    // A frequency below 1 or a direction of 0 (a struct made without the
    // stepping defaults) steps every label, forward; a negative step does not
    // step at all.
    const long long frequency = std::max(1, s.get(DbStructRecord::ChangeFrequency));
    long long count = static_cast<long long>(s.get(DbStructRecord::ChangeCount)) + 1;
    if (count >= frequency) {
        count = 0;
        const long long direction = s.get(DbStructRecord::Direction) < 0 ? -1 : 1;
        const long long step = std::max(0, s.get(DbStructRecord::Step));
        // Worked out in 64 bits, so a step from near the 32-bit limits cannot overflow before the
        // clamp.
        long long current =
            static_cast<long long>(s.get(DbStructRecord::CurrentRecord)) + direction * step;
        if (s.get(DbStructRecord::AutoReset) != 0) {
            const long long limit = s.get(DbStructRecord::ResetLimit);
            // The limit itself is still reached: stepping forward by 1 with a limit of 9 goes 8,
            // 9, then to ResetValue. Going backward, the limit is the lowest number kept.
            if ((direction > 0 && current > limit) || (direction < 0 && current < limit))
                current = s.get(DbStructRecord::ResetValue);
        }
        s.set(DbStructRecord::CurrentRecord, clampToInt32(current));
    }
    s.set(DbStructRecord::ChangeCount, clampToInt32(count));
    return 0;
}

// Answers 0 when the record was read, 1 when its number is outside the table and -1 on failure.
// Numbers start at 0, so 10 rows cover 0 to 9.
int Ado_UpdateRecord(std::int32_t handle)
{
    std::lock_guard lock(library().mutex);
    Connection* c = find(handle);
    if (!c)
        return -1;
    if (open(*c) != 0) {
        c->values.clear();
        return -1;
    }
    const std::int32_t current = c->settings.get(DbStructRecord::CurrentRecord);
    if (current >= 0 && std::size_t(current) < c->data.rows.size()) {
        c->values = c->data.rows[std::size_t(current)];
        return 0;
    }
    c->values.assign(c->data.fields.size(), std::u16string());
    return 1;
}

// Needs a connection only, so tables can be listed before one is chosen. Entries are appended to
// list and the number added is returned.
int Ado_GetDbTablesList(std::int32_t handle, std::vector<DbTableEntry>& list)
{
    std::lock_guard lock(library().mutex);
    Connection* c = find(handle);
    if (!c || connect(*c) != 0)
        return -1;
    int added = 0;
    for (const db::TableInfo& t : c->backend->tables()) {
        DbTableEntry e;
        e.set(DbTableEntry::TableName, ansiName(t.name, DbTableEntry::TableName.bytes - 1));
        e.set(DbTableEntry::TableKind, ansiName(t.kind, DbTableEntry::TableKind.bytes - 1));
        list.push_back(e);
        ++added;
    }
    return added;
}

int Ado_GetDbFieldList(std::int32_t handle, std::vector<DbFieldEntry>& list)
{
    std::lock_guard lock(library().mutex);
    Connection* c = find(handle);
    if (!c || open(*c) != 0)
        return -1;
    for (const std::u16string& f : c->data.fields)
        list.push_back(DbFieldEntry{f});
    return int(c->data.fields.size());
}

// Reads the values of the last Ado_UpdateRecord and opens nothing. An unknown field gives an empty
// text, just as an empty value does.
std::u16string Ado_GetFieldValue(std::int32_t handle, std::u16string_view fieldName)
{
    std::lock_guard lock(library().mutex);
    Connection* c = find(handle);
    if (!c)
        return {};
    const auto& fields = c->data.fields;
    std::size_t index = fields.size();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i] == fieldName) {
            index = i;
            break;
        }
        // The first match that differs only in case is a fallback, and the search goes on for an
        // exact one: with fields "id" and "ID", asking for "ID" gives the second.
        if (index == fields.size() && db::equalsIgnoringAsciiCase(fields[i], fieldName))
            index = i;
    }
    return index < c->values.size() ? c->values[index] : std::u16string();
}

int Ado_GetRecordCount(std::int32_t handle)
{
    std::lock_guard lock(library().mutex);
    Connection* c = find(handle);
    if (!c || open(*c) != 0)
        return -1;
    return int(std::min<std::size_t>(c->data.rows.size(), std::numeric_limits<int>::max()));
}

std::u16string Ado_GetLastError(std::int32_t handle)
{
    std::lock_guard lock(library().mutex);
    Connection* c = find(handle);
    return c ? c->error : std::u16string(u"无效的数据库连接");
}

// The record's handle is not copied: it names a connection, while these are the settings of one.
DbStructRecord DbStructFromRecord(const DbConnectionRecord& r)
{
    using C = DbConnectionRecord;
    using S = DbStructRecord;
    S s;
    s.set(S::Kind, r.get(C::Kind));
    s.set(S::Path, r.get(C::Path));
    s.set(S::TextA, r.get(C::TextA));
    s.set(S::Name, r.get(C::Name));
    s.set(S::TableList, r.get(C::TableList));
    s.set(S::TextB, r.get(C::TextB));
    s.set(S::TextC, r.get(C::TextC));
    s.set(S::HeaderFlag, r.get(C::HeaderFlag));
    s.set(S::CurrentRecord, r.get(C::CurrentRecord));
    s.set(S::Direction, r.get(C::Direction));
    s.set(S::ResetLimit, r.get(C::ResetLimit));
    s.set(S::ResetValue, r.get(C::ResetValue));
    s.set(S::Step, r.get(C::Step));
    s.set(S::ChangeFrequency, r.get(C::ChangeFrequency));
    s.set(S::ChangeCount, r.get(C::ChangeCount));
    s.set(S::AutoReset, r.get(C::AutoReset));
    return s;
}

int DbRecordToAdo(const DbConnectionRecord& record, std::int32_t handle)
{
    return Ado_SetDbStruct(handle, DbStructFromRecord(record));
}

// Takes no lock itself, because the Ado_ functions it calls each lock the mutex.
int DbRestoreConnection(DbConnectionRecord& record, std::u16string* error)
{
    const std::int32_t handle = Ado_CreateInstance();
    // Stored before connecting, so after a later failure the instance still exists and can be
    // asked, retried or released through the record.
    record.set(DbConnectionRecord::Handle, handle);
    auto fail = [&]() {
        if (error)
            *error = Ado_GetLastError(handle);
        return -1;
    };
    if (handle == 0) {
        if (error)
            *error = u"无法创建数据库连接";
        return -1;
    }
    if (DbRecordToAdo(record, handle) != 0 || Ado_Connect(handle) != 0 || Ado_Open(handle, 0) != 0)
        return fail();
    // A result of 1, a record number outside the table, still counts as restored; the fields are
    // then blank.
    if (Ado_UpdateRecord(handle) < 0)
        return fail();
    if (error)
        error->clear();
    return 0;
}

} // namespace tk
