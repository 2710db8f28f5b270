/*
 * Compares the three database records' fields and sizes with the rows in database.tsv.
 */
#include "platform/records/DbConnectionRecord.h"

#include "tests/platform/records/LayoutCheck.h"

TEST(DatabaseLayout, RecordsMatchTheTable)
{
    tk::test::expectLayouts<tk::DbConnectionRecord, tk::DbStructRecord, tk::DbTableEntry>(
        "database.tsv");
}
