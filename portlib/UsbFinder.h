#pragma once
// The USB printer finder: one thread that reports the list of connected USB
// printers to the finder callback, once at start and then on every change.
// It looks at the device tree a few times a second, so a printer plugged in
// or pulled shows within well under two seconds.

#include "portlib/Config.h"
#include "portlib/Prentiq.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace prentiq {

class UsbFinder
{
public:
    explicit UsbFinder(Config config) : config_(std::move(config)) {}
    ~UsbFinder();
    UsbFinder(const UsbFinder&) = delete;
    UsbFinder& operator=(const UsbFinder&) = delete;

    // Stores the callback (the latest call wins) and starts the thread unless
    // it runs.
    void start(std::uintptr_t user, JQX_FinderCallback callback);
    // Stops and waits for the thread, so no finder callback runs after it
    // returns. From inside the finder callback it only asks the thread to end.
    void stop();
    bool active();

private:
    void run();

    const Config config_;
    std::mutex control_; // serialises start and stop from outside the thread
    std::mutex mutex_;
    std::condition_variable cv_;
    bool stop_ = false;
    std::uintptr_t user_ = 0;
    JQX_FinderCallback callback_ = nullptr;
    std::thread thread_;
};

} // namespace prentiq
