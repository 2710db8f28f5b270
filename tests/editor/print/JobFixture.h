#pragma once
// A print job against the test printer: faces made of engine components whose
// texts come from the data-source library, the port library bound by name,
// and a receiver standing in for the progress dialog.
#include "editor/print/LabelRender.h"
#include "editor/print/PrintCommands.h"
#include "editor/print/PrintJob.h"
#include "editor/print/PrintJobRunner.h"
#include "editor/print/UiCall.h"
#include "platform/datasource/DataSource.h"
#include "platform/win/Message.h"
#include "tools/printer-emulator/lib/PrinterEmulator.h"

#include <gtest/gtest.h>

#include "tests/support/BarcodeReader.h"
#include "tests/support/PortLibrary.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tk::print::test {

// One component of a face: the engine's component and, for texts and
// barcodes, a data-source manager that computes its content.
struct FaceComponent
{
    JqxHandle component = 0;
    Handle sources = 0;
};

class EngineFace : public PrintFace
{
public:
    EngineFace()
    {
        page_.set(PageRecord::PageWidth, 40.f);
        page_.set(PageRecord::PageHeight, 30.f);
        page_.set(PageRecord::LabelWidth, 40.f);
        page_.set(PageRecord::LabelHeight, 30.f);
        page_.set(PageRecord::GapKind, 1);
        page_.set(PageRecord::GapSize, 2);
        page_.set(PageRecord::Speed, 4);
        page_.set(PageRecord::Density, 8);
        page_.set(PageRecord::Rows, 1);
        page_.set(PageRecord::Columns, 1);
        settings_ = PrintSettingsBlock::withDefaults();
        settings_.set(PrintSettingsBlock::PortKind, PortNetwork);
        settings_.set(PrintSettingsBlock::NetworkAddress, 0x7F000001u);
    }
    ~EngineFace() override
    {
        for (const FaceComponent& c : parts_) {
            JQX_ReleaseComponent(c.component);
            if (c.sources)
                DS_ReleaseDataSourceManager(c.sources);
        }
    }

    // A text at (x, y) mm showing a counter from "0001", and a Code 128
    // below it showing the same counter (its own counter, stepping alike).
    void addCounterTextAndBarcode(float x, float y, float barWidth = 30, float barHeight = 12,
                                  int fontSize = 14, bool frame = true)
    {
        counterText_ = add(JQX_AddText(nullptr, x, y), true);
        JQX_SetFontSize(counterText_.component, fontSize);
        const JqxHandle bc = JQX_AddCodebar(nullptr, x, y + float(fontSize) * 0.5f);
        JQX_GetCodebarAttrib(bc)->set(BarcodeAttributeRecord::symbology, 20);
        JQX_SetWidth(bc, barWidth);
        JQX_SetHeight(bc, barHeight);
        add(bc, true);
        if (frame) {
            const JqxHandle box = JQX_AddBox(nullptr, 0.5f, 0.5f);
            BoxAttributeRecord* r = JQX_GetBoxAttrib(box);
            r->set(BoxAttributeRecord::Width, 39.f);
            r->set(BoxAttributeRecord::Height, 29.f);
            r->set(BoxAttributeRecord::Thickness, 0.25f);
            add(box, false);
        }
        refreshContent();
    }

    std::unique_lock<std::mutex> lock() override { return std::unique_lock<std::mutex>(mutex_); }
    PageRecord& pageRecord() override { return page_; }
    PrintSettingsBlock& printSettings() override { return settings_; }
    int dotsPerMm() const override { return 8; }
    std::vector<JqxHandle> decorationHandles() override { return {}; }
    std::vector<JqxHandle> componentHandles() override
    {
        // What the job draws each time, for the test to compare with.
        std::u16string content;
        JQX_GetContent(counterText_.component, &content);
        rendered.push_back(content);
        std::vector<JqxHandle> out;
        for (const FaceComponent& c : parts_)
            out.push_back(c.component);
        return out;
    }
    void increaseSerialData() override
    {
        for (const FaceComponent& c : parts_)
            if (c.sources)
                DS_ParameterIncrease(c.sources);
        ++steps;
    }
    void refreshContent() override
    {
        for (const FaceComponent& c : parts_) {
            if (!c.sources)
                continue;
            DS_UpdateContent(c.sources);
            JQX_SetContent(c.component, DS_GetObjectContent(c.sources));
            JQX_Encode(c.component);
        }
    }
    int promptKeyboardData() override
    {
        ++prompts;
        promptThreadIsUi = QThread::currentThread() == QCoreApplication::instance()->thread();
        return promptAnswer;
    }

    // The counter's content now.
    std::u16string counter()
    {
        std::u16string content;
        JQX_GetContent(counterText_.component, &content);
        return content;
    }
    // Sets every counter to "0001" + n - 1 and draws the label as the job does.
    QImage renderWithCounter(int n)
    {
        std::u16string text = u"0000";
        for (int i = 3, v = n; i >= 0; --i, v /= 10)
            text[std::size_t(i)] = char16_t(u'0' + v % 10);
        for (const FaceComponent& c : parts_)
            if (c.sources) {
                JQX_SetContent(c.component, text);
                JQX_Encode(c.component);
            }
        std::vector<JqxHandle> handles;
        for (const FaceComponent& c : parts_)
            handles.push_back(c.component);
        return RenderLabelBitmap(page_, 8, {}, handles);
    }

    std::vector<std::u16string> rendered;
    int steps = 0;
    int prompts = 0;
    int promptAnswer = 0;
    bool promptThreadIsUi = false;

private:
    FaceComponent add(JqxHandle h, bool counter)
    {
        FaceComponent c{h, 0};
        if (counter) {
            c.sources = DS_CreateDataSourceManager(u"");
            DataSource src;
            src.rec.set(DataSourceRecord::Kind, kSourceSerial);
            SerialSourceRecord serial;
            serial.setDefaults();
            src.typed = serial;
            DS_SetDataSourceList(c.sources, DataSourceList{src});
        }
        parts_.push_back(c);
        return c;
    }

    std::mutex mutex_;
    PageRecord page_;
    PrintSettingsBlock settings_;
    std::vector<FaceComponent> parts_;
    FaceComponent counterText_;
};

// Stands in for the progress dialog: records the messages and sets the abort
// flag after a chosen page, as Cancel does.
class ProgressRecorder : public QObject, public win::MessageReceiver
{
public:
    ProgressRecorder() { receiveMessagesOn(this); }
    win::LResult onMessage(win::MessageId m, win::WParam w, win::LParam l) override
    {
        messages.push_back({m, w, l});
        if (onEach)
            onEach(messages.back());
        if (m == win::WM_PRINT_PAGE_DONE && abort && int(w) == abortAfterPage)
            abort->store(1);
        if (m == win::WM_PRINT_JOB_END)
            ended = true;
        return 0;
    }
    struct Message
    {
        win::MessageId id;
        win::WParam w;
        win::LParam l;
    };
    std::vector<Message> messages;
    std::vector<Message> of(win::MessageId id) const
    {
        std::vector<Message> out;
        for (const Message& m : messages)
            if (m.id == id)
                out.push_back(m);
        return out;
    }
    bool ended = false;
    std::atomic<int>* abort = nullptr;
    int abortAfterPage = -1;
    // Called with every message as it arrives, while the job waits for it.
    std::function<void(const Message&)> onEach;
};

using tk::test::boundPortLibrary;

// Starts the job on its own thread, reporting to `progress`, with the
// keyboard prompts asked on this thread.
inline bool startJob(PrintJob& job, ProgressRecorder& progress, PrintJobRunner& runner)
{
    job.progress = &progress;
    job.promptOnUiThread = [](PrintFace& face) {
        int r = 0;
        RunOnThreadOf(QCoreApplication::instance(), [&] { r = face.promptKeyboardData(); });
        return r;
    };
    return runner.start(job);
}

// Runs the job on its own thread while this thread handles the messages,
// as the modal progress dialog's loop does; returns when the job has ended.
inline void runJob(PrintJob& job, ProgressRecorder& progress)
{
    PrintJobRunner runner;
    ASSERT_TRUE(startJob(job, progress, runner));
    EXPECT_FALSE(runner.start(job)); // one job at a time
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!runner.running())
            loop.quit();
    });
    poll.start(1);
    loop.exec();
    runner.join();
    QCoreApplication::processEvents();
}

// The marker label that waitForEverything sends: 1 x 1 mm, a size no job of
// these tests prints.
inline bool isMarkerLabel(const emu::PrintedLabel& label)
{
    return label.setup.widthMm == 1 && label.setup.heightMm == 1;
}

// Every byte queued on the link has reached the printer once a marker label
// sent after it has been printed; the marker is then the last label. Waited
// for by the count of markers, not of labels: the printer may still be
// reading the job's last labels when this is called.
inline bool waitForEverything(emu::PrinterEmulator& printer, std::int32_t link)
{
    const auto markers = [](const emu::Session& s) {
        return std::count_if(s.labels.begin(), s.labels.end(), isMarkerLabel);
    };
    const auto before = markers(printer.session());
    const std::string marker = "SIZE 1 mm,1 mm\r\nCLS\r\nPRINT 1,1\r\n";
    boundPortLibrary().sendBuffer(link, 0, marker.data(), std::int32_t(marker.size()));
    return printer.waitFor([&](const emu::Session& s) { return markers(s) > before; },
                           std::chrono::seconds(10));
}

// Dots as the printer rebuilt them against the program's own dots.
inline bool sameDots(const emu::MonoImage& printed, const MonoBitmap& ours)
{
    if (printed.height() != ours.rows || printed.width() < ours.bytesPerRow * 8)
        return false;
    for (int y = 0; y < ours.rows; ++y)
        for (int x = 0; x < printed.width(); ++x) {
            const bool inkOurs =
                x < ours.bytesPerRow * 8 &&
                ((ours.bits[std::size_t(y) * ours.bytesPerRow + x / 8] >> (7 - x % 8)) & 1);
            if (printed.dot(x, y) != inkOurs)
                return false;
        }
    return true;
}

// Texts of every barcode an independent reader finds in the printed dots.
inline std::vector<std::string> decodeAll(const emu::MonoImage& printed)
{
    return tk::test::decodeAllBarcodes(printed.toQImage());
}

} // namespace tk::print::test
