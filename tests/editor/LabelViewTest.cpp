// The label view under the offscreen platform: its state when new, the
// resolution and page it is given, where it paints the label and its
// components at two zooms and two scroll positions, what it tells its work
// area, and how it shares its document with a print job.

#include "editor/view/LabelView.h"
#include "editor/print/LabelRender.h"
#include "editor/view/LabelViewPrintFace.h"
#include "model/SettingsStore.h"
#include "model/components/ComponentFactory.h"
#include "model/components/ContentLinks.h"
#include "platform/database/Database.h"
#include "platform/datasource/DataSourceList.h"
#include "platform/win/Message.h"
#include "tests/editor/LabelViewTestData.h"
#include "tests/editor/WorkAreaStandIn.h"

#include <gtest/gtest.h>

#include "tests/support/WaitFor.h"

#include <QBuffer>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

using namespace tk;
using namespace tk::win;
using tk::test::pageOf;
using tk::test::WorkAreaStandIn;

namespace {

// Encodes a picture of one colour as PNG in memory. QBuffer writes into `bytes`, which the return
// copies. The iterators point to char and do not fit an initializer list of bytes, so the braces
// pick the vector's range constructor. Callers pass the vector's size on as the byte count that
// goes with the picture.
std::vector<std::uint8_t> solidPng(QColor color, int w = 16, int h = 16)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

// A shown view whose client area is exactly `client`.
void showWithClient(CLabelView& view, QSize client)
{
    // A failed ASSERT in here leaves only this helper, not the test that called it, so the test
    // would carry on with a view of the wrong size.
    view.resize(client);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Frame and scroll bars take their share of the widget, so the widget is grown by what the
    // viewport lacks: 985 wide with 1000 wanted adds 15. A new size can itself change that share,
    // hence up to three rounds and a final check.
    for (int i = 0; i < 3 && view.viewport()->size() != client; ++i)
        view.resize(view.size() + client - view.viewport()->size());
    ASSERT_EQ(view.viewport()->size(), client);
}

// Returns the smallest rectangle around the pixels that satisfy `ink`, as the union of 1 x 1
// rectangles. With no such pixel the result stays the null rectangle, which callers test with
// isEmpty.
QRect boundsOf(const QImage& img, QRect area, const std::function<bool(QRgb)>& ink)
{
    QRect found;
    // Clipping to the image keeps pixel() within bounds. An area wholly outside becomes empty, and
    // the loops then do not run.
    area &= img.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ink(img.pixel(x, y)))
                found |= QRect(x, y, 1, 1);
    return found;
}

// One channel below 250 is enough, so pale greys and colours count as ink while the last few
// levels next to white do not. The grey background counts as ink too, so a search with this test
// has to stay on the paper.
bool notWhite(QRgb p)
{
    return qRed(p) < 250 || qGreen(p) < 250 || qBlue(p) < 250;
}

// The limits leave room for blended pixels at an edge. White fails on green and blue, black fails
// on red.
bool isRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

// Compares the four edges one by one, so a box of the right size in the wrong place fails, as does
// one in the right place with the wrong size.
bool nearly(QRect a, QRect b, int tolerance)
{
    return std::abs(a.left() - b.left()) <= tolerance && std::abs(a.top() - b.top()) <= tolerance &&
           std::abs(a.right() - b.right()) <= tolerance &&
           std::abs(a.bottom() - b.bottom()) <= tolerance;
}

// The millimetre box mapped the way the view maps it.
QRect expectedDeviceRect(const CLabelView& v, float left, float top, float w, float h)
{
    // The origin and the scroll position share one coordinate space, so their difference is where
    // the label's top left corner falls in the window.
    const QPoint off = v.labelOrigin() - v.scrollPosition();
    // Both edges are rounded, never the width, so boxes that meet in millimetres also meet in
    // pixels. At scale 9.9 and offset 5, left 36 and width 10 give 356 + 5 = 361 and 455 + 5 =
    // 460.
    const int x0 = int(std::lround(left * v.scaleX())) + off.x();
    const int y0 = int(std::lround(top * v.scaleY())) + off.y();
    const int x1 = int(std::lround((left + w) * v.scaleX())) + off.x();
    const int y1 = int(std::lround((top + h) * v.scaleY())) + off.y();
    // A QRect built from two points includes both, so the far edges step back by one: 361 to 459
    // is 99 pixels wide.
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

} // namespace

// Pins the start values that the other tests build on, such as the origin (1600, 1600), the scroll
// position (2500, 1580) and 8 dots per mm. Changing a default here shifts the numbers expected
// further down.
TEST(LabelViewState, ANewViewHasItsDefaults)
{
    CLabelView view;
    view.OnInitialUpdate();
    const LabelDocument& d = view.document();
    EXPECT_FLOAT_EQ(view.zoom(), 1.0f);
    EXPECT_EQ(view.labelOrigin(), QPoint(1600, 1600));
    EXPECT_EQ(view.scrollPosition(), QPoint(2500, 1580));
    EXPECT_EQ(view.horizontalScrollBar()->singleStep(), 10);
    EXPECT_EQ(view.horizontalScrollBar()->pageStep(), 100);
    EXPECT_EQ(d.mode, ViewMode::Idle);
    EXPECT_EQ(d.tool, DrawingTool::Select);
    EXPECT_EQ(d.toolCursorIds[0], 100);
    EXPECT_EQ(d.toolCursorIds[1], 200);
    EXPECT_TRUE(view.drawingEnabled());
    EXPECT_FALSE(d.modified);
    EXPECT_FALSE(d.grid);
    EXPECT_FALSE(d.numbering);
    EXPECT_TRUE(d.filePath().empty());
    EXPECT_TRUE(d.components().empty());
    EXPECT_TRUE(d.selection().empty());
    EXPECT_TRUE(d.decorations().empty());
    EXPECT_TRUE(d.connections().empty());
    EXPECT_EQ(d.dotsPerMm(), 8);
    EXPECT_GT(view.scaleX(), 0);
    // The page: the new-label defaults, the print offset from the settings.
    PageRecord expected = CPage::defaultRecord();
    // The offset comes from the settings and not from the page defaults, so it is read the same
    // way here. A fixed number would make the test depend on the settings it runs with.
    expected.set(PageRecord::Offset, GetSettingPrintOffset());
    EXPECT_TRUE(d.pageRecord() == expected);
    // The print settings block of a new label.
    const PrintSettingsBlock& ps = d.printSettings();
    EXPECT_EQ(ps.get(PrintSettingsBlock::SameLabelCopies), 1);
    EXPECT_EQ(ps.get(PrintSettingsBlock::SerialLabelCount), 1);
    EXPECT_EQ(ps.get(PrintSettingsBlock::CommandForm), 1);
    EXPECT_EQ(ps.get(PrintSettingsBlock::NetworkPort), 9001);
    EXPECT_EQ(ps.get(PrintSettingsBlock::SerialPort), 1);
    EXPECT_EQ(ps.get(PrintSettingsBlock::BaudRate), 19200);
    EXPECT_EQ(ps.parity(), u'N');
    EXPECT_TRUE(ps.get(PrintSettingsBlock::UsbDevicePath).empty());
}

TEST(LabelViewState, PrinterResolutionTable)
{
    struct Row
    {
        int dpi;
        int dots;
        bool repaint;
    };
    // The rows run in order on one view, and each starts from the resolution the row before left.
    // The dots are dpi / 25.4 rounded: 203 gives 7.99, so 8; 300 gives 11.8, so 12; 600 gives
    // 23.6, so 24. A repaint is expected just where the dots change, which is why 300 comes up
    // again after 600 and then once more unchanged.
    const Row rows[] = {
        {203, 8, false}, {300, 12, true}, {600, 24, true}, {300, 12, true}, {300, 12, false}};
    CLabelView view;
    showWithClient(view, {400, 300});
    auto box = CreateBoxComponent(nullptr, 1, 1, 1, 1, 8);
    view.document().addComponent(std::move(box));
    int paints = 0;
    QObject::connect(&view, &CLabelView::paintTimeMeasured, [&] { ++paints; });
    // Paints still pending from showing the view and adding the box are used up here, so that they
    // are not counted for the first row.
    QCoreApplication::processEvents();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dpi);
        paints = 0;
        view.SetPrinterDpi(r.dpi);
        // A repaint may be queued rather than done at once, so the events have to run before the
        // count is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(view.document().printerDpi(), r.dpi);
        EXPECT_EQ(view.document().pageRecord().get(PageRecord::Dpi), r.dpi);
        EXPECT_EQ(view.document().dotsPerMm(), r.dots);
        EXPECT_EQ(paints > 0, r.repaint);
    }
    // A device that reports no resolution changes nothing.
    view.SetPrinterDpi(0);
    // Zero and negative values leave both the record and the dots as the last row set them, 300
    // and 12.
    view.SetPrinterDpi(-203);
    EXPECT_EQ(view.document().pageRecord().get(PageRecord::Dpi), 300);
    EXPECT_EQ(view.document().dotsPerMm(), 12);
    // A page applied brings its own resolution.
    PageRecord r = pageOf(60, 40);
    r.set(PageRecord::Dpi, 600);
    view.ApplyPageRecord(r);
    EXPECT_EQ(view.document().dotsPerMm(), 24);
}

TEST(LabelViewLayout, RulerScaleThenOriginOnEveryFit)
{
    WorkAreaStandIn workArea;
    CLabelView view;
    view.setWorkAreaWindow(&workArea);
    view.OnInitialUpdate();
    showWithClient(view, {1000, 720});
    // The ruler origins expected below are worked out from scroll position (2500, 1580), so it is
    // set again after the window has been shown and resized.
    view.setScrollPosition(kInitialScroll);
    {
        // The page is written straight into the document, under its lock, instead of through
        // ApplyPageRecord. The explicit fit below is then the step under test.
        auto lock = view.document().lock();
        view.document().page().setRecord(pageOf(100, 50));
    }
    // Messages from the set-up are dropped, so the count of two belongs to the fit alone.
    workArea.received.clear();
    const QRect r = view.FitLabelToWindow();
    // The page is 100 x 50 mm and the width is what limits it: 990 / 100 and 495 / 50 both give
    // 9.9 pixels per mm, and 495 is well within the 720 available.
    EXPECT_EQ(r, QRect(0, 0, 990, 495));
    ASSERT_EQ(workArea.received.size(), 2u);
    EXPECT_EQ(workArea.received[0].message, WM_WA_RULER_SCALE);
    EXPECT_FLOAT_EQ(workArea.received[0].f[0], 9.9f);
    EXPECT_FLOAT_EQ(workArea.received[0].f[1], 9.9f);
    EXPECT_EQ(workArea.received[1].message, WM_WA_RULER_ORIGIN);
    // The fit sets the scale but leaves the origin at 1600, so the rulers are told origin less
    // scroll: -900 across and 20 down.
    EXPECT_EQ(workArea.received[1].i[0], 1600 - 2500);
    EXPECT_EQ(workArea.received[1].i[1], 1600 - 1580);

    // Relayout: fit, centre, origin again (now the centred origin less scroll).
    workArea.received.clear();
    view.RelayoutForSize(1000, 720);
    // Centring uses the room left over: (1000 - 990) / 2 = 5 and (720 - 495) / 2 = 112, the half
    // pixel dropped. Both are added to the scroll position, so the label sits in the middle of
    // what the window shows.
    EXPECT_EQ(view.labelOrigin(), QPoint(2500 + 5, 1580 + 112));
    ASSERT_NE(workArea.last(WM_WA_RULER_ORIGIN), nullptr);
    EXPECT_EQ(workArea.last(WM_WA_RULER_ORIGIN)->i[0], 5);
    EXPECT_EQ(workArea.last(WM_WA_RULER_ORIGIN)->i[1], 112);

    // Scrolling moves the rulers with the new position.
    workArea.received.clear();
    view.setScrollPosition({2550, 1600});
    ASSERT_NE(workArea.last(WM_WA_RULER_ORIGIN), nullptr);
    // Only the scroll position moved, the origin stays at (2505, 1692): the rulers get -45 and 92.
    EXPECT_EQ(workArea.last(WM_WA_RULER_ORIGIN)->i[0], 2505 - 2550);
    EXPECT_EQ(workArea.last(WM_WA_RULER_ORIGIN)->i[1], 1692 - 1600);

    // An empty page: no change, no message.
    workArea.received.clear();
    {
        auto lock = view.document().lock();
        // With a width of 0 there is no scale to work out. The fit returns a null rectangle and
        // keeps the former label rectangle and scale, so later drawing does not divide by zero or
        // draw at scale zero.
        view.document().page().setRecord(pageOf(0, 50));
    }
    EXPECT_TRUE(view.FitLabelToWindow().isNull());
    EXPECT_EQ(view.labelRect(), QRect(0, 0, 990, 495));
    EXPECT_FLOAT_EQ(view.scaleX(), 9.9f);
    EXPECT_TRUE(workArea.received.empty());
}

TEST(LabelViewLayout, ATinyWindowNeverGivesANegativeOrZeroScale)
{
    CLabelView view;
    view.OnInitialUpdate();
    showWithClient(view, {400, 300});
    view.ApplyPageRecord(pageOf(100, 50));
    const float sx = view.scaleX();
    ASSERT_GT(sx, 0);
    // The sizes cover both sides too small, then one side at a time. RelayoutForSize gets them
    // less 20, so it also meets negative lengths such as -8 and -19.
    for (QSize tiny : {QSize(12, 12), QSize(1, 200), QSize(200, 1)}) {
        view.resize(tiny);
        QCoreApplication::processEvents();
        view.FitLabelToWindow();
        view.RelayoutForSize(tiny.width() - 20, tiny.height() - 20);
        EXPECT_GT(view.scaleX(), 0);
        EXPECT_GT(view.scaleY(), 0);
        EXPECT_GE(view.labelRect().width(), 1);
    }
    view.setZoom(0.0001f);
    EXPECT_FLOAT_EQ(view.zoom(), CLabelView::kMinZoom);
    EXPECT_GT(view.scaleX(), 0);
    // A zoom rectangle of no width is ignored; a wide one zooms from the
    // present zoom.
    view.setZoom(2.0f);
    // The corners are one pixel apart, which still counts as too narrow to zoom to.
    view.ZoomToRectangle(100, 0, 101, 50);
    EXPECT_FLOAT_EQ(view.zoom(), 2.0f);
    const int w = view.clientSize().width();
    view.ZoomToRectangle(0, 0, w / 2, 0);
    // The new zoom is the present one times client width over rectangle width, about 4 here. The
    // integer half matters for odd widths: 401 / 2 is 200, which gives 4.01. The rectangle has no
    // height, so only its width can have counted.
    EXPECT_NEAR(view.zoom(), 2.0f * w / (w / 2), 1e-4);
}

TEST(LabelViewPaint, FourComponentsAtTwoZoomsAndTwoScrollPositions)
{
    WorkAreaStandIn workArea;
    CLabelView view;
    view.setWorkAreaWindow(&workArea);
    view.OnInitialUpdate();
    showWithClient(view, {1000, 720});
    view.ApplyPageRecord(pageOf(100, 50));
    view.RelayoutForSize(1000, 720);
    ASSERT_FLOAT_EQ(view.scaleX(), 9.9f);

    const float sx = view.scaleX(), sy = view.scaleY();
    const float dots = float(view.document().dotsPerMm());
    auto text = CreateTextComponent(2, 2, u"AB", sx, sy, dots);
    auto code = CreateBarcodeComponent(nullptr, 2, 11, sx, sy, dots);
    auto box = CreateBoxComponent(nullptr, 36, 2, sx, sy, dots);
    // The size is set on the engine's component, past its manager, so PullAttributes has to follow
    // for the manager to take it over.
    JQX_SetWidth(box->component(), 10);
    JQX_SetHeight(box->component(), 8);
    box->PullAttributes();
    auto picture = CreatePictureComponent(nullptr, 36, 14, sx, sy, dots);
    const auto red = solidPng(QColor(255, 0, 0));
    // The struct holds just a length and a pointer into `red`, so the vector has to be alive while
    // the engine reads it.
    const JqxPicture img{std::uint32_t(red.size()), red.data()};
    ASSERT_EQ(JQX_SetPicture(picture->component(), &img), JqxOk);
    // The check below finds the picture by its red pixels, so it has to be drawn in colour.
    JQX_GetPictureAttrib(picture->component())->set(PictureAttributeRecord::ShowColor, 1);
    JQX_SetWidth(picture->component(), 10);
    JQX_SetHeight(picture->component(), 8);
    picture->PullAttributes();
    // The handles are taken before the managers are moved into the document, as `text` and `code`
    // can no longer be used afterwards.
    const JqxHandle hText = text->component(), hCode = code->component();
    LabelDocument& d = view.document();
    d.addComponent(std::move(text));
    d.addComponent(std::move(code));
    d.addComponent(std::move(box));
    d.addComponent(std::move(picture));

    // Run once for every mix of zoom and scroll. It works out the expected places from the view's
    // present scale, origin and scroll position, so the same checks hold at each stop.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const QImage frame = view.renderImage();
        const QPoint off = view.labelOrigin() - view.scrollPosition();
        // The label's area: white paper inside, background just outside.
        const QRect label = view.labelRect().translated(off);
        // At zoom 2 the label is larger than the window, so pixels are sampled only in the part
        // that shows. Sampling at its own corners would read outside the frame.
        const QRect visible = label & frame.rect();
        EXPECT_EQ(frame.pixel(visible.left() + 1, visible.bottom() - 1), qRgb(255, 255, 255));
        // The strip beside the label exists only while that edge is in the window. With the origin
        // at (2505, 1692) and the scroll position at (2550, 1600) the offset is (-45, 92): the
        // left edge is out of sight and only the strip above can be sampled.
        if (label.left() > 0) {
            EXPECT_EQ(frame.pixel(label.left() - 1, label.top() + 1), qRgb(150, 150, 150));
        }
        if (label.top() > 0) {
            EXPECT_EQ(frame.pixel(visible.left() + 1, label.top() - 1), qRgb(150, 150, 150));
        }
        // The picture fills its millimetre box mapped by scale and offset.
        // Only what lies on the paper and in the window is looked at.
        auto search = [&](QRect r, int margin) {
            return r.adjusted(-margin, -margin, margin, margin) & visible;
        };
        const QRect pic = expectedDeviceRect(view, 36, 14, 10, 8);
        EXPECT_TRUE(nearly(boundsOf(frame, search(pic, 20), isRed), pic & visible, 1));
        // The box's frame lies on its mapped box.
        const QRect bx = expectedDeviceRect(view, 36, 2, 10, 8);
        const QRect bxInk = boundsOf(frame, search(bx, 20), notWhite);
        EXPECT_TRUE(nearly(bxInk, bx & visible, 2))
            << bxInk.x() << "," << bxInk.y() << " " << bxInk.width() << "x" << bxInk.height()
            << " expected " << bx.x() << "," << bx.y() << " " << bx.width() << "x" << bx.height();
        // Text and barcode draw inside the frame the engine reports for them,
        // mapped the same way.
        for (JqxHandle h : {hText, hCode}) {
            JqxRectF mm;
            ASSERT_EQ(JQX_GetCrisisRect(h, &mm), JqxOk);
            const QRect r =
                expectedDeviceRect(view, mm.left, mm.top, mm.right - mm.left, mm.bottom - mm.top);
            const QRect ink = boundsOf(frame, search(r, 20), notWhite);
            ASSERT_FALSE(ink.isEmpty());
            // Glyphs and bars need not fill the frame the engine reports, so the ink has to lie
            // within it, give or take 3 pixels, and not match it. The check for empty ink before
            // this catches a component that was not drawn at all.
            EXPECT_TRUE(r.adjusted(-3, -3, 3, 3).contains(ink))
                << h << ": " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                << ink.height() << " in " << r.x() << "," << r.y() << " " << r.width() << "x"
                << r.height();
        }
        // The shown frame is the same picture.
        view.viewport()->repaint();
        // QImage compares the pixel format as well as the pixels, so the grab is converted to the
        // format of the frame first.
        EXPECT_EQ(view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32), frame);
    };
    check("zoom 1");
    {
        // The whole label in view: its edges where the formulas put them,
        // (1000 - 990) / 2 across and (720 - 495) / 2 down.
        const QImage f = view.renderImage();
        // The far edges are inclusive: the label covers 5 to 994 across and 112 to 606 down, so
        // the last paper pixel is (994, 606) and the first grey one diagonally beyond it is (995,
        // 607).
        const QRect label(5, 112, 990, 495);
        EXPECT_EQ(view.labelRect().translated(view.labelOrigin() - view.scrollPosition()), label);
        const QRgb white = qRgb(255, 255, 255), grey = qRgb(150, 150, 150);
        for (QPoint corner :
             {label.topLeft(), label.topRight(), label.bottomLeft(), label.bottomRight()}) {
            EXPECT_EQ(f.pixel(corner), white) << corner.x() << "," << corner.y();
            // Steps one pixel away from the label on each axis: back from the left and top edges,
            // on from the right and bottom ones.
            const QPoint out(corner.x() + (corner.x() == label.left() ? -1 : 1),
                             corner.y() + (corner.y() == label.top() ? -1 : 1));
            EXPECT_EQ(f.pixel(out), grey) << out.x() << "," << out.y();
        }
    }
    // Zoom 2: the label doubles about the same origin.
    view.setZoom(2.0f);
    EXPECT_FLOAT_EQ(view.scaleX(), 19.8f);
    EXPECT_EQ(view.labelRect(), QRect(0, 0, 1980, 990));
    EXPECT_FLOAT_EQ(workArea.last(WM_WA_RULER_SCALE)->f[0], 19.8f);
    check("zoom 2");
    view.setScrollPosition({2550, 1600});
    EXPECT_EQ(workArea.last(WM_WA_RULER_ORIGIN)->i[0], view.labelOrigin().x() - 2550);
    check("zoom 2, scrolled");
    // Going back to zoom 1 while still scrolled shows that the offset and the scale work
    // independently of each other.
    view.setZoom(1.0f);
    check("zoom 1, scrolled");
}

TEST(LabelViewPaint, BackgroundShapeAndSelection)
{
    CLabelView view;
    view.OnInitialUpdate();
    showWithClient(view, {600, 400});
    PageRecord r = pageOf(100, 50);
    r.set(PageRecord::CornerRadius, 5.0f);
    view.ApplyPageRecord(r);
    view.RelayoutForSize(600, 400);
    const QPoint off = view.labelOrigin() - view.scrollPosition();
    const QRect label = view.labelRect().translated(off);

    struct Row
    {
        bool templ, two, active;
        QRgb edge, inner;
    };
    // The first row sets all three flags, so the template colour has to win over the other two.
    // The coloured edge needs two views and the active one of them; with either missing the plain
    // grey is left. The edge is seen at pixels 1 and 2 and is over by pixel 3.
    const Row rows[] = {
        {true, true, true, qRgb(130, 130, 100), qRgb(130, 130, 100)},
        {false, true, true, qRgb(200, 100, 50), qRgb(100, 100, 100)},
        {false, true, false, qRgb(150, 150, 150), qRgb(150, 150, 150)},
        {false, false, true, qRgb(150, 150, 150), qRgb(150, 150, 150)},
    };
    for (const Row& row : rows) {
        view.setTemplateFlag(row.templ);
        view.setTwoViews(row.two);
        view.setActive(row.active);
        const QImage f = view.renderImage();
        EXPECT_EQ(f.pixel(1, 1), row.edge);
        EXPECT_EQ(f.pixel(2, 200), row.edge);
        EXPECT_EQ(f.pixel(3, 3), row.inner);
        // The rounded corner shows the background; the middle is paper.
        EXPECT_EQ(f.pixel(label.topLeft() + QPoint(1, 1)), row.inner);
        EXPECT_EQ(f.pixel(label.center()), qRgb(255, 255, 255));
        EXPECT_EQ(f.pixel(label.left() + 1, label.center().y()), qRgb(255, 255, 255));
    }
    view.setTwoViews(false);

    // A selected component shows its marks; deselected, none.
    auto box = CreateBoxComponent(nullptr, 20, 10, view.scaleX(), view.scaleY(), 8);
    const ComponentId id = view.document().addComponent(std::move(box));
    // A window of 14 x 14 mm that starts 2 mm above and to the left of the box, so that marks
    // sitting outside the box's own corner are caught too.
    const QRect around =
        QRect(label.topLeft() + QPoint(int(18 * view.scaleX()), int(8 * view.scaleY())),
              QSize(int(14 * view.scaleX()), int(14 * view.scaleY())));
    auto marks = [&] {
        const QImage f = view.renderImage();
        // Marks are told by being strongly blue with little red, which neither black ink, white
        // paper nor the grey background matches.
        return boundsOf(f, around, [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 100; });
    };
    EXPECT_TRUE(marks().isEmpty());
    ASSERT_TRUE(view.document().select(id));
    EXPECT_EQ(JQX_IsSelected(view.document().component(id)->component()), 1);
    EXPECT_FALSE(marks().isEmpty());
    view.document().clearSelection();
    EXPECT_EQ(JQX_IsSelected(view.document().component(id)->component()), 0);
    EXPECT_TRUE(marks().isEmpty());
}

TEST(LabelViewPaint, GridAndLayoutCells)
{
    CLabelView view;
    view.OnInitialUpdate();
    showWithClient(view, {1000, 720});
    PageRecord r = pageOf(100, 50);
    // Two columns of 40 mm on 100 mm leave 20 mm between them, two rows of 20 mm on 50 mm leave 10
    // mm. The cells therefore span 0 to 40 and 60 to 100 across, 0 to 20 and 30 to 50 down. The
    // four points sampled are the first cell, the gap between columns, the last cell and the gap
    // between rows.
    r.set(PageRecord::LabelWidth, 40.0f);
    r.set(PageRecord::LabelHeight, 20.0f);
    r.set(PageRecord::Rows, 2);
    r.set(PageRecord::Columns, 2);
    r.set(PageRecord::PageMode, 1);
    view.ApplyPageRecord(r);
    view.RelayoutForSize(1000, 720);
    const QPoint off = view.labelOrigin() - view.scrollPosition();
    const float s = view.scaleX();
    QImage f = view.renderImage();
    // Cells of 40 x 20 mm with gaps of 20 mm across and 10 mm down.
    EXPECT_EQ(f.pixel(off + QPoint(int(20 * s), int(10 * s))), qRgb(255, 255, 255));
    EXPECT_EQ(f.pixel(off + QPoint(int(50 * s), int(10 * s))), qRgb(150, 150, 150));
    EXPECT_EQ(f.pixel(off + QPoint(int(80 * s), int(40 * s))), qRgb(255, 255, 255));
    EXPECT_EQ(f.pixel(off + QPoint(int(20 * s), int(25 * s))), qRgb(150, 150, 150));

    // A plain page replaces the whole record, cells included, so the grid is looked at on unbroken
    // paper.
    view.ApplyPageRecord(pageOf(100, 50));
    view.RelayoutForSize(1000, 720);
    view.document().grid = true;
    f = view.renderImage();
    const QPoint o = view.labelOrigin() - view.scrollPosition();
    EXPECT_EQ(f.pixel(o + QPoint(int(3 * s), int(2 * s))), qRgb(0, 0, 0));
    // Four pixels along the same row is paper again, so the grid is made of dots: a drawn line
    // would be black here too.
    EXPECT_EQ(f.pixel(o + QPoint(int(3 * s) + 4, int(2 * s))), qRgb(255, 255, 255));
}

TEST(LabelViewPage, DecorationsAreRebuiltFromTheRecordAndDrawnUnderTheComponents)
{
    CLabelView view;
    view.OnInitialUpdate();
    showWithClient(view, {600, 400});
    CPage page;
    page.setRecord(pageOf(100, 50));
    const auto blue = solidPng(QColor(0, 0, 255));
    PageRecord& r = page.record();
    r.set(PageRecord::BackgroundOn, 1);
    // The count in the record and the bytes in the page are stored separately and have to agree,
    // so they are set together.
    r.set(PageRecord::BackgroundByteCount, std::int32_t(blue.size()));
    r.set(PageRecord::BackgroundMarginLeft, 10.0f);
    r.set(PageRecord::BackgroundMarginTop, 5.0f);
    page.setDecorationBytes(DecorationKind::Background, blue);
    // A lace turned on without its picture is turned off.
    r.set(PageRecord::LeftLaceOn, 1);
    // The count claims 100 bytes but none are stored for this lace. Applying the page has to clear
    // both the switch and the count.
    r.set(PageRecord::LeftLaceByteCount, 100);
    // A tail strip with a picture but turned off loses the picture.
    page.setDecorationBytes(DecorationKind::TailStrip, blue);
    view.ApplyPageRecord(page);
    view.RelayoutForSize(600, 400);

    const LabelDocument& d = view.document();
    ASSERT_EQ(d.decorations().size(), 1u);
    EXPECT_EQ(d.decorations()[0].kind, DecorationKind::Background);
    EXPECT_EQ(d.pageRecord().get(PageRecord::LeftLaceOn), 0);
    EXPECT_EQ(d.pageRecord().get(PageRecord::LeftLaceByteCount), 0);
    EXPECT_TRUE(d.page().decorationBytes(DecorationKind::TailStrip).empty());
    EXPECT_EQ(d.page().decorationBytes(DecorationKind::Background), blue);

    const QPoint off = view.labelOrigin() - view.scrollPosition();
    const float s = view.scaleX();
    const QImage f = view.renderImage();
    // With margins of 10 mm left and 5 mm top, (5, 2) is still paper while (11, 6) is just inside
    // the picture. The ink at (50, 30) shows that the small 16 x 16 picture is stretched over the
    // area.
    EXPECT_EQ(f.pixel(off + QPoint(int(5 * s), int(2 * s))), qRgb(255, 255, 255));
    // Decorations show as the printer prints them: this blue is ink.
    EXPECT_EQ(f.pixel(off + QPoint(int(50 * s), int(30 * s))), qRgb(0, 0, 0));
    EXPECT_EQ(f.pixel(off + QPoint(int(11 * s), int(6 * s))), qRgb(0, 0, 0));
    // Applying the page again keeps one entry per kind.
    view.ApplyPageRecord(view.document().page());
    EXPECT_EQ(view.document().decorations().size(), 1u);
}

TEST(LabelViewPage, APageCopiedBetweenViewsSharesNoPicture)
{
    CLabelView a, b;
    CPage page;
    page.setRecord(pageOf(80, 40));
    const auto green = solidPng(QColor(0, 255, 0));
    page.record().set(PageRecord::BackgroundOn, 1);
    page.record().set(PageRecord::BackgroundByteCount, std::int32_t(green.size()));
    page.setDecorationBytes(DecorationKind::Background, green);
    a.ApplyPageRecord(page);
    // As the work area hands the sender's page to the other view.
    b.ApplyPageRecord(a.document().page());
    ASSERT_EQ(b.document().decorations().size(), 1u);
    const auto red = solidPng(QColor(255, 0, 0), 8, 8);
    {
        // The page is changed under the document's lock, as a print job may be reading it from its
        // own thread.
        auto lock = b.document().lock();
        b.document().page().setDecorationBytes(DecorationKind::Background, red);
    }
    b.ReleaseLabelContents();
    EXPECT_TRUE(b.document().page().decorationBytes(DecorationKind::Background).empty());
    // View b has replaced its picture and then released it. Had the two pages shared the bytes,
    // a's picture would be red or gone by now.
    EXPECT_EQ(a.document().page().decorationBytes(DecorationKind::Background), green);
    EXPECT_EQ(a.document().decorations().size(), 1u);
    // The pointer slots carry nothing in either view.
    EXPECT_EQ(a.document().pageRecord().get(PageRecord::BackgroundBytes), 0u);
    // A's own page applied to itself changes nothing.
    a.ApplyPageRecord(a.document().page());
    EXPECT_EQ(a.document().page().decorationBytes(DecorationKind::Background), green);
}

TEST(LabelViewState, ReleaseEmptiesEverythingOfTheLabel)
{
    CLabelView view;
    LabelDocument& d = view.document();
    const ComponentId t = d.addComponent(CreateTextComponent(1, 1, u"x", 1, 1, 8));
    const ComponentId b = d.addComponent(CreateBoxComponent(nullptr, 5, 5, 1, 1, 8));
    d.addComponent(CreateLineComponent(nullptr, 9, 9, 1, 1, 8));
    // The bare handle is kept so that the engine can still be asked about the component after its
    // manager is gone.
    const JqxHandle hb = d.component(b)->component();
    d.select(b);
    d.select(t);
    EXPECT_EQ(JQX_IsSelected(hb), 1);
    // The number the engine holds is the place in the selection, not a yes or no: b was selected
    // first, t second.
    EXPECT_EQ(JQX_IsSelected(d.component(t)->component()), 2);
    d.clipboard().push_back(SnapshotComponent(*d.component(b)));
    // Three bytes are no picture, but that does not matter: the test only asks whether the stored
    // bytes are released.
    d.page().setDecorationBytes(DecorationKind::LeftLace, {1, 2, 3});
    d.page().setDecorationBytes(DecorationKind::RightLace, {1, 2, 3});
    view.ReleaseLabelContents();
    EXPECT_TRUE(d.components().empty());
    EXPECT_TRUE(d.selection().empty());
    EXPECT_TRUE(d.clipboard().empty());
    EXPECT_TRUE(d.decorations().empty());
    EXPECT_TRUE(d.page().decorationBytes(DecorationKind::LeftLace).empty());
    EXPECT_TRUE(d.page().decorationBytes(DecorationKind::RightLace).empty());
    // The engine components went with their managers.
    EXPECT_EQ(JQX_GetComponentKind(hb), 0);
    // Ids are never given twice: the old ones find nothing.
    const ComponentId again = d.addComponent(CreateBoxComponent(nullptr, 5, 5, 1, 1, 8));
    EXPECT_NE(again, b);
    EXPECT_EQ(d.component(b), nullptr);
    EXPECT_FALSE(d.select(b));
}

TEST(LabelViewState, SelectionOrderIsTheEngineOrderNumber)
{
    CLabelView view;
    LabelDocument& d = view.document();
    const ComponentId a = d.addComponent(CreateBoxComponent(nullptr, 0, 0, 1, 1, 8));
    const ComponentId b = d.addComponent(CreateBoxComponent(nullptr, 20, 0, 1, 1, 8));
    const ComponentId c = d.addComponent(CreateBoxComponent(nullptr, 40, 0, 1, 1, 8));
    auto order = [&](ComponentId id) { return JQX_IsSelected(d.component(id)->component()); };
    d.select(a);
    d.select(b);
    d.select(c);
    EXPECT_EQ(order(a), 1);
    EXPECT_EQ(order(c), 3);
    // Selecting a component that is already selected moves it to the end and renumbers the rest:
    // a, b, c becomes b, c, a with the numbers 1, 2, 3.
    d.select(a); // to the end
    EXPECT_EQ(d.selection(), (std::vector<ComponentId>{b, c, a}));
    EXPECT_EQ(order(b), 1);
    EXPECT_EQ(order(a), 3);
    d.deselect(c);
    EXPECT_EQ(order(c), 0);
    // Taking c out of the middle closes the gap, so a moves from 3 to 2. The engine's numbers
    // always run from 1 without holes.
    EXPECT_EQ(order(a), 2);
    // Removing a selected component takes it out of the selection.
    EXPECT_TRUE(d.removeComponent(b));
    EXPECT_EQ(d.selection(), (std::vector<ComponentId>{a}));
    EXPECT_EQ(order(a), 1);
    EXPECT_FALSE(d.removeComponent(b));
}

TEST(LabelViewState, RemovingAComponentRefreshesThoseThatShowItsContent)
{
    CLabelView view;
    LabelDocument& d = view.document();
    auto makeText = [](std::u16string_view name, DataSourceList sources) {
        auto m = CreateTextComponent(0, 0, u"", 1, 1, 8);
        m->SetName(name);
        m->GetDataSourceList() = std::move(sources);
        m->PushAttributes();
        return m;
    };
    auto screen = [](std::u16string_view text) {
        DataSource s;
        // The kind goes in before the typed record is allocated, since that call is given nothing
        // else from which to choose the record type.
        s.rec.set(DataSourceRecord::Kind, kSourceScreen);
        AllocTypedSourceRecord(s);
        s.typedAs<ScreenSourceRecord>()->set(ScreenSourceRecord::Text, text);
        return s;
    };
    DataSource object;
    object.rec.set(DataSourceRecord::Kind, kSourceObject);
    AllocTypedSourceRecord(object);
    object.typedAs<ObjectSourceRecord>()->set(ObjectSourceRecord::ObjectName, u"A");
    const ComponentId a = d.addComponent(makeText(u"A", {screen(u"Hello")}));
    // B shows three sources in a row: "<", the content of the component named A, and ">". What
    // stands between the brackets therefore tells whether A's content arrives.
    const ComponentId b = d.addComponent(makeText(u"B", {screen(u"<"), object, screen(u">")}));
    CComponentManager* source = d.component(a);
    CComponentManager* shower = d.component(b);
    // The tie between the two is built by hand and has three parts: the link in B's middle source,
    // A in B's source list and B in A's dependent list. These are plain pointers and a handle, so
    // removing A has to undo them or B would point at a component that no longer exists.
    shower->GetDataSourceList()[1].typedAs<ObjectSourceRecord>()->set(
        ObjectSourceRecord::Link, std::uint32_t(source->dataSourceManager()));
    shower->GetSourceList().push_back(source);
    source->GetDependentList().push_back(shower);
    // makeText pushed B's attributes before the link was known, so they are pushed again before
    // the refresh.
    shower->PushAttributes();
    RefreshComponentContent(source);
    auto content = [](const CComponentManager& m) {
        std::u16string out;
        JQX_GetContent(m.component(), &out);
        return out;
    };
    ASSERT_EQ(content(*shower), u"<Hello>");

    EXPECT_TRUE(d.removeComponent(a));
    EXPECT_TRUE(shower->sourceList().empty());
    EXPECT_EQ(
        shower->GetDataSourceList()[1].typedAs<ObjectSourceRecord>()->get(ObjectSourceRecord::Link),
        0u);
    // Clearing the link alone would leave the old text standing. The empty brackets prove that B's
    // content was also worked out anew.
    EXPECT_EQ(content(*shower), u"<>");
}

TEST(LabelViewState, DatabaseConnectionsAreReleasedOnceWhenTheyLeave)
{
    auto makeRecord = [] {
        DbConnectionRecord rec;
        const std::int32_t h = Ado_CreateInstance();
        EXPECT_NE(h, 0);
        Ado_SetDbType(h, DbKindAccess);
        rec.set(DbConnectionRecord::Handle, h);
        rec.set(DbConnectionRecord::Kind, std::int32_t(DbKindAccess));
        return rec;
    };
    auto alive = [](const DbConnectionRecord& r) {
        // A released handle reports -1 as its type, which lets the test look at a connection's
        // life from outside the list.
        return Ado_GetDbType(r.get(DbConnectionRecord::Handle)) != -1;
    };
    const DbConnectionRecord one = makeRecord(), two = makeRecord(), three = makeRecord();
    {
        CLabelView view;
        DbConnectionList& list = view.document().connections();
        list.append(one);
        // The edited copy ends up as one, one, three. Replacing the list must release just `two`,
        // must not release `one` although it occurs twice, and keeps the duplicate entry, hence
        // the size of 3.
        list.append(two);
        // A dialog's list comes back: one kept (twice), two dropped, three new.
        auto edited = list.copy();
        edited.erase(edited.begin() + 1);
        edited.push_back(one);
        edited.push_back(three);
        list.replace(edited);
        EXPECT_TRUE(alive(one));
        EXPECT_FALSE(alive(two));
        EXPECT_TRUE(alive(three));
        EXPECT_EQ(list.size(), 3u);
    }
    // The inner scope has destroyed the view, and its document's connections were released with
    // it.
    EXPECT_FALSE(alive(one));
    EXPECT_FALSE(alive(three));
}

TEST(LabelViewLock, PaintingWaitsForNoJobAndNeverPaintsUnderIt)
{
    CLabelView view;
    view.OnInitialUpdate();
    showWithClient(view, {300, 200});
    view.ApplyPageRecord(pageOf(50, 30));
    view.viewport()->repaint();
    const QImage before = view.viewport()->grab().toImage();
    EXPECT_EQ(before.pixel(1, 1), qRgb(150, 150, 150));

    // A print job takes the lock on its thread.
    std::mutex m;
    std::condition_variable cv;
    bool locked = false, release = false;
    // Until the join below only EXPECT is used: an ASSERT that fails would return with the thread
    // still joinable, and its destructor would end the whole test program.
    std::thread job([&] {
        auto lock = view.document().lock();
        {
            std::lock_guard g(m);
            locked = true;
        }
        cv.notify_all();
        std::unique_lock g(m);
        cv.wait(g, [&] { return release; });
    });
    {
        std::unique_lock g(m);
        // The test goes on only when the job really holds the document's lock. Otherwise the view
        // could paint before the job had locked anything. The flag covers a notification sent
        // before this wait begins.
        cv.wait(g, [&] { return locked; });
    }
    // The view keeps showing its last frame and does not block.
    view.setTemplateFlag(true);
    view.viewport()->repaint();
    EXPECT_EQ(view.viewport()->grab().toImage().pixel(1, 1), qRgb(150, 150, 150));
    {
        std::lock_guard g(m);
        release = true;
    }
    cv.notify_all();
    job.join();
    // Once the job lets go the view paints anew by itself.
    TK_WAIT_FOR_MS(view.viewport()->grab().toImage().pixel(1, 1) == qRgb(130, 130, 100), 2000);
}

TEST(LabelViewPaint, OrderNumbersAndTheBand)
{
    CLabelView view;
    view.OnInitialUpdate();
    showWithClient(view, {600, 400});
    view.ApplyPageRecord(pageOf(100, 50));
    view.RelayoutForSize(600, 400);
    const float s = view.scaleX();
    LabelDocument& d = view.document();
    d.addComponent(CreateBoxComponent(nullptr, 10, 10, s, s, 8));
    d.addComponent(CreateBoxComponent(nullptr, 60, 20, s, s, 8));
    const QPoint off = view.labelOrigin() - view.scrollPosition();
    auto redNear = [&](const QImage& f, float xMm, float yMm) {
        const QPoint at = off + QPoint(int(xMm * s), int(yMm * s));
        // Looks in a patch of 30 x 34 pixels from the component's top left corner for any red, the
        // colour in which the number is drawn. The boxes themselves show no red, which the first
        // check confirms.
        return !boundsOf(f, QRect(at, QSize(30, 34)), isRed).isEmpty();
    };
    EXPECT_FALSE(redNear(view.renderImage(), 10, 10));
    d.numbering = true;
    const QImage numbered = view.renderImage();
    EXPECT_TRUE(redNear(numbered, 10, 10));
    EXPECT_TRUE(redNear(numbered, 60, 20));
    d.numbering = false;

    // The band, drawn from its corners in either order, in modes 23 and 24.
    auto dark = [](QRgb p) { return qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40; };
    // The start lies below and to the right of the end, so the band has to be put in order before
    // it is drawn. The corners count from the label's origin, hence the shift by `off` for the
    // window.
    d.pointer.bandStart = QPoint(300, 200);
    d.pointer.bandEnd = QPoint(100, 150);
    const QRect band = QRect(QPoint(100, 150), QPoint(300, 200)).translated(off);
    for (ViewMode m : {ViewMode::Idle, ViewMode::RubberBand, ViewMode::ZoomRectangle}) {
        d.mode = m;
        const QImage f = view.renderImage();
        const QRect top = boundsOf(f, QRect(band.left(), band.top(), band.width(), 1), dark);
        const QRect left = boundsOf(f, QRect(band.left(), band.top(), 1, band.height()), dark);
        if (m == ViewMode::Idle) {
            EXPECT_TRUE(top.isEmpty());
        } else {
            // The band is 201 x 51 pixels with both corners included, so at least 198 dark pixels
            // must span the top edge and 48 the left one. The slack of 3 allows for the ends of
            // the lines.
            EXPECT_GE(top.width(), band.width() - 3) << int(m);
            EXPECT_GE(left.height(), band.height() - 3) << int(m);
        }
    }
}

TEST(LabelViewPage, DamagedPageRecordsPaintWithoutHarm)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        int line;
        std::function<void(PageRecord&)> damage;
        const char* why;
    };
    // Each row spoils one aspect of an otherwise valid page. Comparisons with NaN are false, so it
    // slips through simple range checks, and turning infinity or 1e30 into an int is undefined in
    // C++. Scales and sizes therefore have to be checked while they are still floats.
    const Row rows[] = {
        {1, [&](PageRecord& r) { r.set(PageRecord::PageWidth, inf); }, "endless page"},
        {2, [&](PageRecord& r) { r.set(PageRecord::PageHeight, nan); }, "page height not a number"},
        {3, [&](PageRecord& r) { r.set(PageRecord::PageWidth, 1e30f); }, "absurdly wide page"},
        {4,
         [&](PageRecord& r) {
             // The largest 32-bit value for both: the product overflows an int, and a loop over
             // that many cells would in practice never end.
             r.set(PageRecord::Rows, 2147483647);
             r.set(PageRecord::Columns, 2147483647);
             r.set(PageRecord::PageMode, 1);
         },
         "countless cells"},
        {5,
         [&](PageRecord& r) {
             r.set(PageRecord::Rows, 3);
             r.set(PageRecord::Columns, -4);
             r.set(PageRecord::PageMode, 1);
             r.set(PageRecord::LabelWidth, nan);
         },
         "negative columns and no label width"},
        {6, [&](PageRecord& r) { r.set(PageRecord::CornerRadius, inf); }, "endless corners"},
        {7,
         [&](PageRecord& r) {
             r.set(PageRecord::SecondWidth, inf);
             r.set(PageRecord::SecondHeight, nan);
         },
         "endless backing"},
        {8,
         [&](PageRecord& r) {
             r.set(PageRecord::BackgroundMarginLeft, nan);
             r.set(PageRecord::BackgroundMarginRight, -1e30f);
             r.set(PageRecord::LeftLaceOn, 1);
             // The record claims 1073741824 bytes while the page holds a small PNG, so whoever
             // reads the lace must go by the bytes and not by the count.
             r.set(PageRecord::LeftLaceByteCount, 1 << 30);
             r.set(PageRecord::LeftLaceMargin, inf);
             r.set(PageRecord::LeftLaceWidth, 5.0f);
         },
         "decorations placed nowhere, counts beyond their bytes"},
        {9, [&](PageRecord& r) { r.set(PageRecord::Dpi, -300); }, "negative resolution"},
    };
    const auto png = solidPng(QColor(0, 0, 0));
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << row.line << ": " << row.why);
        // Every row gets a new view, so a bad scale or page from one row cannot carry over into
        // the next.
        CLabelView view;
        view.OnInitialUpdate();
        showWithClient(view, {300, 200});
        view.document().addComponent(CreateBoxComponent(nullptr, 5, 5, 1, 1, 8));
        CPage page;
        page.setRecord(pageOf(60, 40));
        page.record().set(PageRecord::BackgroundOn, 1);
        page.record().set(PageRecord::BackgroundByteCount, std::int32_t(png.size()));
        page.setDecorationBytes(DecorationKind::Background, png);
        // The lace has its bytes but is switched on only by row 8. Background and left lace are
        // the only pictures given, which is why at most two decorations may come out.
        page.setDecorationBytes(DecorationKind::LeftLace, png);
        row.damage(page.record());
        view.ApplyPageRecord(page);
        view.RelayoutForSize(300, 200);
        // Grid and numbers are turned on so that their drawing, too, has to cope with the damaged
        // measures.
        view.document().grid = true;
        view.document().numbering = true;
        const QImage f = view.renderImage();
        EXPECT_EQ(f.size(), QSize(300, 200));
        EXPECT_TRUE(std::isfinite(view.scaleX()) && view.scaleX() > 0);
        EXPECT_TRUE(std::isfinite(view.scaleY()) && view.scaleY() > 0);
        EXPECT_LE(view.document().decorations().size(), 2u);
        EXPECT_GT(view.document().dotsPerMm(), 0);
    }
}

TEST(LabelViewLock, APrintJobRendersTheViewsFaceWhileTheViewPaints)
{
    CLabelView view;
    view.OnInitialUpdate();
    showWithClient(view, {400, 300});
    view.ApplyPageRecord(pageOf(40, 30));
    view.RelayoutForSize(400, 300);
    auto box = CreateBoxComponent(nullptr, 5, 5, view.scaleX(), view.scaleY(), 8);
    JQX_SetWidth(box->component(), 10);
    JQX_SetHeight(box->component(), 8);
    box->PullAttributes();
    view.document().addComponent(std::move(box));

    LabelViewPrintFace face(view);
    std::atomic<bool> done{false};
    // Only the job's thread touches this until the join, so it needs no lock of its own.
    std::vector<QImage> printed;
    std::thread job([&] {
        for (int i = 0; i < 20; ++i) {
            // The lock is held from the refresh to the serial step, so the view cannot paint a
            // label that is half way between two copies.
            auto lock = face.lock();
            face.refreshContent();
            printed.push_back(print::RenderLabelBitmap(face.pageRecord(), face.dotsPerMm(),
                                                       face.decorationHandles(),
                                                       face.componentHandles()));
            face.increaseSerialData();
            // The lock goes before the repaint is asked for, so that the paint can take it.
            lock.unlock();
            face.requestRepaint();
        }
        done = true;
    });
    // The view paints over and over while the job renders, so that both compete for the document's
    // lock.
    while (!done) {
        view.viewport()->repaint();
        QCoreApplication::processEvents();
    }
    job.join();
    // Repaints the job asked for near its end may still be queued, and they run before the window
    // is looked at.
    QCoreApplication::processEvents();
    ASSERT_EQ(printed.size(), 20u);
    for (const QImage& img : printed) {
        // 40 x 30 mm at 8 dots per mm; the box's left edge at 5 mm, 40 dots.
        ASSERT_EQ(img.size(), QSize(320, 240));
        // The box spans 40 to 120 dots across and 40 to 104 down. Column 41 at row 60 is on its
        // left line; column 80 is in the middle of the box, which is hollow and so stays white.
        EXPECT_EQ(qGray(img.pixel(41, 60)), 0);
        EXPECT_EQ(qGray(img.pixel(80, 60)), 255);
    }
    // And the window shows the label as before.
    const QImage shown = view.viewport()->grab().toImage();
    const QPoint off = view.labelOrigin() - view.scrollPosition();
    EXPECT_EQ(shown.pixel(off + QPoint(int(2 * view.scaleX()), int(2 * view.scaleY()))),
              qRgb(255, 255, 255));
}
