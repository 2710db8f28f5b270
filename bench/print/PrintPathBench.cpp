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
//   build/bin/print_path_bench
#include "editor/print/LabelRender.h"
#include "editor/print/PrintCommands.h"
#include "platform/core/Units.h"
#include "tests/editor/print/SampleLabel.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <memory>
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

} // namespace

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
