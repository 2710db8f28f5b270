/*
 * Compares the picture source block's layout with the rows in picture.tsv.
 */
#include "platform/records/PictureSourceBlock.h"
#include "tests/platform/records/LayoutCheck.h"

TEST(PictureLayout, MatchesTable)
{
    tk::test::expectLayouts<tk::PictureSourceBlock>("picture.tsv");
}
