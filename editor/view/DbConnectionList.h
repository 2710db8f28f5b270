#pragma once
// The database connections of one label: their records, and the Database
// library's connection handles, which the list owns.
//
// A handle in a record is released exactly once: when its record leaves the
// list (replaced by a list without it, or the list cleared) or when the list
// is destroyed. Copies of the records handed out (to a page or database
// dialog) do not own anything; the list they come back as is taken with
// replace(), which releases only the handles no record refers to any more.

#include "platform/records/DbConnectionRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tk {

class DbConnectionList
{
public:
    DbConnectionList() = default;
    ~DbConnectionList();
    DbConnectionList(const DbConnectionList&) = delete;
    DbConnectionList& operator=(const DbConnectionList&) = delete;

    const std::vector<DbConnectionRecord>& records() const { return records_; }
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }

    // Takes the record and the connection its handle names.
    void append(const DbConnectionRecord& record);
    // A copy of the records, owning nothing.
    std::vector<DbConnectionRecord> copy() const { return records_; }
    // The list becomes `records`; handles that only the old list named are
    // released, handles new to the list are taken.
    void replace(std::vector<DbConnectionRecord> records);
    // Releases every connection and empties the list.
    void clear();

private:
    std::vector<DbConnectionRecord> records_;
};

} // namespace tk
