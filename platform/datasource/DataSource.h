#pragma once
// The data-source library: one manager per text, barcode or RFID component,
// named by a checked 32-bit handle. A manager holds its own copy of the
// component's sources and the content computed from them
// (docs/variable-data.md).
//
// Handles are checked: 0, a released handle or a made-up value is a harmless
// failure (false, -1, or nothing appended). Every manager has its own lock,
// so the print job's threads and the user-interface thread may all call the
// library, and the managers of labels printed at once are worked on at once.
// The hooks below run without any of the library's locks and may call the
// library again.

#include "platform/core/HandleTable.h"
#include "platform/datasource/DataSourceList.h"
#include "platform/datasource/DateTimeFormat.h"
#include "platform/records/DataSourceRecords.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

// A new manager with one screen-text source holding `initial`, which is also
// its content. 0 when no handle is left.
Handle DS_CreateDataSourceManager(std::u16string_view initial);
bool DS_ReleaseDataSourceManager(Handle h);

// Replaces the manager's sources with deep copies of `list`; the caller keeps
// its own.
bool DS_SetDataSourceList(Handle h, const DataSourceList& list);
// Appends deep copies of the manager's sources, which the caller owns. A
// caller that keeps such a copy pulls it again after DS_ParameterIncrease and
// DS_SetContent: a stale copy pushed back would undo the steps.
bool DS_GetTextDataSourceList(Handle h, DataSourceList& list);
// Empties a list before it is refilled.
void DS_ClearTextDataSourceList(DataSourceList& list);
// The number of sources; 0 for a bad handle.
int DS_GetDataSourceCount(Handle h);

// Recomputes the content from the sources, in list order. With no sources the
// content stays as last set.
bool DS_UpdateContent(Handle h);
// Copies the content into `buffer` of `capacity` units (2048 is the size the
// callers use): at most capacity - 1 units and a terminator. Returns the units
// copied, or -1 for a bad handle (the buffer then holds an empty text).
int DS_GetObjectContent(Handle h, char16_t* buffer, std::size_t capacity = 2048);
// The content as a string; empty for a bad handle.
std::u16string DS_GetObjectContent(Handle h);
// Replaces the content by an edit (in-place text editing): the text goes into
// the index-th screen-text source (0: the first), so that the next update
// keeps it, and the content is recomputed. A manager without sources takes the
// text as its content. False when the handle is bad or the list has sources
// but no such screen-text source.
bool DS_SetContent(Handle h, int index, std::u16string_view text);

// One printed label: counters step by their rules. Dates and times are read
// afresh at every update; database sources follow their connection, which
// steps itself.
bool DS_ParameterIncrease(Handle h);

// Today's date or the present time in the format of a whole format-table entry
// ("(description)|format"), as the date and time pages show them.
std::u16string DS_GetDate(std::u16string_view entry);
std::u16string DS_GetTime(std::u16string_view entry);
// The same into a caller's buffer of `capacity` units; returns the units written.
int DS_GetDate(std::u16string_view entry, char16_t* out, std::size_t capacity);
int DS_GetTime(std::u16string_view entry, char16_t* out, std::size_t capacity);

// The application-identifier table; `count` receives the number of entries.
const AiCodeSourceRecord* DS_GetAiCodeList(int* count);

// Sizes of the typed records as label files store them.
int DS_GetScreenStructLen();
int DS_GetDatabaseStructLen();
int DS_GetDateStructLen();
int DS_GetTimeStructLen();
int DS_GetObjectStructLen();
int DS_GetSerialStructLen();
int DS_GetAiCodeStructLen();

// ---- Hooks filled by the layers above -------------------------------------

// The clock of date and time sources; an empty function restores the system's
// local time.
using DsClock = std::function<ds::DateTime()>;
void DS_SetClock(DsClock clock);

// Reads the value of a field of a connection's current record: (connection
// handle, field name, out value) -> found. The field is chosen by name. Without
// a reader, or for connection 0, database sources give an empty text.
using DsDatabaseFieldReader =
    std::function<bool(std::int32_t connection, std::u16string_view field, std::u16string& out)>;
void DS_SetDatabaseFieldReader(DsDatabaseFieldReader reader);

// Resolves an object source: (handle of the manager asking, component name) ->
// the content of that component, or nothing when no component bears the name.
// The resolver may update the named component's manager first. While a
// manager's content is being computed it reads as empty to the update that
// computes it (and the hooks it calls), and a name already being resolved
// gives an empty text, so a cycle of names ends and contributes nothing where
// it closes; within one update each manager is computed once. Other threads
// read the content as last computed.
// Without a resolver, an object source follows the manager its link names.
using DsObjectResolver =
    std::function<std::optional<std::u16string>(Handle asking, std::u16string_view name)>;
void DS_SetObjectResolver(DsObjectResolver resolver);

} // namespace tk
