#pragma once
// The worker thread of a work area's print job: started when the progress
// dialog is ready, joined before the next job starts or the work area goes.

#include "editor/print/PrintJob.h"

#include <atomic>
#include <thread>

namespace tk::print {

class PrintJobRunner
{
public:
    PrintJobRunner() = default;
    ~PrintJobRunner() { join(); }
    PrintJobRunner(const PrintJobRunner&) = delete;
    PrintJobRunner& operator=(const PrintJobRunner&) = delete;

    // Starts the job on its thread; false while a job still runs. The job's
    // faces, link, abort flag and progress window must outlive the thread.
    bool start(PrintJob job);
    bool running() const { return running_.load(); }
    // Waits for the thread. The progress window's thread must go on handling
    // events meanwhile, or the job's reports would wait for ever: a job is
    // joined only after its end was reported.
    void join();

private:
    PrintJob job_;
    std::thread thread_;
    std::atomic<bool> running_{false};
};

} // namespace tk::print
