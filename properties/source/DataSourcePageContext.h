#pragma once
// What the data-source page needs to know of the label around the component
// it edits. The host fills it when it builds the page; the page keeps a copy.

#include "platform/datasource/DateTimeFormat.h"
#include "platform/records/DbConnectionRecord.h"

#include <QString>

#include <functional>
#include <vector>

namespace tk {

// One other component of the label, for the object page: its name and the
// names its own object sources show (so that the page can refuse a link
// that would close a circle).
struct ObjectSourceTarget
{
    QString name;
    std::vector<QString> objectNames;
};

struct DataSourcePageContext
{
    // The name of the component being edited (a source showing it would show
    // itself) and the label's other components, in the label's order.
    QString ownName;
    std::vector<ObjectSourceTarget> components;
    // A copy of the label view's database connections; the database-field
    // page lists them by name and asks the Database library for the fields of
    // the chosen one through its handle.
    std::vector<DbConnectionRecord> connections;
    // The clock of the date and time examples; empty for the local time.
    std::function<ds::DateTime()> clock;
};

} // namespace tk
