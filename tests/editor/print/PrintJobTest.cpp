// The print job: pages and label arguments, two-sided directions, and whole
// jobs against the test printer over loopback TCP, the labels rebuilt by the
// printer compared dot for dot with the program's own drawing.
#include "tests/editor/print/JobFixture.h"
#include "tests/support/WaitFor.h"

#include <QPainter>
#include <QTest>

// Under the thread checker: the toolkit's own libraries are not instrumented,
// so what they do inside is left out; the program's threads are checked.
extern "C" const char* __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}

namespace tk::print {
namespace {

using test::EngineFace;
using test::ProgressRecorder;

TEST(PrintJobPlan, PagesAndLabelArguments)
{
    struct Case
    {
        int labelCount, copiesEach, rows, columns, pageMode;
        long long pages;
        std::vector<long long> arguments;
    };
    const Case cases[] = {
        {3, 2, 1, 1, 0, 6, {0, -1, 0, -1, 0, -1}}, // data steps after pages 2, 4 and 6
        {5, 1, 2, 2, 0, 2, {4, 1}},
        {4, 1, 2, 2, 0, 1, {4}},
        {4, 1, 2, 2, 1, 4, {-1, -1, -1, -1}}, // the page is one image
        {0, 1, 2, 2, 0, 0, {}},
        {2, 3, 2, 2, 0, 2, {4, 2}},
        {1, 0, 1, 1, 0, 0, {}}, // copies 0 from a damaged block
        {-2, 1, 1, 1, 0, 0, {}},
        {100000, 1000, 1, 1, 0, 0, {}}, // beyond the job limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.labelCount << " x " << c.copiesEach << " on " << c.rows
                                        << "x" << c.columns);
        PrintSettingsBlock s = PrintSettingsBlock::withDefaults();
        s.set(PrintSettingsBlock::SerialLabelCount, c.labelCount);
        s.set(PrintSettingsBlock::SameLabelCopies, c.copiesEach);
        PageRecord p;
        p.set(PageRecord::Rows, c.rows);
        p.set(PageRecord::Columns, c.columns);
        p.set(PageRecord::PageMode, c.pageMode);
        const PrintJobPlan plan = PlanPrintJob(s, p);
        ASSERT_EQ(plan.pages, c.pages);
        std::vector<long long> args;
        for (long long i = 0; i < plan.pages; ++i)
            args.push_back(plan.labelArgument(i));
        EXPECT_EQ(args, c.arguments);
    }
}

TEST(PrintJobPlan, TwoSidedDirections)
{
    struct Case
    {
        int value;
        FaceDirection first, other;
    };
    const Case cases[] = {
        {3, {3, -1}, {3, -1}}, {100, {2, 1}, {0, 0}}, {101, {0, 1}, {2, 0}}, {102, {0, 1}, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const FaceDirection a = DirectionForFace(c.value, true);
        const FaceDirection b = DirectionForFace(c.value, false);
        EXPECT_EQ(a.direction, c.first.direction);
        EXPECT_EQ(a.firstFace, c.first.firstFace);
        EXPECT_EQ(b.direction, c.other.direction);
        EXPECT_EQ(b.firstFace, c.other.firstFace);
    }
}

MonoBitmap dotsOf(const QImage& image, int direction)
{
    MonoBitmap m;
    EXPECT_TRUE(ImageToMonochrome(image, direction, false, m));
    return m;
}

std::string counterText(int n)
{
    std::string s = "0000";
    for (int i = 3; i >= 0; --i, n /= 10)
        s[std::size_t(i)] = char('0' + n % 10);
    return s;
}

// A face whose link's user value is a token, the one a registered status
// receiver is known by.
class ReceiverFace : public EngineFace
{
public:
    std::uintptr_t statusUser() const override { return token; }
    std::uintptr_t token = 0;
};

// A page of 2 x 2 labels of 18 x 14 mm with their counter texts and barcodes.
const PageRecord& fourOnAPage(EngineFace& face)
{
    PageRecord& p = face.pageRecord();
    p.set(PageRecord::LabelWidth, 18.f);
    p.set(PageRecord::LabelHeight, 14.f);
    p.set(PageRecord::ColumnGap, 2.f);
    p.set(PageRecord::RowGap, 2.f);
    p.set(PageRecord::Rows, 2);
    p.set(PageRecord::Columns, 2);
    face.addCounterTextAndBarcode(1, 0.5f, 16, 7, 9, false);
    return p;
}

class PrintJobEndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(printer.startTcp(0, &error)) << error;
        ASSERT_TRUE(test::boundPortLibrary().openNet != nullptr);
    }
    void TearDown() override
    {
        if (link > 0)
            test::boundPortLibrary().closeDevice(link);
        printer.stop();
    }
    void point(EngineFace& face)
    {
        face.printSettings().set(PrintSettingsBlock::NetworkPort, printer.port());
    }
    // Runs the job and waits until the printer has everything it was sent.
    void run(std::vector<PrintFace*> faces)
    {
        job.faces = std::move(faces);
        job.port = &test::boundPortLibrary();
        job.abort = &abort;
        job.link = &link;
        test::runJob(job, progress);
        ASSERT_TRUE(progress.ended);
        if (link > 0) {
            ASSERT_TRUE(test::waitForEverything(printer, link));
            labels = printer.session().labels;
            labels.pop_back(); // the marker
        }
    }

    emu::PrinterEmulator printer;
    std::string error;
    PrintJob job;
    std::atomic<int> abort{0};
    std::int32_t link = 0;
    ProgressRecorder progress;
    std::vector<emu::PrintedLabel> labels;
};

TEST_F(PrintJobEndToEnd, CounterLabelPrintedFiveTimes)
{
    EngineFace face;
    face.addCounterTextAndBarcode(3, 2);
    point(face);
    face.printSettings().set(PrintSettingsBlock::SerialLabelCount, 5);
    face.printSettings().set(PrintSettingsBlock::OutPaperSensor, 2);
    face.pendingSensor = 1;
    run({&face});

    // The link announced itself and the sensor setting went once.
    EXPECT_EQ(face.pendingSensor, 0);
    int announced = 0, sensor = 0;
    for (const emu::ParameterCommand& c : printer.session().parameters) {
        announced += c.verb == "INTERFACE" && c.code == 266;
        sensor += c.code == 403 && c.item == "OUTPAPER" && c.value == "2";
    }
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(sensor, 1);
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(face.rendered,
              (std::vector<std::u16string>{u"0001", u"0002", u"0003", u"0004", u"0005"}));
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const emu::PrintedLabel& got = labels[std::size_t(n - 1)];
        EXPECT_EQ(got.setup.widthMm, 40);
        EXPECT_EQ(got.setup.heightMm, 30);
        EXPECT_EQ(got.copies, 1);
        EXPECT_TRUE(test::sameDots(got.image, dotsOf(face.renderWithCounter(n), 0)));
        EXPECT_EQ(test::decodeAll(got.image), std::vector<std::string>{counterText(n)});
    }
    const auto pages = progress.of(win::WM_PRINT_PAGE_DONE);
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages.back().w, 5u);
    EXPECT_EQ(pages.back().l, 5);
    EXPECT_EQ(progress.of(win::WM_PRINT_JOB_END).size(), 1u);
    EXPECT_EQ(progress.of(win::WM_PRINT_SENDING).size(), 5u);
    EXPECT_EQ(progress.messages.back().id, win::WM_PRINT_JOB_END);
    // A job leaves the extended forms set.
    EXPECT_EQ(face.printSettings().get(PrintSettingsBlock::CommandForm), 1);
    EXPECT_EQ(face.pageRecord().get(PageRecord::BitmapCommandForm), 1);
    EXPECT_EQ(face.prompts, 5);
    EXPECT_TRUE(face.promptThreadIsUi);
}

TEST_F(PrintJobEndToEnd, MultiUpPagesShowEveryLabelOnce)
{
    EngineFace face;
    const PageRecord& p = fourOnAPage(face);
    point(face);
    face.printSettings().set(PrintSettingsBlock::SerialLabelCount, 5);
    run({&face});

    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(face.rendered,
              (std::vector<std::u16string>{u"0001", u"0002", u"0003", u"0004", u"0005"}));
    // The program's own page: label n at its position, row 0 at the top.
    const std::vector<std::vector<int>> pages = {{1, 2, 3, 4}, {5}};
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        QImage expected = NewPageImage(p, 8);
        for (std::size_t k = 0; k < pages[page].size(); ++k) {
            const QImage label = face.renderWithCounter(pages[page][k]);
            PasteLabel(expected, label,
                       LabelPosition(p, 8, int(k / 2), int(k % 2), expected.size(), label.size()));
        }
        EXPECT_TRUE(test::sameDots(labels[page].image, dotsOf(expected, 0)));
        std::vector<std::string> texts;
        for (int n : pages[page])
            texts.push_back(counterText(n));
        EXPECT_EQ(test::decodeAll(labels[page].image), texts);
    }
    const auto done = progress.of(win::WM_PRINT_PAGE_DONE);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[1].l, 2);
}

TEST_F(PrintJobEndToEnd, TwoSidedLabelInMode100)
{
    EngineFace front, back;
    front.addCounterTextAndBarcode(3, 2);
    back.addCounterTextAndBarcode(5, 4);
    point(front);
    front.printSettings().set(PrintSettingsBlock::SerialLabelCount, 2);
    front.printSettings().set(PrintSettingsBlock::PrintDirection, 100);
    back.pageRecord().set(PageRecord::TwoPart, 1); // a stale flag is set right
    run({&front, &back});

    EXPECT_EQ(front.pageRecord().get(PageRecord::PrintDirection), 2);
    EXPECT_EQ(front.pageRecord().get(PageRecord::TwoPart), 1);
    EXPECT_EQ(back.pageRecord().get(PageRecord::PrintDirection), 0);
    EXPECT_EQ(back.pageRecord().get(PageRecord::TwoPart), 0);
    ASSERT_EQ(labels.size(), 4u); // two pages of two faces
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const auto& f = labels[std::size_t(2 * (n - 1))];
        const auto& b = labels[std::size_t(2 * (n - 1) + 1)];
        EXPECT_TRUE(test::sameDots(f.image, dotsOf(front.renderWithCounter(n), 2)));
        EXPECT_TRUE(test::sameDots(b.image, dotsOf(back.renderWithCounter(n), 0)));
        EXPECT_EQ(test::decodeAll(f.image), std::vector<std::string>{counterText(n)});
        EXPECT_EQ(test::decodeAll(b.image), std::vector<std::string>{counterText(n)});
    }
}

TEST_F(PrintJobEndToEnd, TwoFacesLayTheirLabelsOutByTheirOwnPages)
{
    // The first face has one label per page, the second four on a page: the
    // second face's labels fill its page, they do not follow the first's.
    EngineFace front, back;
    front.addCounterTextAndBarcode(3, 2);
    fourOnAPage(back);
    point(front);
    front.printSettings().set(PrintSettingsBlock::SerialLabelCount, 4);
    run({&front, &back});

    const std::vector<std::u16string> four = {u"0001", u"0002", u"0003", u"0004"};
    EXPECT_EQ(front.rendered, four);
    EXPECT_EQ(back.rendered, four);
    ASSERT_EQ(labels.size(), 5u); // the first page carries both faces
    EXPECT_EQ(test::decodeAll(labels[0].image), std::vector<std::string>{counterText(1)});
    EXPECT_EQ(
        test::decodeAll(labels[1].image),
        (std::vector<std::string>{counterText(1), counterText(2), counterText(3), counterText(4)}));
    for (int n = 2; n <= 4; ++n)
        EXPECT_EQ(test::decodeAll(labels[std::size_t(n)].image),
                  std::vector<std::string>{counterText(n)});
    const auto done = progress.of(win::WM_PRINT_PAGE_DONE);
    ASSERT_EQ(done.size(), 4u);
    EXPECT_EQ(done.back().l, 4);
}

TEST_F(PrintJobEndToEnd, CancelAfterTheFirstPageStopsBeforeTheSecond)
{
    EngineFace face;
    face.addCounterTextAndBarcode(3, 2);
    point(face);
    face.printSettings().set(PrintSettingsBlock::SerialLabelCount, 3);
    progress.abort = &abort;
    progress.abortAfterPage = 1;
    run({&face});

    EXPECT_EQ(labels.size(), 1u);
    EXPECT_EQ(progress.of(win::WM_PRINT_PAGE_DONE).size(), 1u);
    EXPECT_EQ(progress.of(win::WM_PRINT_JOB_END).size(), 1u);
    EXPECT_EQ(abort.load(), 0);         // the job took the request
    EXPECT_EQ(face.counter(), u"0002"); // only the printed label stepped the data
}

TEST_F(PrintJobEndToEnd, ACancelLeftByTheLastJobDoesNotStopTheNext)
{
    EngineFace face;
    face.addCounterTextAndBarcode(3, 2);
    point(face);
    face.printSettings().set(PrintSettingsBlock::SerialLabelCount, 2);
    abort = 1; // Cancel pressed on the last page of the job before
    run({&face});
    EXPECT_EQ(labels.size(), 2u);
    EXPECT_EQ(progress.of(win::WM_PRINT_PAGE_DONE).size(), 2u);
    EXPECT_EQ(face.counter(), u"0003");
}

TEST_F(PrintJobEndToEnd, KeyboardCancelOnTheSecondFaceSendsNothing)
{
    EngineFace front, back;
    front.addCounterTextAndBarcode(3, 2);
    back.addCounterTextAndBarcode(3, 2);
    point(front);
    front.printSettings().set(PrintSettingsBlock::SerialLabelCount, 2);
    back.promptAnswer = -1;
    run({&front, &back});

    EXPECT_TRUE(labels.empty());
    EXPECT_TRUE(progress.of(win::WM_PRINT_PAGE_DONE).empty());
    EXPECT_EQ(progress.of(win::WM_PRINT_JOB_END).size(), 1u);
    EXPECT_EQ(front.steps + back.steps, 0);
}

TEST_F(PrintJobEndToEnd, NoLabelsSendOnlyTheEnd)
{
    EngineFace face;
    face.addCounterTextAndBarcode(3, 2);
    point(face);
    face.printSettings().set(PrintSettingsBlock::SerialLabelCount, 0);
    run({&face});
    EXPECT_TRUE(labels.empty());
    ASSERT_EQ(progress.messages.size(), 1u);
    EXPECT_EQ(progress.messages[0].id, win::WM_PRINT_JOB_END);
    EXPECT_EQ(face.counter(), u"0001");
}

TEST_F(PrintJobEndToEnd, ALabelThatCannotBeDrawnEndsTheJob)
{
    EngineFace face;
    face.addCounterTextAndBarcode(3, 2);
    point(face);
    face.printSettings().set(PrintSettingsBlock::SerialLabelCount, 3);
    face.printSettings().set(PrintSettingsBlock::PrintDirection, 9); // from a damaged file
    run({&face});
    EXPECT_TRUE(labels.empty());
    EXPECT_TRUE(progress.of(win::WM_PRINT_PAGE_DONE).empty());
    const auto status = progress.of(win::WM_PRINTER_STATUS);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].l, kStatusNoImage);
    EXPECT_EQ(progress.messages.back().id, win::WM_PRINT_JOB_END);
    EXPECT_EQ(face.counter(), u"0001");
}

TEST_F(PrintJobEndToEnd, RefusedConnectionEndsTheJobWithoutSteppingData)
{
    EngineFace face;
    face.addCounterTextAndBarcode(3, 2);
    point(face);
    printer.stop(); // nobody listens on the port any more
    face.printSettings().set(PrintSettingsBlock::SerialLabelCount, 3);
    run({&face});

    EXPECT_EQ(link, 0);
    const auto status = progress.of(win::WM_PRINTER_STATUS);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].l, kStatusNoLink);
    EXPECT_TRUE(progress.of(win::WM_PRINT_PAGE_DONE).empty());
    EXPECT_EQ(progress.messages.back().id, win::WM_PRINT_JOB_END);
    EXPECT_EQ(face.steps, 0);
    EXPECT_EQ(face.prompts, 0);
    EXPECT_EQ(face.counter(), u"0001");
}

TEST_F(PrintJobEndToEnd, TicksAndStatusReachTheirReceiverOnly)
{
    // Frames go to the window the token names while that window is
    // registered, and are dropped after.
    ReceiverFace face;
    face.addCounterTextAndBarcode(3, 2);
    point(face);
    face.printSettings().set(PrintSettingsBlock::SerialLabelCount, 2);
    ProgressRecorder window;
    face.token = RegisterStatusReceiver(&window);
    run({&face});
    ASSERT_EQ(labels.size(), 2u);
    // A tick after each printed label (the marker's too), posted to the window.
    TK_WAIT_FOR_MS(int(window.of(win::WM_PRINT_TICK).size()) == 3, 10000);
    printer.setStatus(2);
    TK_WAIT_FOR_MS(int(window.of(win::WM_PRINTER_STATUS).size()) == 1, 10000);
    EXPECT_EQ(window.of(win::WM_PRINTER_STATUS)[0].l, 40062);
    UnregisterStatusReceiver(face.token);
    printer.setStatus(4);
    printer.setStatus(0);
    // Frames after the window left are dropped, not delivered late.
    ASSERT_TRUE(test::waitForEverything(printer, link));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.of(win::WM_PRINTER_STATUS).size(), 1u);
}

TEST_F(PrintJobEndToEnd, LinkLostDuringTheJobEndsItWithTheMessage)
{
    ReceiverFace face;
    face.addCounterTextAndBarcode(3, 2);
    point(face);
    face.printSettings().set(PrintSettingsBlock::SerialLabelCount, 400);
    ProgressRecorder window;
    face.token = RegisterStatusReceiver(&window);
    emu::FaultOptions faults;
    faults.closeAfterBytes = 20000; // a few labels, then the printer goes away
    printer.setFaults(faults);
    job.faces = {&face};
    job.port = &test::boundPortLibrary();
    job.abort = &abort;
    job.link = &link;
    test::runJob(job, progress);

    const auto done = progress.of(win::WM_PRINT_PAGE_DONE);
    EXPECT_LT(done.size(), 400u);
    const auto status = progress.of(win::WM_PRINTER_STATUS);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].l, kStatusNoLink);
    EXPECT_EQ(progress.messages.back().id, win::WM_PRINT_JOB_END);
    // The window of the link hears of the loss from the library too.
    auto heardLoss = [&] {
        for (const auto& m : window.of(win::WM_PRINTER_STATUS))
            if (m.l == kStatusNoLink)
                return true;
        return false;
    };
    TK_WAIT_FOR_MS(heardLoss(), 10000);
    UnregisterStatusReceiver(face.token);
}

// Jobs of large uncompressed labels, all of one size, to a test printer with
// a small receive buffer: what the printer has acknowledged is then within a
// few kilobytes of what it has read, well inside one label.
class PrintJobFaults : public testing::Test
{
protected:
    static emu::EmulatorOptions smallBuffer()
    {
        emu::EmulatorOptions o;
        o.faults.receiveBufferBytes = 4096;
        return o;
    }
    void SetUp() override
    {
        ASSERT_TRUE(printer.startTcp(0, &error)) << error;
        PageRecord& p = face.pageRecord();
        for (auto field : {PageRecord::PageWidth, PageRecord::LabelWidth})
            p.set(field, 100.f);
        for (auto field : {PageRecord::PageHeight, PageRecord::LabelHeight})
            p.set(field, 60.f);
        face.addCounterTextAndBarcode(3, 2);
        face.printSettings().set(PrintSettingsBlock::NetworkPort, printer.port());
        face.printSettings().set(PrintSettingsBlock::Compress, 0);
        ASSERT_TRUE(test::boundPortLibrary().waitSent != nullptr);
    }
    void TearDown() override
    {
        if (link > 0)
            test::boundPortLibrary().closeDevice(link);
        printer.stop();
    }
    JQX_SendProgress sendProgress() const
    {
        JQX_SendProgress p{};
        test::boundPortLibrary().waitSent(link, 0xFFFFFFFFu, 0, &p);
        return p;
    }
    void prepare(int labels)
    {
        job = PrintJob();
        job.faces = {&face};
        job.port = &test::boundPortLibrary();
        job.abort = &abort;
        job.link = &link;
        abort = 0;
        progress.messages.clear();
        progress.ended = false;
        face.printSettings().set(PrintSettingsBlock::SerialLabelCount, labels);
    }
    // The bytes of a job's start (the link's announcement) and of one label,
    // from two jobs on one link. The link stays open: closing it here would
    // race the printer's reading of its last bytes with the next faults.
    void measure()
    {
        prepare(1);
        test::runJob(job, progress);
        const std::uint64_t one = sendProgress().queued;
        prepare(2);
        test::runJob(job, progress);
        const std::uint64_t three = sendProgress().queued;
        labelBytes = std::size_t(three - one - one);
        startBytes = std::size_t(one) - labelBytes;
        ASSERT_GT(labelBytes, 40000u);
    }
    // N bytes into the next job on a connection that has carried `before`:
    // half way through its label k (from 0).
    std::size_t halfWayThrough(int k, std::size_t before = 0) const
    {
        return before + startBytes + std::size_t(k) * labelBytes + labelBytes / 2;
    }

    emu::PrinterEmulator printer{smallBuffer()};
    std::string error;
    EngineFace face;
    PrintJob job;
    std::atomic<int> abort{0};
    std::int32_t link = 0;
    ProgressRecorder progress;
    std::size_t startBytes = 0, labelBytes = 0;
};

TEST_F(PrintJobFaults, PrinterGoneMidJobCountsWhatItReceived)
{
    // The first job goes on the connection of the measurement (the printer
    // counts where to cut from its start); each cut ends a connection, so
    // the next job opens a new one.
    ASSERT_NO_FATAL_FAILURE(measure());
    for (int labels : {1, 3, 10}) {
        for (int cut : {0, labels / 2, labels - 1}) {
            SCOPED_TRACE(testing::Message() << labels << " labels, cut in label " << cut + 1);
            const std::size_t before = link > 0 ? std::size_t(sendProgress().queued) : 0;
            emu::FaultOptions faults;
            faults.closeAfterBytes = halfWayThrough(cut, before);
            printer.setFaults(faults);
            const std::size_t rebuiltBefore = printer.session().labels.size();
            const int stepsBefore = face.steps;
            prepare(labels);
            test::runJob(job, progress);
            link = 0; // lost: the library has let it go

            const std::size_t rebuilt = printer.session().labels.size() - rebuiltBefore;
            EXPECT_EQ(rebuilt, std::size_t(cut));
            const auto status = progress.of(win::WM_PRINTER_STATUS);
            ASSERT_EQ(status.size(), 1u);
            EXPECT_EQ(status[0].l, kStatusNoLink);
            EXPECT_EQ(status[0].w, LabelsReceivedParam((long long)rebuilt));
            EXPECT_EQ(progress.of(win::WM_PRINT_PAGE_DONE).size(), rebuilt);
            ASSERT_FALSE(progress.messages.empty());
            EXPECT_EQ(progress.messages.back().id, win::WM_PRINT_JOB_END);
            // The data stepped once per label the printer has: the counter
            // shows the first label it has not printed.
            EXPECT_EQ(std::size_t(face.steps - stepsBefore), rebuilt);
            const std::string next = counterText(face.steps + 1);
            EXPECT_EQ(face.counter(), std::u16string(next.begin(), next.end()));
        }
    }
}

TEST_F(PrintJobFaults, PrinterThatStopsReadingHoldsTheJobAtOnePage)
{
    // One connection throughout: the printer counts where to stop from its
    // start, as the link counts what it queued.
    ASSERT_NO_FATAL_FAILURE(measure());
    constexpr int kLabels = 12;
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled while stalled" : "the printer goes on");
        const std::size_t before = std::size_t(sendProgress().queued);
        emu::FaultOptions faults;
        faults.stallAfterBytes = halfWayThrough(3, before);
        printer.setFaults(faults);
        const std::size_t rebuiltBefore = printer.session().labels.size();
        const int stepsBefore = face.steps;
        prepare(kLabels);
        bool allTakenAtTheEnd = false;
        progress.onEach = [&](const ProgressRecorder::Message& m) {
            if (m.id != win::WM_PRINT_JOB_END)
                return;
            const JQX_SendProgress p = sendProgress();
            allTakenAtTheEnd = p.running == 1 && p.queued == p.taken;
        };
        PrintJobRunner runner;
        ASSERT_TRUE(test::startJob(job, progress, runner));

        // Three labels are in; the fourth is queued and waits for the
        // printer; nothing more is queued meanwhile.
        TK_WAIT_FOR(progress.of(win::WM_PRINT_PAGE_DONE).size() == 3u &&
                    sendProgress().queued == before + startBytes + 4 * labelBytes);
        EXPECT_FALSE(tk::test::waitFor(
            [&] { return progress.of(win::WM_PRINT_PAGE_DONE).size() > 3u; }, 300));
        const JQX_SendProgress held = sendProgress();
        EXPECT_EQ(held.queued, before + startBytes + 4 * labelBytes);
        EXPECT_LT(held.queued - held.taken, labelBytes);
        {
            auto busy = face.lock(); // the job still runs
            EXPECT_EQ(face.steps - stepsBefore, 3);
        }

        if (cancel)
            abort = 1; // Cancel in the progress dialog
        else
            printer.resumeReading();
        TK_WAIT_FOR(!runner.running());
        runner.join();
        QCoreApplication::processEvents();
        ASSERT_TRUE(progress.ended);
        EXPECT_TRUE(progress.of(win::WM_PRINTER_STATUS).empty());
        EXPECT_EQ(progress.messages.back().id, win::WM_PRINT_JOB_END);
        if (cancel) {
            EXPECT_EQ(progress.of(win::WM_PRINT_PAGE_DONE).size(), 3u);
            EXPECT_EQ(face.steps - stepsBefore, 3);
            printer.resumeReading();
        } else {
            EXPECT_EQ(progress.of(win::WM_PRINT_PAGE_DONE).size(), std::size_t(kLabels));
            EXPECT_EQ(face.steps - stepsBefore, kLabels);
            EXPECT_EQ(printer.session().labels.size() - rebuiltBefore, std::size_t(kLabels));
            EXPECT_TRUE(allTakenAtTheEnd); // the end is told once the printer has it all
        }
        progress.onEach = nullptr;
    }
}

TEST(PrinterStatus, StatusWordsGiveTheirTexts)
{
    // Status frames as the library hands them over.
    ProgressRecorder window;
    const std::uintptr_t token = RegisterStatusReceiver(&window);
    const std::uint8_t busy[4] = {0, 0, 0, 2};
    // The loss report as the library sends it: two words of ones, a zero word.
    const std::uint8_t lost[12] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    const std::uint8_t allOnes[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    PrinterStatusCallback(1, token, JQX_CODE_STATUS << 16 | 4, 0, busy);
    PrinterStatusCallback(1, token, JQX_DEVICE_LOST, 0, lost);
    PrinterStatusCallback(1, token, JQX_CODE_STATUS << 16 | 4, 0, allOnes);
    PrinterStatusCallback(1, token, JQX_CODE_STATUS << 16 | 2, 0, busy); // too short
    PrinterStatusCallback(1, token, JQX_CODE_TICK << 16, 0, nullptr);
    PrinterStatusCallback(1, token + 1000, JQX_CODE_TICK << 16, 0, nullptr); // nobody's
    QCoreApplication::processEvents();
    ASSERT_EQ(window.messages.size(), 4u);
    EXPECT_EQ(window.messages[0].l, 40062);
    EXPECT_EQ(window.messages[1].l, kStatusNoLink);
    EXPECT_EQ(window.messages[2].l, kStatusNoLink);
    EXPECT_EQ(window.messages[3].id, win::WM_PRINT_TICK);
    UnregisterStatusReceiver(token);

    const std::pair<std::uint32_t, int> cases[] = {
        {1, 40063},  {2, 40062},  {4, 40064},    {8, 40065},          {16, 40066},
        {32, 40067}, {64, 40068}, {128, 40069},  {256, 40070},        {512, 40071},
        {0, 40072},  {3, 40072},  {1024, 40072}, {0xFFFFFFFFu, 40072}};
    for (const auto& [status, id] : cases)
        EXPECT_EQ(StatusTextId(status), id) << status;
}

} // namespace
} // namespace tk::print
