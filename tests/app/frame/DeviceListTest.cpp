// The connected-printer list: reports of the port library's USB watch, made
// on the watch's own thread, applied by the main frame on the user-interface
// thread, as rows of lists before and after; an open print dialog follows.

#include "FrameTestSupport.h"

#include "app/frame/CommandIds.h"
#include "editor/workarea/CChildFrame.h"
#include "platform/language/Language.h"
#include "printing/print/CDlgChildPrint.h"
#include "printing/print/CDlgChildUsbPrint.h"
#include "printing/print/CDlgPrint.h"
#include "printing/print/ConnectedPrinters.h"
#include "tests/editor/workarea/WorkAreaFixture.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <thread>

#include <string>
#include <tuple>

namespace tk {
namespace {

struct Printer
{
    const char16_t* path;
    const char16_t* model = u"KT-200";
    int dpi = 203;
};

std::vector<unsigned char> recordsOf(const std::vector<Printer>& printers)
{
    std::vector<unsigned char> bytes;
    for (const Printer& p : printers) {
        UsbPrinterRecord r;
        r.set(UsbPrinterRecord::Reserved, 7); // the list keeps 0 there
        r.set(UsbPrinterRecord::Dpi, p.dpi);
        r.set(UsbPrinterRecord::PaperWidthMm, 104);
        r.set(UsbPrinterRecord::Model, p.model);
        r.set(UsbPrinterRecord::DevicePath, p.path);
        bytes.insert(bytes.end(), r.data(), r.data() + JQX_USB_PRINTER_RECORD_SIZE);
    }
    return bytes;
}

using Entry = std::tuple<std::u16string, std::u16string, int, int>;
std::vector<Entry> entriesOf(const ConnectedPrinters& list)
{
    std::vector<Entry> out;
    for (const UsbPrinterRecord& r : list.records())
        out.emplace_back(r.get(UsbPrinterRecord::DevicePath), r.get(UsbPrinterRecord::Model),
                         r.get(UsbPrinterRecord::Dpi), r.get(UsbPrinterRecord::Reserved));
    return out;
}
std::vector<Entry> expected(const std::vector<Printer>& printers)
{
    std::vector<Entry> out;
    for (const Printer& p : printers)
        out.emplace_back(p.path, p.model, p.dpi, 0);
    return out;
}

struct DeviceList : ::testing::Test
{
    void SetUp() override
    {
        Lang_LoadLanguage(u"English");
        app = std::make_unique<frame::CBrovanelApp>(rec.services(TK_STUB_ALL_DIR));
        ASSERT_TRUE(app->InitInstance({}));
        ASSERT_TRUE(app->watchingUsb());
        stub = frame::LoadPortLibrary(QStringLiteral(TK_STUB_ALL_DIR "/libPrentiq.so"));
        report = test::StubFunction<void (*)(int32_t, const void*)>(stub, "Stub_Report");
        QObject::connect(app->mainFrame(), &frame::CMainFrame::printersChanged, [this] {
            ++handled;
            onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
        });
    }
    void TearDown() override
    {
        app->ExitInstance();
        app.reset();
        Lang_LoadLanguage(u"English");
    }
    // One report from the watch's thread, waited for until it was handled.
    void send(const std::vector<Printer>& printers)
    {
        const int before = handled;
        const std::vector<unsigned char> bytes = recordsOf(printers);
        report(int32_t(printers.size()), bytes.data());
        TK_WAIT_FOR(handled == before + 1);
    }

    test::RecordedStart rec;
    std::unique_ptr<frame::CBrovanelApp> app;
    void* stub = nullptr;
    void (*report)(int32_t, const void*) = nullptr;
    int handled = 0;
    bool onUiThread = true;
};

TEST_F(DeviceList, ReportsFromTheWatchThreadChangeTheListOnTheUiThread)
{
    const struct
    {
        const char* name;
        std::vector<Printer> before, report, after;
    } rows[] = {
        {"one added", {{u"usb:A"}}, {{u"usb:A"}, {u"usb:B"}}, {{u"usb:A"}, {u"usb:B"}}},
        {"one removed",
         {{u"usb:A"}, {u"usb:B"}, {u"usb:C"}},
         {{u"usb:A"}, {u"usb:C"}},
         {{u"usb:A"}, {u"usb:C"}}},
        {"two side by side removed",
         {{u"usb:A"}, {u"usb:B"}, {u"usb:C"}, {u"usb:D"}},
         {{u"usb:A"}, {u"usb:D"}},
         {{u"usb:A"}, {u"usb:D"}}},
        {"none left", {{u"usb:A"}, {u"usb:B"}}, {}, {}},
        {"changed in its place",
         {{u"usb:A"}, {u"usb:B"}},
         {{u"usb:A", u"KT-300", 300}, {u"usb:B"}},
         {{u"usb:A", u"KT-300", 300}, {u"usb:B"}}},
        {"the same report again",
         {{u"usb:A"}, {u"usb:B"}},
         {{u"usb:A"}, {u"usb:B"}},
         {{u"usb:A"}, {u"usb:B"}}},
        {"new ones after the known, in record order",
         {{u"usb:B"}},
         {{u"usb:A"}, {u"usb:B"}, {u"usb:C"}},
         {{u"usb:B"}, {u"usb:A"}, {u"usb:C"}}},
        {"paths differ by case", {{u"usb:a"}}, {{u"usb:a"}, {u"usb:A"}}, {{u"usb:a"}, {u"usb:A"}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        send({});
        send(r.before);
        ASSERT_EQ(entriesOf(app->mainFrame()->connectedPrinters()), expected(r.before));
        send(r.report);
        EXPECT_EQ(entriesOf(app->mainFrame()->connectedPrinters()), expected(r.after));
    }
    EXPECT_TRUE(onUiThread);
}

TEST_F(DeviceList, AChineseModelFirstSwitchesAnEnglishInterface)
{
    frame::CMainFrame* f = app->mainFrame();
    ASSERT_NE(f->FindActiveWorkArea(), nullptr);
    // Not first in the list: nothing changes.
    send({{u"usb:A"}, {u"usb:B", u"KT-710"}});
    EXPECT_EQ(f->languageName(), QStringLiteral("English"));
    send({{u"usb:C", u"KT-710"}});
    EXPECT_EQ(f->languageName(), QStringLiteral("Chinese"));
    EXPECT_EQ(tk::lang::CurrentName(), u"Chinese");

    // Without an open label the list changes and the language stays.
    f->OnLanguage(QStringLiteral("English"));
    for (CChildFrame* c : f->children())
        c->close();
    TK_WAIT_FOR(f->children().empty());
    send({{u"usb:D", u"KT-700"}});
    EXPECT_EQ(entriesOf(f->connectedPrinters()), expected({{u"usb:D", u"KT-700"}}));
    EXPECT_EQ(f->languageName(), QStringLiteral("English"));
}

TEST_F(DeviceList, AnOpenPrintDialogShowsAPrintersNewReport)
{
    frame::CMainFrame* f = app->mainFrame();
    ASSERT_NE(f->FindActiveWorkArea(), nullptr);
    send({{u"usb:A"}, {u"usb:B"}});
    std::vector<QString> items;
    bool asked = false;
    test::whenModal<CDlgPrint>([&](CDlgPrint* d) {
        asked = true;
        send({{u"usb:A", u"KT-300", 300}, {u"usb:B"}});
        const QComboBox* combo = d->printPage()->usbPage()->printerCombo();
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(combo->itemText(i));
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    f->runCommand(frame::cmd::Print);
    EXPECT_TRUE(asked);
    EXPECT_EQ(items, (std::vector<QString>{"KT-300-", "KT-200-"}));
}

TEST(DeviceListCallback, AReportForAWindowThatHasGoneIsDropped)
{
    struct Receiver : QObject, win::MessageReceiver
    {
        Receiver() { receiveMessagesOn(this); }
        win::LResult onMessage(win::MessageId m, win::WParam w, win::LParam) override
        {
            if (m == win::WM_DEVICE_LIST_CHANGED)
                counts.push_back(*win::fromWParam<const std::int32_t>(w));
            return 0;
        }
        std::vector<int> counts;
    };
    auto kept = std::make_unique<Receiver>();
    auto gone = std::make_unique<Receiver>();
    const std::uintptr_t keptToken = frame::RegisterDeviceListReceiver(kept.get());
    const std::uintptr_t goneToken = frame::RegisterDeviceListReceiver(gone.get());
    gone.reset();
    const std::vector<unsigned char> two = recordsOf({{u"usb:A"}, {u"usb:B"}});
    // From another thread, as the watch calls it; the call returns at once.
    std::thread watch([&] {
        frame::DeviceListCallback(goneToken, 2, two.data());
        frame::DeviceListCallback(keptToken + 1000, 2, two.data()); // never given out
        frame::DeviceListCallback(keptToken, 2, two.data());
    });
    watch.join();
    TK_WAIT_FOR(!kept->counts.empty());
    EXPECT_EQ(kept->counts, std::vector<int>{2});
    frame::UnregisterDeviceListReceiver(keptToken);
    frame::UnregisterDeviceListReceiver(goneToken);
}

} // namespace
} // namespace tk
