#include "editor/view/DbConnectionList.h"

#include "platform/database/Database.h"

#include <algorithm>
#include <set>
#include <utility>

namespace tk {

namespace {

std::set<std::int32_t> handlesOf(const std::vector<DbConnectionRecord>& records)
{
    std::set<std::int32_t> handles;
    for (const auto& r : records) {
        const std::int32_t h = r.get(DbConnectionRecord::Handle);
        if (h != 0)
            handles.insert(h);
    }
    return handles;
}

} // namespace

DbConnectionList::~DbConnectionList()
{
    clear();
}

void DbConnectionList::append(const DbConnectionRecord& record)
{
    records_.push_back(record);
}

void DbConnectionList::replace(std::vector<DbConnectionRecord> records)
{
    const auto kept = handlesOf(records);
    // Two records naming one connection release it once.
    for (std::int32_t h : handlesOf(records_))
        if (!kept.contains(h))
            Ado_ReleaseInstance(h);
    records_ = std::move(records);
}

void DbConnectionList::clear()
{
    for (std::int32_t h : handlesOf(records_))
        Ado_ReleaseInstance(h);
    records_.clear();
}

} // namespace tk
