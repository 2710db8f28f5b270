#pragma once
// Database fields for label tests: the connection "dates" to the fixture
// tests/data/db/dates.mdb, whose first record holds "Hello" in ShortTextCol,
// and a source showing a field of a connection. While a DatabaseFieldReading
// lives, database sources read their field as the program's start-up lets
// them.

#include "platform/database/Database.h"
#include "platform/datasource/DataSource.h"

#include <gtest/gtest.h>

#include <QString>

namespace tk::test {

struct DatabaseFieldReading
{
    DatabaseFieldReading()
    {
        DS_SetDatabaseFieldReader(
            [](std::int32_t connection, std::u16string_view field, std::u16string& out) {
                out = Ado_GetFieldValue(connection, field);
                return true;
            });
    }
    ~DatabaseFieldReading() { DS_SetDatabaseFieldReader({}); }
    DatabaseFieldReading(const DatabaseFieldReading&) = delete;
    DatabaseFieldReading& operator=(const DatabaseFieldReading&) = delete;
};

// The connection "dates", restored: `rec` holds its live handle.
inline void restoreDatesConnection(DbConnectionRecord& rec)
{
    rec.setSteppingDefaults();
    rec.set(DbConnectionRecord::Kind, DbKindAccess);
    rec.set(DbConnectionRecord::Name, u"dates");
    rec.set(DbConnectionRecord::Path,
            QStringLiteral(TK_TEST_DATA_DIR "/db/dates.mdb").toStdU16String());
    rec.set(DbConnectionRecord::TableList, u"DateTest;");
    ASSERT_EQ(DbRestoreConnection(rec), 0);
}

// A source showing `field` of the connection `rec`, linked to its handle.
inline DataSource databaseField(const DbConnectionRecord& rec,
                                std::u16string_view field = u"ShortTextCol")
{
    DataSource source;
    source.rec.set(DataSourceRecord::Kind, kSourceDatabase);
    DatabaseSourceRecord db;
    db.set(DatabaseSourceRecord::Connection, rec.get(DbConnectionRecord::Handle));
    db.set(DatabaseSourceRecord::ConnectionName, rec.get(DbConnectionRecord::Name));
    db.set(DatabaseSourceRecord::FieldName, field);
    source.typed = db;
    return source;
}

} // namespace tk::test
