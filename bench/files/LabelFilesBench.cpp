// Opening and saving labels of 500, 5,000 and 20,000 components (per 500:
// 250 texts, 150 barcodes, 50 rectangles, 50 lines; every text and barcode
// with one screen source) in both label file forms, from and to a real file.
// A label view holds at most 10,000 components, so the largest label is two
// views of 10,000. The records are the engine's own records of new
// components, so the XML text has the size of a label a user makes. Time
// per component should stay the same from 500 to 20,000 components.
#include "editor/files/BinaryLabelFile.h"
#include "editor/files/LabelFileIo.h"
#include "editor/files/LabelViewFiles.h"
#include "editor/files/XmlLabelFile.h"
#include "platform/component/Jqx.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tk;
using namespace tk::files;

// The bytes are copied out because the record belongs to an engine component that component()
// releases right after; a view into it would not outlast the handle.
template <class Rec> std::vector<std::uint8_t> bytesOf(const Rec* rec)
{
    return std::vector<std::uint8_t>(rec->data(), rec->data() + rec->size());
}

// Makes one component in the engine, copies its attribute record and lets the engine component go,
// so the label data holds plain bytes and no handle.
ComponentData component(ComponentKind kind, int i)
{
    ComponentData c;
    c.kind = kind;
    // Positions follow from the index alone, so every run builds the same label. Component 65
    // lands at x 5 (65 % 60) and y 35 (455 % 70). The pattern repeats after 60 components, so in a
    // large label many share a place.
    const float x = float(i % 60);
    const float y = float((i * 7) % 70);
    JqxHandle h = 0;
    switch (kind) {
    case ComponentKind::Text:
        h = JQX_AddText(nullptr, x, y);
        c.attributes = bytesOf(JQX_GetTextAttrib(h));
        break;
    case ComponentKind::Barcode:
        h = JQX_AddCodebar(nullptr, x, y);
        c.attributes = bytesOf(JQX_GetCodebarAttrib(h));
        break;
    case ComponentKind::Box:
        h = JQX_AddBox(nullptr, x, y);
        c.attributes = bytesOf(JQX_GetBoxAttrib(h));
        break;
    default:
        h = JQX_AddLine(nullptr, x, y);
        c.attributes = bytesOf(JQX_GetLineAttrib(h));
        break;
    }
    // Release comes after the switch has copied the attributes; the record pointer must not be
    // used from here on.
    JQX_ReleaseComponent(h);
    // Boxes and lines leave with no source and no content. For the others the source text varies
    // with the last digit of the index, "Sample 3" for component 13, while the content stays
    // "Sample".
    if (KindHasDataSources(kind)) {
        DataSource s;
        s.rec.set(DataSourceRecord::Kind, kSourceScreen);
        ScreenSourceRecord screen;
        screen.set(ScreenSourceRecord::Text,
                   u"Sample " + std::u16string(1, char16_t(u'0' + i % 10)));
        s.typed = screen;
        c.sources.push_back(s);
        c.content = u"Sample";
    }
    return c;
}

// Fills views in order, each up to kMaxComponentsPerView, with the 500-component mix repeated
// throughout. A count of 0 gives a label without any view.
LabelFileData label(int count)
{
    LabelFileData f;
    for (int i = 0; i < count; ++i) {
        // This also holds for i = 0, so the first view exists before views.back() is used below.
        // Each view gets its own print settings.
        if (i % int(kMaxComponentsPerView) == 0) {
            f.views.emplace_back();
            f.views.back().printSettings = PrintSettingsBlock::withDefaults();
        }
        // The place within the current group of 500 picks the kind: component 620 has n = 120 and
        // is a text, 910 has n = 410 and is a box, 960 has n = 460 and is a line.
        const int n = i % 500;
        const ComponentKind kind = n < 250   ? ComponentKind::Text
                                   : n < 400 ? ComponentKind::Barcode
                                   : n < 450 ? ComponentKind::Box
                                             : ComponentKind::Line;
        f.views.back().components.push_back(component(kind, i));
    }
    // The preview is 20,000 equal bytes, not a real picture. That does for the binary form, whose
    // encoder and decoder copy the preview without looking into it.
    f.preview.jpeg.assign(20000, 0x55);
    return f;
}

LabelFileData label500()
{
    return label(500);
}

// Sums over all views, so the opening benchmarks notice a lost second view as well as a lost
// component.
std::size_t componentCount(const LabelFileData& f)
{
    std::size_t n = 0;
    for (const LabelViewData& v : f.views)
        n += v.components.size();
    return n;
}

// Time per component: the same at every size when the cost grows linearly.
void perComponent(benchmark::State& state, int count)
{
    // The library multiplies the count by the iterations, divides by the time and inverts the
    // result, which leaves seconds per component. A label of 5,000 components taking 10 ms an
    // iteration shows 2 microseconds.
    state.counters["per_component"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The label is built before the loop, so only writing is timed. Each iteration writes to the same
// path, so from the second one on the file is already there.
void save(benchmark::State& state, const char* name)
{
    const LabelFileData f = label(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(name));
    for (auto _ : state) {
        QString message;
        if (!WriteLabelFile(path, f, &message))
            state.SkipWithError(message.toStdString().c_str());
    }
    // Taken after the loop, from the file the last iteration left; the temporary directory must
    // still exist here, since it goes with the function.
    state.counters["bytes"] = double(QFileInfo(path).size());
    perComponent(state, int(state.range(0)));
}

// Writes the file once, untimed, then reads it back in every iteration. If the file can't be
// written the benchmark ends before its loop.
void open(benchmark::State& state, const char* name)
{
    const int count = int(state.range(0));
    const LabelFileData f = label(count);
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(name));
    if (!WriteLabelFile(path, f, nullptr)) {
        state.SkipWithError("cannot write the label");
        return;
    }
    for (auto _ : state) {
        // A new object for each iteration, so no read finds views or memory left by the one
        // before.
        LabelFileData back;
        QString message;
        // Reading without an error is not enough: the count must match too, or a reader that
        // dropped components would look fast.
        if (!ReadLabelFile(path, back, &message) || componentCount(back) != std::size_t(count))
            state.SkipWithError("cannot read the label, or not all of it");
        benchmark::DoNotOptimize(back);
    }
    perComponent(state, count);
}

void BM_SaveZrf(benchmark::State& state)
{
    // WriteLabelFile is given no form, and the label is the same in both saving benchmarks, so the
    // file name is all that sets this one apart from BM_SaveZrx.
    save(state, "label.zrf");
}
void BM_OpenZrf(benchmark::State& state)
{
    open(state, "label.zrf");
}
void BM_SaveZrx(benchmark::State& state)
{
    save(state, "label.zrx");
}
void BM_OpenZrx(benchmark::State& state)
{
    open(state, "label.zrx");
}

// Times building the text in memory, without the file. Set against BM_SaveZrx at the same size, it
// shows how much of a save is text building.
void BM_BuildXmlText(benchmark::State& state)
{
    const LabelFileData f = label(int(state.range(0)));
    for (auto _ : state) {
        std::string text;
        BuildXmlLabelText(f, text);
        // Each iteration sets the same counter again, and the last value is reported; the label
        // doesn't change, so neither does the size.
        state.counters["text_bytes"] = double(text.size());
    }
    perComponent(state, int(state.range(0)));
}

// The parts of opening an XML label file, to see where its time goes.
void BM_ReadXmlText(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::string text;
    BuildXmlLabelText(label(count), text);
    for (auto _ : state) {
        LabelFileData back;
        if (!ReadXmlLabelText(text, back, {}) || componentCount(back) != std::size_t(count))
            state.SkipWithError("cannot read the text, or not all of it");
        benchmark::DoNotOptimize(back);
    }
    perComponent(state, count);
}

// Decodes from bytes already in memory, so no file access is in the figure. It runs at 500
// components only and reports no time per component.
void BM_DecodeZrf(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = EncodeBinaryLabelFile(label500());
    for (auto _ : state) {
        LabelFileData back;
        if (!DecodeBinaryLabelFile(bytes, back))
            state.SkipWithError("cannot decode");
        benchmark::DoNotOptimize(back);
    }
}

// The same label opened into label views (components made in the engine,
// texts laid out) and saved from them (every record pulled from the engine,
// the preview drawn and encoded).
void intoViews(benchmark::State& state, const char* name)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(name));
    if (!WriteLabelFile(path, label500(), nullptr)) {
        state.SkipWithError("cannot write the label");
        return;
    }
    for (auto _ : state) {
        LabelViewList views;
        if (!LoadLabelFile(path, views, nullptr))
            state.SkipWithError("cannot open the label");
        // Removing the further views is kept off the clock, so it doesn't count as opening time.
        state.PauseTiming();
        views.removeViewsAfterFirst();
        state.ResumeTiming();
    }
}

// The views are loaded once, before the loop, and every save goes over the file they came from.
// Nothing edits them in between, so each iteration saves the same label.
void fromViews(benchmark::State& state, const char* name)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(name));
    LabelViewList views;
    if (!WriteLabelFile(path, label500(), nullptr) || !LoadLabelFile(path, views, nullptr)) {
        state.SkipWithError("cannot make the label");
        return;
    }
    for (auto _ : state)
        if (!SaveLabelFile(path, views, nullptr))
            state.SkipWithError("cannot save the label");
}

void BM_OpenZrfIntoView(benchmark::State& state)
{
    intoViews(state, "label.zrf");
}
void BM_OpenZrxIntoView(benchmark::State& state)
{
    intoViews(state, "label.zrx");
}
void BM_SaveZrfFromView(benchmark::State& state)
{
    fromViews(state, "label.zrf");
}
void BM_SaveZrxFromView(benchmark::State& state)
{
    fromViews(state, "label.zrx");
}

// The macro holds the tail of a call chain and works only after "->". Each use registers three
// runs, whose argument reaches the benchmark as state.range(0).
#define TK_SIZES Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_SaveZrf)->TK_SIZES;
BENCHMARK(BM_OpenZrf)->TK_SIZES;
BENCHMARK(BM_SaveZrx)->TK_SIZES;
BENCHMARK(BM_OpenZrx)->TK_SIZES;
BENCHMARK(BM_BuildXmlText)->TK_SIZES;
BENCHMARK(BM_ReadXmlText)->TK_SIZES;
#undef TK_SIZES
BENCHMARK(BM_DecodeZrf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenZrfIntoView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenZrxIntoView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveZrfFromView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveZrxFromView)->Unit(benchmark::kMillisecond);

} // namespace

// Label views are widgets: the benchmark runs inside an application object.
int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform when it is made. Unlike a
    // check for an empty variable, this replaces a platform set by the caller.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
