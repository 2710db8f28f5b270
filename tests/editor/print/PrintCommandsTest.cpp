// The printer command stream of a page: setup text, dots in the eight print
// directions, bands, row compression and the print command.
#include "editor/print/PrintCommands.h"

#include "tools/printer-emulator/lib/GraphRows.h"

#include <gtest/gtest.h>

#include <QImage>

#include <random>
#include <string>

namespace tk::print {
namespace {

// Checks each stage that turns a page into printer commands: the setup text, the conversion of an
// image to one bit per dot, the cutting into bands, the row compression and the print command.
// Setup text is compared as whole strings, so the order and the line ends count as well. Bands are
// read back by parseBands, a small reader written for these tests, and compressed rows also go
// through the emulator's decoder, so the encoder is not checked against itself. The helpers supply
// a plain page record and white or noisy images.
PageRecord basePage()
{
    PageRecord p;
    p.set(PageRecord::PageWidth, 72.f);
    p.set(PageRecord::PageHeight, 76.f);
    p.set(PageRecord::GapKind, 1);
    p.set(PageRecord::GapSize, 2);
    p.set(PageRecord::Speed, 2);
    p.set(PageRecord::Density, 8);
    p.set(PageRecord::Offset, 0);
    p.set(PageRecord::Ribbon, 0);
    p.set(PageRecord::CutterMode, 0);
    return p;
}

// The lines between DENSITY and OFFSET, which are the same in every setup case below. Keeping them
// in one place lets a case state only what it changes.
const std::string kFixed = "DIRECTION 0,0\r\nSET TEAR ON\r\nSET PEEL OFF\r\nSET CUTTER OFF\r\n"
                           "SET TEAR OFF\r\nDIRECTION 0,0\r\n";

// The whole text is compared, so a line added, dropped or moved fails here even if each command is
// correct in itself.
TEST(SetupCommands, LabelOf72By76WithGapIsByteForByte)
{
    const std::string expected = "SIZE 72 mm,76 mm\r\nGAP 2 mm,0 mm\r\nREFERENCE 0,0\r\n"
                                 "SPEED 2\r\nDENSITY 8\r\n" +
                                 kFixed +
                                 "OFFSET 0 mm\r\nSET RETSTATUS 1\r\nCODEPAGE 936\r\n"
                                 "SET RIBBON ON\r\nSET CUTTER OFF\r\nCLS\r\n";
    EXPECT_EQ(BuildSetupCommands(basePage(), 8), expected);
}

TEST(SetupCommands, EdgeCasesChangeOnlyTheirLines)
{
    struct Case
    {
        const char* why;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // Each one edits a fresh copy of the base page.
        void (*edit)(PageRecord&);
        std::string head; // SIZE .. REFERENCE lines
        std::string tail; // after CODEPAGE
        // The value expected from the optional out parameter: 1 when the record asks for a batch
        // cut, whatever cutter line is written.
        int batchCut;
    };
    const std::string base3 = "SIZE 72 mm,76 mm\r\nGAP 2 mm,0 mm\r\nREFERENCE 0,0\r\n";
    const std::string baseTail = "SET RIBBON ON\r\nSET CUTTER OFF\r\nCLS\r\n";
    const Case cases[] = {
        {"direction 1 swaps the size only",
         [](PageRecord& p) { p.set(PageRecord::PrintDirection, 1); },
         "SIZE 76 mm,72 mm\r\nGAP 2 mm,0 mm\r\nREFERENCE 0,0\r\n", baseTail, 0},
        {"direction 7 swaps too", [](PageRecord& p) { p.set(PageRecord::PrintDirection, 7); },
         "SIZE 76 mm,72 mm\r\nGAP 2 mm,0 mm\r\nREFERENCE 0,0\r\n", baseTail, 0},
        {"direction 2 does not swap", [](PageRecord& p) { p.set(PageRecord::PrintDirection, 2); },
         base3, baseTail, 0},
        {"continuous media", [](PageRecord& p) { p.set(PageRecord::GapKind, 0); },
         "SIZE 72 mm,76 mm\r\nGAP 0 mm,0 mm\r\nREFERENCE 0,0\r\n", baseTail, 0},
        {"black mark", [](PageRecord& p) { p.set(PageRecord::GapKind, 2); },
         "SIZE 72 mm,76 mm\r\nBLINE 2 mm,0 mm\r\nREFERENCE 0,0\r\n", baseTail, 0},
        {"no ribbon", [](PageRecord& p) { p.set(PageRecord::Ribbon, 1); }, base3,
         "SET RIBBON OFF\r\nSET CUTTER OFF\r\nCLS\r\n", 0},
        {"unknown ribbon value: no line", [](PageRecord& p) { p.set(PageRecord::Ribbon, 5); },
         base3, "SET CUTTER OFF\r\nCLS\r\n", 0},
        {"cut each label", [](PageRecord& p) { p.set(PageRecord::CutterMode, 1); }, base3,
         "SET RIBBON ON\r\nSET CUTTER 1\r\nCLS\r\n", 0},
        {"batch cut, flag clear", [](PageRecord& p) { p.set(PageRecord::CutterMode, 2); }, base3,
         "SET RIBBON ON\r\nSET CUTTER BATCH\r\nCLS\r\n", 1},
        {"batch cut, flag set",
         [](PageRecord& p) {
             // With both values set the text says SET CUTTER OFF, but the out parameter still
             // reports the batch cut. A caller therefore cannot learn of it from the text alone.
             p.set(PageRecord::CutterMode, 2);
             p.set(PageRecord::TwoPart, 1);
         },
         base3, "SET RIBBON ON\r\nSET CUTTER OFF\r\nCLS\r\n", 1},
        {"unknown cutter mode", [](PageRecord& p) { p.set(PageRecord::CutterMode, 7); }, base3,
         baseTail, 0},
        {"margin and reference: trunc(2.4 x 8) = 19",
         [](PageRecord& p) {
             // Margin and reference are added in millimetres and then cut to whole dots: 1.5 + 0.9
             // gives 19.2, so 19, and the top margin alone gives 0.5 x 8 = 4.
             p.set(PageRecord::MarginLeft, 1.5f);
             p.set(PageRecord::ReferenceX, 0.9f);
             p.set(PageRecord::MarginTop, 0.5f);
         },
         "SIZE 72 mm,76 mm\r\nGAP 2 mm,0 mm\r\nREFERENCE 19,4\r\n", baseTail, 0},
        {"negative reference", [](PageRecord& p) { p.set(PageRecord::ReferenceX, -1.f); },
         "SIZE 72 mm,76 mm\r\nGAP 2 mm,0 mm\r\nREFERENCE -8,0\r\n", baseTail, 0},
        {"sizes are cut, not rounded", [](PageRecord& p) { p.set(PageRecord::PageWidth, 72.9f); },
         base3, baseTail, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PageRecord p = basePage();
        c.edit(p);
        // Starts at a value no case expects, so a call that leaves the parameter unwritten fails.
        int batch = -1;
        const std::string expected = c.head + "SPEED 2\r\nDENSITY 8\r\n" + kFixed +
                                     "OFFSET 0 mm\r\nSET RETSTATUS 1\r\nCODEPAGE 936\r\n" + c.tail;
        EXPECT_EQ(BuildSetupCommands(p, 8, &batch), expected);
        EXPECT_EQ(batch, c.batchCut);
    }
}

// The same record is passed for three pages in a row. The builder must not remember that it has
// already asked for the cut and fall silent from the second page on.
TEST(SetupCommands, BatchCutIsAskedOnEveryPageWhileTheRecordSaysZero)
{
    PageRecord p = basePage();
    p.set(PageRecord::CutterMode, 2);
    for (int page = 0; page < 3; ++page)
        EXPECT_NE(BuildSetupCommands(p, 8).find("SET CUTTER BATCH\r\n"), std::string::npos);
}

TEST(PrintCommand, CopiesOnlyInThePlainForm)
{
    PrintSettingsBlock s = PrintSettingsBlock::withDefaults();
    s.set(PrintSettingsBlock::SameLabelCopies, 3);
    s.set(PrintSettingsBlock::CommandForm, 0);
    // The copies are the second number. In the other form, below, the same setting of 3 is ignored
    // and one copy is asked for.
    EXPECT_EQ(PrintCommandText(s), "PRINT 1,3\r\n");
    s.set(PrintSettingsBlock::CommandForm, 1);
    EXPECT_EQ(PrintCommandText(s), "PRINT 1,1\r\n");
}

// The dot an output position reads in each of our eight print directions, by hand.
QPoint sourceOf(int dir, int W, int H, int r, int c)
{
    // Even directions keep rows as rows; odd ones turn the image, so the output row picks x and
    // the dot within the row picks y. In direction 1 on an image 3 wide and 4104 tall, row 0 dot 0
    // reads (0, 4103). The last branch serves direction 7.
    switch (dir) {
    case 0:
        return {c, r};
    case 1:
        return {r, H - 1 - c};
    case 2:
        return {W - 1 - c, H - 1 - r};
    case 3:
        return {W - 1 - r, c};
    case 4:
        return {W - 1 - c, r};
    case 5:
        return {W - 1 - r, H - 1 - c};
    case 6:
        return {c, H - 1 - r};
    default:
        return {r, c};
    }
}

// The fixed seed makes a failure repeatable. About a quarter of the dots turn black, a quarter
// near-white, and the rest stay paper.
QImage noiseImage(int w, int h, unsigned seed, QImage::Format f = QImage::Format_RGB32)
{
    QImage img(w, h, f);
    img.fill(Qt::white);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned v = rng() % 4;
            // Near-white counts as ink: only pure white is paper.
            if (v == 1)
                img.setPixel(x, y, qRgb(0, 0, 0));
            else if (v == 2)
                img.setPixel(x, y, qRgb(255, 254, 255));
        }
    return img;
}

TEST(Monochrome, EveryDirectionReadsTheImageAsTheTableSays)
{
    // 21 x 35: neither side a multiple of 8, so the dropped dots show too;
    // 72 x 136 for the whole-byte paths, over more than one block of rows.
    for (QSize size : {QSize(21, 35), QSize(72, 136), QSize(64, 520)})
        for (QImage::Format f : {QImage::Format_RGB32, QImage::Format_RGB888}) {
            SCOPED_TRACE(size.width());
            const QImage img = noiseImage(size.width(), size.height(), 7, f);
            const int W = img.width(), H = img.height();
            for (int dir = 0; dir < 8; ++dir) {
                SCOPED_TRACE(dir);
                for (bool invert : {false, true}) {
                    MonoBitmap m;
                    ASSERT_TRUE(ImageToMonochrome(img, dir, invert, m));
                    // Odd directions swap the sides, so the width of the output is the height of
                    // the image.
                    const int outW = dir % 2 ? H : W;
                    ASSERT_EQ(m.widthDots, outW);
                    ASSERT_EQ(m.rows, dir % 2 ? W : H);
                    // Only whole bytes are kept. A width of 21 gives 2 bytes and drops 5 dots; a
                    // width of 35 gives 4 bytes and drops 3. The loop below therefore compares
                    // just the dots that fit.
                    ASSERT_EQ(m.bytesPerRow, outW / 8);
                    for (int r = 0; r < m.rows; ++r)
                        for (int c = 0; c < m.bytesPerRow * 8; ++c) {
                            const QPoint s = sourceOf(dir, W, H, r, c);
                            const bool ink = (img.pixel(s) & 0xFFFFFF) != 0xFFFFFF;
                            // The leftmost dot sits in the highest bit: dot 0 is read with a shift
                            // of 7, dot 7 with a shift of 0.
                            const bool bit = (m.bits[r * m.bytesPerRow + c / 8] >> (7 - c % 8)) & 1;
                            // Ink is a 1 bit normally and a 0 bit when inverted, so the bit must
                            // differ from the flag exactly where there is ink.
                            ASSERT_EQ(bit, ink != invert) << "row " << r << " dot " << c;
                        }
                }
            }
        }
}

// The sides swap: 576 columns become rows, and the 320 dots of the height make 320 / 8 = 40 bytes
// each.
TEST(Monochrome, Direction1On576By320Gives576RowsOf40Bytes)
{
    QImage img(576, 320, QImage::Format_RGB32);
    img.fill(Qt::white);
    MonoBitmap m;
    ASSERT_TRUE(ImageToMonochrome(img, 1, false, m));
    EXPECT_EQ(m.rows, 576);
    EXPECT_EQ(m.bytesPerRow, 40);
    EXPECT_EQ(m.bits.size(), 576u * 40u);
}

TEST(Monochrome, RefusesNullImagesAndUnknownDirections)
{
    MonoBitmap m;
    EXPECT_FALSE(ImageToMonochrome(QImage(), 0, false, m));
    QImage img(8, 8, QImage::Format_RGB32);
    // Directions run from 0 to 7, so 8 is the first value past the end and -1 the first below it.
    EXPECT_FALSE(ImageToMonochrome(img, 8, false, m));
    EXPECT_FALSE(ImageToMonochrome(img, -1, false, m));
    EXPECT_FALSE(ImageToMonochrome(img, 100, false, m));
}

// A band as read back from a command buffer.
struct ParsedBand
{
    std::string name;
    // The meaning of `a` and `c` depends on the command: for the compressed names they are the
    // width in dots and the number of data bytes, for the plain ones the bytes per row and zero.
    long long a = 0, rows = 0, c = 0;
    std::vector<std::uint8_t> data;
};

// Walks the buffer band by band: a name up to the space, five numbers each closed by a comma, then
// raw data. The first two numbers are checked to be zero and the rest are kept for the tests.
std::vector<ParsedBand> parseBands(const CommandBuffer& buf)
{
    std::vector<ParsedBand> out;
    const auto cmd = buf.commands();
    EXPECT_EQ(buf.storedLength(), cmd.size());
    std::size_t i = 0;
    while (i < cmd.size()) {
        ParsedBand b;
        while (cmd[i] != ' ')
            b.name += char(cmd[i++]);
        ++i;
        long long nums[5] = {};
        for (long long& n : nums) {
            bool neg = false;
            if (cmd[i] == '-') {
                neg = true;
                ++i;
            }
            while (cmd[i] != ',')
                n = n * 10 + (cmd[i++] - '0');
            ++i;
            if (neg)
                n = -n;
        }
        EXPECT_EQ(nums[0], 0);
        EXPECT_EQ(nums[1], 0);
        b.a = nums[2];
        b.rows = nums[3];
        b.c = nums[4];
        // Matches GRAPH and GRAPHEX alike, the two names whose data is compressed.
        const bool graph = b.name.rfind("GRAPH", 0) == 0;
        // The data is binary and may itself contain line ends or commas, so its end can only be
        // found from the header. Compressed data states its length; plain data is bytes per row
        // times rows, for instance 12 x 3 = 36.
        const std::size_t n = graph ? std::size_t(b.c) : std::size_t(b.a * b.rows);
        b.data.assign(cmd.begin() + i, cmd.begin() + i + n);
        i += n;
        // Only plain bands are closed by a line end. After compressed data the next command
        // follows at once, so skipping two bytes there would lose the start of its name.
        if (!graph) {
            EXPECT_EQ(cmd[i], '\r');
            EXPECT_EQ(cmd[i + 1], '\n');
            i += 2;
        }
        out.push_back(std::move(b));
    }
    return out;
}

// The fill is needed because a new QImage has uninitialised pixels.
QImage whiteImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// The cases sit on both sides of the limit: 832 rows still fit in one band, 833 leave a band of a
// single row, and 1665 = 832 + 832 + 1 makes three.
TEST(Bands, RowsAreCutInto832)
{
    struct Case
    {
        int rows;
        std::vector<long long> bands;
    };
    const Case cases[] = {
        {720, {720}}, {832, {832}}, {833, {832, 1}}, {1000, {832, 168}}, {1665, {832, 832, 1}}};
    PageRecord page;
    PrintSettingsBlock s = PrintSettingsBlock::withDefaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        std::vector<CommandBuffer> list;
        BandReport rep;
        ASSERT_TRUE(BitmapToPrinterCommands(page, s, list, whiteImage(576, c.rows), &rep));
        // However many bands a label needs, they all go into one command buffer.
        ASSERT_EQ(list.size(), 1u);
        const auto bands = parseBands(list[0]);
        ASSERT_EQ(bands.size(), c.bands.size());
        for (std::size_t i = 0; i < bands.size(); ++i) {
            EXPECT_EQ(bands[i].name, "GRAPHEX");
            EXPECT_EQ(bands[i].a, 576);
            EXPECT_EQ(bands[i].rows, c.bands[i]);
            // A white band is one zero byte per row.
            EXPECT_EQ(bands[i].data, std::vector<std::uint8_t>(std::size_t(c.bands[i]), 0));
        }
        EXPECT_EQ(rep.bands, int(c.bands.size()));
    }
}

TEST(Bands, NoRowsGiveNoBand)
{
    // The row count keeps its default of none while the width is valid, so the missing rows alone
    // must suppress the command, header included.
    MonoBitmap m;
    m.widthDots = 576;
    m.bytesPerRow = 72;
    CommandBuffer buf;
    EXPECT_EQ(AppendBands(m, {}, buf).bands, 0);
    EXPECT_EQ(buf.storedLength(), 0u);
    EXPECT_TRUE(buf.commands().empty());
}

TEST(Bands, CommandNamesByFormAndCompression)
{
    struct Case
    {
        int compress, form;
        const char* name;
    };
    // Compression picks the GRAPH or the BITMAP family and the form picks the ending. Form 2
    // stands for every value other than 0 and has to act like 1.
    const Case cases[] = {{1, 0, "GRAPH"},
                          {1, 1, "GRAPHEX"},
                          {0, 0, "BITMAP"},
                          {0, 1, "BITMAPEX"},
                          {0, 2, "BITMAPEX"}};
    PageRecord page;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintSettingsBlock s = PrintSettingsBlock::withDefaults();
        s.set(PrintSettingsBlock::Compress, c.compress);
        s.set(PrintSettingsBlock::CommandForm, c.form);
        std::vector<CommandBuffer> list;
        ASSERT_TRUE(BitmapToPrinterCommands(page, s, list, whiteImage(100, 3), nullptr));
        const auto bands = parseBands(list.at(0));
        ASSERT_EQ(bands.size(), 1u);
        EXPECT_EQ(bands[0].name, c.name);
        if (c.compress) {
            // The full 100 is sent although the rows hold only 12 whole bytes, or 96 dots.
            EXPECT_EQ(bands[0].a, 100); // the width in dots
            // For a compressed band this is the data length: three white rows at one zero byte
            // each.
            EXPECT_EQ(bands[0].c, 3);
        } else {
            EXPECT_EQ(bands[0].a, 12); // bytes per row
            EXPECT_EQ(bands[0].c, 0);
            // Plain bands carry ink as 0 bits: a white label is all FF.
            EXPECT_EQ(bands[0].data, std::vector<std::uint8_t>(36, 0xFF));
        }
    }
}

TEST(Compression, HandWorkedRows)
{
    struct Case
    {
        const char* why;
        int bpr;
        std::vector<std::uint8_t> band;
        std::vector<std::uint8_t> packed;
    };
    std::vector<std::uint8_t> nine(18, 0);
    // Two rows of nine bytes: the first has ink in its last byte and the second is white. Between
    // the two only that byte changes, by the same 0x01, so both rows pack to the same four bytes.
    nine[8] = 0x01;
    std::vector<std::uint8_t> wide(130, 0);
    // With 65 bytes per row, index 64 is the last byte of the first row and index 65 the first
    // byte of the second. The second row therefore differs from the first at both ends, where old
    // ink goes and new ink comes, and packs longer.
    wide[64] = 0x80;
    wide[65] = 0x80;
    const Case cases[] = {
        {"a repeated row is one zero byte",
         2,
         {0xFF, 0x00, 0xFF, 0x00},
         {0x80, 0x80, 0x80, 0xFF, 0x00}},
        {"a white row after ink repeats the ink as its delta",
         9,
         nine,
         {0x80, 0x40, 0x80, 0x01, 0x80, 0x40, 0x80, 0x01}},
        {"second group",
         65,
         wide,
         {0x40, 0x80, 0x80, 0x80, 0xC0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
        {"white rows", 72, std::vector<std::uint8_t>(72 * 3, 0), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::size_t len = 0;
        // The row count follows from the data: 18 / 9 = 2, 130 / 65 = 2 and 216 / 72 = 3.
        const int rows = int(c.band.size()) / c.bpr;
        EXPECT_EQ(CompressGraphRows(c.bpr, rows, c.band.data(), &len), c.packed);
        EXPECT_EQ(len, c.packed.size());
    }
}

TEST(Compression, RoundTripsThroughAnIndependentReaderAtEveryWidth)
{
    std::mt19937 rng(42);
    // The widths sit around 8, 64 and 512 bytes, where the packing gains a level or reaches its
    // limit; 512 bytes are the 4096 dots that may still be compressed.
    for (int bpr : {1, 7, 8, 9, 63, 64, 65, 104, 511, 512}) {
        SCOPED_TRACE(bpr);
        const int rows = 40;
        std::vector<std::uint8_t> band(std::size_t(bpr) * rows);
        for (auto& b : band) // sparse, with repeated rows now and then
            b = (rng() % 5 == 0) ? std::uint8_t(rng()) : 0;
        // Rows 5, 12, 19, 26 and 33 become copies of the row before, so the one-byte form of a
        // repeated row occurs among ordinary ones.
        for (int r = 5; r < rows; r += 7)
            std::copy_n(band.begin() + (r - 1) * bpr, bpr, band.begin() + r * bpr);
        std::size_t len = 0;
        const auto packed = CompressGraphRows(bpr, rows, band.data(), &len);
        // The bound has to hold for ordinary data as well, since a buffer sized by it must never
        // be too small.
        ASSERT_LE(len, GraphRowsWorstCase(bpr, rows));
        const auto back = emu::decodeGraphRows(bpr, rows, packed.data(), packed.size());
        ASSERT_EQ(back.status, emu::GraphDecodeResult::Status::Ok) << back.message;
        // Every byte must have been used: leftovers would be taken by the printer as the start of
        // the next command.
        EXPECT_EQ(back.consumed, packed.size());
        EXPECT_TRUE(back.nonCanonical.empty());
        EXPECT_EQ(back.rows, band);
    }
}

TEST(Compression, NoiseReachesTheWorstCaseAndStaysInIt)
{
    // Every byte non-zero and every row different: more bytes than the raw
    // band, which a buffer of "band data plus 1024" could not hold.
    const int bpr = 104, rows = kBandRows;
    std::vector<std::uint8_t> band(std::size_t(bpr) * rows);
    // Rows alternate between 0xAA and 0x55, which share no bit. Every byte thus changes from each
    // row to the next, and none can be left out of the packed form.
    for (std::size_t i = 0; i < band.size(); ++i)
        band[i] = std::uint8_t((i / bpr) % 2 ? 0x55 : 0xAA);
    std::size_t len = 0;
    const auto packed = CompressGraphRows(bpr, rows, band.data(), &len);
    EXPECT_EQ(len, GraphRowsWorstCase(bpr, rows));
    EXPECT_GT(len, band.size() + 1024);

    MonoBitmap m;
    m.widthDots = bpr * 8;
    // Twice the band height, so that the rows split into exactly two full bands, each holding
    // worst-case data.
    m.rows = rows * 2;
    m.bytesPerRow = bpr;
    m.bits.resize(band.size() * 2);
    std::copy(band.begin(), band.end(), m.bits.begin());
    std::copy(band.begin(), band.end(), m.bits.begin() + std::ptrdiff_t(band.size()));
    CommandBuffer buf;
    AppendBands(m, {}, buf);
    const auto bands = parseBands(buf);
    ASSERT_EQ(bands.size(), 2u);
    // The band written through the command buffer must match the direct call byte for byte, so
    // nothing is cut off at the largest size.
    EXPECT_EQ(bands[0].data, packed);
}

TEST(Compression, RowsWiderThan4096DotsGoAsPlainBands)
{
    // 513 bytes are 4104 dots, the first whole-byte width beyond the 4096 that can be compressed.
    std::vector<std::uint8_t> row(513, 0x01);
    // Starts away from zero, so the check below proves that a refusal resets the length as well as
    // returning no data.
    std::size_t len = 99;
    EXPECT_TRUE(CompressGraphRows(513, 1, row.data(), &len).empty());
    EXPECT_EQ(len, 0u);

    // 4104 dots across in direction 1: a label 4104 dots tall.
    for (int height : {4096, 4104}) {
        SCOPED_TRACE(height);
        QImage img = whiteImage(3, height);
        // Direction 1 reads its first dot from the bottom left corner of the image, so this is
        // where the ink must go to land in the first bit sent.
        img.setPixel(0, height - 1, qRgb(0, 0, 0)); // first dot of the first row
        PageRecord page;
        page.set(PageRecord::PrintDirection, 1);
        PrintSettingsBlock s = PrintSettingsBlock::withDefaults();
        std::vector<CommandBuffer> list;
        BandReport rep;
        ASSERT_TRUE(BitmapToPrinterCommands(page, s, list, img, &rep));
        const auto bands = parseBands(list.at(0));
        ASSERT_EQ(bands.size(), 1u);
        if (height == 4096) {
            // At 4096 dots, exactly 512 bytes, compression is still used; one byte more and the
            // report says that the band went plain, even though the settings ask for compression.
            EXPECT_FALSE(rep.sentPlain);
            EXPECT_EQ(bands[0].name, "GRAPHEX");
        } else {
            EXPECT_TRUE(rep.sentPlain);
            EXPECT_EQ(bands[0].name, "BITMAPEX");
            EXPECT_EQ(bands[0].a, 513);
            // The image is 3 dots wide, which direction 1 turns into 3 rows of 4104 / 8 = 513
            // bytes.
            ASSERT_EQ(bands[0].data.size(), 3u * 513u);
            // The first dot is the top bit, 0x80; with ink as 0 and paper as 1 the byte becomes
            // 0x7F.
            EXPECT_EQ(bands[0].data[0], 0x7F); // ink as a 0 bit
            EXPECT_EQ(bands[0].data[1], 0xFF);
        }
    }
}

} // namespace
} // namespace tk::print
