#include "platform/records/AttributeRecords.h"
#include "tests/platform/records/LayoutCheck.h"

#include <gtest/gtest.h>

namespace {

using namespace tk;

TEST(AttributeLayout, MatchesTable)
{
    test::expectLayouts<AttributeCommonBlock, LogFontW, TextAttributeRecord, BarcodeAttributeRecord,
                        PictureAttributeRecord, BoxAttributeRecord, EllipseAttributeRecord,
                        LineAttributeRecord, RfidAttributeRecord>("attributes.tsv");
}

// The common block sits at 204 in a text record: the generic accessor at the
// record's base reaches the same bytes as the record's own fields.
TEST(AttributeLayout, CommonBlockAtTextBase)
{
    TextAttributeRecord rec;
    rec.set(atCommon(AttributeCommonBlock::Name, TextAttributeRecord::kCommonBase), u"名称");
    rec.set(atCommon(AttributeCommonBlock::IsPrintVariant, TextAttributeRecord::kCommonBase), 1);
    EXPECT_EQ(rec.get(TextAttributeRecord::Name), u"名称");
    EXPECT_EQ(rec.data()[240], 0x0D); // U+540D little-endian
    EXPECT_EQ(rec.get(TextAttributeRecord::IsPrintVariant), 1);
    EXPECT_EQ(rec.data()[404], 1);
}

// A name longer than the field is cut so that the flags after it survive.
TEST(AttributeLayout, LongNameKeepsTheFlagsAfterIt)
{
    BoxAttributeRecord rec;
    rec.set(BoxAttributeRecord::NonPrintElement, 7);
    rec.set(BoxAttributeRecord::Name, std::u16string(200, u'x'));
    EXPECT_EQ(rec.get(BoxAttributeRecord::Name).size(), 79u);
    EXPECT_EQ(rec.get(BoxAttributeRecord::NonPrintElement), 7);
}

TEST(AttributeLayout, LogFontNestsInTextAndBarcode)
{
    LogFontW font;
    font.set(LogFontW::Height, 12);
    font.set(LogFontW::Weight, 700);
    font.set(LogFontW::FaceName, u"Noto Sans");
    BarcodeAttributeRecord code;
    code.setRecord(BarcodeAttributeRecord::LogFont, font);
    EXPECT_EQ(code.data()[2036 + 16], 700 & 0xff);
    const LogFontW back = code.getRecord<LogFontW>(BarcodeAttributeRecord::LogFont);
    EXPECT_EQ(back.get(LogFontW::FaceName), u"Noto Sans");
    EXPECT_EQ(back.get(LogFontW::Height), 12);
}

} // namespace
