#pragma once
// The Database library: connections to Access databases, Excel workbooks,
// delimited text files and ODBC data sources, named by connection handles.
//
// A connection holds a DbStructRecord (kind, path, table list or delimiter,
// header flag and stepping fields), reads its table whole when opened, and
// keeps a current record that steps once per printed label. Every function
// may be called from the print job's thread as well as from the user
// interface: calls are serialised inside the library and values are copied out.
//
// Handles are never 0; a stale or made-up handle finds nothing and the call
// fails without effect. A connection connects and opens itself when a call
// needs its data, so callers that skip Ado_Connect or Ado_Open still work.
//
// No SQL from a label file or from the user is ever run: tables are opened by
// name, and the query text of a connection record is never handed here.

#include "platform/records/DbConnectionRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

// One field of an open table, as Ado_GetDbFieldList lists it.
struct DbFieldEntry
{
    std::u16string name;
};

// A new connection of no kind; 0 when no more can be made.
std::int32_t Ado_CreateInstance();
// Closes the connection and forgets its handle; -1 for an unknown handle.
int Ado_ReleaseInstance(std::int32_t handle);

// 0 on success, -1 for an unknown handle.
int Ado_SetDbType(std::int32_t handle, std::int32_t kind);
// The kind, or -1 for an unknown handle.
std::int32_t Ado_GetDbType(std::int32_t handle);
// The database file (for ODBC sources the data-source name); cut to the
// record's 511 units. Closes the connection when the source changes.
int Ado_SetDbSource(std::int32_t handle, std::u16string_view path);
// Gives the connection its struct. A change of kind, path, table list or
// delimiter, or header flag closes the connection; the stepping fields are
// taken as they stand.
int Ado_SetDbStruct(std::int32_t handle, const DbStructRecord& dbStruct);

// 0 when connected, anything else on failure (Ado_GetLastError says why).
// A missing file fails with "连接数据库文件不存在，请核对！".
int Ado_Connect(std::int32_t handle);
// Opens the record set: the first table of the table list (the text file for
// text files). 0 on success. The mode is not used.
int Ado_Open(std::int32_t handle, int mode);
int Ado_Close(std::int32_t handle);

// Steps the connection by its stepping fields; called once per printed label.
int Ado_IncreaseParameter(std::int32_t handle);
// Reads the current record for the field values. 0 when it is a record of the
// table, 1 when the current record number lies outside the table (the values
// are then empty), -1 when the table cannot be read.
int Ado_UpdateRecord(std::int32_t handle);

// Appends one entry per table; the number appended, or -1.
int Ado_GetDbTablesList(std::int32_t handle, std::vector<DbTableEntry>& list);
// Appends one entry per field of the open table; the number appended, or -1.
int Ado_GetDbFieldList(std::int32_t handle, std::vector<DbFieldEntry>& list);

// The value of the named field in the record last read by Ado_UpdateRecord;
// empty for an unknown handle or field. Field names compare exactly, then
// without ASCII case.
std::u16string Ado_GetFieldValue(std::int32_t handle, std::u16string_view fieldName);
// Records of the open table, or -1.
int Ado_GetRecordCount(std::int32_t handle);
// Why the last call of the connection failed; empty after a success.
std::u16string Ado_GetLastError(std::int32_t handle);

// Fills a zeroed DbStructRecord from the record and hands it over.
DbStructRecord DbStructFromRecord(const DbConnectionRecord& record);
int DbRecordToAdo(const DbConnectionRecord& record, std::int32_t handle);

// Restores a connection read from a label file: a new handle replaces the
// stored one, then the record is handed over, connected, opened and its
// current record read. 0 on success; otherwise the handle stays in the
// record (the connection can be re-pointed) and error says why.
int DbRestoreConnection(DbConnectionRecord& record, std::u16string* error = nullptr);

} // namespace tk
