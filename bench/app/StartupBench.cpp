// Start-up to a shown main window: CBrovanelApp's start-up with its own
// services (the settings file, the desktop's file types, libPrentiq.so beside
// the program, the system's and the printers' fonts, the USB watch), opening
// a label as the desktop does, until the frame is shown and painted; then
// its shutdown, outside the measured time. The application object of Qt is
// made once, before the runs.

#include "app/frame/CBrovanelApp.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

void BM_StartToShownMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        tk::frame::CBrovanelApp::Services s = tk::frame::CBrovanelApp::DefaultServices();
        s.programPath = [] { return QStringLiteral(TK_BIN_DIR "/tarnwick"); };
        auto app = std::make_unique<tk::frame::CBrovanelApp>(s);
        const bool run =
            app->InitInstance({QStringLiteral("--open"), QStringLiteral(TK_LABEL_FILE)});
        QApplication::processEvents();
        app->mainFrame()->grab(); // painted once
        state.PauseTiming();
        if (!run || !app->mainFrame()->isVisible())
            state.SkipWithError("the main window did not come up");
        app->ExitInstance();
        app.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToShownMainWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and desktop files of its own, so no user's files change.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
