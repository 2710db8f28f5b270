/*
 * Checks a record whose typed fields live at fixed byte offsets in one small block. A single field
 * list lays out the 28-byte sample type, and the tests give a fresh instance its contents through
 * set(), assign() or raw bytes. They then read it back through get() or data(), so both the stored
 * layout and the value rules are pinned. The last test reads the same list back as a table of
 * fields.
 */
#include "platform/core/ByteRecord.h"

#include <gtest/gtest.h>

namespace {

// Offsets count bytes. Name holds four UTF-16 units at 8..15 and Colour four bytes at 16..19, each
// with room for its terminator.
#define SAMPLE_FIELDS(X)      \
    X(I32, Count, 0)          \
    X(F32, Width, 4)          \
    X(Text16, Name, 8, 4)     \
    X(Ansi, Colour, 16, 4)    \
    X(Pointer, Link, 20)      \
    X(U8, Flag, 24)

class SampleRecord : public tk::ByteRecord<28> {
public:
    TK_RECORD_FIELDS(SampleRecord, 28, SAMPLE_FIELDS)
};

TEST(ByteRecord, NumbersAreLittleEndian)
{
    SampleRecord r;
    // -2 is 0xFFFFFFFE, so the low byte 0xfe comes first and 0xff last.
    r.set(SampleRecord::Count, -2);
    r.set(SampleRecord::Width, 72.0f);
    EXPECT_EQ(r.data()[0], 0xfe);
    EXPECT_EQ(r.data()[3], 0xff);
    // 72.0f is 0x42900000.
    EXPECT_EQ(r.data()[6], 0x90);
    EXPECT_EQ(r.data()[7], 0x42);
    EXPECT_EQ(r.get(SampleRecord::Count), -2);
    EXPECT_FLOAT_EQ(r.get(SampleRecord::Width), 72.0f);
}

TEST(ByteRecord, TextIsCutToItsFieldAndTerminated)
{
    SampleRecord r;
    r.bytes()[15] = 0x55; // stale byte inside the field
    // Three units fit beside the terminator, whose two bytes are 14 and 15; the stale 0x55 has to
    // go too.
    r.set(SampleRecord::Name, u"abcdef");
    EXPECT_EQ(r.get(SampleRecord::Name), u"abc");
    EXPECT_EQ(r.data()[14], 0);
    EXPECT_EQ(r.data()[15], 0);
    EXPECT_EQ(r.data()[16], 0) << "the next field is untouched";

    r.set(SampleRecord::Colour, "12345");
    EXPECT_EQ(r.get(SampleRecord::Colour), "123");
    EXPECT_EQ(r.data()[19], 0);
}

TEST(ByteRecord, TextCutNeverSplitsASurrogatePair)
{
    // The field keeps three units: "ab" and the first half of U+1F600 would
    // fit, the second half would not.
    struct Case
    {
        std::u16string text;
        std::u16string kept;
    } cases[] = {
        {u"ab\U0001F600", u"ab"},
        {u"a\U0001F600", u"a\U0001F600"},
        {u"\U0001F600\U0001F600", u"\U0001F600"},
        {u"abc\U0001F600", u"abc"},
        {u"ab\u4E2D", u"ab\u4E2D"},
    };
    for (const Case& c : cases) {
        SampleRecord r;
        r.set(SampleRecord::Name, c.text);
        EXPECT_EQ(r.get(SampleRecord::Name), c.kept);
    }
    // The pair takes units 2 and 3, so a limit of 3 falls inside it and the cut moves back to 2.
    EXPECT_EQ(tk::Utf16CutLength(u"ab\U0001F600", 3), 2u);
    EXPECT_EQ(tk::Utf16CutLength(u"ab\U0001F600", 4), 4u);
    EXPECT_EQ(tk::Utf16CutLength(u"ab", 0), 0u);
}

TEST(ByteRecord, TextReadStopsAtTheFieldEndWithoutTerminator)
{
    SampleRecord r;
    // Sets the low byte of all four units, which leaves no zero unit to stop at; reading on would
    // run into Colour.
    for (int i = 8; i < 16; i += 2)
        r.bytes()[i] = 'x';
    EXPECT_EQ(r.get(SampleRecord::Name), u"xxxx");
}

TEST(ByteRecord, AssignTakesOnlyTheExactSize)
{
    SampleRecord r;
    r.set(SampleRecord::Count, 7);
    // One byte short: the call is refused and Count keeps 7 instead of taking the 1 bytes.
    std::vector<std::uint8_t> shorter(27, 1);
    EXPECT_FALSE(r.assign(shorter));
    EXPECT_EQ(r.get(SampleRecord::Count), 7);
    std::vector<std::uint8_t> exact(28, 0);
    EXPECT_TRUE(r.assign(exact));
    EXPECT_EQ(r.get(SampleRecord::Count), 0);
}

TEST(ByteRecord, FieldTableListsEveryField)
{
    const auto fields = SampleRecord::fields();
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[2].name, "Name");
    EXPECT_EQ(fields[2].offset, 8u);
    EXPECT_EQ(fields[2].width, 8u);
    EXPECT_EQ(fields[4].kind, tk::FieldKind::Pointer);
    EXPECT_EQ(SampleRecord::kName, "SampleRecord");
}

} // namespace
