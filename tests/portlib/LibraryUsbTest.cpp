// USB printers found, watched and opened through a fake device tree whose
// printer node is a pseudo-terminal.
#include "FakeUsbTree.h"
#include "platform/records/UsbPrinterRecord.h"
#include "portlib/Library.h"
#include "portlib/Text.h"
#include "portlib/UsbDevices.h"
#include "portlib/UsbModelTable.h"

#include <gtest/gtest.h>

using namespace prentiq;
using namespace porttest;
using tk::UsbPrinterRecord;

namespace {

// Printer lists as the finder reported them.
struct ListRecorder
{
    // Guards `lists` and `hook`: reports are stored from the finder's callback while the test
    // thread reads or changes both.
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::vector<UsbPrinterRecord>> lists;
    // Runs within the callback, after the report is stored and before waiters are notified, so a
    // test can act from inside a report.
    std::function<void()> hook;

    // Turns one report back into records. `user` must be the address of a ListRecorder that
    // outlives the finder, and `records` holds `count` records back to back without a header:
    // record i starts at i * size(), so with 1180-byte records the second starts at byte 1180.
    static void callback(std::uintptr_t user, std::int32_t count, const void* records)
    {
        auto* self = reinterpret_cast<ListRecorder*>(user);
        std::vector<UsbPrinterRecord> list;
        const auto* p = static_cast<const std::uint8_t*>(records);
        for (std::int32_t i = 0; i < count; ++i) {
            UsbPrinterRecord r;
            r.assign({p + std::size_t(i) * UsbPrinterRecord::size(), UsbPrinterRecord::size()});
            list.push_back(r);
        }
        // The hook is copied under the lock but called without it, so it may block or touch this
        // recorder without deadlocking on `m`.
        std::function<void()> hook;
        {
            std::lock_guard<std::mutex> l(self->m);
            self->lists.push_back(list);
            hook = self->hook;
        }
        if (hook)
            hook();
        self->cv.notify_all();
    }
    // Counts all reports since the recorder was made, so a test waits for 1, then 2, then 3. Gives
    // false if the count is not reached within kWait.
    bool waitForLists(std::size_t n)
    {
        std::unique_lock<std::mutex> l(m);
        return cv.wait_for(l, kWait, [&] { return lists.size() >= n; });
    }
    std::size_t size()
    {
        std::lock_guard<std::mutex> l(m);
        return lists.size();
    }
    std::vector<UsbPrinterRecord> at(std::size_t i)
    {
        std::lock_guard<std::mutex> l(m);
        // A report that never came reads as an empty list, so tests wait for the count first and
        // print counts() on failure.
        return i < lists.size() ? lists[i] : std::vector<UsbPrinterRecord>();
    }
    // The number of printers of each report, for failure messages.
    std::string counts()
    {
        std::lock_guard<std::mutex> l(m);
        std::string s;
        for (const auto& list : lists)
            s += std::to_string(list.size()) + " ";
        return s;
    }
};

const std::string kDeviceId = "MFG:Kestrove;CMD:TSPL;MDL:KT-710;CLS:PRINTER;";

class PortUsb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The recorder is shared by the whole process; calls or a hook left by an earlier test
        // would otherwise spoil the counts here.
        Recorder::get().reset();
        makeRaw(pty.master); // a printer node passes bytes as they are
        Config c;
        c.commandTimeoutMs = 1000;
        c.sysfsRoot = tree.sys.string();
        c.devRoot = tree.dev.string();
        // A short poll interval, so that plugging and unplugging show up quickly.
        c.usbPollMs = 50;
        lib = std::make_unique<Library>(c);
    }
    // Destroys the library while the fake tree and the pty still exist. Locals of a test body are
    // already gone by now, so a test that hands out a local ListRecorder has to stop the finder or
    // reset `lib` itself.
    void TearDown() override { lib.reset(); }

    FakeUsbTree tree{"usb-tree"};
    Pty pty;
    std::unique_ptr<Library> lib;
};

} // namespace

TEST(PortUsbModels, TableAndDeviceIds)
{
    // The comment line and the row with too few fields are dropped, leaving two rows. The ids are
    // hexadecimal, "-" means a row has none, and the "\r\n" ending is accepted.
    const auto t = UsbModelTable::parse("# c\nKT-1\tAcme\t1a2b\t0003\t300\t80\nX\tbad\n"
                                        "KT-2\tAcme\t-\t-\t600\t56\r\n");
    ASSERT_EQ(2u, t.rows().size());
    EXPECT_EQ(300, t.find(0x1A2B, 3, "")->dpi);
    EXPECT_EQ(600, t.find(1, 2, "KT-2")->dpi);
    EXPECT_EQ(nullptr, t.find(1, 2, "KT-3"));
    // A row without ids is no wildcard: KT-2 is found by its name only, not by an id pair.
    EXPECT_EQ(nullptr, t.findIds(1, 2));
    const UsbModel* kt710 = UsbModelTable::builtIn().find(-1, -1, "KT-710");
    ASSERT_NE(nullptr, kt710);
    EXPECT_EQ("KT-710", deviceIdField(kDeviceId, "MDL"));
    // The long spelling MANUFACTURER answers a lookup for MFG; text without the field gives an
    // empty string.
    EXPECT_EQ("Kestrove", deviceIdField("MANUFACTURER:Kestrove;MODEL:X;", "MFG"));
    EXPECT_EQ("", deviceIdField("garbage", "MDL"));
}

TEST_F(PortUsb, PrintersAreListedWithStableKeys)
{
    tree.plug(0, "1-1.4", "1a2b", "0710", "SN_0042^", kDeviceId, pty.slavePath);
    tree.plug(3, "2-3", "1a2b", "9999", "", "MDL:Unknown Box;", pty.slavePath);
    const auto printers = scanUsbPrinters(tree.sys.string(), tree.dev.string());
    ASSERT_EQ(2u, printers.size());
    EXPECT_EQ("usb:1a2b:0710:SN_0042^", printers[0].key);
    EXPECT_EQ("usb:2-3", printers[1].key); // no serial number: the port path
    const auto bytes = usbPrinterRecords(printers);
    ASSERT_EQ(2 * 1180u, bytes.size());
    UsbPrinterRecord a, b;
    a.assign({bytes.data(), 1180});
    b.assign({bytes.data() + 1180, 1180});
    using R = UsbPrinterRecord;
    EXPECT_EQ(0, a.get(R::Reserved));
    EXPECT_EQ(UsbModelTable::builtIn().find(-1, -1, "KT-710")->dpi, a.get(R::Dpi));
    EXPECT_EQ(u"KT-710", a.get(R::Model));
    EXPECT_EQ(u"usb:1a2b:0710:SN_0042^", a.get(R::DevicePath));
    // Only the location is altered: `_` and `^` each become `-`, while the key and device path
    // keep the serial number as it was read.
    EXPECT_EQ(u"SN-0042-", a.get(R::Location)); // the port page's separators kept out
    EXPECT_EQ(0, a.get(R::Instance));
    EXPECT_EQ(203, b.get(R::Dpi)); // unknown models
    EXPECT_EQ(0, b.get(R::PaperWidthMm));
    EXPECT_EQ(u"Unknown Box", b.get(R::Model));
    EXPECT_EQ(u"2-3", b.get(R::Location));
    // The instance is the number of the node, 3 here, not the position in the list, which is 1.
    EXPECT_EQ(3, b.get(R::Instance));
}

TEST_F(PortUsb, LongTextsAreCutOnWholeCharacters)
{
    // The model field keeps 63 units: the printer symbol (two units) after 62
    // letters does not fit, and neither may its first half.
    const std::string letters(62, 'M');
    tree.plug(0, "1-7", "1a2b", "9999", "", "MDL:" + letters + "\xF0\x9F\x96\xA8;", pty.slavePath);
    const auto bytes = usbPrinterRecords(scanUsbPrinters(tree.sys.string(), tree.dev.string()));
    ASSERT_EQ(1180u, bytes.size());
    UsbPrinterRecord r;
    r.assign({bytes.data(), 1180});
    EXPECT_EQ(Utf8ToUtf16(letters), r.get(UsbPrinterRecord::Model));

    // Three units would hold "ab" and the first half of the symbol, so the cut falls back to two;
    // with four the whole symbol fits.
    EXPECT_EQ(u"ab", cutUnits(u"ab\U0001F5A8", 3));
    EXPECT_EQ(u"ab\U0001F5A8", cutUnits(u"ab\U0001F5A8", 4));
    EXPECT_EQ(u"ab", cutUnits(u"ab", 100));
}

TEST_F(PortUsb, OpenWriteReadAndUnplugReportedOnce)
{
    tree.plug(0, "1-1.4", "1a2b", "0710", "A1", kDeviceId, pty.slavePath);
    // The peer takes over the master descriptor, so it is closed once and closing the peer hangs
    // up the line.
    Peer peer(pty.release());
    ListRecorder lists;
    lib->findUsb(reinterpret_cast<std::uintptr_t>(&lists), &ListRecorder::callback);
    ASSERT_TRUE(lists.waitForLists(1));
    ASSERT_EQ(1u, lists.at(0).size()) << lists.counts();
    // The device path of a reported record is itself the key that openUsb accepts.
    const std::u16string key = lists.at(0)[0].get(UsbPrinterRecord::DevicePath);

    const std::int32_t id = lib->openUsb(0x55, Utf16ToUtf8(key), &Recorder::callback);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(lib->usbLinkRunning(Utf16ToUtf8(key)));
    // Opening a printer that is already open with the same arguments gives the existing id, not a
    // second link.
    EXPECT_EQ(id, lib->openUsb(0x55, Utf16ToUtf8(key), &Recorder::callback));
    ASSERT_EQ(0, lib->sendCommand(id, 1, 265, "", 0));
    ASSERT_EQ(0, lib->sendCommand(id, 2, 130, "", 1));
    ASSERT_TRUE(peer.waitFor("REPORT 130 SERNUM\r\n"));
    // Offset 0 shows that command 265 went out before the query, in the order the two were sent.
    EXPECT_EQ(0u, peer.received().find("DIAGNOSTIC INTERFACE 265 USB\r\n"));
    // 130 is 0x0082 and the payload has two bytes, so the frame header carries 00 82 00 02.
    peer.send(binaryFrame(130, "A1"));
    ASSERT_TRUE(Recorder::get().waitForCode(130));
    EXPECT_EQ("A1", Recorder::get().calls().back().data);

    // Pulled: the node goes and the line hangs up.
    ASSERT_EQ(0, lib->sendCommand(id, 3, 2, "", 1));
    // The query must have reached the printer before the unplug, so that it is still unanswered
    // when the link is lost.
    ASSERT_TRUE(peer.waitFor("DPI"));
    tree.unplug(0);
    peer.close();
    ASSERT_TRUE(Recorder::get().waitForCode(2)); // the waiting query fails after the loss
    ASSERT_TRUE(lists.waitForLists(2));
    EXPECT_TRUE(lists.at(1).empty()) << lists.counts();
    EXPECT_FALSE(lib->usbLinkRunning(Utf16ToUtf8(key)));
    // The counts are taken once the library is gone, when no late callback can add to them.
    // `lists` is still alive here, as the finder needs.
    lib.reset();
    // The upper half is code 0xFFFF, the lower half the data length, 0x000C or 12 bytes. The
    // vanished entry and the hangup together give one report.
    EXPECT_EQ(1u, Recorder::get().count(0xFFFF000Cu));
    EXPECT_EQ(2u, lists.size()) << lists.counts();
    for (const Call& c : Recorder::get().calls())
        if (c.codeAndLength == 0xFFFF000Cu) {
            EXPECT_EQ(0x55u, c.arg2);
        }
}

TEST_F(PortUsb, UnplugWithTheNodeStillOpenIsNoticed)
{
    // The sysfs entry goes while the node still answers: the link notices
    // from the tree alone.
    tree.plug(0, "1-2", "1a2b", "0710", "Z9", kDeviceId, pty.slavePath);
    Peer peer(pty.release());
    // No finder was started: openUsb looks the key up in the tree by itself.
    const std::int32_t id = lib->openUsb(0, "usb:1a2b:0710:Z9", &Recorder::callback);
    ASSERT_GT(id, 0);
    tree.unplug(0);
    ASSERT_TRUE(Recorder::get().waitForCode(0xFFFF));
    lib.reset();
    EXPECT_EQ(1u, Recorder::get().count(0xFFFF000Cu));
}

TEST_F(PortUsb, ClosedByKeyOrIdWithoutALossReport)
{
    tree.plug(0, "1-3", "1a2b", "0710", "C1", kDeviceId, pty.slavePath);
    Peer peer(pty.release());
    const std::string key = "usb:1a2b:0710:C1";
    const std::int32_t first = lib->openUsb(0, key, &Recorder::callback);
    ASSERT_GT(first, 0);
    EXPECT_EQ(0, lib->closeUsb(key));
    EXPECT_FALSE(lib->usbLinkRunning(key));
    // The key no longer has a link, so a second close is refused.
    EXPECT_EQ(-1, lib->closeUsb(key));
    const std::int32_t second = lib->openUsb(0, key, &Recorder::callback);
    // The reopened printer gets a new, higher id; the old one is not handed out again.
    ASSERT_GT(second, first);
    ASSERT_EQ(0, lib->sendBuffer(second, "after", 5));
    ASSERT_TRUE(peer.waitFor("after"));
    EXPECT_EQ(0, lib->close(second));
    lib.reset();
    // A close asked for by the caller, by key or by id, produces no callback at all.
    EXPECT_TRUE(Recorder::get().calls().empty());
}

TEST_F(PortUsb, OnlyKeysOfPresentPrintersOpen)
{
    namespace fs = std::filesystem;
    const fs::path file = tree.root / "profile";
    std::ofstream(file) << "keep me";
    tree.plug(1, "1-5", "1a2b", "0710", "F1", kDeviceId, file.string()); // node is a plain file
    // A path is not a key, even when it names the node of a listed printer.
    EXPECT_EQ(-1, lib->openUsb(0, file.string(), &Recorder::callback));
    EXPECT_EQ(-1, lib->openUsb(0, "usb:1a2b:0710:F1", &Recorder::callback));
    EXPECT_EQ(-1, lib->openUsb(0, "usb:1a2b:0710:NOPE", &Recorder::callback));
    EXPECT_EQ(-1, lib->openUsb(0, "", &Recorder::callback));
    // Reading the file back shows that the refused opens neither emptied it nor wrote to it.
    std::ifstream in(file);
    std::string s;
    std::getline(in, s);
    EXPECT_EQ("keep me", s);
    EXPECT_EQ(0u, lib->openLinks());
    EXPECT_EQ(-1, lib->closeUsb("usb:1a2b:0710:F1"));
}

TEST_F(PortUsb, FinderStartsOnceStopsAndMayBeStoppedFromItsCallback)
{
    ListRecorder lists;
    const auto user = reinterpret_cast<std::uintptr_t>(&lists);
    lib->findUsb(user, &ListRecorder::callback);
    lib->findUsb(user, &ListRecorder::callback); // already running
    ASSERT_TRUE(lists.waitForLists(1));
    EXPECT_TRUE(lists.at(0).empty()); // the first report comes even when empty
    lib->endFindUsb();
    EXPECT_FALSE(lib->finderActive());
    // Nothing is reported after the stop returned.
    tree.plug(0, "1-1", "1a2b", "0710", "S", kDeviceId, pty.slavePath);
    // A restarted finder reports its first list again, so this is report 2 and already holds the
    // printer plugged in while it was stopped.
    lib->findUsb(user, &ListRecorder::callback);
    ASSERT_TRUE(lists.waitForLists(2));
    EXPECT_EQ(1u, lists.at(1).size()) << lists.counts();
    // Stopping from inside the callback does not wait for itself.
    Library* l = lib.get();
    {
        std::lock_guard<std::mutex> g(lists.m);
        lists.hook = [l] { l->endFindUsb(); };
    }
    tree.unplug(0);
    ASSERT_TRUE(lists.waitForLists(3));
    // The third list is stored before the hook runs, so the wait above may end while the hook is
    // still stopping the finder. This second stop makes the checks below independent of that
    // timing.
    l->endFindUsb();
    EXPECT_FALSE(lib->finderActive());
    EXPECT_EQ(3u, lists.size());
    {
        std::lock_guard<std::mutex> g(lists.m);
        // With the hook left in place, the next report would stop the finder again and
        // finderActive() below would fail.
        lists.hook = nullptr;
    }
    lib->findUsb(user, &ListRecorder::callback);
    ASSERT_TRUE(lists.waitForLists(4));
    EXPECT_TRUE(lib->finderActive());
    lib->endFindUsb(); // before the recorder goes
}

TEST_F(PortUsb, FinderStartedAndStoppedFromTwoThreads)
{
    ListRecorder lists;
    const auto user = reinterpret_cast<std::uintptr_t>(&lists);
    // Each pass ends with a start. Whichever thread makes the last stop therefore starts the
    // finder once more afterwards, so it is running after both joins whatever the interleaving.
    auto hammer = [&] {
        for (int i = 0; i < 25; ++i) {
            lib->findUsb(user, &ListRecorder::callback);
            lib->endFindUsb();
            lib->findUsb(user, &ListRecorder::callback);
        }
    };
    std::thread a(hammer), b(hammer);
    a.join();
    b.join();
    EXPECT_TRUE(lib->finderActive());
    // Starts are not counted: one stop is enough after the 100 start calls of both threads.
    lib->endFindUsb();
    EXPECT_FALSE(lib->finderActive());
    const std::size_t reports = lists.size();
    // Stopping a stopped finder is allowed and brings no further report.
    lib->endFindUsb();
    EXPECT_EQ(reports, lists.size());
}
