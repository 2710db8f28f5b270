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

// What a link has done with the bytes queued on it since it opened.
struct WriteCount
{
    std::uint64_t queued = 0; // bytes that go to the printer (dropped ones left out)
    std::uint64_t taken = 0;  // of those, the bytes the printer has taken
    bool running = false;
};

// Raw bytes waiting to be written above this make a further send wait.
inline constexpr std::size_t kDefaultMaxWaitingBytes = std::size_t(8) << 20;

class Link
{
public:
    Link(std::int32_t id, LinkKind kind, std::string key, std::unique_ptr<Transport> transport,
         std::function<void(std::int32_t)> onLost,
         std::size_t maxWaitingBytes = kDefaultMaxWaitingBytes);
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
    // False when the link has gone. With `bounded` (raw bytes) it first waits
    // while more than the link's limit of bytes waits to be written, unless
    // nothing waits at all, so a printer that stops reading does not make the
    // queue grow without end; the wait ends when the link goes.
    bool enqueue(PrinterRequest r, bool bounded = false);

    // The counts now. Safe from any thread, also after the link has ended.
    WriteCount writeCount();
    // Waits up to `waitMs` until at most `maxWaiting` queued bytes are not yet
    // taken by the printer, or the link has gone; true when that holds.
    bool waitTaken(std::uint64_t maxWaiting, int waitMs, WriteCount& count);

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
    // Under inboxMutex_: the bytes the link still has to write.
    std::uint64_t waitingLocked() const;
    void publish(const RequestEngine& engine);

    const std::int32_t id_;
    const LinkKind kind_;
    const std::string key_;
    std::unique_ptr<Transport> transport_;
    std::function<void(std::int32_t)> onLost_;
    int wakeFd_ = -1;

    const std::size_t maxWaiting_;
    std::mutex inboxMutex_;
    std::condition_variable countCv_; // the counts below moved on, or the link ended
    std::vector<PrinterRequest> inbox_;
    std::uint64_t inboxBytes_ = 0; // the bytes of inbox_
    // The I/O thread's engine as last published.
    std::uint64_t accepted_ = 0, written_ = 0, dropped_ = 0;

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
