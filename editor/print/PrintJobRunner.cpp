#include "editor/print/PrintJobRunner.h"

namespace tk::print {

bool PrintJobRunner::start(PrintJob job)
{
    if (running_.load())
        return false;
    join();
    job_ = std::move(job);
    // A Cancel that came after the last page of the previous job was never
    // taken by it; this job starts afresh. Cleared here, before the thread
    // runs, so that a Cancel of this job is never lost.
    if (job_.abort)
        job_.abort->store(0);
    running_ = true;
    thread_ = std::thread([this] {
        PrintJobThread(job_);
        running_ = false;
    });
    return true;
}

void PrintJobRunner::join()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace tk::print
