// Damaged command streams are reported as protocol errors, never crash, and
// the commands after the damage are still read.

#include "tests/tools/printer-emulator/StreamHelpers.h"

#include <gtest/gtest.h>

namespace tk::emu::test {
namespace {

// Builds streams with one piece of damage each and runs them through the printer engine in memory,
// checking the first error's text and the number of labels that still come out. Most streams end
// with a good PRINT after the damage, so a label shows that reading went on. Each stream is run
// whole and then cut in two at many places, and both ways must give the same outcome. The last two
// tests look closer at where an error is placed and at what one connection leaves for the next.
std::string bin(std::initializer_list<int> v)
{
    std::string s;
    for (int c : v)
        s += static_cast<char>(c);
    return s;
}

// One damaged stream with the outcome expected of it. A label count of 0 means that the damage
// swallows the PRINT, makes it invalid, or that the stream holds none.
struct BadCase
{
    int n;
    std::string stream;
    const char* error;  // a piece of the first error's text
    std::size_t labels; // labels still printed
    const char* why;
};

TEST(MalformedStream, ReportedAndReadOn)
{
    // At 8 dots per millimetre this label is 16 by 8 dots, so a full-width row is 2 bytes.
    const std::string size = "SIZE 2 mm,1 mm\r\n";
    // GRAPH gives its width in dots, BITMAP in bytes: 16 and 1 in most cases. Case 6 asks for 4104
    // dots, or 513 bytes, one more than the 8 * 64 that a header byte can mark. In case 8 the byte
    // mask 0x20 points at byte 2 of a row holding bytes 0 and 1. Case 15 puts 16 dots on a label 8
    // dots wide. Case 24 announces 0x10 = 16 bytes and delivers 3. Case 29 announces 4096 * 65535
    // bytes, and no data follows because the header alone must be refused.
    const BadCase cases[] = {
        {1, size + "GRAPH 0,0,16,1,10," + bin({0x80, 0x80, 0x80, 0xFF}) + "PRINT 1,1\r\n",
         "is larger than the 4 bytes", 1, "count larger than the data: the rest is commands"},
        {2, size + "GRAPH 0,0,16,2,10," + bin({0x80, 0x80, 0x80, 0xFF}), "ends inside the data", 0,
         "count larger than what arrives before the stream ends"},
        {3, size + "GRAPH 0,0,16,2,4," + bin({0x80, 0x80, 0x80, 0xFF}) + "PRINT 1,1\r\n",
         "is smaller than its rows need", 1, "count smaller than the rows"},
        {4, size + "GRAPH 0,0,16,1,4\r\nPRINT 1,1\r\n", "ends without its comma", 1,
         "a header without its comma"},
        {5, size + "GRAPH 0,0,16,1,4" + bin({0x80, 0x80, 0x80, 0xFF}) + "\r\nPRINT 1,1\r\n",
         "ends without its comma", 1, "a header running into its data"},
        {6, "SIZE 520 mm,1 mm\r\nGRAPH 0,0,4104,1,1," + bin({0x00}) + "PRINT 1,1\r\n",
         "more than 8 groups", 1, "a row that would need 9 groups"},
        {7, size + "GRAPH 0,0,16,1,3," + bin({0x40, 0x80, 0x80}) + "PRINT 1,1\r\n",
         "marks group 1 beyond a row of 2 bytes", 1, "a header bit for a group the row lacks"},
        {8, size + "GRAPH 0,0,16,1,4," + bin({0x80, 0x80, 0x20, 0xFF}) + "PRINT 1,1\r\n",
         "marks byte 2 beyond a row of 2 bytes", 1, "a byte mask past the row end"},
        {9, size + "GRAPH 0,0,16,1,2," + bin({0x80, 0x00}) + "PRINT 1,1\r\n", "needless form", 1,
         "a group marked without blocks decodes but is reported"},
        {10, size + "GRAPH 0,0,1x,1,1," + bin({0}) + "\r\nPRINT 1,1\r\n",
         "has no comma after number 3", 1, "a letter in a number"},
        {11, size + "GRAPH 0,0,16,-1,1,\r\nPRINT 1,1\r\n", "row count out of range", 1,
         "negative rows"},
        {12, size + "GRAPH 0,0,16,1,99999999999,\r\nPRINT 1,1\r\n", "out of range", 1,
         "a count beyond 32 bits"},
        {13, size + "BITMAP 0,0,1,1,0," + bin({0xFF}) + "PRINT 1,1\r\n", "not followed by CR LF", 1,
         "plain data without its line end"},
        {14, size + "BITMAP 0,0,1,1,2," + bin({0xFF}) + "\r\nPRINT 1,1\r\n", "mode 2 is not 0", 1,
         "a drawing mode other than overwrite"},
        {15,
         "SIZE 1 mm,1 mm\r\nGRAPH 0,0,16,1,4," + bin({0x80, 0x80, 0x80, 0x01}) + "PRINT 1,1\r\n",
         "lies outside the label", 1, "a band wider than the label"},
        {16, bin({0x01, 0x02, 0xC8}) + "\r\nPRINT 1,1\r\n", "unreadable bytes", 1, "junk"},
        {17, std::string(5000, 'A') + "\r\nPRINT 1,1\r\n", "longer than 4096", 1,
         "a line without an end"},
        {18, "SIZE 2,1\r\nPRINT 1,1\r\n", "malformed SIZE", 1, "SIZE without millimetres"},
        {19, "PRINT 0,1\r\n", "malformed PRINT", 0, "no sets"},
        {20, "PRINT 1,1", "ends inside a command", 0, "the last line without its end"},
        {21, "EOP\r\nPRINT 1,1\r\n", "EOP without DOWNLOAD", 1, "EOP alone"},
        {22, "DOWNLOAD \"a.FRM\"\r\nPRINT 1,1\r\n", "no EOP", 0, "a template that never ends"},
        {23, "DOWNLOAD \"a.FRM\"\r\nDOWNLOAD \"b.FRM\"\r\nEOP\r\n", "DOWNLOAD inside", 0,
         "a template inside a template"},
        {24, "SYSTEM 00000010 x.jqx" + bin({0}) + "abc", "inside a file download", 0,
         "a download cut short"},
        {25, "FFFFFFFF big.bin" + bin({0}) + "PRINT 1,1\r\n", "larger than this printer takes", 1,
         "a download too large to take"},
        {26, "DIAGNOSTIC REPORT x DPI\r\nPRINT 1,1\r\n", "malformed DIAGNOSTIC", 1,
         "a query without its code"},
        {27, "KILL\r\nPRINT 1,1\r\n", "malformed KILL", 1, "a deletion without a name"},
        {28, "GRAPH 0,0,2000000000,1,1,\r\nPRINT 1,1\r\n", "row length out of range", 1,
         "a row far wider than any printer"},
        {29, "BITMAP 0,0,4096,65535,0,\r\nPRINT 1,1\r\n", "larger than this printer takes", 1,
         "a band of 256 MiB announced"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE("case " + std::to_string(c.n) + ": " + c.why);
        // This uncut run is the reference for the split runs below. Streams up to 600 bytes are
        // cut at every position; the 5000-byte line of case 17 is cut at every 97th, which keeps
        // the number of runs small.
        const Outcome out = runWhole(c.stream);
        ASSERT_FALSE(out.session.errors.empty());
        // Only the first error is matched, since one piece of damage may lead to further reports.
        EXPECT_NE(out.session.errors[0].message.find(c.error), std::string::npos)
            << errorsText(out.session);
        EXPECT_EQ(out.session.labels.size(), c.labels) << errorsText(out.session);
        // The damage is found the same way in every split.
        for (std::size_t k = 1; k < c.stream.size(); k += (c.stream.size() > 600 ? 97 : 1))
            ASSERT_TRUE(runSplit(c.stream, {k}, {}) == out) << "differs when cut at byte " << k;
    }
}

TEST(MalformedStream, SurplusCountBytesAreReadAsCommands)
{
    // The byte count claims the PRINT line as band data; the rows end before
    // it, so the PRINT is still carried out and the label has its dots.
    const std::string s =
        "SIZE 2 mm,1 mm\r\nGRAPH 0,0,16,1,10," + bin({0x80, 0x80, 0x80, 0xFF}) + "PRINT 1,1\r\n";
    const Outcome out = runWhole(s);
    ASSERT_EQ(out.session.errors.size(), 1u) << errorsText(out.session);
    // The count of 10 covers the 4 band bytes and the first 6 of the PRINT line. The error is
    // placed at the first surplus byte, which is the P.
    EXPECT_EQ(out.session.errors[0].offset, s.find("PRINT"));
    ASSERT_EQ(out.session.labels.size(), 1u);
    // The single data byte 0xFF inks dots 0 to 7 of the first row and nothing else.
    EXPECT_EQ(out.session.labels[0].image.inkCount(), 8u);
    EXPECT_TRUE(out.session.labels[0].image.dot(0, 0));
}

TEST(MalformedStream, ErrorsInOneConnectionDoNotCarryIntoTheNext)
{
    EmulatedPrinter p;
    // Ten bytes are announced and one arrives, so the stream ends in the middle of the band. Had
    // the reader kept waiting for the other nine, it would take the start of the second stream as
    // band data.
    const std::string first = "SIZE 2 mm,1 mm\r\nGRAPH 0,0,16,2,10," + bin({0x80});
    p.feed(bytesOf(first));
    p.endOfStream();
    ASSERT_EQ(p.session().errors.size(), 1u);
    const std::string second =
        "GRAPH 0,0,16,1,4," + bin({0x80, 0x80, 0x80, 0x01}) + "PRINT 1,1\r\n";
    p.feed(bytesOf(second));
    p.endOfStream();
    // The count is still 1, the error from the first stream: the second one added none.
    EXPECT_EQ(p.session().errors.size(), 1u) << errorsText(p.session());
    ASSERT_EQ(p.session().labels.size(), 1u);
    // The printer keeps its setup from one connection to the next.
    EXPECT_EQ(p.session().labels[0].image.width(), 16);
    // The data byte 0x01 sets the lowest bit, which is the eighth dot from the left, x = 7.
    EXPECT_TRUE(p.session().labels[0].image.dot(7, 0));
}

} // namespace
} // namespace tk::emu::test
