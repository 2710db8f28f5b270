/*
 * Gives sources their typed records, frees them and deep-copies whole lists. A source pairs a
 * plain record with a typed one, and whatever drops or replaces the typed half also clears the
 * slots in the plain half, so the two change together.
 */
#include "platform/datasource/DataSourceList.h"

#include "platform/datasource/DataSource.h"

namespace tk {

void AllocTypedSourceRecord(DataSource& src)
{
    src.rec.clearSlots();
    src.typed = makeZeroedTypedSourceRecord(src.kind());
    if (auto* counter = src.typedAs<SerialSourceRecord>()) {
        counter->setDefaults();
    } else if (auto* ai = src.typedAs<AiCodeSourceRecord>()) {
        int count = 0;
        const AiCodeSourceRecord* table = DS_GetAiCodeList(&count);
        // With three entries or fewer the record simply stays zeroed.
        if (count > 3)
            *ai = table[3];
    }
}

void FreeTypedSourceRecord(DataSource& src)
{
    src.typed = std::monostate{};
    src.rec.clearSlots();
}

void FreeDataSourceRecord(DataSource* src)
{
    if (!src)
        return;
    src->typed = std::monostate{};
    src->rec.clear();
}

void FreeDataSourceList(DataSourceList& list)
{
    for (DataSource& src : list)
        FreeDataSourceRecord(&src);
    list.clear();
}

void CopyDataSourceList(DataSourceList& target, const DataSourceList& source)
{
    // Emptying the target first would empty the source too.
    if (&target == &source)
        return;
    DS_ClearTextDataSourceList(target);
    target.reserve(source.size());
    for (const DataSource& src : source) {
        target.push_back(src);
        // Only the new copy loses its slots; the const source list keeps its own.
        target.back().rec.clearSlots();
    }
}

} // namespace tk
