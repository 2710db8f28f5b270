// libPrentiq.so as the program binds it: loaded by its path with dlopen, every
// function taken by name with dlsym, nothing linked. The environment shortens
// the command time-out and points the USB and serial lookups at a fake
// device tree before the library is loaded.
#include "BoundLibraryEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>

using namespace porttest;
namespace fs = std::filesystem;

namespace {

// Reaches the library as PRENTIQ_COMMAND_TIMEOUT_MS, and the time-out check in NetworkLinkEndToEnd
// expects the same number back in the callback.
constexpr int kTimeoutMs = 1000;

// Compared as a set with the symbols found in the library, so the order here is free, but an added
// export fails the test just as a missing one does.
const char* const kExports[] = {
    "JQX_FindActiveSerialPort",
    "JQX_FindActiveUsb",
    "JQX_EndFindActiveUsb",
    "JQX_OpenUsb",
    "JQX_OpenUsbEx",
    "JQX_CloseUsb",
    "JQX_CloseDevice",
    "JQX_OpenCom",
    "JQX_OpenNet",
    "JQX_SendCmd",
    "JQX_SendBuffer",
    "JQX_Delete",
    "JQX_DownloadEx",
    "JQX_Download",
    "JQX_CheckUsbLink",
    "JQX_GetManufacturer",
    "JQX_Unsubscribe",
    "JQX_WaitSent",
};

PrentiqApi api;
// Null until the environment's SetUp has run, and null again after its TearDown: use it only
// inside test bodies.
FakeUsbTree* tree = nullptr;

// Runs before main, and googletest takes ownership of the object. The environment keeps references
// to `api` and `tree`, which is why both are declared above it.
[[maybe_unused]] ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new BoundLibraryEnvironment("abi-tree", kTimeoutMs, api, tree));

// The recorder is one object shared by all tests, so it is emptied on both sides of each one; a
// call left over would upset the exact counts below. If the library did not load, the fatal
// assertion in SetUp keeps the test body from running.
class PortAbi : public ::testing::Test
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

TEST_F(PortAbi, ExportsExactlyTheInterface)
{
    // -D lists the dynamic symbols and --defined-only leaves out those the library merely imports.
    const std::string cmd = "nm -D --defined-only " TK_BIN_DIR "/libPrentiq.so";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(nullptr, p);
    std::set<std::string> names;
    char line[1024];
    while (std::fgets(line, sizeof line, p)) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        // The name is what follows the last space: "0000000000001139 T JQX_OpenCom" gives
        // "JQX_OpenCom".
        const std::size_t sp = s.rfind(' ');
        names.insert(sp == std::string::npos ? s : s.substr(sp + 1));
    }
    // popen succeeds even when the shell cannot run nm; only the exit status tells that apart from
    // a library without exports.
    ASSERT_EQ(0, ::pclose(p));
    EXPECT_EQ(std::set<std::string>(std::begin(kExports), std::end(kExports)), names);
    for (const char* name : kExports)
        EXPECT_NE(nullptr, ::dlsym(api.handle, name)) << name;
}

TEST_F(PortAbi, NothingOpenAndUnknownThings)
{
    EXPECT_EQ(-1, api.sendCmd(1, 1, 2, "", 1));
    EXPECT_EQ(-1, api.sendBuffer(1, 0, "x", 1));
    EXPECT_EQ(-1, api.closeDevice(1));
    EXPECT_EQ(-1, api.closeUsb(u"usb:none"));
    // A yes-or-no question: an unknown key gives 0 here, while the calls that act on a link give
    // -1.
    EXPECT_EQ(0, api.checkUsbLink(u"usb:none"));
    EXPECT_EQ(-1, api.unsubscribe(1, &Recorder::callback, 0));
    EXPECT_EQ(-1, api.openUsb(u"/etc/passwd", &Recorder::callback));
    EXPECT_EQ(-1, api.openUsb(nullptr, &Recorder::callback));
    // Unknown ids give an empty string, not null, so a caller can read the result without a check.
    const char16_t* m = api.getManufacturer(0x1234, 0x5678);
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(u'\0', m[0]);
    // Starts at -7 so that the 0 expected below proves the library wrote the count. No ports found
    // is a success; a null list is an error.
    JQX_SerialPortList list{-7, nullptr};
    EXPECT_EQ(0, api.findActiveSerialPort(&list));
    EXPECT_EQ(0, list.count);
    EXPECT_EQ(-1, api.findActiveSerialPort(nullptr));
}

TEST_F(PortAbi, NetworkLinkEndToEnd)
{
    TcpListener listener;
    const std::uintptr_t user = std::uintptr_t(0x7F0000001234ull); // a pointer-sized value
    // The connection completes in the listener's backlog, so opening first and accepting
    // afterwards works on a single thread.
    const std::int32_t id = api.openNet(user, loopback(), listener.port(), &Recorder::callback);
    ASSERT_GT(id, 0);
    Peer peer(listener.accept());
    ASSERT_EQ(0, api.sendCmd(id, 1, 266, "", 0));
    const std::string label = "SIZE 50 mm,30 mm\r\nCLS\r\nBITMAP 0,0,2,2,0,\xF0\x0F\xFF\x00\r\n"
                              "PRINT 1,1\r\n";
    ASSERT_EQ(0, api.sendBuffer(id, 0, label.data(), std::int32_t(label.size())));
    ASSERT_EQ(0, api.sendCmd(id, 2, 312, "", 1));
    ASSERT_TRUE(peer.waitFor("REPORT 312 RUNSTATUS\r\n"));
    EXPECT_NE(std::string::npos, peer.received().find(label));
    // Both frames go out in one send, so the library has to split them by itself.
    peer.send(binaryFrame(312, "App") + binaryFrame(0xFFFF, std::string("\0\0\0\0", 4)));
    ASSERT_TRUE(Recorder::get().waitForCode(0xFFFF));
    auto calls = Recorder::get().calls();
    // The reply to 312 carries the number 2 given to sendCmd; the frame nobody asked for carries
    // the user value given to openNet. Command 266, sent with 0 as its last argument, adds no
    // call.
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("App", calls[0].data);
    EXPECT_EQ(2u, calls[0].arg2);
    EXPECT_EQ(user, calls[1].arg2); // not cut to 32 bits

    // A printer that stops answering gives the time-out.
    ASSERT_EQ(0, api.sendCmd(id, 3, 2, "", 1));
    ASSERT_TRUE(Recorder::get().waitForCode(2));
    calls = Recorder::get().calls();
    // The code sits in the upper 16 bits and the data length in the lower 16: 2u << 16 is code 2
    // with length 0, a query that brought no data.
    EXPECT_EQ(2u << 16, calls.back().codeAndLength);
    EXPECT_EQ(kTimeoutMs, calls.back().timeoutMs);

    // The printer goes away with a query pending: one loss report, then the
    // query fails, and the link is gone.
    ASSERT_EQ(0, api.sendCmd(id, 4, 3, "", 1));
    // Closing before the command has arrived would not test a query that is already waiting for
    // its answer.
    ASSERT_TRUE(peer.waitFor("VERSION"));
    peer.close();
    ASSERT_TRUE(Recorder::get().waitForCode(3));
    // Counted only after the query has failed, since the loss report comes ahead of that.
    EXPECT_EQ(1u, Recorder::get().count(JQX_DEVICE_LOST));
    EXPECT_EQ(-1, api.sendCmd(id, 5, 2, "", 1));
    // The library has dropped the link itself, so there is nothing left to close and the id is
    // unknown.
    EXPECT_EQ(-1, api.closeDevice(id));
}

TEST_F(PortAbi, SerialLinkEndToEnd)
{
    Pty pty;
    fs::create_symlink(pty.slavePath, tree->dev / "ttyUSB0"); // COM101
    Peer peer(pty.release());
    const std::int32_t id = api.openCom(0x99, 101, 115200, u'O', &Recorder::callback);
    ASSERT_GT(id, 0);
    termios t{};
    // On Linux the master end of a pty reports the settings made on the slave, so this reads what
    // openCom set.
    ASSERT_EQ(0, ::tcgetattr(peer.fd(), &t));
    EXPECT_EQ(tcflag_t(PARODD), t.c_cflag & (PARODD | CMSPAR)); // a pty drops PARENB itself
    EXPECT_EQ(speed_t(B115200), ::cfgetospeed(&t));
    // Any of these would alter the bytes sent below: ICRNL turns 0x0D into 0x0A, IXON swallows
    // 0x11 and 0x13, and OPOST can rewrite line ends.
    EXPECT_EQ(0u, t.c_iflag & (IXON | IXOFF | ICRNL));
    EXPECT_EQ(0u, t.c_oflag & OPOST);
    JQX_SerialPortList list{};
    EXPECT_EQ(1, api.findActiveSerialPort(&list));
    ASSERT_NE(nullptr, list.ports);
    EXPECT_EQ(101, list.ports[0]);
    // The port array belongs to the caller once returned and is released with free.
    std::free(list.ports);

    // The explicit length keeps the bytes from the 0x00 on, where a plain literal would end.
    const std::string bytes("\x0D\x0A\x11\x13\x00\xFF", 6);
    ASSERT_EQ(0, api.sendBuffer(id, 0, bytes.data(), 6));
    ASSERT_EQ(0, api.sendCmd(id, 7, 2, "", 1));
    ASSERT_TRUE(peer.waitFor("DPI\r\n"));
    EXPECT_EQ(bytes + "DIAGNOSTIC REPORT 2 DPI\r\n", peer.received());
    peer.send(binaryFrame(2, "203"));
    ASSERT_TRUE(Recorder::get().waitForCode(2));
    EXPECT_EQ("203", Recorder::get().calls().back().data);
    // The caller leaves the link; the link stays until it is closed.
    EXPECT_EQ(0, api.unsubscribe(id, &Recorder::callback, 0x99));
    // A subscription is the pair of callback and user value; the first call removed it, so the
    // second finds none.
    EXPECT_EQ(-1, api.unsubscribe(id, &Recorder::callback, 0x99));
    ASSERT_EQ(0, api.sendBuffer(id, 0, "x", 1));
    EXPECT_EQ(0, api.closeDevice(id));
    EXPECT_EQ(-1, api.sendBuffer(id, 0, "x", 1));
    // The tree is shared by all tests: a leftover ttyUSB0 would break the check for zero serial
    // ports if the tests ran in another order.
    fs::remove(tree->dev / "ttyUSB0");
}

namespace {

// Collects the finder's reports. The object's address travels as the user value and is cast back
// in the callback; the mutex guards both fields, because reports can arrive while the test reads
// them.
struct Lists
{
    std::mutex m;
    std::condition_variable cv;
    std::vector<int> counts;
    std::u16string firstKey;
    static void callback(std::uintptr_t user, std::int32_t count, const void* records)
    {
        auto* self = reinterpret_cast<Lists*>(user);
        std::lock_guard<std::mutex> l(self->m);
        self->counts.push_back(count);
        if (count > 0 && self->firstKey.empty()) {
            // The key starts 144 bytes into the record. A char16_t pointer steps two bytes, hence
            // 72 elements.
            const auto* p = static_cast<const char16_t*>(records) + 144 / 2;
            self->firstKey.assign(p);
        }
        self->cv.notify_all();
    }
    // Counts all reports since the start, so one that came before the call is not missed. Gives
    // false once kWait has passed.
    bool waitFor(std::size_t n)
    {
        std::unique_lock<std::mutex> l(m);
        return cv.wait_for(l, kWait, [&] { return counts.size() >= n; });
    }
    // Copies under the lock: the finder may report again at any time.
    std::vector<int> reports()
    {
        std::lock_guard<std::mutex> l(m);
        return counts;
    }
    std::u16string key()
    {
        std::lock_guard<std::mutex> l(m);
        return firstKey;
    }
};

} // namespace

TEST_F(PortAbi, UsbFoundOpenedAndUnplugged)
{
    Pty pty;
    // A new pty echoes input and translates line ends; raw mode lets bytes pass unchanged.
    makeRaw(pty.master);
    Lists lists;
    ASSERT_EQ(0, api.findActiveUsb(reinterpret_cast<std::uintptr_t>(&lists), &Lists::callback));
    // The finder reports to `lists`: it stops before `lists` goes, whatever fails.
    struct StopFinder
    {
        ~StopFinder() { api.endFindActiveUsb(); }
    } stopFinder;
    // The first report comes with nothing plugged in. Waiting for it fixes the indexes used below:
    // 1 is the plugged device, 2 the unplugged one.
    ASSERT_TRUE(lists.waitFor(1));
    tree->plug(0, "3-2", "1a2b", "0700", "K7", "MFG:Kestrove;MDL:KT-700;", pty.slavePath);
    Peer peer(pty.release());
    ASSERT_TRUE(lists.waitFor(2)); // seen within the wait; the finder looks several times a second
    EXPECT_EQ(1, lists.reports()[1]);
    const std::u16string key = lists.key();
    EXPECT_EQ(u"usb:1a2b:0700:K7", key);

    const std::int32_t id = api.openUsbEx(0x42, key.c_str(), &Recorder::callback);
    ASSERT_GT(id, 0);
    EXPECT_EQ(1, api.checkUsbLink(key.c_str()));
    ASSERT_EQ(0, api.sendCmd(id, 1, 265, "", 0));
    ASSERT_TRUE(peer.waitFor("RETSTATUS 1\r\n"));

    tree->unplug(0);
    peer.close();
    ASSERT_TRUE(Recorder::get().waitForCode(0xFFFF));
    ASSERT_TRUE(lists.waitFor(3));
    EXPECT_EQ(0, lists.reports()[2]);
    EXPECT_EQ(0, api.endFindActiveUsb());
    EXPECT_EQ(0, api.checkUsbLink(key.c_str()));
    EXPECT_EQ(1u, Recorder::get().count(JQX_DEVICE_LOST));
    EXPECT_EQ(0x42u, Recorder::get().calls().front().arg2);
    // Ending the finder again succeeds and brings no further report; stopFinder relies on this
    // when it makes one more call at scope exit.
    const std::size_t reports = lists.reports().size();
    EXPECT_EQ(0, api.endFindActiveUsb());
    EXPECT_EQ(reports, lists.reports().size());
}
