#include "editor/print/PrintJob.h"

#include "editor/print/LabelRender.h"
#include "editor/print/PrintCommands.h"
#include "editor/print/UiCall.h"
#include "platform/win/Message.h"

#include <algorithm>
#include <string>

namespace tk::print {

long long PrintJobPlan::labelArgument(long long page) const
{
    if (onePerPage)
        return (page + 1) % copiesEach == 0 ? -1 : 0;
    if ((page + 1) * labelsPerPage < copies)
        return labelsPerPage;
    const long long rest = copies % labelsPerPage;
    return rest == 0 ? labelsPerPage : rest;
}

PrintJobPlan PlanPrintJob(const PrintSettingsBlock& settings, const PageRecord& page)
{
    PrintJobPlan plan;
    const long long labelCount = settings.get(PrintSettingsBlock::SerialLabelCount);
    const long long copiesEach = settings.get(PrintSettingsBlock::SameLabelCopies);
    // A count below 0, or copies below 1, come only from damaged settings:
    // nothing is printed rather than dividing by zero.
    if (labelCount < 0 || copiesEach < 1)
        return plan;
    plan.copiesEach = int(copiesEach);
    plan.copies = labelCount * copiesEach;
    if (plan.copies > kMaxJobLabels) {
        plan.copies = 0;
        return plan;
    }
    const long long rows = page.get(PageRecord::Rows);
    const long long columns = page.get(PageRecord::Columns);
    plan.labelsPerPage = rows * columns;
    plan.onePerPage =
        plan.labelsPerPage <= 1 || page.get(PageRecord::PageMode) == 1 || rows < 1 || columns < 1;
    if (plan.onePerPage) {
        plan.labelsPerPage = 1;
        plan.pages = plan.copies;
    } else {
        plan.pages = (plan.copies + plan.labelsPerPage - 1) / plan.labelsPerPage;
    }
    return plan;
}

FaceDirection DirectionForFace(int value, bool firstFace)
{
    if (value < 100)
        return {value, -1};
    if (value == 100)
        return firstFace ? FaceDirection{2, 1} : FaceDirection{0, 0};
    if (value == 101)
        return firstFace ? FaceDirection{0, 1} : FaceDirection{2, 0};
    return {0, firstFace ? 1 : 0};
}

namespace {

// One page of one face as one piece, so that nothing another caller queues
// on the link can come between its commands. False when the library refused
// the bytes: the link is gone.
bool send(const PortFunctions& port, std::int32_t link, const std::string& bytes)
{
    if (bytes.empty())
        return true;
    // A page of more than 2 GB of commands cannot be handed to the library.
    if (!port.sendBuffer || bytes.size() > 0x7FFFFFFFu)
        return false;
    return port.sendBuffer(link, 0, bytes.data(), std::int32_t(bytes.size())) >= 0;
}

void append(std::string& out, const CommandBuffer& buffer)
{
    const auto bytes = buffer.commands();
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The data steps on to the next label and the content follows.
void stepFace(PrintFace& face)
{
    {
        auto held = face.lock();
        face.increaseSerialData();
        face.refreshContent();
    }
    face.requestRepaint();
}

QImage renderFace(PrintFace& face, const PageRecord& page, int dpm)
{
    auto held = face.lock();
    const std::vector<JqxHandle> decorations = face.decorationHandles();
    const std::vector<JqxHandle> components = face.componentHandles();
    return RenderLabelBitmap(page, dpm, decorations, components);
}

// How far the link has got. Without the library's count every queued byte
// counts as taken.
JQX_SendProgress linkProgress(const PortFunctions& port, std::int32_t link)
{
    JQX_SendProgress p{};
    if (!port.waitSent || port.waitSent(link, 0xFFFFFFFFu, 0, &p) < 0)
        p = {};
    return p;
}

// Sends a page and notes where its last byte lies in the link's count. The
// place is taken from the count before the page, not after it: once the link
// is lost, its count leaves out what was dropped unwritten, and read then it
// would put the end of a page cut short at what was written of it.
bool sendPage(const PortFunctions& port, std::int32_t link, const std::string& bytes,
              FacePageSent& sent)
{
    const std::uint64_t before = linkProgress(port, link).queued;
    if (!send(port, link, bytes))
        return false;
    sent.end = before + bytes.size();
    return true;
}

enum class Taken { Everything, Lost, Cancelled };

// While the printer takes the page, Cancel is looked at this often.
constexpr int kWaitSliceMs = 100;

// Waits until the printer has taken every byte queued on the link. A printer
// that stops reading (out of paper) holds the job here, where Cancel still
// ends it; one that resumes lets it go on.
Taken waitUntilTaken(const PrintJob& job, std::int32_t link, JQX_SendProgress& p)
{
    p = {};
    if (!job.port->waitSent)
        return Taken::Everything;
    for (;;) {
        const int r = job.port->waitSent(link, 0, kWaitSliceMs, &p);
        if (r < 0)
            p = {};
        if (r < 0 || !p.running)
            return Taken::Lost;
        if (r == 0)
            return Taken::Everything;
        if (job.abort && job.abort->load() == 1)
            return Taken::Cancelled;
    }
}

} // namespace

int PrintViewPage(PrintFace& face, int& labelsOfRecord, std::int32_t link,
                  const PortFunctions& port, long long labelArgument, int copiesEach,
                  QObject* progress, FacePageSent& sent)
{
    SendBlocking(progress, win::WM_PRINT_SENDING);
    sent = {};

    PageRecord page;
    PrintSettingsBlock settings;
    int dpm = 0;
    std::string bytes;
    {
        auto held = face.lock();
        page = face.pageRecord();
        settings = face.printSettings();
        dpm = face.dotsPerMm();
        bytes = BuildSetupCommands(page, dpm, &face.batchCut);
    }

    const bool pageMode = page.get(PageRecord::PageMode) == 1;
    const int across = pageMode ? 1 : page.get(PageRecord::Columns);
    const int down = pageMode ? 1 : page.get(PageRecord::Rows);
    std::vector<CommandBuffer> buffers;

    if (across <= 1 && down <= 1) {
        const QImage image = renderFace(face, page, dpm);
        if (!BitmapToPrinterCommands(page, settings, buffers, image))
            return kStatusNoImage;
        append(bytes, buffers.back());
        bytes += PrintCommandText(settings);
        if (!sendPage(port, link, bytes, sent))
            return kStatusNoLink; // not printed: the data stays on this label
        sent.labels = 1;
        sent.stepAfter = labelArgument < 0;
        return 0;
    }

    // Several labels on the page: each position shows the next label of the
    // run, and the data steps on once the copies of a label are placed. The
    // step after the page's last label waits until the printer has the page,
    // so that the page after this one starts with the next label.
    // The thread's last page image is drawn on again.
    thread_local QImage keptPage;
    QImage pageImage = NewPageImage(page, dpm, std::move(keptPage));
    if (pageImage.isNull())
        return kStatusNoImage;
    const long long positions = std::min<long long>(labelArgument, (long long)across * down);
    long long placed = 0;
    bool stepDue = false;
    for (int row = 0; row < down && placed < positions; ++row) {
        for (int column = 0; column < across && placed < positions; ++column) {
            if (stepDue) {
                stepFace(face);
                stepDue = false;
            }
            const QImage label = renderFace(face, page, dpm);
            if (label.isNull())
                return kStatusNoImage;
            PasteLabel(pageImage, label,
                       LabelPosition(page, dpm, row, column, pageImage.size(), label.size()));
            ++placed;
            if (++labelsOfRecord >= std::max(1, copiesEach)) {
                labelsOfRecord = 0;
                stepDue = true;
            }
        }
    }
    const bool turned = BitmapToPrinterCommands(page, settings, buffers, pageImage);
    KeepPrintImage(keptPage, pageImage);
    if (!turned)
        return kStatusNoImage;
    append(bytes, buffers.back());
    bytes += "PRINT 1,1\r\n";
    bytes += kClsText;
    if (!sendPage(port, link, bytes, sent))
        return kStatusNoLink;
    sent.labels = placed;
    sent.stepAfter = stepDue;
    return 0;
}

int PrintJobThread(PrintJob& job)
{
    if (job.faces.empty() || !job.port) {
        SendBlocking(job.progress, win::WM_PRINT_JOB_END);
        return 0;
    }
    PrintFace& first = *job.faces.front();
    const PortFunctions& port = *job.port;

    std::int32_t link = 0;
    std::uintptr_t user = 0;
    {
        auto held = first.lock();
        user = first.statusUser();
    }
    PrintSettingsBlock firstSettings;
    {
        auto held = first.lock();
        firstSettings = first.printSettings();
    }
    link = OpenPrinterConnection(port, firstSettings, user);
    if (job.link)
        *job.link = link;
    if (link == 0) {
        // Nothing can reach the printer: the job ends before the first page,
        // so no label is counted as printed and no data steps on.
        SendBlocking(job.progress, win::WM_PRINTER_STATUS, LabelsReceivedParam(0), kStatusNoLink);
        SendBlocking(job.progress, win::WM_PRINT_JOB_END);
        return 0;
    }

    // Every face lays its labels out by its own page record; the counts
    // come from the first face.
    std::vector<PrintJobPlan> plans(job.faces.size());
    long long pages = 0;
    int directionValue = 0, compress = 1;
    {
        auto held = first.lock();
        if (first.pendingSensor == 1) {
            const std::string value =
                std::to_string(first.printSettings().get(PrintSettingsBlock::OutPaperSensor));
            if (port.sendCmd)
                port.sendCmd(link, 0, kCmdOutPaperSensor, value.c_str(), 0);
            first.pendingSensor = 0;
        }
        first.pageRecord().set(PageRecord::BitmapCommandForm, 1);
        first.printSettings().set(PrintSettingsBlock::CommandForm, 1);
        directionValue = first.printSettings().get(PrintSettingsBlock::PrintDirection);
        compress = first.printSettings().get(PrintSettingsBlock::Compress);
        firstSettings = first.printSettings();
        plans[0] = PlanPrintJob(firstSettings, first.pageRecord());
    }
    for (std::size_t f = 1; f < job.faces.size(); ++f) {
        auto held = job.faces[f]->lock();
        plans[f] = PlanPrintJob(firstSettings, job.faces[f]->pageRecord());
    }
    for (const PrintJobPlan& plan : plans)
        pages = std::max(pages, plan.pages);

    // Labels the printer has taken; a page counts, and its data steps on,
    // only once the printer has every byte of it.
    long long received = 0;
    auto fail = [&](int status) {
        SendBlocking(job.progress, win::WM_PRINTER_STATUS, LabelsReceivedParam(received), status);
        SendBlocking(job.progress, win::WM_PRINT_JOB_END);
        return 0;
    };
    auto commit = [&](std::size_t f, const FacePageSent& sent) {
        received += sent.labels;
        if (sent.stepAfter)
            stepFace(*job.faces[f]);
    };

    std::vector<int> labelsOfRecord(job.faces.size(), 0);
    for (long long i = 0; i < pages; ++i) {
        if (job.abort && job.abort->exchange(0) == 1)
            break;
        for (PrintFace* face : job.faces) {
            const int r =
                job.promptOnUiThread ? job.promptOnUiThread(*face) : face->promptKeyboardData();
            if (r == -1) {
                SendBlocking(job.progress, win::WM_PRINT_JOB_END);
                return 0;
            }
        }
        std::vector<FacePageSent> sent(job.faces.size());
        std::vector<bool> wasSent(job.faces.size(), false);
        int failed = 0;
        for (std::size_t f = 0; f < job.faces.size() && failed == 0; ++f) {
            if (i >= plans[f].pages)
                continue; // this face's labels are all out
            PrintFace& face = *job.faces[f];
            {
                auto held = face.lock();
                PrintSettingsBlock& s = face.printSettings();
                PageRecord& p = face.pageRecord();
                s.set(PrintSettingsBlock::Compress, compress);
                s.set(PrintSettingsBlock::CommandForm, 1);
                p.set(PageRecord::BitmapCommandForm, 1);
                const FaceDirection d = DirectionForFace(directionValue, f == 0);
                s.set(PrintSettingsBlock::PrintDirection, d.direction);
                p.set(PageRecord::PrintDirection, d.direction);
                if (d.firstFace >= 0)
                    p.set(PageRecord::TwoPart, d.firstFace);
            }
            failed = PrintViewPage(face, labelsOfRecord[f], link, port, plans[f].labelArgument(i),
                                   plans[f].copiesEach, job.progress, sent[f]);
            wasSent[f] = failed == 0;
        }

        JQX_SendProgress progress{};
        const Taken taken =
            failed == kStatusNoLink ? Taken::Lost : waitUntilTaken(job, link, progress);
        if (taken == Taken::Lost) {
            // What reached the printer before the link went counts; the rest
            // was not printed and its data stays.
            progress = linkProgress(port, link);
            for (std::size_t f = 0; f < job.faces.size(); ++f)
                if (wasSent[f] && port.waitSent && sent[f].end <= progress.taken)
                    commit(f, sent[f]);
            return fail(kStatusNoLink);
        }
        if (taken == Taken::Cancelled) {
            // Stopped while the printer held the page: it may still print
            // when the printer goes on, but it is not counted.
            job.abort->store(0);
            break;
        }
        for (std::size_t f = 0; f < job.faces.size(); ++f)
            if (wasSent[f])
                commit(f, sent[f]);
        if (failed != 0)
            return fail(failed); // the label cannot be drawn: the rest would not print either
        SendBlocking(job.progress, win::WM_PRINT_PAGE_DONE, win::WParam(i + 1), win::LParam(pages));
    }
    SendBlocking(job.progress, win::WM_PRINT_JOB_END);
    return 0;
}

} // namespace tk::print
