/*
 * Compares the page record and print settings block with the rows in page.tsv.
 */
#include "platform/records/PageRecord.h"
#include "platform/records/PrintSettingsBlock.h"
#include "tests/platform/records/LayoutCheck.h"

TEST(PageLayout, MatchesTable)
{
    tk::test::expectLayouts<tk::PageRecord, tk::PrintSettingsBlock>("page.tsv");
}
