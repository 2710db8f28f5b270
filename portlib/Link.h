#pragma once
// One open connection to a printer: its transport, its request queue, an I/O
// thread that drives both, and a dispatcher thread that calls the callbacks.
//
// The I/O thread never runs caller code, so a slow callback does not stall
// reading or writing; the dispatcher calls every subscriber of the link in
// event order, holding no lock of the library, so a callback may call back
// into the library, including closing this link.

#include "portlib/Prentiq.h"
#include "portlib/RequestEngine.h"
#include "portlib/Transport.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace prentiq {

enum class LinkKind { Usb, Net, Com };

class Link
{
public:
    Link(std::int32_t id, LinkKind kind, std::string key, std::unique_ptr<Transport> transport,
         std::function<void(std::int32_t)> onLost);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // False when the link could not get what its threads need.
    bool valid() const { return wakeFd_ >= 0; }
    void start();
    // Asks both threads to end; events not yet delivered are dropped.
    void stop();
    // Waits for both threads. Not from the link's own threads.
    void join();

    std::int32_t id() const { return id_; }
    LinkKind kind() const { return kind_; }
    const std::string& key() const { return key_; }
    bool running() const { return !lost_ && !stopping_; }

    // A further caller of the same link; an equal (callback, user) pair is
    // kept once. A null callback subscribes nothing.
    void subscribe(JQX_DeviceCallback callback, std::uintptr_t user);
    // Takes a caller off the link; false when it was not subscribed. Called
    // from outside the library's callbacks, it returns when that caller's
    // callback no longer runs, and it is not called again.
    bool unsubscribe(JQX_DeviceCallback callback, std::uintptr_t user);
    bool enqueue(PrinterRequest r);

    // True on a dispatcher thread of any link: closing from there cannot wait.
    static bool onDispatcherThread();

private:
    struct Subscriber
    {
        JQX_DeviceCallback callback;
        std::uintptr_t user;
        std::uint64_t serial; // tells a caller that subscribed again from its earlier self
    };

    void ioLoop();
    void dispatchLoop();
    void post(std::vector<Event>& events);
    void wake();

    const std::int32_t id_;
    const LinkKind kind_;
    const std::string key_;
    std::unique_ptr<Transport> transport_;
    std::function<void(std::int32_t)> onLost_;
    int wakeFd_ = -1;

    std::mutex inboxMutex_;
    std::vector<PrinterRequest> inbox_;

    std::mutex subMutex_;
    std::condition_variable subCv_;
    std::vector<Subscriber> subscribers_;
    std::uint64_t nextSerial_ = 1; // under subMutex_
    std::uint64_t calling_ = 0;    // serial of the subscriber in its callback, under subMutex_

    std::mutex eventMutex_;
    std::condition_variable eventCv_;
    std::deque<Event> events_;
    bool closing_ = false; // under eventMutex_
    bool ioDone_ = false;  // under eventMutex_

    std::atomic<bool> stopping_{false};
    std::atomic<bool> lost_{false};
    std::mutex threadsMutex_;
    std::thread io_;
    std::thread dispatcher_;
};

} // namespace prentiq
