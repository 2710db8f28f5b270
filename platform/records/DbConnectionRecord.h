#pragma once
// Database connections of a label view.
//
// DbConnectionRecord is stored whole in binary label files, so every offset is
// part of the file format. DbStructRecord is what the Database library is
// given for a connection (Ado_SetDbStruct); DbTableEntry is one table of an
// open database as Ado_GetDbTablesList lists it.

#include "platform/core/ByteRecord.h"

#include <cstdint>

namespace tk {

// Database kinds of a connection. The dialogs create only Access, Excel and
// text-file connections; the others can still arrive in label files.
enum DbKind : std::int32_t {
    DbKindAccess = 100,
    DbKindExcel = 101,
    DbKindSqlServer = 102,
    DbKindOracle = 103,
    DbKindOleDb = 104,
    DbKindUdl = 105,
    DbKindOdbc = 106,
    DbKindText = 107,
};

// Handle: the connection handle of the Database library, meaningful only while
// the program runs; a reader replaces it.
// TableList: for Access and Excel the chosen table names, each followed by ";";
// for a text file the field delimiter.
// TextA, TextB, TextC: never filled by the dialogs, kept and passed on unchanged.
// QueryText: "Select * from ..." over the chosen tables, kept in the file but
// never handed to the library.
// HeaderFlag: text files only, 1 when the first record holds the field names.
// ChangeCount: labels printed since the record last stepped; passed on unchanged.
// AutoReset: the automatic-reset check box of the stepping page.
#define TK_DB_CONNECTION_RECORD_FIELDS(X)                                                          \
    X(I32, Handle, 0)                                                                              \
    X(I32, Kind, 4)                                                                                \
    X(Text16, Name, 8, 128)                                                                        \
    X(Text16, Path, 264, 512)                                                                      \
    X(Text16, TextA, 1288, 128)                                                                    \
    X(Text16, TableList, 1544, 256)                                                                \
    X(Text16, TextB, 2056, 256)                                                                    \
    X(Text16, QueryText, 2568, 512)                                                                \
    X(Text16, TextC, 3592, 128)                                                                    \
    X(I32, HeaderFlag, 3848)                                                                       \
    X(Bytes, Reserved3852, 3852, 1536)                                                             \
    X(I32, CurrentRecord, 5388)                                                                    \
    X(I32, Direction, 5392)                                                                        \
    X(I32, ResetLimit, 5396)                                                                       \
    X(I32, ResetValue, 5400)                                                                       \
    X(I32, Step, 5404)                                                                             \
    X(I32, ChangeFrequency, 5408)                                                                  \
    X(I32, ChangeCount, 5412)                                                                      \
    X(I32, AutoReset, 5416)                                                                        \
    X(Bytes, Reserved5420, 5420, 44)

class DbConnectionRecord : public ByteRecord<5464>
{
public:
    TK_RECORD_FIELDS(DbConnectionRecord, 5464, TK_DB_CONNECTION_RECORD_FIELDS)

    // The stepping fields of a new connection: the first record, forward one
    // record per label, reset limit 100000.
    void setSteppingDefaults()
    {
        set(CurrentRecord, 0);
        set(Direction, 1);
        set(ResetLimit, 100000);
        set(ResetValue, 0);
        set(Step, 1);
        set(ChangeFrequency, 1);
        set(ChangeCount, 0);
        set(AutoReset, 0);
    }
};

// Zero except the fields below, each taken from the DbConnectionRecord field of
// the same name. AutoReset lies in a slot that is zero in the original layout:
// without it the library could not honour the automatic-reset check box. The
// record never leaves the process, so the slot changes no file.
#define TK_DB_STRUCT_RECORD_FIELDS(X)                                                              \
    X(I32, Kind, 0)                                                                                \
    X(Text16, Path, 4, 512)                                                                        \
    X(Text16, TextA, 1028, 128)                                                                    \
    X(Text16, Name, 1284, 128)                                                                     \
    X(Text16, TableList, 1540, 256)                                                                \
    X(Text16, TextB, 2052, 256)                                                                    \
    X(Text16, TextC, 3588, 128)                                                                    \
    X(I32, HeaderFlag, 3844)                                                                       \
    X(I32, CurrentRecord, 3848)                                                                    \
    X(I32, Direction, 3852)                                                                        \
    X(I32, ResetLimit, 3856)                                                                       \
    X(I32, ResetValue, 3860)                                                                       \
    X(I32, Step, 3864)                                                                             \
    X(I32, ChangeFrequency, 3868)                                                                  \
    X(I32, ChangeCount, 3872)                                                                      \
    X(I32, AutoReset, 3876)

class DbStructRecord : public ByteRecord<5456>
{
public:
    TK_RECORD_FIELDS(DbStructRecord, 5456, TK_DB_STRUCT_RECORD_FIELDS)
};

// Name and kind in the ANSI code page (GB18030).
#define TK_DB_TABLE_ENTRY_FIELDS(X)                                                                \
    X(Ansi, TableName, 0, 200)                                                                     \
    X(Ansi, TableKind, 200, 104)

class DbTableEntry : public ByteRecord<304>
{
public:
    TK_RECORD_FIELDS(DbTableEntry, 304, TK_DB_TABLE_ENTRY_FIELDS)
};

} // namespace tk
