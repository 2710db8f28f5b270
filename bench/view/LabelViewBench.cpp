// The label view with 500 components: one dragged across the others and
// the band dragged over them, each step a move event handled and the frame
// painted again, and a whole repaint at 100% and 400%.

#include "editor/view/LabelView.h"
#include "model/Page.h"
#include "model/components/ComponentFactory.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <memory>

using namespace tk;

namespace {

// A shown view of a 100 x 60 mm label holding 500 rectangles and texts.
std::unique_ptr<CLabelView> fullView(float zoom)
{
    // Needs the application object from main. The page and zoom are set before any component is
    // made, because components are created with the view's scale at that zoom.
    auto view = std::make_unique<CLabelView>();
    view->resize(1000, 700);
    view->show();
    view->OnInitialUpdate();
    PageRecord r = CPage::defaultRecord();
    r.set(PageRecord::PageWidth, 100.0f);
    r.set(PageRecord::PageHeight, 60.0f);
    r.set(PageRecord::LabelWidth, 100.0f);
    r.set(PageRecord::LabelHeight, 60.0f);
    view->ApplyPageRecord(r);
    view->RelayoutForSize(0, 0);
    view->setZoom(zoom);
    LabelDocument& d = view->document();
    // Read after setZoom; a scale taken earlier would belong to another zoom.
    const float sx = view->scaleX(), sy = view->scaleY();
    JqxDevice dc{nullptr, sx, sy};
    for (int i = 0; i < 500; ++i) {
        // 25 columns 4 mm apart and 20 rows 3 mm apart: component 27 starts at (8, 3) and the
        // last, 499, at (96, 57), still on the label.
        const float x = float(i % 25) * 4.0f, y = float(i / 25) * 3.0f;
        // Odd numbers become boxes and even ones texts. Setting BOXES in the environment makes all
        // of them boxes, which takes text drawing out of the figures.
        if (i % 2 || qEnvironmentVariableIsSet("BOXES"))
            d.addComponent(CreateBoxComponent(&dc, x, y, sx, sy, 8));
        else
            d.addComponent(CreateTextComponent(x, y, std::u16string_view(u"Abc 123"), sx, sy, 8));
    }
    // Handles what showing and filling the view has queued, so that work doesn't fall into the
    // first timed step.
    QApplication::processEvents();
    return view;
}

// A move carries no button of its own, only those held down, as Qt defines it; press and release
// name the left button. sendEvent returns once the event is handled, so the handling is inside the
// timed step.
void send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void BM_DragOverFullLabel(benchmark::State& state)
{
    auto view = fullView(1.0f);
    QWidget* vp = view->viewport();
    LabelDocument& d = view->document();
    // The last component added is number 499, a box near the bottom right corner, so a drag up and
    // to the left crosses the others.
    const ComponentId id = d.components().back().id;
    JqxRect px;
    JQX_GetCrisisRectPx(d.component(id)->component(), &px);
    // The press goes to the middle of the box, turned from view pixels into viewport coordinates,
    // since the events are sent to the viewport.
    const QPoint start =
        view->toViewport(QPoint((px.left + px.right) / 2, (px.top + px.bottom) / 2));
    send(vp, QEvent::MouseMove, start, Qt::NoButton);
    send(vp, QEvent::MouseButtonPress, start, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 200;
        // Every position is counted from the start point, so steps don't add up: step 199 is 597
        // pixels left and 199 up, and the next step returns to the start.
        send(vp, QEvent::MouseMove, start - QPoint(step * 3, step), Qt::LeftButton);
        // repaint() paints at once, where update() would only queue a paint and leave it out of
        // the measured step.
        vp->repaint();
    }
    // Ends the drag before the view is destroyed, outside the timed loop.
    send(vp, QEvent::MouseButtonRelease, start, Qt::NoButton);
}
BENCHMARK(BM_DragOverFullLabel)->Unit(benchmark::kMillisecond);

// The band dragged over the full label from empty paper.
void BM_BandOverFullLabel(benchmark::State& state)
{
    auto view = fullView(1.0f);
    QWidget* vp = view->viewport();
    // Lies up and left of the origin, where the first component starts, so the press takes hold of
    // no component.
    const QPoint start = view->toViewport(QPoint(-5, -5));
    send(vp, QEvent::MouseMove, start, Qt::NoButton);
    send(vp, QEvent::MouseButtonPress, start, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 200;
        // The fixed 10 pixels keep the band from shrinking to nothing at step 0; it runs from 10 x
        // 10 to 607 x 209 pixels.
        send(vp, QEvent::MouseMove, start + QPoint(10 + step * 3, 10 + step), Qt::LeftButton);
        vp->repaint();
    }
    send(vp, QEvent::MouseButtonRelease, start, Qt::NoButton);
}
BENCHMARK(BM_BandOverFullLabel)->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state)
{
    // The argument is the zoom in percent, so 400 gives a factor of 4.
    auto view = fullView(float(state.range(0)) / 100.0f);
    QWidget* vp = view->viewport();
    for (auto _ : state)
        vp->repaint();
}
BENCHMARK(BM_FullRepaint)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

// The application lives for the whole run and goes before the engine's own
// statics.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt takes its own options out of argv first, then the benchmark library takes its own;
    // whatever is left is unknown and ends the program with 1.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
