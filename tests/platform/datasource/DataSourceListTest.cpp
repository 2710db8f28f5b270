// Allocation, copying and freeing of sources, and the application-identifier table.

#include "tests/platform/datasource/TestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace tk;
using namespace tk::test;

// Follows a source through its life: allocation, default values, copying, freeing and change of
// kind. The Kind field of the main record decides which typed record AllocTypedSourceRecord places
// in the variant beside it, so the kind has to be set first; std::monostate there means no typed
// record. The application-identifier table is tested here as well, because a new source of that
// kind starts as a copy of one of its entries.
TEST(DataSourceList, AllocGivesTheTypedRecordOfTheKind)
{
    // Sizes in bytes, written out as numbers and not taken from the record types, so that a change
    // of layout shows up here.
    const struct
    {
        std::int32_t kind;
        std::size_t size;
    } rows[] = {{7, 5672},  {8, 5460},  {9, 1716}, {10, 1716}, {11, 1860},
                {12, 1860}, {13, 2372}, {14, 320}, {15, 2304}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        DataSource src;
        src.rec.set(DataSourceRecord::Kind, row.kind);
        // Slots left over from another program's file are cleared.
        std::fill(src.rec.data() + 8732, src.rec.data() + 8768, std::uint8_t(0xAB));
        AllocTypedSourceRecord(src);
        EXPECT_EQ(typedSourceBytes(src).size(), row.size);
        EXPECT_EQ(typedSourceRecordSize(row.kind), row.size);
        for (std::size_t i = 8732; i < 8768; ++i)
            ASSERT_EQ(src.rec.data()[i], 0) << "slot byte " << i;
        // Zeroed, but for the counter and the application identifier.
        if (row.kind != kSourceSerial && row.kind != kSourceAiCode) {
            const auto bytes = typedSourceBytes(src);
            EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](auto b) { return b == 0; }));
        }
    }
    // A kind without a typed record is not an error: the source simply holds none.
    DataSource unknown;
    unknown.rec.set(DataSourceRecord::Kind, 42);
    AllocTypedSourceRecord(unknown);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(unknown.typed));
}

TEST(DataSourceList, NewCounterAndIdentifierDefaults)
{
    const DataSource counter = makeSource(kSourceSerial);
    // The whole record is compared with setDefaults, and the starting value also with a literal,
    // since the first check alone would follow any change made to setDefaults.
    SerialSourceRecord expected;
    expected.setDefaults();
    ASSERT_NE(counter.typedAs<SerialSourceRecord>(), nullptr);
    EXPECT_TRUE(*counter.typedAs<SerialSourceRecord>() == expected);
    EXPECT_EQ(counter.typedAs<SerialSourceRecord>()->get(SerialSourceRecord::CurrentValue),
              u"0001");

    int count = 0;
    const AiCodeSourceRecord* table = DS_GetAiCodeList(&count);
    // Has to stop the test on failure, because table[3] is read below.
    ASSERT_GT(count, 3);
    const DataSource ai = makeSource(kSourceAiCode);
    ASSERT_NE(ai.typedAs<AiCodeSourceRecord>(), nullptr);
    EXPECT_TRUE(*ai.typedAs<AiCodeSourceRecord>() == table[3]); // the whole 320 bytes
    // The default is tied to a position, the fourth entry: inserting or reordering entries before
    // it would change what new sources start with.
    EXPECT_EQ(table[3].get(AiCodeSourceRecord::Code), u"10");
}

TEST(DataSourceList, AiTableEntriesAreWholeAndDistinct)
{
    int count = 0;
    const AiCodeSourceRecord* table = DS_GetAiCodeList(&count);
    EXPECT_GE(count, 40);
    std::set<std::u16string> codes;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const std::u16string code = table[i].get(AiCodeSourceRecord::Code);
        EXPECT_FALSE(code.empty());
        EXPECT_TRUE(std::all_of(code.begin(), code.end(),
                                [](char16_t c) { return c >= u'0' && c <= u'9'; }));
        EXPECT_FALSE(table[i].get(AiCodeSourceRecord::Description).empty());
        EXPECT_FALSE(table[i].get(AiCodeSourceRecord::Sample).empty());
        // insert reports false for a code already in the set. Codes are compared as text, so
        // leading zeros make them differ.
        EXPECT_TRUE(codes.insert(code).second) << "code listed twice";
    }
    EXPECT_EQ(DS_GetAiCodeStructLen(), 320);
}

TEST(DataSourceList, CopiesAreDeep)
{
    DataSourceList source{counterSource(u"0007"), keyboardSource(u"abc", u"Batch?")};
    source[0].rec.set(DataSourceRecord::Prefix, u"No.");
    // Starts with a source of its own, so the size of 2 below shows that copying replaces the list
    // and does not append to it.
    DataSourceList target{screenSource(u"old")};
    CopyDataSourceList(target, source);
    ASSERT_EQ(target.size(), 2u);
    EXPECT_TRUE(target == source);

    // Edits both typed records and a main record of the copy. If the lists shared any of these,
    // the change would appear in the source checked next.
    target[0].typedAs<SerialSourceRecord>()->set(SerialSourceRecord::CurrentValue, u"9999");
    target[1].typedAs<KeyboardSourceRecord>()->set(KeyboardSourceRecord::Text, u"xyz");
    target[0].rec.set(DataSourceRecord::Prefix, u"#");
    EXPECT_EQ(source[0].typedAs<SerialSourceRecord>()->get(SerialSourceRecord::CurrentValue),
              u"0007");
    EXPECT_EQ(source[1].typedAs<KeyboardSourceRecord>()->get(KeyboardSourceRecord::Text), u"abc");
    EXPECT_EQ(source[0].rec.get(DataSourceRecord::Prefix), u"No.");

    // Copying a list onto itself keeps it (emptying the target first would lose it).
    CopyDataSourceList(source, source);
    ASSERT_EQ(source.size(), 2u);
    // The count alone would not show it: the typed contents have to survive as well.
    EXPECT_EQ(source[1].typedAs<KeyboardSourceRecord>()->get(KeyboardSourceRecord::Prompt),
              u"Batch?");
}

TEST(DataSourceList, FreeingClears)
{
    DataSource ai = makeSource(kSourceAiCode);
    DataSource keyboard = keyboardSource(u"abc");
    // Drops only the typed record. The main record keeps its kind, so the source could be
    // allocated again as it was.
    FreeTypedSourceRecord(ai);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ai.typed));
    EXPECT_EQ(ai.kind(), kSourceAiCode);
    // Goes further than the call above: the main record also returns to its initial state, kind
    // included.
    FreeDataSourceRecord(&keyboard);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(keyboard.typed));
    EXPECT_TRUE(keyboard.rec == DataSourceRecord{});
    // A null pointer is accepted and must not crash.
    FreeDataSourceRecord(nullptr);

    DataSourceList list{makeSource(kSourceAiCode), keyboardSource(u"x")};
    FreeDataSourceList(list);
    EXPECT_TRUE(list.empty());
}

// Retyping a source, as the data-source page does: free, set the kind, allocate.
TEST(DataSourceList, RetypingReplacesTheTypedRecord)
{
    // Starts from a date source with a format set, so there is old content to replace.
    DataSource src = makeSource(kSourceDate);
    src.typedAs<DateSourceRecord>()->set(DateSourceRecord::Format, u"|yyyy");
    FreeTypedSourceRecord(src);
    src.rec.set(DataSourceRecord::Kind, kSourceSerial);
    AllocTypedSourceRecord(src);
    // typedAs gives null when the variant holds another type, which shows that the date record is
    // gone.
    EXPECT_EQ(src.typedAs<DateSourceRecord>(), nullptr);
    ASSERT_NE(src.typedAs<SerialSourceRecord>(), nullptr);
}
