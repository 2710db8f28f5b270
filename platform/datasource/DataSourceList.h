#pragma once
// Allocation, copying and freeing of variable-data sources. A source is a
// value (DataSource: its record and its typed record), so "freeing" clears it;
// the names are kept so that callers read as our allocate/copy/free steps.

#include "platform/records/DataSourceRecords.h"

namespace tk {

// Clears the nine typed-record slots, then gives the source the zeroed typed
// record of its kind: a counter gets the defaults of a new counter ("0001"),
// an application identifier the fourth entry of the table (AI 10).
void AllocTypedSourceRecord(DataSource& src);
// Drops the typed record and clears the slots.
void FreeTypedSourceRecord(DataSource& src);
// Drops the typed record and clears the record. Null is ignored.
void FreeDataSourceRecord(DataSource* src);
// Frees every source of the list and empties it.
void FreeDataSourceList(DataSourceList& list);
// Empties `target` and fills it with deep copies of `source`, in order. Copying
// a list onto itself leaves it as it is.
void CopyDataSourceList(DataSourceList& target, const DataSourceList& source);

} // namespace tk
