// The decorations of a label view (background picture, laces, swallowtail)
// printed by a whole job to the test printer over loopback TCP: each one's
// ink in the label the printer rebuilt lies where the painted view shows it.
#include "editor/view/LabelView.h"
#include "editor/view/LabelViewPrintFace.h"
#include "tests/editor/InkBands.h"
#include "tests/editor/print/JobFixture.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

namespace tk::print {
namespace {

using tk::test::expectInkBands;
using tk::test::InkBand;

// A black picture of w x h pixels, as PNG bytes.
std::vector<std::uint8_t> blackPng(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {png.begin(), png.end()};
}

class DecorationsPrint : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(printer.startTcp(0, &error)) << error;
        ASSERT_TRUE(test::boundPortLibrary().openNet != nullptr);
        CLabelView::setDecorationFolder({});
    }
    void TearDown() override
    {
        if (link > 0)
            test::boundPortLibrary().closeDevice(link);
        printer.stop();
    }

    emu::PrinterEmulator printer;
    std::string error;
    PrintJob job;
    std::atomic<int> abort{0};
    std::int32_t link = 0;
    test::ProgressRecorder progress;
};

TEST_F(DecorationsPrint, EachDecorationPrintsWhereTheScreenShowsIt)
{
    // A label of 60 x 40 mm with a background picture of 10 x 5 mm (80 x 40
    // dots) 20 mm from the left and 10 mm from the top.
    CPage page;
    PageRecord& r = page.record();
    r.set(PageRecord::PageWidth, 60.f);
    r.set(PageRecord::PageHeight, 40.f);
    r.set(PageRecord::LabelWidth, 60.f);
    r.set(PageRecord::LabelHeight, 40.f);
    const auto background = blackPng(80, 40);
    r.set(PageRecord::BackgroundOn, 1);
    r.set(PageRecord::BackgroundByteCount, std::int32_t(background.size()));
    r.set(PageRecord::BackgroundMarginLeft, 20.f);
    r.set(PageRecord::BackgroundMarginTop, 10.f);
    r.set(PageRecord::BackgroundMarginRight, 30.f);
    r.set(PageRecord::BackgroundMarginBottom, 25.f);
    page.setDecorationBytes(DecorationKind::Background, background);

    CLabelView view;
    view.ApplyPageRecord(page);
    view.resize(640, 480);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.RelayoutForSize(view.clientSize().width(), view.clientSize().height());
    QString why;
    ASSERT_TRUE(view.SetLace(true, &why)) << why.toStdString();
    ASSERT_TRUE(view.PlaceTail(&why)) << why.toStdString();
    view.document().clearSelection();
    ASSERT_EQ(view.document().decorations().size(), 3u); // background and two laces

    PrintSettingsBlock& settings = view.document().printSettings();
    settings.set(PrintSettingsBlock::PortKind, PortNetwork);
    settings.set(PrintSettingsBlock::NetworkAddress, 0x7F000001u);
    settings.set(PrintSettingsBlock::NetworkPort, printer.port());
    LabelViewPrintFace face(view);
    job.faces = {&face};
    job.port = &test::boundPortLibrary();
    job.abort = &abort;
    job.link = &link;
    test::runJob(job, progress);
    ASSERT_TRUE(progress.ended);
    ASSERT_GT(link, 0);
    ASSERT_TRUE(test::waitForEverything(printer, link));
    const std::vector<emu::PrintedLabel> labels = printer.session().labels;
    ASSERT_EQ(labels.size(), 2u); // ours and the marker
    const QImage printed = labels.front().image.toQImage();
    const float dots = float(view.document().dotsPerMm());
    ASSERT_EQ(printed.height(), int(40 * dots));
    ASSERT_GE(printed.width(), int(60 * dots));

    // Bands in mm, each inside one decoration or in none.
    const InkBand bands[] = {
        {"background", QRectF(QPointF(21, 11), QPointF(29, 14)), true},
        {"left lace", QRectF(QPointF(5.5, 2), QPointF(9.5, 34)), true},
        {"right lace", QRectF(QPointF(50.5, 2), QPointF(54.5, 34)), true},
        {"swallowtail", QRectF(QPointF(12, 36.3), QPointF(48, 39.7)), true},
        {"right of the background", QRectF(QPointF(31, 8), QPointF(48, 16)), false},
        {"below the background", QRectF(QPointF(12, 16.5), QPointF(48, 34)), false},
        {"left of the laces", QRectF(QPointF(0.5, 2), QPointF(4.5, 34)), false},
    };
    expectInkBands(printed, dots, view, bands);
}

} // namespace
} // namespace tk::print
