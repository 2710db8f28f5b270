/*
 * Checks how data source records lie in memory and how their bytes are taken in and given out. The
 * layouts are compared with a table file, the counter's defaults are read from raw bytes, and a
 * typed record is passed through a DataSource. There the Kind field decides which typed record the
 * bytes become, so it has to be set before they are assigned.
 */
#include "platform/records/DataSourceRecords.h"

#include "tests/platform/records/LayoutCheck.h"

#include <gtest/gtest.h>

using namespace tk;

TEST(DataSourceLayout, MatchesTable)
{
    test::expectLayouts<DataSourceRecord, ScreenSourceRecord, DatabaseSourceRecord,
                        DateSourceRecord, TimeSourceRecord, ObjectSourceRecord, CopiedSourceRecord,
                        SerialSourceRecord, AiCodeSourceRecord, KeyboardSourceRecord>(
        "datasource.tsv");
}

// The counter defaults, read back at their offsets in our layout from the bytes.
TEST(DataSourceLayout, CounterDefaultsAtTheirOffsets)
{
    SerialSourceRecord r;
    r.setDefaults();
    const std::uint8_t* b = r.data();
    // Joins four bytes, low byte first: E8 03 00 00 gives 232 + 3 * 256 = 1000.
    auto i32 = [&](std::size_t off) {
        return std::int32_t(b[off] | b[off + 1] << 8 | b[off + 2] << 16 | b[off + 3] << 24);
    };
    // The text "0001" in two-byte units: each digit is in the low byte, and a zero at offset 8
    // ends it.
    EXPECT_EQ(b[0], '0');
    EXPECT_EQ(b[2], '0');
    EXPECT_EQ(b[4], '0');
    EXPECT_EQ(b[6], '1');
    EXPECT_EQ(b[8], 0);
    const struct
    {
        std::size_t offset;
        std::int32_t value;
    } rows[] = {{768, 1}, {772, 1}, {776, 0}, {780, 1000}, {784, 0}, {788, 1}, {792, 1}, {796, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(i32(row.offset), row.value) << "offset " << row.offset;
}

// Readers take a typed record only of its kind's exact size.
TEST(DataSourceLayout, TypedBytesRoundTrip)
{
    DataSource src;
    src.rec.set(DataSourceRecord::Kind, kSourceDate);
    std::vector<std::uint8_t> bytes(DateSourceRecord::kSize, 0);
    bytes[0] = 'y';
    // Too few bytes for a date record; the refusal must leave the typed part unset.
    EXPECT_FALSE(assignTypedSourceBytes(src, std::span(bytes).first(100)));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(src.typed));
    ASSERT_TRUE(assignTypedSourceBytes(src, bytes));
    ASSERT_NE(src.typedAs<DateSourceRecord>(), nullptr);
    EXPECT_EQ(src.typedAs<DateSourceRecord>()->get(DateSourceRecord::Format), u"y");
    const auto out = typedSourceBytes(src);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin(), bytes.end()));

    // An unknown kind has no record size, so even bytes that fitted a moment ago are refused.
    src.rec.set(DataSourceRecord::Kind, 99);
    EXPECT_FALSE(assignTypedSourceBytes(src, bytes));
    EXPECT_EQ(typedSourceRecordSize(99), 0u);
}
