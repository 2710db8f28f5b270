#include "editor/print/PrintJobRunner.h"

namespace tk::print {

bool PrintJobRunner::start(PrintJob job)
{
    if (running_.load())
        return false;
    join();
    job_ = std::move(job);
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
