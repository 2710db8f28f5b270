// A stand-in for the port library with every export of the program's table
// (or all but JQX_SendBuffer, built with STUB_WITHOUT_SEND_BUFFER). Links
// cannot be opened. Its USB watch is a real thread that reports the printer
// list a test hands it, and ends when the watch is stopped.

#include "portlib/Prentiq.h"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

// C linkage keeps the names unmangled, and default visibility exports them even if the build hides
// symbols, so a lookup by plain name finds them.
#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// State shared by the exported functions and the watch thread. The mutex guards the flags, the
// report and the counters. It holds one report, so a second one made before the thread wakes
// replaces the first.
struct Watch
{
    std::mutex mutex;
    std::condition_variable wake;
    std::thread thread;
    bool stop = false;
    bool pending = false;
    std::vector<unsigned char> records;
    int count = 0;
    int finds = 0;
    int ends = 0;
};
Watch& watch()
{
    // One watch per loaded library. Its thread must be joined before this object is destroyed,
    // because destroying a joinable std::thread terminates the process.
    static Watch w;
    return w;
}

void run(uintptr_t user, JQX_FinderCallback callback)
{
    Watch& w = watch();
    std::unique_lock<std::mutex> lock(w.mutex);
    for (;;) {
        // The predicate covers spurious wake-ups, and also a report made before the thread began
        // to wait.
        w.wake.wait(lock, [&] { return w.stop || w.pending; });
        // Stop is tested first, so a report still pending at that moment is not delivered.
        if (w.stop)
            return;
        w.pending = false;
        // Copied under the lock so that the callback runs without it and a new report can come in
        // meanwhile. The pointer handed over is good only during the call.
        const std::vector<unsigned char> records = w.records;
        const int count = w.count;
        lock.unlock();
        callback(user, count, records.empty() ? nullptr : records.data());
        lock.lock();
    }
}

} // namespace

STUB_EXPORT int32_t JQX_FindActiveSerialPort(JQX_SerialPortList* out)
{
    if (out) {
        out->count = 0;
        out->ports = nullptr;
    }
    return 0;
}
STUB_EXPORT int32_t JQX_FindActiveUsb(uintptr_t user, JQX_FinderCallback callback)
{
    Watch& w = watch();
    std::lock_guard<std::mutex> g(w.mutex);
    ++w.finds;
    // A repeated call is counted, but the running watch keeps its first user value and callback.
    if (w.thread.joinable())
        return 0;
    // Left true by the previous end; without this reset a restarted thread would return at once.
    w.stop = false;
    w.thread = std::thread(run, user, callback);
    return 0;
}
STUB_EXPORT int32_t JQX_EndFindActiveUsb(void)
{
    Watch& w = watch();
    {
        // The lock is released before the join. The thread needs the mutex to wake and see stop,
        // so joining while holding it would deadlock.
        std::lock_guard<std::mutex> g(w.mutex);
        ++w.ends;
        w.stop = true;
    }
    w.wake.notify_all();
    // False if no watch was started or it has already ended; the call is still counted and returns
    // 0.
    if (w.thread.joinable())
        w.thread.join();
    return 0;
}
STUB_EXPORT int32_t JQX_OpenUsb(const char16_t*, JQX_DeviceCallback)
{
    return -1;
}
STUB_EXPORT int32_t JQX_OpenUsbEx(uintptr_t, const char16_t*, JQX_DeviceCallback)
{
    return -1;
}
STUB_EXPORT int32_t JQX_CloseUsb(const char16_t*)
{
    return -1;
}
STUB_EXPORT int32_t JQX_CloseDevice(int32_t)
{
    return -1;
}
STUB_EXPORT int32_t JQX_OpenNet(uintptr_t, uint32_t, int32_t, JQX_DeviceCallback)
{
    return -1;
}
STUB_EXPORT int32_t JQX_OpenCom(uintptr_t, int32_t, int32_t, char16_t, JQX_DeviceCallback)
{
    return -1;
}
STUB_EXPORT int32_t JQX_SendCmd(int32_t, int32_t, int32_t, const char*, int32_t)
{
    return -1;
}
#ifndef STUB_WITHOUT_SEND_BUFFER
STUB_EXPORT int32_t JQX_SendBuffer(int32_t, uintptr_t, const void*, int32_t)
{
    return -1;
}
#endif
STUB_EXPORT int32_t JQX_Delete(int32_t, int32_t, const char*, const char*, int32_t)
{
    return -1;
}
STUB_EXPORT int32_t JQX_CheckUsbLink(const char16_t*)
{
    return 0;
}
STUB_EXPORT int32_t JQX_Download(int32_t, int32_t, const char*, const void*, int32_t)
{
    return -1;
}
STUB_EXPORT int32_t JQX_DownloadEx(int32_t, int32_t, const char*, const void*, int32_t, int32_t,
                                   int32_t)
{
    return -1;
}

// --- For the tests -----------------------------------------------------------
// Has the watch thread report these records (count of 1180 bytes each).
STUB_EXPORT void Stub_Report(int32_t count, const void* records)
{
    Watch& w = watch();
    {
        std::lock_guard<std::mutex> g(w.mutex);
        w.count = count;
        // Takes its own copy, so the caller may free the buffer on return. Two records copy 2360
        // bytes; a count of 0 leaves the list empty, which reaches the callback as null.
        w.records.assign(static_cast<const unsigned char*>(records),
                         static_cast<const unsigned char*>(records) +
                             std::size_t(count) * JQX_USB_PRINTER_RECORD_SIZE);
        w.pending = true;
    }
    w.wake.notify_all();
}
// 1 while the watch thread has not been joined.
STUB_EXPORT int32_t Stub_WatchRunning(void)
{
    Watch& w = watch();
    std::lock_guard<std::mutex> g(w.mutex);
    // Stays 1 even after the thread's function has returned, until the join; 0 also means that
    // none was started.
    return w.thread.joinable() ? 1 : 0;
}
STUB_EXPORT int32_t Stub_FindCalls(void)
{
    std::lock_guard<std::mutex> g(watch().mutex);
    return watch().finds;
}
STUB_EXPORT int32_t Stub_EndCalls(void)
{
    std::lock_guard<std::mutex> g(watch().mutex);
    return watch().ends;
}
