// Delimited text files: the delimiter kinds of the database wizard, the header
// record, quoting, and encodings.

#include "platform/database/DbBackend.h"
#include "platform/database/TextFileReader.h"
#include "tests/platform/database/DbTestSupport.h"

namespace {

using tk::test::Connection;
using tk::test::makeRecord;
using tk::test::TempDir;
using Rows = std::vector<std::vector<std::u16string>>;

// Checks the text reader at three depths: parseDelimited on text already decoded, decodeTextBytes
// on raw bytes, and whole files written to a temporary folder. Most tests walk a table of cases,
// so a new delimiter, encoding or file shape is usually one more entry. The files go through a
// Connection, which yields fields, records and a table name, or straight through openTextFile
// where a test needs its own ReadLimits. Refusals come at two points: when the file is opened, or
// when readTable fills the table.
struct ParseCase
{
    const char* why;
    std::u16string text;
    // The delimiter as the source record stores it, with a quote mark beside it where quoting is
    // meant. The order of the two does not matter. A lone comma means no quoting, yet tab,
    // semicolon and longer delimiters honour quotes without storing one.
    std::u16string storedDelimiter;
    Rows expected;
};

TEST(DelimitedText, ParsesEveryDelimiterKind)
{
    // Empty fields count by delimiter, not by what stands between: "a,,b," has three commas and so
    // gives four fields, the last one empty, even with no line end after it.
    const std::vector<ParseCase> cases = {
        {"comma and quote: quoted delimiter, line break and doubled quote",
         u"a,\"b,c\",\"d\r\ne\"\r\n\"say \"\"hi\"\"\",x\r\n",
         u",\"",
         {{u"a", u"b,c", u"d\r\ne"}, {u"say \"hi\"", u"x"}}},
        {"quote and comma is the same kind", u"\"1,5\",2\n", u"\",", {{u"1,5", u"2"}}},
        {"plain comma keeps quotes as text", u"\"a,b\",c\n", u",", {{u"\"a", u"b\"", u"c"}}},
        {"tab, with quoted tab", u"a\t\"b\tc\"\td\n", u"\t", {{u"a", u"b\tc", u"d"}}},
        {"semicolon as the user's own delimiter", u"1;2;\"3;4\"\n", u";", {{u"1", u"2", u"3;4"}}},
        {"several characters", u"a||b|c||\"d||e\"\n", u"||", {{u"a", u"b|c", u"d||e"}}},
        {"a quote as the delimiter leaves no quoting", u"a\"b\"c\n", u"\"", {{u"a", u"b", u"c"}}},
        {"empty fields and a trailing delimiter at the end of the text",
         u"a,,b,",
         u",\"",
         {{u"a", u"", u"b", u""}}},
        {"blank lines are no records; CR alone ends a line",
         u"\n\na\r\rb\n\r\n",
         u",\"",
         {{u"a"}, {u"b"}}},
        {"an unclosed quote runs to the end of the text", u"a,\"b\nc", u",\"", {{u"a", u"b\nc"}}},
        {"text after a closing quote stays in the field", u"\"a\"b,c\n", u",\"", {{u"ab", u"c"}}},
        {"a line of just an empty quoted field is a record, not a blank line",
         u"a\n\"\"\nb\n\"\"",
         u",\"",
         {{u"a"}, {u""}, {u"b"}, {u""}}},
    };
    for (const ParseCase& c : cases) {
        // A new table for each case, so records of an earlier case cannot mix into this
        // comparison.
        Rows out;
        // 1000 fields is far above what these cases hold, so the limit plays no part here.
        EXPECT_TRUE(tk::db::parseDelimited(
            c.text, tk::db::textFormatFromDelimiter(c.storedDelimiter), 1000, out));
        EXPECT_EQ(out, c.expected) << c.why;
    }
    Rows out;
    // The limit counts fields over the whole text, not per record: two records of three make 6,
    // one more than the 5 allowed, though neither record alone exceeds it.
    EXPECT_FALSE(
        tk::db::parseDelimited(u"a,b,c\nd,e,f\n", tk::db::textFormatFromDelimiter(u","), 5, out))
        << "more fields than the limit";
}

struct EncodingCase
{
    const char* why;
    // A string made from a plain literal ends at its first zero byte, so bytes that contain one
    // need an explicit length.
    std::string bytes;
    // The text without its byte order mark: the marked cases expect only what follows the mark.
    std::u16string expected;
};

TEST(DelimitedText, DecodesTheEncodingsTextFilesComeIn)
{
    // Without a mark the bytes themselves decide. CA B2 C3 B4 is valid UTF-8 made of two-byte
    // sequences only and is expected as GB18030, while E4 BB 80 E4 B9 88, in three-byte sequences,
    // stays UTF-8. The literals are split before "C" because a hex escape takes in every hex digit
    // that follows it.
    const std::vector<EncodingCase> cases = {
        {"pure ASCII", "code,name\r\n", u"code,name\r\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF\xE7\xBC\x96\xE5\x8F\xB7", u"编号"},
        {"the mark decides even where GB18030 would explain the bytes",
         "\xEF\xBB\xBF\xC2\xB0"
         "C",
         u"°C"},
        {"UTF-16 little endian", std::string("\xFF\xFE\x16\x7F\xF7\x53", 6), u"编号"},
        {"UTF-16 big endian", std::string("\xFE\xFF\x7F\x16\x53\xF7", 6), u"编号"},
        {"Chinese in UTF-8", "\xE7\xBC\x96\xE5\x8F\xB7", u"编号"},
        {"Chinese in UTF-8 whose bytes are also GB18030", "\xE4\xBB\x80\xE4\xB9\x88", u"什么"},
        {"GB18030 that is also valid UTF-8", "\xCA\xB2\xC3\xB4,\xD2\xBB\xD0\xA9", u"什么,一些"},
        {"GB18030 that is not UTF-8, with a four-byte sequence", "\xB1\xE0\xBA\xC5\x94\x39\xFC\x36",
         u"编号\U0001F600"},
        {"GB18030 mixing characters that are UTF-8 with ones that are not",
         "\xD2\xBB\xD0\xA9\xB1\xE0\xBA\xC5", u"一些编号"},
        {"UTF-8 mixing two- and three-byte sequences",
         "\xC2\xB0"
         "C \xE7\xBC\x96\xE5\x8F\xB7",
         u"°C 编号"},
    };
    for (const EncodingCase& c : cases)
        EXPECT_EQ(tk::db::decodeTextBytes(c.bytes), c.expected) << c.why;
}

struct FileCase
{
    const char* name;
    std::string bytes;
    std::u16string delimiter;
    // 1 takes the field names from the first record; 0 keeps that record as data and names the
    // fields F1, F2 and so on.
    int header;
    // As many names as the widest record has fields. In names.csv the header "a,,a" holds three,
    // but "1,2,3,4" makes a fourth: the empty name becomes F2, the second "a" F3, and the added
    // field F4.
    std::vector<std::u16string> fields;
    Rows rows;
};

TEST(TextFileConnection, ReadsFilesThroughTheLibrary)
{
    const std::vector<FileCase> cases = {
        {"utf8-bom.csv",
         "\xEF\xBB\xBF编号,名称,备注\r\nA001,螺丝,\"M3, 10 mm\"\r\nA002,\"垫圈\r\n大\",\r\n",
         u",\"",
         1,
         {u"编号", u"名称", u"备注"},
         {{u"A001", u"螺丝", u"M3, 10 mm"}, {u"A002", u"垫圈\r\n大", u""}}},
        {"gb18030.txt",
         "\xB1\xE0\xBA\xC5,\xC3\xFB\xB3\xC6\r\nA001,\xC2\xDD\xCB\xBF\x94\x39\xFC\x36\r\n",
         u",\"",
         1,
         {u"编号", u"名称"},
         {{u"A001", u"螺丝\U0001F600"}}},
        // Every byte pair of these names also forms UTF-8.
        {"gb18030-like-utf8.txt",
         "\xCA\xB2\xC3\xB4,\xD2\xBB\xD0\xA9\r\nA001,\xC3\xB4\r\n",
         u",\"",
         1,
         {u"什么", u"一些"},
         {{u"A001", u"么"}}},
        {"tab.txt", "code\tname\n1\t\"a\tb\"\n", u"\t", 1, {u"code", u"name"}, {{u"1", u"a\tb"}}},
        {"semicolon.csv", "a;b\n1;2\n", u";", 1, {u"a", u"b"}, {{u"1", u"2"}}},
        {"custom.txt", "a#b\n1#2\n", u"#", 1, {u"a", u"b"}, {{u"1", u"2"}}},
        {"no-header.csv", "1,2\n3,4\n", u",", 0, {u"F1", u"F2"}, {{u"1", u"2"}, {u"3", u"4"}}},
        // Missing and repeated names are named by position; short records are filled.
        {"names.csv",
         "a,,a\n1,2,3,4\n5\n",
         u",",
         1,
         {u"a", u"F2", u"F3", u"F4"},
         {{u"1", u"2", u"3", u"4"}, {u"5", u"", u"", u""}}},
        {"header-only.csv", "a,b\n", u",\"", 1, {u"a", u"b"}, {}},
        // An empty quoted value is a record: the records after it keep their numbers.
        {"empty-quoted.csv",
         "code\r\nA1\r\n\"\"\r\nA3\r\n",
         u",\"",
         1,
         {u"code"},
         {{u"A1"}, {u""}, {u"A3"}}},
    };
    // One folder serves all cases, so their file names must differ.
    TempDir dir;
    for (const FileCase& c : cases) {
        Connection conn(
            makeRecord(tk::DbKindText, dir.write(c.name, c.bytes), c.delimiter, c.header));
        // Stops the whole test, as a connection that failed to open has no fields or records worth
        // comparing.
        ASSERT_EQ(conn.result(), 0) << c.name;
        EXPECT_EQ(conn.fields(), c.fields) << c.name;
        EXPECT_EQ(conn.allRecords(), c.rows) << c.name;
        // A text file counts as a single table, named after the file with its extension.
        EXPECT_EQ(conn.tables(), std::vector<std::u16string>{tk::test::u16(c.name)}) << c.name;
    }
}

TEST(TextFileConnection, FixedWidthAndNonFilesAreRefused)
{
    TempDir dir;
    // The empty delimiter stands for fixed width, which is refused with a message instead of being
    // read as one wide field.
    Connection fixed(makeRecord(tk::DbKindText, dir.write("fixed.txt", "abc  def\n"), u""));
    EXPECT_NE(fixed.result(), 0);
    EXPECT_FALSE(fixed.error().empty());
    // A folder is no file; it gives the missing-file message and no connection.
    Connection folder(makeRecord(tk::DbKindText, dir.path(), u","));
    EXPECT_NE(folder.result(), 0);
    EXPECT_EQ(folder.error(), u"连接数据库文件不存在，请核对！");
    // Files beyond the size limit are not read.
    tk::db::ReadLimits small;
    // The file below has 12 bytes, three lines of four. This limit is applied at opening, so no
    // file object comes back at all.
    small.maxTextBytes = 8;
    std::u16string error;
    EXPECT_EQ(
        tk::db::openTextFile(dir.write("big.csv", "a,b\n1,2\n3,4\n"), u",", true, small, error),
        nullptr);
    EXPECT_FALSE(error.empty());
    // A FIFO could block the reader for ever.
    const std::string fifo = dir.file("pipe.csv");
    // Opening a FIFO for reading normally waits for a writer, and there is none here: a reader
    // that tried it would hang the test, not fail an expectation.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Connection pipe(makeRecord(tk::DbKindText, fifo, u","));
    EXPECT_NE(pipe.result(), 0);
}

// One long record widens every other record of the table: a few bytes per
// short record would become a full row of empty fields each.
TEST(TextFileConnection, PaddedRowsBeyondTheCellLimitAreRefused)
{
    TempDir dir;
    // 49 commas make a record of 50 empty fields. With the 49 records of one field below that is
    // 50 records and 99 fields, but 50 x 50 = 2500 cells once padded.
    std::string text(49, ',');
    text += '\n';
    for (int i = 0; i < 49; ++i)
        text += "a\n";
    tk::db::ReadLimits limits;
    // Chosen just above 99, so that counting the fields in the file would let it pass and only the
    // padded size can cause the refusal.
    limits.maxCells = 100; // 99 fields stand in the file, 2500 in the padded table
    std::u16string error;
    auto file = tk::db::openTextFile(dir.write("wide.csv", text), u",", false, limits, error);
    // Opening succeeds even under the low limit; the refusal belongs to readTable.
    ASSERT_NE(file, nullptr);
    tk::db::TableData table;
    EXPECT_FALSE(file->readTable(u"wide.csv", table, error));
    EXPECT_FALSE(error.empty());
    // A refused table must not be left partly filled for the caller.
    EXPECT_TRUE(table.rows.empty());

    // Within the limit the table is read and padded as before.
    limits.maxCells = 2500;
    // The limits are an argument of the opening call, so the file is opened again. Exactly 2500
    // cells against a limit of 2500 must pass: the limit itself is still allowed.
    file = tk::db::openTextFile(dir.write("wide.csv", text), u",", false, limits, error);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->readTable(u"wide.csv", table, error));
    EXPECT_EQ(table.fields.size(), 50u);
    // No header was asked for, so the line of commas counts as a row too.
    ASSERT_EQ(table.rows.size(), 50u);
    EXPECT_EQ(table.rows.back().size(), 50u);
    EXPECT_EQ(table.rows.back()[0], u"a");
}

} // namespace
