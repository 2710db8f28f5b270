// Hand-built command streams decode to the labels they were made for, in any split.

#include "tests/tools/printer-emulator/StreamHelpers.h"
#include "tools/printer-emulator/lib/ReplyFrames.h"

#include <gtest/gtest.h>

#include <functional>

namespace tk::emu::test {
namespace {

using Dots = std::vector<std::pair<int, int>>; // (x, y) of every ink dot

MonoImage picture(int w, int h, const Dots& dots)
{
    MonoImage img(w, h);
    for (auto [x, y] : dots)
        img.setDot(x, y, true);
    return img;
}

MonoImage picture(int w, int h, const std::function<bool(int, int)>& ink)
{
    MonoImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setDot(x, y, ink(x, y));
    return img;
}

std::string describe(const MonoImage& img)
{
    std::string out;
    int shown = 0;
    for (int y = 0; y < img.height() && shown < 40; ++y)
        for (int x = 0; x < img.width() && shown < 40; ++x)
            if (img.dot(x, y)) {
                out += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
                ++shown;
            }
    return std::to_string(img.width()) + "x" + std::to_string(img.height()) + " ink: " + out;
}

struct DecodeCase
{
    const char* file;
    MonoImage expected;
    int bands;
    const char* why;
};

TEST(StreamDecode, HandBuiltStreamsGiveTheirPictures)
{
    Dots repeated;
    for (int y = 0; y < 4; ++y)
        for (int x : {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15})
            repeated.push_back({x, y});
    Dots eight;
    for (int g = 0; g < 8; ++g)
        eight.push_back({585 * g, 0});
    const DecodeCase cases[] = {
        {"white_band.bin", picture(16, 8, Dots{}), 1, "zero header bytes are white rows"},
        {"single_dot.bin", picture(24, 8, Dots{{10, 5}}), 1,
         "a dot, then the delta that clears it again"},
        {"repeated_rows.bin", picture(16, 8, repeated), 1, "a zero header repeats the row before"},
        {"eight_groups.bin", picture(4096, 8, eight), 1, "every group of a 4096-dot row"},
        {"bitmap_inverted.bin",
         picture(16, 8,
                 Dots{{7, 0},
                      {8, 1},
                      {0, 2},
                      {1, 2},
                      {2, 2},
                      {3, 2},
                      {6, 2},
                      {8, 2},
                      {9, 2},
                      {10, 2},
                      {11, 2},
                      {13, 2},
                      {15, 2}}),
         1, "plain rows have ink as 0 bits, CR LF inside the data is data"},
        {"two_bands.bin", picture(16, 1000, Dots{{0, 0}, {15, 831}, {1, 832}, {14, 999}}), 2,
         "bands of 832 and 168 rows stack into one label"},
        {"setup_72x76.bin",
         picture(576, 608, [](int x, int y) { return x == 0 || x == 575 || y == 0 || y == 607; }),
         1, "a frame around a 72 x 76 mm label at 8 dots/mm"},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.why);
        const std::string stream = readStream(c.file);
        ASSERT_FALSE(stream.empty());
        const Outcome out = runWhole(stream);
        EXPECT_TRUE(out.session.errors.empty()) << errorsText(out.session);
        EXPECT_TRUE(out.session.unknownCommands.empty());
        ASSERT_EQ(out.session.labels.size(), 1u);
        const PrintedLabel& label = out.session.labels[0];
        EXPECT_EQ(label.image, c.expected)
            << "got " << describe(label.image) << "\nwant " << describe(c.expected);
        EXPECT_EQ(static_cast<int>(label.bands.size()), c.bands);
    }
}

TEST(StreamDecode, TwoBandsAreStackedOrPlacedAsSent)
{
    const std::string stream = readStream("two_bands.bin");
    const Outcome stacked = runWhole(stream);
    ASSERT_EQ(stacked.session.labels.size(), 1u);
    const auto& bands = stacked.session.labels[0].bands;
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].rows, 832);
    EXPECT_EQ(bands[1].rows, 168);
    EXPECT_EQ(bands[1].y, 0);
    EXPECT_EQ(bands[1].placedY, 832);

    // Taken at their word (y = 0), the second band overwrites the top of the first.
    EngineOptions absolute;
    absolute.placement = Placement::Absolute;
    const Outcome placed = runWhole(stream, absolute);
    ASSERT_EQ(placed.session.labels.size(), 1u);
    EXPECT_EQ(placed.session.labels[0].image,
              picture(16, 1000, Dots{{15, 831}, {1, 0}, {14, 167}}));
}

TEST(StreamDecode, SetupTextIsRecordedWithTheLabel)
{
    const Outcome out = runWhole(readStream("setup_72x76.bin"));
    ASSERT_EQ(out.session.labels.size(), 1u);
    const PrintedLabel& l = out.session.labels[0];
    const SetupState& s = l.setup;
    EXPECT_TRUE(s.sizeSet);
    EXPECT_EQ(s.widthMm, 72);
    EXPECT_EQ(s.heightMm, 76);
    EXPECT_EQ(s.media, "GAP");
    EXPECT_EQ(s.gapMm, 2);
    EXPECT_EQ(s.gapOffsetMm, 0);
    EXPECT_EQ(s.speed, 2);
    EXPECT_EQ(s.density, 8);
    EXPECT_EQ(s.codepage, 936);
    EXPECT_EQ(s.direction, 0);
    EXPECT_EQ(s.settings.at("TEAR"), "OFF"); // the later of the two lines wins
    EXPECT_EQ(s.settings.at("CUTTER"), "OFF");
    EXPECT_EQ(s.settings.at("RIBBON"), "ON");
    EXPECT_EQ(s.settings.at("RETSTATUS"), "1");
    EXPECT_EQ(l.sets, 1);
    EXPECT_EQ(l.copies, 1);
    EXPECT_EQ(l.dpi, 203);
    // RETSTATUS 1 asks for a tick after the label.
    EXPECT_EQ(out.replies, std::vector<std::string>{binaryFrame(kTickFrameCode, "")});
}

TEST(StreamDecode, ParameterCommandsBetweenSetupAndBand)
{
    const Outcome out = runWhole(readStream("interleaved.bin"));
    EXPECT_TRUE(out.session.errors.empty()) << errorsText(out.session);
    ASSERT_EQ(out.session.labels.size(), 1u);
    EXPECT_EQ(out.session.labels[0].copies, 3);
    EXPECT_EQ(out.session.labels[0].image, picture(16, 8, Dots{{7, 0}}));
    const auto& p = out.session.parameters;
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].verb, "INTERFACE");
    EXPECT_EQ(p[0].code, 266);
    EXPECT_EQ(p[0].item, "NET");
    EXPECT_EQ(p[1].item, "SET");
    EXPECT_EQ(p[1].value, "RETSTATUS 1");
    EXPECT_EQ(p[2].code, 403);
    EXPECT_EQ(p[2].item, "OUTPAPER");
    EXPECT_EQ(p[2].value, "1");
    EXPECT_EQ(p[3].verb, "REPORT");
    EXPECT_EQ(p[3].item, "DPI");
    // The setting is acknowledged, the query answered, the label ticked; the
    // announcement is not answered.
    const std::vector<std::string> want = {binaryFrame(403, "OK"), binaryFrame(2, "203"),
                                           binaryFrame(kTickFrameCode, "")};
    EXPECT_EQ(out.replies, want);
}

TEST(StreamDecode, TemplateIsStoredNotPrinted)
{
    const std::string stream = readStream("template.bin");
    const Outcome out = runWhole(stream);
    EXPECT_TRUE(out.session.errors.empty()) << errorsText(out.session);
    EXPECT_TRUE(out.session.labels.empty());
    ASSERT_EQ(out.session.templates.size(), 1u);
    const TemplateDownload& t = out.session.templates[0];
    EXPECT_EQ(t.name, "shelf.FRM");
    EXPECT_TRUE(t.complete);
    EXPECT_EQ(t.raw, stream);
    ASSERT_EQ(t.labels.size(), 1u);
    EXPECT_EQ(t.labels[0].copies, 2);
    EXPECT_EQ(t.labels[0].image, picture(16, 8, Dots{{4, 0}, {6, 0}}));
    EXPECT_EQ(out.replies, std::vector<std::string>{binaryFrame(kDataFrameCode, "OK")});

    // What the template set up does not stay: a label printed after it has no size.
    const Outcome after = runWhole(stream + "PRINT 1,1\r\n");
    ASSERT_EQ(after.session.labels.size(), 1u);
    EXPECT_FALSE(after.session.labels[0].setup.sizeSet);
    EXPECT_TRUE(after.session.labels[0].image.isNull());
}

TEST(StreamDecode, FileDownloadAnswersNextPerBufferThenOk)
{
    // 10 bytes into a buffer of 4: "NEXT" after the header and each time the
    // buffer is full, "OK" after the last byte.
    EngineOptions o;
    o.downloadBufferBytes = 4;
    const Outcome out = runWhole(readStream("file_download.bin"), o);
    EXPECT_TRUE(out.session.errors.empty()) << errorsText(out.session);
    ASSERT_EQ(out.session.fileDownloads.size(), 1u);
    const FileDownload& f = out.session.fileDownloads[0];
    EXPECT_EQ(f.kind, "SYSTEM");
    EXPECT_EQ(f.name, "fw_1.jqx");
    EXPECT_EQ(f.declaredSize, 10u);
    EXPECT_EQ(f.data, std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09", 10));
    EXPECT_TRUE(f.complete);
    const std::vector<std::string> want = {"{4|NEXT}", "{4|NEXT}", "{4|NEXT}", "{2|OK}"};
    EXPECT_EQ(out.replies, want);
}

// A sender whose chunks are smaller than the printer's buffer stops after each
// one and waits: the printer asks for more with what it has, so it needs no
// knowledge of the sender's chunk size.
TEST(StreamDecode, FileDownloadAsksForMoreWhenTheSenderStops)
{
    EngineOptions o;
    o.downloadBufferBytes = 8;
    EmulatedPrinter p(o);
    p.feed(bytesOf(std::string("SYSTEM 0000000A fw_1.jqx\0", 25)));
    p.inputPaused(); // nothing of the file yet: no second "NEXT"
    EXPECT_EQ(p.takeReplies(), std::vector<std::string>{"{4|NEXT}"});
    p.feed(bytesOf(std::string("\x00\x01\x02", 3)));
    EXPECT_TRUE(p.takeReplies().empty());
    p.inputPaused();
    EXPECT_EQ(p.takeReplies(), std::vector<std::string>{"{4|NEXT}"});
    p.feed(bytesOf(std::string("\x03\x04\x05\x06\x07\x08\x09", 7)));
    EXPECT_EQ(p.takeReplies(), std::vector<std::string>{"{2|OK}"});
    p.inputPaused();
    EXPECT_TRUE(p.takeReplies().empty());
    ASSERT_EQ(p.session().fileDownloads.size(), 1u);
    EXPECT_TRUE(p.session().fileDownloads[0].complete);
    EXPECT_EQ(p.session().fileDownloads[0].data,
              std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09", 10));
}

// Feeds the bytes in one piece, or one byte at a time.
void feed(EmulatedPrinter& p, const std::string& bytes, bool byByte)
{
    if (!byByte) {
        p.feed(bytesOf(bytes));
        return;
    }
    for (std::size_t k = 0; k < bytes.size(); ++k)
        p.feed(bytesOf(bytes, k, 1));
}

// "DIAGNOSTIC SET n SHAKE " and "... USBPARA " are followed by the parameter's
// bytes with no line end: the tail is every byte up to where the sender stops
// to wait for the answer, whatever bytes it holds, and the next command is
// read as a command.
TEST(StreamDecode, BinaryTailsEndWhereTheSenderStops)
{
    struct Case
    {
        const char* name;
        std::string header;
        std::string tail;
        int code;
    };
    const Case cases[] = {
        {"handshake bytes", "DIAGNOSTIC SET 269 SHAKE ", "\x1b\x40", 269},
        {"CR, LF and NUL inside", "DIAGNOSTIC SET 269 SHAKE ", std::string("\x0d\x0a\x00\x1b", 4),
         269},
        {"ending in LF", "DIAGNOSTIC SET 269 SHAKE ", "\x1b\x40\x0a", 269},
        {"USB parameters", "DIAGNOSTIC SET 291 USBPARA ", "\x01", 291},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fed whole, and fed one byte at a time: the same.
        for (const bool byByte : {false, true}) {
            EmulatedPrinter p;
            const std::string command = c.header + c.tail;
            feed(p, command, byByte);
            p.inputPaused();
            EXPECT_EQ(p.takeReplies(), std::vector<std::string>{binaryFrame(c.code, "OK")});
            p.feed(bytesOf(std::string("DIAGNOSTIC REPORT 2 DPI\r\n")));
            EXPECT_EQ(p.takeReplies(), std::vector<std::string>{binaryFrame(2, "203")});
            const Session& s = p.session();
            EXPECT_TRUE(s.errors.empty()) << errorsText(s);
            ASSERT_EQ(s.parameters.size(), 2u);
            EXPECT_EQ(s.parameters[0].code, c.code);
            EXPECT_EQ(hex(s.parameters[0].value), hex(c.tail));
            EXPECT_EQ(s.parameters[1].item, "DPI");
        }
    }

    // The end of the stream ends a tail too; a header without any tail byte
    // is a command the stream ended inside.
    const Outcome ended = runWhole("DIAGNOSTIC SET 269 SHAKE \x1b");
    EXPECT_TRUE(ended.session.errors.empty()) << errorsText(ended.session);
    ASSERT_EQ(ended.session.parameters.size(), 1u);
    EXPECT_EQ(ended.session.parameters[0].value, "\x1b");
    const Outcome bare = runWhole("DIAGNOSTIC SET 269 SHAKE ");
    EXPECT_TRUE(bare.session.parameters.empty());
    EXPECT_EQ(bare.session.errors.size(), 1u) << errorsText(bare.session);
    // A tail longer than a command line may be is reported and dropped up to
    // where the sender stops, in any split.
    for (const bool byByte : {false, true}) {
        EngineOptions small;
        small.limits.maxLine = 32;
        EmulatedPrinter p(small);
        const std::string command = "DIAGNOSTIC SET 269 SHAKE " + std::string(80, '\x1b');
        feed(p, command, byByte);
        p.inputPaused();
        p.feed(bytesOf(std::string("DIAGNOSTIC REPORT 2 DPI\r\n")));
        EXPECT_EQ(p.takeReplies(), std::vector<std::string>{binaryFrame(2, "203")});
        EXPECT_EQ(p.session().errors.size(), 1u) << errorsText(p.session());
        ASSERT_EQ(p.session().parameters.size(), 1u);
        EXPECT_EQ(p.session().parameters[0].item, "DPI");
    }

    // Without the blank after the item, the line is an ordinary setting.
    const Outcome plain = runWhole("DIAGNOSTIC SET 269 SHAKE\r\nDIAGNOSTIC REPORT 2 DPI\r\n");
    EXPECT_EQ(plain.replies,
              (std::vector<std::string>{binaryFrame(269, "OK"), binaryFrame(2, "203")}));
}

// Every stream of the folder, cut in two at every byte and fed one byte at a
// time, gives what it gives in one piece: labels, records, errors and replies.
TEST(StreamDecode, EverySplitGivesTheSameResult)
{
    EngineOptions o;
    o.downloadBufferBytes = 4;
    for (const char* file :
         {"white_band.bin", "single_dot.bin", "repeated_rows.bin", "eight_groups.bin",
          "bitmap_inverted.bin", "two_bands.bin", "setup_72x76.bin", "interleaved.bin",
          "template.bin", "file_download.bin", "template_variables.bin"}) {
        SCOPED_TRACE(file);
        const std::string stream = readStream(file);
        const Outcome whole = runWhole(stream, o);
        for (std::size_t k = 1; k < stream.size(); ++k) {
            if (runSplit(stream, {k}, o) != whole) {
                ADD_FAILURE() << "differs when cut at byte " << k;
                break;
            }
        }
        std::vector<std::size_t> everyByte;
        for (std::size_t k = 1; k < stream.size(); ++k)
            everyByte.push_back(k);
        EXPECT_TRUE(runSplit(stream, everyByte, o) == whole) << "differs fed byte by byte";
    }
}

} // namespace
} // namespace tk::emu::test
