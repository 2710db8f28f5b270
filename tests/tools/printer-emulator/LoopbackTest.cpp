// The test printer over real links: a loopback TCP connection and a
// pseudo-terminal, with a client in the test writing the stream.

#include "tests/support/WaitFor.h"
#include "tests/tools/printer-emulator/LinkHelpers.h"
#include "tests/tools/printer-emulator/StreamHelpers.h"
#include "tools/printer-emulator/lib/PrinterEmulator.h"
#include "tools/printer-emulator/lib/ReplyFrames.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <limits>

namespace tk::emu::test {
namespace {

using namespace std::chrono_literals;

// Runs a PrinterEmulator behind a TCP port or a pseudo-terminal and drives it as a client would:
// each test sets the options, starts the link, connects, writes commands, then compares the bytes
// read back and the session the printer recorded. The client and the printer run side by side, so
// a test waits with waitFor, waitForLabels or a timed readFor before it looks at a result. Replies
// are compared through hex because they can hold NUL and other unprintable bytes.
MonoImage framePicture()
{
    MonoImage img(576, 608);
    for (int y = 0; y < 608; ++y)
        for (int x = 0; x < 576; ++x)
            img.setDot(x, y, x == 0 || x == 575 || y == 0 || y == 607);
    return img;
}

// Thirty seconds is longer than any single wait in these tests, so the run time limit does not cut
// a wait short, yet a printer that is never stopped still ends.
EmulatorOptions quick()
{
    EmulatorOptions o;
    o.runSeconds = 30;
    return o;
}

TEST(Loopback, TcpLabelIsRebuiltWrittenOutAndStatusAnswered)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EmulatorOptions o = quick();
    o.outDir = dir.path().toStdString();
    PrinterEmulator emu(o);
    std::string err;
    // Port 0 lets the system pick a free port, so tests running at once do not collide; the client
    // must take the real number from emu.port() after the start.
    ASSERT_TRUE(emu.startTcp(0, &err)) << err;
    ASSERT_NE(emu.port(), 0);

    Fd c(connectTo(emu.port()));
    ASSERT_GE(c.get(), 0);
    ASSERT_TRUE(
        writeAll(c.get(), readStream("setup_72x76.bin") + "DIAGNOSTIC REPORT 131 ERRSTATUS\r\n"));
    // The frame for the printed label comes first and the query's answer second, matching the
    // order of the commands. The four NUL bytes need the counted string constructor, since a C
    // string would end at the first.
    const std::string want =
        binaryFrame(kTickFrameCode, "") + binaryFrame(131, std::string(4, '\0'));
    EXPECT_EQ(hex(readFor(c.get(), want.size(), 5s)), hex(want));
    ASSERT_TRUE(emu.waitForLabels(1, 5s));

    const Session s = emu.session();
    EXPECT_TRUE(s.errors.empty()) << errorsText(s);
    ASSERT_EQ(s.labels.size(), 1u);
    EXPECT_EQ(s.labels[0].image, framePicture());
    EXPECT_EQ(s.connections, 1);

    // The files beside it, written while the printer runs: a PNG with ink
    // black, and the setup as JSON.
    TK_WAIT_FOR_MS(QFile::exists(dir.filePath("label-0001.json")), 5000);
    EXPECT_TRUE(emu.running());
    // Only the JSON file was waited for, so this read relies on the PNG being complete by the time
    // the JSON appears.
    QImage png(dir.filePath("label-0001.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.width(), 576);
    EXPECT_EQ(png.height(), 608);
    // Column 0 lies on the left border, (300, 300) is inside the frame, and (575, 607) is the last
    // dot of the last row, so a picture cut short or shifted would show here.
    EXPECT_EQ(png.pixelColor(0, 300), QColor(Qt::black));
    EXPECT_EQ(png.pixelColor(300, 300), QColor(Qt::white));
    EXPECT_EQ(png.pixelColor(575, 607), QColor(Qt::black));
    QFile json(dir.filePath("label-0001.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QJsonObject j = QJsonDocument::fromJson(json.readAll()).object();
    EXPECT_EQ(j["setup"].toObject()["speed"].toInt(), 2);
    EXPECT_EQ(j["setup"].toObject()["density"].toInt(), 8);
    EXPECT_EQ(j["setup"].toObject()["gapMm"].toDouble(), 2.0);
    EXPECT_EQ(j["setup"].toObject()["widthMm"].toDouble(), 72.0);
    EXPECT_EQ(j["copies"].toInt(), 1);
}

// As the port library sends a file: the header, then one chunk per "NEXT".
// The printer asks for more when its buffer is full, or when the sender has
// stopped with less: either way without being told the sender's chunk size.
TEST(Loopback, TcpFileDownloadIsPacedByNext)
{
    struct Case
    {
        const char* name;
        uint32_t buffer;
        std::size_t chunk;
    };
    // 2500 bytes go out as 1000, 1000 and 500 in the first case, and as eight chunks of 300 and
    // one of 100 in the second. The second case keeps the engine's default buffer size.
    for (const Case c :
         {Case{"chunks that fill the buffer", 1000, 1000},
          Case{"chunks smaller than the buffer", EngineOptions{}.downloadBufferBytes, 300}}) {
        SCOPED_TRACE(c.name);
        EmulatorOptions o = quick();
        o.engine.downloadBufferBytes = c.buffer;
        PrinterEmulator emu(o);
        ASSERT_TRUE(emu.startTcp(0));
        Fd fd(connectTo(emu.port()));
        ASSERT_GE(fd.get(), 0);
        // The factor 31 is odd, so the low byte of i * 31 takes all 256 values before it repeats.
        // The file therefore holds NUL, CR, LF and every other byte that could be mistaken for the
        // end of something.
        std::string data(2500, '\0');
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<char>(i * 31);
        // The size is in hexadecimal: 9C4 is 2500. The explicit length of 24 keeps the NUL that
        // ends the name, which a plain C string conversion would drop.
        ASSERT_TRUE(writeAll(fd.get(), std::string("SYSTEM 000009C4 app.jqx\0", 24)));
        // A NEXT is due before every chunk, the first one straight after the header. Writing only
        // after reading it keeps the client in step; an extra NEXT would turn up in place of the
        // final OK.
        for (std::size_t at = 0; at < data.size(); at += c.chunk) {
            ASSERT_EQ(readFor(fd.get(), 8, 5s), "{4|NEXT}") << at;
            ASSERT_TRUE(writeAll(fd.get(), data.substr(at, c.chunk)));
        }
        EXPECT_EQ(readFor(fd.get(), 6, 5s), "{2|OK}");
        // The session is read without a further wait, so the finished download has to be recorded
        // before OK is sent.
        const Session s = emu.session();
        ASSERT_EQ(s.fileDownloads.size(), 1u);
        EXPECT_TRUE(s.fileDownloads[0].complete);
        EXPECT_EQ(s.fileDownloads[0].data, data);
    }
}

TEST(Loopback, TcpFaults)
{
    const std::string job = readStream("single_dot.bin");
    {
        SCOPED_TRACE("close after 10 bytes");
        EmulatorOptions o = quick();
        o.faults.closeAfterBytes = 10;
        PrinterEmulator emu(o);
        ASSERT_TRUE(emu.startTcp(0));
        Fd c(connectTo(emu.port()));
        writeAll(c.get(), job);
        bool closed = false;
        // Nothing is expected to arrive, so asking for one byte simply waits for the close.
        // readFor also sets closed on a read error, so a reset connection counts as well.
        readFor(c.get(), 1, 5s, &closed);
        EXPECT_TRUE(closed);
        ASSERT_TRUE(emu.waitFor([](const Session& s) { return !s.errors.empty(); }, 5s));
        EXPECT_EQ(emu.session().bytesReceived, 10u);
        EXPECT_TRUE(emu.session().labels.empty());
        // The next connection is taken.
        Fd again(connectTo(emu.port()));
        ASSERT_GE(again.get(), 0);
        EXPECT_TRUE(emu.waitFor([](const Session& s) { return s.connections == 2; }, 5s));
    }
    {
        SCOPED_TRACE("out of paper, then ready");
        PrinterEmulator emu(quick());
        ASSERT_TRUE(emu.startTcp(0));
        Fd c(connectTo(emu.port()));
        // connect can return before the printer has taken the connection. Without this wait the
        // status change could come first, with no client yet to send the frame to.
        ASSERT_TRUE(emu.waitFor([](const Session& s) { return s.connections == 1; }, 5s));
        emu.setStatus(status::PaperOut);
        EXPECT_EQ(hex(readFor(c.get(), 11, 5s)), hex(statusFrame(status::PaperOut)));
        writeAll(c.get(), job);
        // This second frame answers the job: its PRINT is refused and the current status is sent
        // again, where the first frame came from setStatus itself.
        EXPECT_EQ(hex(readFor(c.get(), 11, 5s)), hex(statusFrame(status::PaperOut)));
        EXPECT_EQ(emu.session().refusedPrints, 1);
        emu.setStatus(status::Ready);
        EXPECT_EQ(hex(readFor(c.get(), 11, 5s)), hex(statusFrame(status::Ready)));
        // Only PRINT is sent again, without the setup or the picture, and it has to give a label
        // now that the printer is ready.
        writeAll(c.get(), "PRINT 1,1\r\n");
        EXPECT_TRUE(emu.waitForLabels(1, 5s));
    }
    {
        SCOPED_TRACE("garbage before replies, split into single bytes");
        EmulatorOptions o = quick();
        o.faults.garbageBeforeReplies = 3;
        o.faults.splitReplies = true;
        PrinterEmulator emu(o);
        ASSERT_TRUE(emu.startTcp(0));
        Fd c(connectTo(emu.port()));
        writeAll(c.get(), "DIAGNOSTIC REPORT 2 DPI\r\n");
        // The length 3 is needed because the garbage begins with NUL, and a plain C string would
        // be empty. The reply arrives byte by byte, and readFor joins the pieces until the whole
        // length is in.
        const std::string want = std::string("\x00\xA5\x00", 3) + binaryFrame(2, "203");
        EXPECT_EQ(hex(readFor(c.get(), want.size(), 5s)), hex(want));
    }
    {
        SCOPED_TRACE("stalled reads resume on request");
        EmulatorOptions o = quick();
        o.faults.stallAfterBytes = 5;
        PrinterEmulator emu(o);
        ASSERT_TRUE(emu.startTcp(0));
        Fd c(connectTo(emu.port()));
        writeAll(c.get(), job);
        // The whole job is already written, so what lies beyond the fifth byte waits in the link.
        // Waiting for exactly 5 shows that the printer stopped there, and the label may appear
        // only after resumeReading.
        ASSERT_TRUE(emu.waitFor([](const Session& s) { return s.bytesReceived == 5; }, 5s));
        EXPECT_TRUE(emu.session().labels.empty());
        emu.resumeReading();
        EXPECT_TRUE(emu.waitForLabels(1, 5s));
    }
    {
        SCOPED_TRACE("slow reads still get everything");
        EmulatorOptions o = quick();
        o.faults.readChunkBytes = 7;
        o.faults.readPauseMs = 1;
        PrinterEmulator emu(o);
        ASSERT_TRUE(emu.startTcp(0));
        Fd c(connectTo(emu.port()));
        writeAll(c.get(), job);
        ASSERT_TRUE(emu.waitForLabels(1, 5s));
        EXPECT_TRUE(emu.session().labels[0].image.dot(10, 5));
    }
}

// The client sends one query and closes its sending side; what the printer
// writes back before it closes is all there is to read.
TEST(Loopback, ReplyFaultsAsSeenByTheClient)
{
    struct Case
    {
        const char* name;
        FaultOptions faults;
        std::string want;
    };
    const std::string dpi = binaryFrame(2, "203");
    FaultOptions silent, garbage, delayed, coalesced;
    silent.silent = true;
    garbage.garbageReplies = true;
    delayed.replyDelayMs = 20;
    coalesced.coalesceReplies = true;
    std::string junk;
    // Repeats the printer's garbage pattern: as long as the real frame, with values from 0x30 to
    // 0x57. For the 9-byte frame it begins 0x30, 0x37, 0x3E, and at index 6 it wraps to 0x32. It
    // starts afresh for each reply, hence junk + junk.
    for (std::size_t i = 0; i < dpi.size(); ++i)
        junk += static_cast<char>(0x30 + (i * 7) % 40);
    const Case cases[] = {
        {"plain", {}, dpi + dpi},
        {"silent", silent, ""},
        {"garbage instead of frames", garbage, junk + junk},
        {"delayed, still sent after the peer is done", delayed, dpi + dpi},
        {"coalesced", coalesced, dpi + dpi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmulatorOptions o = quick();
        o.faults = c.faults;
        PrinterEmulator emu(o);
        ASSERT_TRUE(emu.startTcp(0));
        Fd fd(connectTo(emu.port()));
        // Two queries are sent at once so that the coalescing case has two replies to join.
        ASSERT_TRUE(writeAll(fd.get(), "DIAGNOSTIC REPORT 2 DPI\r\nDIAGNOSTIC REPORT 2 DPI\r\n"));
        ::shutdown(fd.get(), SHUT_WR);
        bool closed = false;
        // A megabyte is far more than the replies, so the read ends only at the close or the time
        // limit. Checking closed tells the two apart, which matters most for the silent case,
        // where an empty answer is the expected one.
        const std::string got = readFor(fd.get(), 1 << 20, 5s, &closed);
        EXPECT_TRUE(closed);
        EXPECT_EQ(hex(got), hex(c.want));
    }
}

TEST(Loopback, RunTimeIsBounded)
{
    EmulatorOptions o;
    o.runSeconds = 0.05;
    PrinterEmulator emu(o);
    ASSERT_TRUE(emu.startTcp(0));
    // The predicate ignores the session and asks only whether the printer still runs. Nothing
    // calls stop, so it can turn true only through the run time.
    EXPECT_TRUE(emu.waitFor([&](const Session&) { return !emu.running(); }, 5s));
}

// A run time beyond what the clock counts, or not a number, is no bound: the
// printer serves until it is stopped.
TEST(Loopback, RunTimeBeyondTheClockRunsUntilStopped)
{
    // NaN needs its own case because every ordered comparison with it is false, so a check that
    // catches the huge values can let it through.
    for (const double seconds : {1e300, std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(seconds);
        EmulatorOptions o;
        o.runSeconds = seconds;
        PrinterEmulator emu(o);
        std::string err;
        ASSERT_TRUE(emu.startTcp(0, &err)) << err;
        Fd c(connectTo(emu.port()));
        ASSERT_GE(c.get(), 0);
        ASSERT_TRUE(writeAll(c.get(), "DIAGNOSTIC REPORT 2 DPI\r\n"));
        EXPECT_EQ(hex(readFor(c.get(), 9, 5s)), hex(binaryFrame(2, "203")));
        EXPECT_TRUE(emu.running());
        // running() is read straight after stop() without a wait, so the printer must have ended
        // its run by the time stop() returns.
        emu.stop();
        EXPECT_FALSE(emu.running());
    }
}

TEST(Loopback, PtyCarriesEveryByteAndAnswers)
{
    PrinterEmulator emu(quick());
    std::string err;
    ASSERT_TRUE(emu.startPty(&err)) << err;
    ASSERT_FALSE(emu.ptyPath().empty());
    // O_NOCTTY keeps the printer's terminal from becoming the controlling terminal of the test
    // process.
    Fd c(::open(emu.ptyPath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    ASSERT_GE(c.get(), 0);
    termios t{};
    ASSERT_EQ(::tcgetattr(c.get(), &t), 0);
    EXPECT_EQ(t.c_lflag & ICANON, 0u) << "the printer's terminal is raw";

    // Plain rows made of CR, LF, XON, XOFF, NUL and DEL bytes must arrive unchanged.
    const std::string stream = "SET RETSTATUS 1\r\nSIZE 1 mm,1 mm\r\nCLS\r\nBITMAP 0,0,1,6,0," +
                               std::string("\x0D\x0A\x11\x13\x00\x7F", 6) +
                               "\r\nPRINT 1,1\r\nDIAGNOSTIC REPORT 131 ERRSTATUS\r\n";
    ASSERT_TRUE(writeAll(c.get(), stream));
    const std::string want =
        binaryFrame(kTickFrameCode, "") + binaryFrame(131, std::string(4, '\0'));
    EXPECT_EQ(hex(readFor(c.get(), want.size(), 5s)), hex(want));
    ASSERT_TRUE(emu.waitForLabels(1, 5s));
    const Session s = emu.session();
    EXPECT_TRUE(s.errors.empty()) << errorsText(s);
    const MonoImage& img = s.labels[0].image;
    // In BITMAP data a 0 bit is ink and the high bit is the leftmost dot. 0x0D is 00001101, so
    // dots 0 to 3 and 6 are inked; the 0x00 row is fully inked, and 0x7F inks dot 0 alone.
    const uint8_t rows[6] = {0x0D, 0x0A, 0x11, 0x13, 0x00, 0x7F};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(img.dot(x, y), !((rows[y] >> (7 - x)) & 1)) << x << "," << y;
}

} // namespace
} // namespace tk::emu::test
