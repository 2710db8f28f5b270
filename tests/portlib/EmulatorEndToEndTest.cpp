// The library, bound by dlopen alone, against the test printer: over
// loopback TCP and over a pseudo-terminal serial line. The printer rebuilds
// each printed label from the bitmap bands it receives, so a label that comes
// out right shows that every byte went through unchanged and in order.
#include "BoundLibraryEnvironment.h"
#include "tools/printer-emulator/lib/PrinterEmulator.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace porttest;
namespace fs = std::filesystem;

namespace {

constexpr int kTimeoutMs = 1000;
constexpr std::uint32_t kPrinterBuffer = 2048;
PrentiqApi api;
FakeUsbTree* tree = nullptr; // holds the device folder of the serial line

[[maybe_unused]] ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new BoundLibraryEnvironment("emulator-tree", kTimeoutMs, api, tree));

// A 24 x 6 dot band. In BITMAP data a 0 bit is ink.
struct Band
{
    static constexpr int kBytesPerRow = 3, kRows = 6;
    std::string bytes;
    explicit Band(std::string b) : bytes(std::move(b)) {}
    bool ink(int x, int y) const
    {
        const auto byte = std::uint8_t(bytes[std::size_t(y * kBytesPerRow + x / 8)]);
        return !((byte >> (7 - x % 8)) & 1);
    }
    std::string command() const
    {
        return "BITMAP 0,0," + std::to_string(kBytesPerRow) + "," + std::to_string(kRows) + ",0," +
               bytes + "\r\n";
    }
};

// Every row holds bytes a serial line or a careless terminal setting would
// change or swallow: CR, LF, XON, XOFF, NUL and 0xFF.
const Band kBand(std::string("\x0D\x0A\x11"
                             "\x13\x00\xFF"
                             "\x00\xFF\x0D"
                             "\x0A\x11\x13"
                             "\xF0\x0F\x55"
                             "\xAA\x0D\x0A",
                             18));

const std::string kSetup = "SIZE 30 mm,20 mm\r\nGAP 2 mm,0 mm\r\nSPEED 4\r\nDENSITY 8\r\n"
                           "DIRECTION 0\r\nREFERENCE 0,0\r\nCLS\r\n";

void expectLabel(const tk::emu::PrintedLabel& label)
{
    EXPECT_EQ(30.0, label.setup.widthMm);
    EXPECT_EQ(20.0, label.setup.heightMm);
    EXPECT_EQ(4, label.setup.speed);
    EXPECT_EQ(8, label.setup.density);
    std::size_t ink = 0;
    for (int y = 0; y < Band::kRows; ++y)
        for (int x = 0; x < Band::kBytesPerRow * 8; ++x) {
            EXPECT_EQ(kBand.ink(x, y), label.image.dot(x, y)) << x << "," << y;
            ink += kBand.ink(x, y);
        }
    EXPECT_EQ(ink, label.image.inkCount()); // nothing outside the band
}

tk::emu::EmulatorOptions options()
{
    tk::emu::EmulatorOptions o;
    o.runSeconds = 120;
    // The printer paces a download by its own buffer; the library is not
    // told that size, nor the printer the library's chunk size.
    o.engine.downloadBufferBytes = kPrinterBuffer;
    return o;
}

class PortEmulator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, api.handle);
        Recorder::get().reset();
    }
    void TearDown() override { Recorder::get().reset(); }
};

} // namespace

TEST_F(PortEmulator, NetworkLabelStatusTimeOutAndLoss)
{
    tk::emu::PrinterEmulator emu(options());
    std::string error;
    ASSERT_TRUE(emu.startTcp(0, &error)) << error;
    const std::uintptr_t view = std::uintptr_t(0x7F00DEADBEEFull);
    const std::int32_t id = api.openNet(view, 0x7F000001u, emu.port(), &Recorder::callback);
    ASSERT_GT(id, 0);

    // Announce the link, send the label, ask for the printer's error status.
    ASSERT_EQ(0, api.sendCmd(id, 1, 266, "", 0));
    const std::string job = kSetup + kBand.command() + "PRINT 1,1\r\n";
    ASSERT_EQ(0, api.sendBuffer(id, view, job.data(), std::int32_t(job.size())));
    ASSERT_EQ(0, api.sendCmd(id, 2, 131, "", 1));
    ASSERT_TRUE(emu.waitForLabels(1, kWait));
    ASSERT_TRUE(Recorder::get().waitForCode(131));
    const tk::emu::Session s = emu.session();
    EXPECT_TRUE(s.errors.empty()) << s.errors.front().message;
    ASSERT_EQ(1u, s.labels.size());
    expectLabel(s.labels[0]);
    auto calls = Recorder::get().calls();
    const Call reply = calls.back();
    EXPECT_EQ(2u, reply.arg2);
    EXPECT_EQ((131u << 16) | 4u, reply.codeAndLength);
    EXPECT_EQ(std::string(4, '\0'), reply.data);
    // The tick after PRINT came with the view's value, all of its 64 bits.
    ASSERT_TRUE(Recorder::get().waitForCode(JQX_CODE_TICK));
    for (const Call& c : Recorder::get().calls())
        if (c.code() == JQX_CODE_TICK) {
            EXPECT_EQ(view, c.arg2);
        }

    // The printer runs out of paper and says so by itself.
    emu.setStatus(tk::emu::status::PaperOut);
    ASSERT_TRUE(Recorder::get().waitForCode(JQX_CODE_STATUS));
    calls = Recorder::get().calls();
    for (const Call& c : calls)
        if (c.code() == JQX_CODE_STATUS) {
            EXPECT_EQ(view, c.arg2);
            EXPECT_EQ(std::string("\0\0\0\x02", 4), c.data.substr(0, 4));
        }

    // Downloads paced by "NEXT", ended by "OK": in chunks smaller than the
    // printer's buffer, and in chunks larger than it.
    for (const std::int32_t chunk : {1000, 5000}) {
        SCOPED_TRACE(chunk);
        std::string file(7500, '\0');
        for (std::size_t i = 0; i < file.size(); ++i)
            file[i] = char(i * 13 + std::size_t(chunk));
        Recorder::get().reset();
        ASSERT_EQ(0, api.downloadEx(id, 3, "LABEL.FRM", file.data(), std::int32_t(file.size()),
                                    chunk, 0));
        ASSERT_TRUE(Recorder::get().waitFor(
            [](auto& c) { return !c.empty() && c.back().codeAndLength == JQX_DOWNLOAD_FINISHED; }));
        ASSERT_EQ(1u, emu.session().fileDownloads.size());
        EXPECT_EQ(file, emu.session().fileDownloads[0].data);
        EXPECT_TRUE(emu.session().fileDownloads[0].complete);
    }

    // The file is deleted again; the printer answers with the deletion code.
    ASSERT_EQ(0, api.deleteFile(id, 7, "JQX", "LABEL", 1));
    ASSERT_TRUE(Recorder::get().waitForCode(JQX_CODE_DELETE));
    EXPECT_EQ(7u, Recorder::get().calls().back().arg2);
    ASSERT_EQ(1u, emu.session().deletions.size());
    EXPECT_NE(std::string::npos, emu.session().deletions[0].find("KILL \"LABEL\""));
    // A name that would smuggle in a second command is refused and not sent.
    EXPECT_EQ(-1, api.deleteFile(id, 8, "JQX", "A\"\r\nKILL \"*", 1));
    EXPECT_EQ(-1, api.sendCmd(id, 8, 231, "name\"\r\nDIAGNOSTIC SET 313 UPDATER", 0));

    // A handshake setting ends in raw bytes with no line end: the printer
    // takes it when the library stops to wait, and the query after it is
    // answered rather than read as more of those bytes.
    Recorder::get().reset();
    ASSERT_EQ(0, api.sendCmd(id, 9, 269, "1B 40", 1));
    ASSERT_TRUE(Recorder::get().waitForCode(269));
    EXPECT_EQ("OK", Recorder::get().calls().back().data);
    ASSERT_EQ(0, api.sendCmd(id, 10, 2, "", 1));
    ASSERT_TRUE(Recorder::get().waitForCode(2));
    EXPECT_EQ("203", Recorder::get().calls().back().data);

    // A printer that stops answering: the query times out.
    tk::emu::FaultOptions silent;
    silent.silent = true;
    emu.setFaults(silent);
    Recorder::get().reset();
    ASSERT_EQ(0, api.sendCmd(id, 4, 2, "", 1));
    ASSERT_TRUE(Recorder::get().waitForCode(2));
    calls = Recorder::get().calls();
    EXPECT_EQ(4u, calls.back().arg2);
    EXPECT_EQ(2u << 16, calls.back().codeAndLength);
    EXPECT_EQ(kTimeoutMs, calls.back().timeoutMs);

    // The printer goes away while a query waits: one loss report, the query
    // fails, and nothing hangs.
    Recorder::get().reset();
    ASSERT_EQ(0, api.sendCmd(id, 5, 3, "", 1));
    ASSERT_TRUE(emu.waitFor(
        [](const tk::emu::Session& x) {
            return !x.parameters.empty() && x.parameters.back().item == "VERSION";
        },
        kWait));
    emu.stop();
    ASSERT_TRUE(Recorder::get().waitForCode(3));
    calls = Recorder::get().calls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(JQX_DEVICE_LOST, calls[0].codeAndLength);
    EXPECT_EQ(view, calls[0].arg2);
    EXPECT_EQ(5u, calls[1].arg2);
    EXPECT_EQ(-1, api.sendCmd(id, 6, 2, "", 1));
    EXPECT_EQ(-1, api.closeDevice(id));
    const tk::emu::Session end = emu.session();
    EXPECT_EQ(1u, end.deletions.size());
    for (const auto& p : end.parameters)
        EXPECT_NE("UPDATER", p.item);
    EXPECT_EQ(1, end.connections);
}

TEST_F(PortEmulator, SerialLabelAndReply)
{
    tk::emu::PrinterEmulator emu(options());
    std::string error;
    ASSERT_TRUE(emu.startPty(&error)) << error;
    fs::create_symlink(emu.ptyPath(), tree->dev / "ttyS2"); // COM3
    const std::uintptr_t window = 0x5150;
    const std::int32_t id = api.openCom(window, 3, 19200, u'N', &Recorder::callback);
    ASSERT_GT(id, 0);
    ASSERT_EQ(0, api.sendCmd(id, 1, 266, "", 0));
    const std::string job = kSetup + kBand.command() + "PRINT 1,1\r\n";
    ASSERT_EQ(0, api.sendBuffer(id, 0, job.data(), std::int32_t(job.size())));
    ASSERT_EQ(0, api.sendCmd(id, 2, 2, "", 1));
    ASSERT_TRUE(emu.waitForLabels(1, kWait));
    ASSERT_TRUE(Recorder::get().waitForCode(2));
    const tk::emu::Session s = emu.session();
    EXPECT_TRUE(s.errors.empty()) << s.errors.front().message;
    ASSERT_EQ(1u, s.labels.size());
    expectLabel(s.labels[0]);
    const Call reply = Recorder::get().calls().back();
    EXPECT_EQ((2u << 16) | 3u, reply.codeAndLength);
    EXPECT_EQ("203", reply.data);
    ASSERT_TRUE(Recorder::get().waitForCode(JQX_CODE_TICK));
    for (const Call& c : Recorder::get().calls())
        if (c.code() == JQX_CODE_TICK) {
            EXPECT_EQ(window, c.arg2); // the owner window
        }
    EXPECT_EQ(0, api.closeDevice(id));
    emu.stop();
    fs::remove(tree->dev / "ttyS2");
}
