/*
 * Compares the USB printer record's layout with the rows in usb.tsv.
 */
#include "platform/records/UsbPrinterRecord.h"
#include "tests/platform/records/LayoutCheck.h"

TEST(UsbLayout, MatchesTable)
{
    tk::test::expectLayouts<tk::UsbPrinterRecord>("usb.tsv");
}
