#pragma once
// One print job of a work area, run on its worker thread: the link is opened,
// the pages are worked out, and for every page each face is asked for its
// keyboard values and sends its part of the page, with the variable data
// stepping on between labels. Each page and the end of the job are reported
// to the progress window with blocking messages.

#include "editor/print/PrintFace.h"
#include "editor/print/PrinterPort.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QObject;

namespace tk::print {

// How a job's labels fall on pages.
struct PrintJobPlan
{
    long long copies = 0; // labels in all: label count x copies of each
    int copiesEach = 1;
    long long labelsPerPage = 1;
    bool onePerPage = true; // one label per page, or the page is one image
    long long pages = 0;

    // The label argument of page i: for one label per page -1 when the data
    // steps on after this page, else 0; otherwise the labels on this page.
    long long labelArgument(long long page) const;
};

// A job of more labels than this is refused as damaged settings.
inline constexpr long long kMaxJobLabels = 10'000'000;

// Pages from the first face's settings and page record. A label count below
// 0 or copies of each below 1 give no page.
PrintJobPlan PlanPrintJob(const PrintSettingsBlock& settings, const PageRecord& page);

// The print direction and first-face flag a face takes from the first face's
// direction value (0..7, or 100 and above for a two-sided label).
struct FaceDirection
{
    int direction = 0;
    int firstFace = 0;
};
FaceDirection DirectionForFace(int directionValue, bool firstFace);

// What the job works on: the work area's part of it.
struct PrintJob
{
    std::vector<PrintFace*> faces; // the first is the first face
    const PortFunctions* port = nullptr;
    std::atomic<int>* abort = nullptr; // set by the interface thread, cleared here
    QObject* progress = nullptr;       // receives WM_PRINT_* messages
    std::int32_t* link = nullptr;      // the work area's print link, kept after the job
    // Runs a face's keyboard prompt on the interface thread and returns its
    // result; without it the prompt is called on the job's thread.
    std::function<int(PrintFace&)> promptOnUiThread;
};

// The thread's entry; returns 0 when the job has ended.
int PrintJobThread(PrintJob& job);

// What one face sent of one page.
struct FacePageSent
{
    long long labels = 0;   // labels on it
    bool stepAfter = false; // the data steps on once the printer has the page
    std::uint64_t end = 0;  // the link's queued byte count after it
};

// One face's part of one page: the setup text, the label(s) as bands and
// the print command, queued as one piece. On a page of several labels the
// data steps on between them as labelsOfRecord reaches copiesEach (it counts
// the labels printed of the face's current data record); the step after the
// page's last label, like the step of a label of its own page (label
// argument -1), is left to the caller in sent.stepAfter, to be made once the
// printer has taken the page. 0 when the page was queued; kStatusNoLink when
// the link refused the bytes (it is gone), kStatusNoImage when the label
// could not be drawn: nothing of the page is sent then.
int PrintViewPage(PrintFace& face, int& labelsOfRecord, std::int32_t link,
                  const PortFunctions& port, long long labelArgument, int copiesEach,
                  QObject* progress, FacePageSent& sent);

// The wParam of the WM_PRINTER_STATUS that ends a job: one more than the
// labels the printer had taken. A report of the library's own carries 0.
inline constexpr std::uintptr_t LabelsReceivedParam(long long labels)
{
    return std::uintptr_t(labels + 1);
}

} // namespace tk::print
