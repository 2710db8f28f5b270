// Serial links over a pseudo-terminal: the library opens the slave through
// a device folder where ttyS6 (COM7) points at it; the test is the printer
// on the master.
#include "PortTestSupport.h"
#include "portlib/Library.h"
#include "portlib/Transport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace prentiq;
using namespace porttest;
namespace fs = std::filesystem;

namespace {

// Gives each test a fresh pseudo-terminal, a private device folder and a Library that looks for
// its ports there. A test that plays the printer hands the master to a Peer; the others keep it in
// pty to read settings or to hang up.
class PortSerial : public ::testing::Test
{
protected:
    // The recorder is shared by all tests, so calls of an earlier one are cleared first. The
    // process id in the folder name keeps parallel runs apart, and remove_all clears what an
    // earlier run with the same id left. The library comes last because its Config names the
    // folder.
    void SetUp() override
    {
        Recorder::get().reset();
        dev = fs::path(TK_TEST_BINARY_DIR) / ("serial-dev-" + std::to_string(::getpid()));
        fs::remove_all(dev);
        fs::create_directories(dev);
        fs::create_symlink(pty.slavePath, dev / "ttyS6");
        Config c;
        c.commandTimeoutMs = 1000;
        c.devRoot = dev.string();
        // This folder is never created, so the devices of the real machine can't show up in a
        // test.
        c.sysfsRoot = (dev / "nosys").string();
        lib = std::make_unique<Library>(c);
    }
    // The library goes first, while its device folder still exists. Tests that reset lib
    // themselves lose nothing, since a second reset does nothing.
    void TearDown() override
    {
        lib.reset();
        fs::remove_all(dev);
    }
    termios settings()
    {
        termios t{};
        EXPECT_EQ(0, ::tcgetattr(pty.master, &t)); // the master reads the slave's settings
        return t;
    }

    Pty pty;
    fs::path dev;
    std::unique_ptr<Library> lib;
};

} // namespace

// Each family has a block of a hundred numbers: COM1 is ttyS0, COM101 is ttyUSB0, COM201 is
// ttyACM0, so COM204 gives 204 - 201 = ttyACM3. An empty path means that the number has no device.
TEST(PortSerialPaths, MapToDeviceNodes)
{
    EXPECT_EQ("/dev/ttyS0", comPath("/dev", 1));
    EXPECT_EQ("/dev/ttyS99", comPath("/dev", 100));
    EXPECT_EQ("/dev/ttyUSB0", comPath("/dev", 101));
    EXPECT_EQ("/dev/ttyUSB99", comPath("/dev", 200));
    EXPECT_EQ("/dev/ttyACM0", comPath("/dev", 201));
    EXPECT_EQ("/dev/ttyACM3", comPath("/dev", 204));
    EXPECT_EQ("", comPath("/dev", 0));
    EXPECT_EQ("", comPath("/dev", 301));
    EXPECT_EQ("", comPath("/dev", -5));
}

TEST(PortSerialSettings, FromTheArguments)
{
    struct Case
    {
        char16_t parity;
        int baud;
        tcflag_t parityBits;
        speed_t speed;
    } cases[] = {
        {u'N', 9600, 0, B9600},
        {u'E', 19200, PARENB, B19200},
        {u'O', 115200, PARENB | PARODD, B115200},
        {u'M', 38400, PARENB | PARODD | CMSPAR, B38400},
        {u'S', 4800, PARENB | CMSPAR, B4800},
        {u'e', 57600, PARENB, B57600},
    };
    for (const Case& c : cases) {
        // Starts with the flags set that the call has to clear; from an empty termios the checks
        // below would pass even if it cleared nothing.
        termios t{};
        t.c_iflag = IXON | IXOFF | ICRNL;
        t.c_oflag = OPOST | ONLCR;
        t.c_cflag = CRTSCTS | CSTOPB | CS7;
        t.c_lflag = ICANON | ECHO;
        // Starts as the opposite of what is expected, so the call has to write it.
        bool custom = true;
        ASSERT_TRUE(serialSettings(t, c.baud, c.parity, custom));
        EXPECT_FALSE(custom);
        // PARENB turns parity on, PARODD makes it odd, and CMSPAR holds the bit fixed: at one with
        // PARODD (mark), at zero without (space).
        EXPECT_EQ(c.parityBits, t.c_cflag & (PARENB | PARODD | CMSPAR)) << char(c.parity);
        // CSIZE is a mask of several bits, so the whole field is compared; CS7 was set before.
        EXPECT_EQ(tcflag_t(CS8), t.c_cflag & CSIZE);
        EXPECT_EQ(0u, t.c_cflag & (CSTOPB | CRTSCTS));
        // With IXON or IXOFF on, the bytes 0x11 and 0x13 would act as flow control and be lost
        // from the data.
        EXPECT_EQ(0u, t.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP));
        EXPECT_EQ(0u, t.c_oflag & OPOST);
        EXPECT_EQ(0u, t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
        EXPECT_EQ(c.speed, ::cfgetospeed(&t));
    }
    termios t{};
    bool custom = false;
    // 250000 has no speed constant in termios: the call succeeds and leaves the rate to its caller
    // through custom.
    EXPECT_TRUE(serialSettings(t, 250000, u'N', custom));
    EXPECT_TRUE(custom);
    EXPECT_FALSE(serialSettings(t, 9600, u'X', custom));
    // Zero is refused and not passed on, as B0 asks a terminal to hang up.
    EXPECT_FALSE(serialSettings(t, 0, u'N', custom));
}

TEST_F(PortSerial, SettingsReadBackAsAsked)
{
    // A pseudo-terminal keeps the rate and the raw flags as set; its driver
    // always clears PARENB, so the parity shows in PARODD and CMSPAR only.
    struct Case
    {
        char16_t parity;
        int baud;
        tcflag_t parityBits;
        speed_t speed;
    } cases[] = {
        {u'N', 9600, 0, B9600},          {u'E', 19200, 0, B19200},
        {u'O', 115200, PARODD, B115200}, {u'M', 38400, PARODD | CMSPAR, B38400},
        {u'S', 4800, CMSPAR, B4800},
    };
    for (const Case& c : cases) {
        const std::int32_t id = lib->openCom(0x77, 7, c.baud, c.parity, &Recorder::callback);
        ASSERT_GT(id, 0) << char(c.parity);
        // Read while the link is open, so these are the settings the library made.
        const termios t = settings();
        EXPECT_EQ(c.parityBits, t.c_cflag & (PARODD | CMSPAR)) << char(c.parity);
        EXPECT_EQ(tcflag_t(CS8), t.c_cflag & CSIZE);
        EXPECT_EQ(0u, t.c_cflag & (CSTOPB | CRTSCTS));
        EXPECT_EQ(0u, t.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP));
        EXPECT_EQ(0u, t.c_oflag & OPOST);
        EXPECT_EQ(0u, t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
        EXPECT_EQ(c.speed, ::cfgetospeed(&t));
        EXPECT_EQ(c.speed, ::cfgetispeed(&t));
        // Each round must close its link: opening a port that is still open returns the existing
        // link, and the next settings would not be tried.
        EXPECT_EQ(0, lib->close(id));
    }
    EXPECT_EQ(-1, lib->openCom(0, 7, 9600, u'X', &Recorder::callback));
    EXPECT_EQ(-1, lib->openCom(0, 8, 9600, u'N', &Recorder::callback)); // no ttyS7 here
    EXPECT_EQ(-1, lib->openCom(0, 0, 9600, u'N', &Recorder::callback));
}

// Sends the bytes a terminal in its usual mode would translate or act on, both ways, and has two
// callers share the port.
TEST_F(PortSerial, BytesPassUnchangedAndRepliesArrive)
{
    makeRaw(pty.master);
    Peer peer(pty.release());
    const std::int32_t id = lib->openCom(0x77, 7, 19200, u'N', &Recorder::callback);
    ASSERT_GT(id, 0);
    EXPECT_EQ(id, lib->openCom(0x78, 7, 19200, u'N', &Recorder::callback));
    // The length is given because the fifth byte is zero. The others are carriage return, line
    // feed, the two flow control bytes, 0xFF and delete.
    const std::string bytes("\x0D\x0A\x11\x13\x00\xFF\x7F", 7);
    ASSERT_EQ(0, lib->sendBuffer(id, bytes.data(), std::int32_t(bytes.size())));
    ASSERT_EQ(0, lib->sendCommand(id, 3, 2, "", 1));
    ASSERT_TRUE(peer.waitFor("DPI\r\n"));
    EXPECT_EQ(bytes + "DIAGNOSTIC REPORT 2 DPI\r\n", peer.received());
    // The status frame serves as a marker: calls come in event order, so once both callers have
    // heard it, both calls for the reply have been made.
    peer.send(binaryFrame(2, std::string("2\r\n\x11\x13", 5)) +
              binaryFrame(0xFFFF, std::string("\0\0\0\0", 4)));
    ASSERT_TRUE(Recorder::get().waitForCode(0xFFFF, 2));
    const auto calls = Recorder::get().calls();
    // Both callers hear the reply; status goes with each owner window.
    ASSERT_EQ(4u, calls.size());
    EXPECT_EQ(std::string("2\r\n\x11\x13", 5), calls[0].data);
    // A reply carries the value given with its command to both callers; a status frame carries the
    // value each caller gave when opening.
    EXPECT_EQ(3u, calls[0].arg2);
    EXPECT_EQ(3u, calls[1].arg2);
    EXPECT_EQ(0x77u, calls[2].arg2);
    EXPECT_EQ(0x78u, calls[3].arg2);
    // Ending the library runs out its threads, so a loss report would be in the record by now.
    // Closing on purpose must not make one.
    lib.reset();
    EXPECT_EQ(0u, Recorder::get().count(0xFFFF000Cu));
}

TEST_F(PortSerial, HangUpIsReportedOnce)
{
    makeRaw(pty.master);
    const std::int32_t id = lib->openCom(0x77, 7, 9600, u'N', &Recorder::callback);
    ASSERT_GT(id, 0);
    ::close(pty.release());
    ASSERT_TRUE(Recorder::get().waitForCode(0xFFFF));
    // The link is already gone when the loss is reported, so its id is refused.
    EXPECT_EQ(-1, lib->sendBuffer(id, "x", 1));
    // Joins the threads before counting, so that a second report arriving late would be seen.
    lib.reset();
    EXPECT_EQ(1u, Recorder::get().count(0xFFFF000Cu));
    EXPECT_EQ(1u, Recorder::get().calls().size());
}

// COM2 leads to a regular file and COM3 to a FIFO. Both paths exist, so the refusal has to come
// from the type of the node.
TEST_F(PortSerial, OnlyCharacterDevicesOpen)
{
    std::ofstream(dev / "plain") << "not a port";
    fs::create_symlink(dev / "plain", dev / "ttyS1");
    ::mkfifo((dev / "ttyS2").c_str(), 0600);
    EXPECT_EQ(-1, lib->openCom(0, 2, 9600, u'N', &Recorder::callback));
    EXPECT_EQ(-1, lib->openCom(0, 3, 9600, u'N', &Recorder::callback));
    // The refused open must not have emptied the file or written to it.
    std::ifstream in(dev / "plain");
    std::string content;
    std::getline(in, content);
    EXPECT_EQ("not a port", content);
    EXPECT_EQ(0u, lib->openLinks());
}

TEST_F(PortSerial, PortListNamesExistingDevices)
{
    fs::create_symlink(pty.slavePath, dev / "ttyUSB2");
    fs::create_symlink(pty.slavePath, dev / "ttyACM0");
    std::ofstream(dev / "ttyS3") << "file";
    // ttyS6 from SetUp gives 7, ttyUSB2 gives 101 + 2 = 103 and ttyACM0 gives 201. ttyS3 would be
    // 4, but it is a plain file and is left out. The list is in rising order.
    EXPECT_EQ((std::vector<std::int32_t>{7, 103, 201}), lib->serialPorts());
}

TEST_F(PortSerial, LineNoiseLikeAFrameHeaderHoldsNothingBack)
{
    // Six bytes of noise that read as the header of a 64 KiB reply, then the
    // printer runs out of paper and answers a query: both reach the caller.
    // On a quiet serial line the claimed 64 KiB never come.
    makeRaw(pty.master);
    Peer peer(pty.release());
    const std::int32_t id = lib->openCom(0x77, 7, 9600, u'N', &Recorder::callback);
    ASSERT_GT(id, 0);
    const std::string outOfPaper = binaryFrame(0xFFFF, std::string("\0\0\0\x04", 4));
    // The explicit length of 6 keeps the zero byte behind the brace. The status frame follows in
    // the same write and first counts as part of the claimed payload.
    peer.send(std::string("{\x00\x02\xFF\xFF|", 6) + outOfPaper);
    ASSERT_TRUE(Recorder::get().waitForCode(0xFFFF));
    EXPECT_EQ(std::string("\0\0\0\x04", 4), Recorder::get().calls().front().data);

    // Noise that no frame can start with holds nothing back at all.
    ASSERT_EQ(0, lib->sendCommand(id, 9, 2, "", 1));
    ASSERT_TRUE(peer.waitFor("DPI\r\n"));
    peer.send("{\xFF\xFF\xFF\xFF|" + binaryFrame(2, "203"));
    ASSERT_TRUE(Recorder::get().waitForCode(2));
    const auto calls = Recorder::get().calls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(9u, calls[1].arg2);
    // A command that times out is reported with the same code but without data, so only the
    // payload shows that the reply itself came through.
    EXPECT_EQ("203", calls[1].data);
}
