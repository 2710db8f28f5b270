// The print path of one label, as the print job runs it for every label:
// the variable texts and barcodes take the next label's content, the label is
// drawn at printer resolution, turned to dots in the print direction, cut into
// bands, compressed, and framed by the setup and print commands.
//
// A shipping label of 100 x 150 mm (eight texts of which three change, a
// Code 128, a QR code, a box and a line) at 203 and 300 dpi, directions 0
// and 1, on one thread. "labels_per_s" is the figure to read; "rss_growth_kb"
// is how far the resident memory grew over the run (10,000 labels in the
// Flat runs).
//
// The job's own path (PrintViewPage, the data stepping after each page)
// runs over a face whose texts and barcodes take their content from counter
// sources: labels of 10, 100 and 500 components where nothing or everything
// changes, and 1, 2 and 4 jobs of their own labels at once (as jobs to
// several printers run), "labels_per_s" counting the labels of all of them.
//
//   build/bin/print_path_bench
#include "editor/print/LabelRender.h"
#include "editor/print/PrintCommands.h"
#include "editor/print/PrintJob.h"
#include "platform/core/Units.h"
#include "platform/datasource/DataSource.h"
#include "tests/editor/print/SampleLabel.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace {

// Fonts need the application object, made once before the first benchmark.
struct App
{
    int argc = 1;
    char name[32] = "print_path_bench";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    App()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
};
App& app()
{
    static App a;
    return a;
}

long residentKb()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// One label through the whole path; returns the bytes that would be sent.
std::size_t printOne(tk::print::sample::SampleLabel& label, const tk::PrintSettingsBlock& settings,
                     int dpm, int n)
{
    using namespace tk::print;
    label.setLabelNumber(n);
    const std::string setup = BuildSetupCommands(label.page, dpm);
    const QImage image = RenderLabelBitmap(label.page, dpm, {}, label.components);
    std::vector<CommandBuffer> buffers;
    BitmapToPrinterCommands(label.page, settings, buffers, image);
    const std::string print = PrintCommandText(settings);
    return setup.size() + buffers.at(0).commands().size() + print.size();
}

void BM_PrintLabel(benchmark::State& state)
{
    app();
    const int dpi = int(state.range(0));
    const int direction = int(state.range(1));
    const int dpm = tk::dotsPerMm(dpi);
    tk::print::sample::SampleLabel label;
    tk::print::sample::build(label, dpi);
    label.page.set(tk::PageRecord::PrintDirection, direction);
    tk::PrintSettingsBlock settings = tk::PrintSettingsBlock::withDefaults();
    int n = 0;
    printOne(label, settings, dpm, n++); // warm the caches and the font database
    const long before = residentKb();
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes += printOne(label, settings, dpm, n++);
    state.counters["labels_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes_per_label"] =
        double(bytes) / double(std::max<long long>(1, state.iterations()));
    state.counters["rss_growth_kb"] = double(residentKb() - before);
}

// The same path cut into its steps, to show where a label's time goes:
// 0 new content (text layout and barcode encoding), 1 drawing, 2 dots,
// 3 bands with compression and the command text.
void BM_PrintStep(benchmark::State& state)
{
    using namespace tk::print;
    app();
    const int dpi = int(state.range(0));
    const int direction = int(state.range(1));
    const int step = int(state.range(2));
    const int dpm = tk::dotsPerMm(dpi);
    sample::SampleLabel label;
    sample::build(label, dpi);
    label.page.set(tk::PageRecord::PrintDirection, direction);
    const tk::PrintSettingsBlock settings = tk::PrintSettingsBlock::withDefaults();
    label.setLabelNumber(1);
    const QImage image = RenderLabelBitmap(label.page, dpm, {}, label.components);
    MonoBitmap mono;
    ImageToMonochrome(image, direction, false, mono);
    int n = 2;
    for (auto _ : state) {
        switch (step) {
        case 0:
            label.setLabelNumber(n++);
            break;
        case 1:
            benchmark::DoNotOptimize(RenderLabelBitmap(label.page, dpm, {}, label.components));
            break;
        case 2: {
            MonoBitmap m;
            ImageToMonochrome(image, direction, false, m);
            benchmark::DoNotOptimize(m.bits.data());
            break;
        }
        default: {
            CommandBuffer buf;
            AppendBands(mono, BandOptions{}, buf);
            benchmark::DoNotOptimize(BuildSetupCommands(label.page, dpm));
            benchmark::DoNotOptimize(PrintCommandText(settings));
            benchmark::DoNotOptimize(buf.bytes.data());
        }
        }
    }
    state.counters["per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// A label of `count` components on a page of 100 x 150 mm at 203 dpi: rows
// of a text, a Code 128 and a box. With `changing`, every text and barcode
// shows a counter that steps with each label; otherwise their content stays.
class BenchFace : public tk::print::PrintFace
{
public:
    BenchFace(int count, bool changing)
    {
        using namespace tk;
        print::sample::SampleLabel shape;
        print::sample::build(shape, 203);
        page_ = shape.page;
        settings_ = PrintSettingsBlock::withDefaults();
        settings_.set(PrintSettingsBlock::CommandForm, 1);
        for (int i = 0; i < count; ++i) {
            // Three columns; rows of 4.5 mm, wrapping over the label's height.
            const float x = 2.f + 32.f * float(i % 3);
            const float y = 2.f + 4.5f * float((i / 3) % 32);
            JqxHandle h = 0;
            if (i % 3 == 0) {
                h = print::sample::addText(parts_, x, y, u"ITEM 0001", 8);
            } else if (i % 3 == 1) {
                h = print::sample::addBarcode(parts_, print::sample::kCode128, x, y, 28, 4,
                                              u"TK0001");
                JQX_GetCodebarAttrib(h)->set(BarcodeAttributeRecord::show_hrt, 0);
            } else {
                h = JQX_AddBox(nullptr, x, y);
                JQX_SetWidth(h, 28);
                JQX_SetHeight(h, 4);
                parts_.push_back(h);
            }
            if (changing && i % 3 != 2) {
                const Handle sources = DS_CreateDataSourceManager(u"");
                DataSource src;
                src.rec.set(DataSourceRecord::Kind, kSourceSerial);
                SerialSourceRecord serial;
                serial.setDefaults();
                src.typed = serial;
                DS_SetDataSourceList(sources, DataSourceList{src});
                counters_.push_back({h, sources});
            }
        }
        refreshContent();
    }
    ~BenchFace() override
    {
        for (const Counter& c : counters_)
            tk::DS_ReleaseDataSourceManager(c.sources);
        for (tk::JqxHandle h : parts_)
            JQX_ReleaseComponent(h);
    }
    std::unique_lock<std::mutex> lock() override { return std::unique_lock<std::mutex>(mutex_); }
    tk::PageRecord& pageRecord() override { return page_; }
    tk::PrintSettingsBlock& printSettings() override { return settings_; }
    int dotsPerMm() const override { return tk::dotsPerMm(203); }
    std::vector<tk::JqxHandle> decorationHandles() override { return {}; }
    std::vector<tk::JqxHandle> componentHandles() override { return parts_; }
    void increaseSerialData() override
    {
        for (const Counter& c : counters_)
            tk::DS_ParameterIncrease(c.sources);
    }
    void refreshContent() override
    {
        for (const Counter& c : counters_) {
            tk::DS_UpdateContent(c.sources);
            JQX_SetContent(c.component, tk::DS_GetObjectContent(c.sources));
            JQX_Encode(c.component);
        }
    }
    int promptKeyboardData() override { return 0; }

    // One page as the job prints it, the data stepping once it is sent.
    void printPage(const tk::print::PortFunctions& port)
    {
        int labelsOfRecord = 0;
        tk::print::FacePageSent sent;
        tk::print::PrintViewPage(*this, labelsOfRecord, 1, port, -1, 1, nullptr, sent);
        {
            auto held = lock();
            increaseSerialData();
            refreshContent();
        }
    }

private:
    struct Counter
    {
        tk::JqxHandle component;
        tk::Handle sources;
    };
    std::mutex mutex_;
    tk::PageRecord page_;
    tk::PrintSettingsBlock settings_;
    std::vector<tk::JqxHandle> parts_;
    std::vector<Counter> counters_;
};

std::int32_t dropBytes(std::int32_t, std::uintptr_t, const void*, std::int32_t n)
{
    return n;
}

// The job's path over a label of range(0) components, range(1) 1 when they
// change with every label.
void BM_PrintJobLabel(benchmark::State& state)
{
    app();
    BenchFace face(int(state.range(0)), state.range(1) != 0);
    tk::print::PortFunctions port;
    port.sendBuffer = &dropBytes;
    face.printPage(port);
    face.printPage(port); // the second print keeps what stays
    const long before = residentKb();
    for (auto _ : state)
        face.printPage(port);
    state.counters["labels_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rss_growth_kb"] = double(residentKb() - before);
}

// Jobs of their own labels (the shipping label's content on a changing
// counter) at once, one per benchmark thread.
void BM_PrintJobsAtOnce(benchmark::State& state)
{
    app();
    auto face = std::make_unique<BenchFace>(30, true);
    tk::print::PortFunctions port;
    port.sendBuffer = &dropBytes;
    face->printPage(port);
    for (auto _ : state)
        face->printPage(port);
    state.counters["labels_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    face.reset();
}

} // namespace

BENCHMARK(BM_PrintJobLabel)
    ->ArgNames({"components", "changing"})
    ->ArgsProduct({{10, 100, 500}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

BENCHMARK(BM_PrintJobsAtOnce)->ThreadRange(1, 4)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK(BM_PrintStep)
    ->ArgNames({"dpi", "dir", "step"})
    ->ArgsProduct({{203, 300}, {0, 1}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PrintLabel)
    ->ArgNames({"dpi", "dir"})
    ->Args({203, 0})
    ->Args({203, 1})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Memory over a long run: 10,000 labels at each resolution.
BENCHMARK(BM_PrintLabel)
    ->Name("BM_PrintLabel_Flat")
    ->ArgNames({"dpi", "dir"})
    ->Args({203, 0})
    ->Args({300, 1})
    ->Iterations(10000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
