#include "portlib/UsbFinder.h"

#include "portlib/UsbDevices.h"

#include <optional>
#include <vector>

namespace prentiq {

namespace {
thread_local bool tl_inFinder = false;
}

UsbFinder::~UsbFinder()
{
    stop();
    if (thread_.joinable())
        thread_.detach(); // only when the destructor runs on the finder thread itself
}

void UsbFinder::start(std::uintptr_t user, JQX_FinderCallback callback)
{
    if (tl_inFinder) {
        // Called from the finder callback: this thread is the finder.
        std::lock_guard<std::mutex> l(mutex_);
        user_ = user;
        callback_ = callback;
        stop_ = false;
        return;
    }
    std::lock_guard<std::mutex> c(control_);
    {
        std::lock_guard<std::mutex> l(mutex_);
        user_ = user;
        callback_ = callback;
        if (thread_.joinable() && !stop_)
            return;
    }
    if (thread_.joinable())
        thread_.join(); // a finder told to end from its own callback
    {
        std::lock_guard<std::mutex> l(mutex_);
        stop_ = false;
    }
    thread_ = std::thread([this] { run(); });
}

void UsbFinder::stop()
{
    if (tl_inFinder) {
        // From the finder callback: the thread ends after it returns.
        std::lock_guard<std::mutex> l(mutex_);
        stop_ = true;
        return;
    }
    // Under control_, so a start from another thread cannot slip a new finder
    // in between the stop flag and the join.
    std::lock_guard<std::mutex> c(control_);
    {
        std::lock_guard<std::mutex> l(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

bool UsbFinder::active()
{
    std::lock_guard<std::mutex> c(control_);
    std::lock_guard<std::mutex> l(mutex_);
    return thread_.joinable() && !stop_;
}

void UsbFinder::run()
{
    tl_inFinder = true;
    std::optional<std::vector<unsigned char>> last;
    std::unique_lock<std::mutex> l(mutex_);
    while (!stop_) {
        l.unlock();
        auto records = usbPrinterRecords(scanUsbPrinters(config_.sysfsRoot, config_.devRoot));
        l.lock();
        if (stop_)
            break;
        if (!last || *last != records) {
            last = records;
            const auto callback = callback_;
            const auto user = user_;
            l.unlock();
            if (callback) {
                const auto count = std::int32_t(records.size() / JQX_USB_PRINTER_RECORD_SIZE);
                try {
                    callback(user, count, count ? records.data() : nullptr);
                } catch (...) {
                }
            }
            l.lock();
        }
        cv_.wait_for(l, std::chrono::milliseconds(config_.usbPollMs), [&] { return stop_; });
    }
}

} // namespace prentiq
