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

// False when the library refused the bytes: the link is gone.
bool send(const PortFunctions& port, std::int32_t link, std::string_view text)
{
    if (!port.sendBuffer)
        return false;
    if (text.empty())
        return true;
    return port.sendBuffer(link, 0, text.data(), std::int32_t(text.size())) >= 0;
}

bool send(const PortFunctions& port, std::int32_t link, const CommandBuffer& buffer)
{
    const auto bytes = buffer.commands();
    if (bytes.empty())
        return true;
    // A page of more than 2 GB of commands cannot be handed to the library.
    if (!port.sendBuffer || bytes.size() > 0x7FFFFFFFu)
        return false;
    return port.sendBuffer(link, 0, bytes.data(), std::int32_t(bytes.size())) >= 0;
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

} // namespace

int PrintViewPage(PrintFace& face, int& labelsOfRecord, std::int32_t link,
                  const PortFunctions& port, long long labelArgument, int copiesEach,
                  QObject* progress)
{
    SendBlocking(progress, win::WM_PRINT_SENDING);

    PageRecord page;
    PrintSettingsBlock settings;
    int dpm = 0;
    std::string setup;
    {
        auto held = face.lock();
        page = face.pageRecord();
        settings = face.printSettings();
        dpm = face.dotsPerMm();
        setup = BuildSetupCommands(page, dpm, &face.batchCut);
    }
    if (!send(port, link, setup))
        return kStatusNoLink;

    const bool pageMode = page.get(PageRecord::PageMode) == 1;
    const int across = pageMode ? 1 : page.get(PageRecord::Columns);
    const int down = pageMode ? 1 : page.get(PageRecord::Rows);
    std::vector<CommandBuffer> buffers;

    if (across <= 1 && down <= 1) {
        const QImage image = renderFace(face, page, dpm);
        if (!BitmapToPrinterCommands(page, settings, buffers, image))
            return kStatusNoImage;
        if (!send(port, link, buffers.back()) || !send(port, link, PrintCommandText(settings)))
            return kStatusNoLink; // not printed: the data stays on this label
        if (labelArgument < 0)
            stepFace(face);
        return 0;
    }

    // Several labels on the page: each position shows the next label of the
    // run, and the data steps on once the copies of a label are placed, so
    // that the page after this one starts with the next label.
    QImage pageImage = NewPageImage(page, dpm);
    if (pageImage.isNull())
        return kStatusNoImage;
    const long long positions = std::min<long long>(labelArgument, (long long)across * down);
    long long placed = 0;
    for (int row = 0; row < down && placed < positions; ++row) {
        for (int column = 0; column < across && placed < positions; ++column) {
            const QImage label = renderFace(face, page, dpm);
            if (label.isNull())
                return kStatusNoImage;
            PasteLabel(pageImage, label,
                       LabelPosition(page, dpm, row, column, pageImage.size(), label.size()));
            ++placed;
            if (++labelsOfRecord >= std::max(1, copiesEach)) {
                labelsOfRecord = 0;
                stepFace(face);
            }
        }
    }
    if (!BitmapToPrinterCommands(page, settings, buffers, pageImage))
        return kStatusNoImage;
    if (!send(port, link, buffers.back()) || !send(port, link, "PRINT 1,1\r\n") ||
        !send(port, link, kClsText))
        return kStatusNoLink;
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
        SendBlocking(job.progress, win::WM_PRINTER_STATUS, 0, kStatusNoLink);
        SendBlocking(job.progress, win::WM_PRINT_JOB_END);
        return 0;
    }

    PrintJobPlan plan;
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
        plan = PlanPrintJob(first.printSettings(), first.pageRecord());
        directionValue = first.printSettings().get(PrintSettingsBlock::PrintDirection);
        compress = first.printSettings().get(PrintSettingsBlock::Compress);
    }

    std::vector<int> labelsOfRecord(job.faces.size(), 0);
    for (long long i = 0; i < plan.pages; ++i) {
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
        const long long argument = plan.labelArgument(i);
        for (std::size_t f = 0; f < job.faces.size(); ++f) {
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
            const int failed = PrintViewPage(face, labelsOfRecord[f], link, port, argument,
                                             plan.copiesEach, job.progress);
            if (failed != 0) {
                // The link went away, or the label cannot be drawn: the rest
                // would not print either.
                SendBlocking(job.progress, win::WM_PRINTER_STATUS, 0, failed);
                SendBlocking(job.progress, win::WM_PRINT_JOB_END);
                return 0;
            }
        }
        SendBlocking(job.progress, win::WM_PRINT_PAGE_DONE, win::WParam(i + 1),
                     win::LParam(plan.pages));
    }
    SendBlocking(job.progress, win::WM_PRINT_JOB_END);
    return 0;
}

} // namespace tk::print
