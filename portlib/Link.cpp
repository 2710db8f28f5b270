#include "portlib/Link.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace prentiq {

namespace {

thread_local bool tl_dispatching = false;

// One write call carries at most this much, so a long bitmap does not keep
// the loop from reading replies.
constexpr std::size_t kWritePiece = 1024;

constexpr std::size_t kMaxQueuedEvents = 4096;

int msUntil(Clock::time_point t, Clock::time_point now)
{
    if (t <= now)
        return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(t - now).count();
    return int(std::min<long long>(ms, 60000));
}

} // namespace

bool Link::onDispatcherThread()
{
    return tl_dispatching;
}

Link::Link(std::int32_t id, LinkKind kind, std::string key, std::unique_ptr<Transport> transport,
           std::function<void(std::int32_t)> onLost, std::size_t maxWaitingBytes)
    : id_(id), kind_(kind), key_(std::move(key)), transport_(std::move(transport)),
      onLost_(std::move(onLost)), maxWaiting_(maxWaitingBytes)
{
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

Link::~Link()
{
    // Normally joined by whoever closed the link; a thread cannot join itself.
    std::lock_guard<std::mutex> l(threadsMutex_);
    for (std::thread* t : {&io_, &dispatcher_}) {
        if (t->joinable()) {
            if (t->get_id() == std::this_thread::get_id())
                t->detach();
            else
                t->join();
        }
    }
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
}

void Link::start()
{
    // The I/O thread may end at once (a device already gone) and have the
    // reaper join the link while this is still storing the handles.
    std::lock_guard<std::mutex> l(threadsMutex_);
    dispatcher_ = std::thread([this] { dispatchLoop(); });
    io_ = std::thread([this] { ioLoop(); });
}

void Link::stop()
{
    stopping_ = true;
    {
        std::lock_guard<std::mutex> l(eventMutex_);
        closing_ = true;
    }
    eventCv_.notify_all();
    {
        // Senders waiting for room give up.
        std::lock_guard<std::mutex> l(inboxMutex_);
    }
    countCv_.notify_all();
    wake();
}

void Link::join()
{
    std::thread io, dispatcher;
    {
        std::lock_guard<std::mutex> l(threadsMutex_);
        io.swap(io_);
        dispatcher.swap(dispatcher_);
    }
    if (io.joinable())
        io.join();
    if (dispatcher.joinable())
        dispatcher.join();
}

void Link::wake()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void Link::subscribe(JQX_DeviceCallback callback, std::uintptr_t user)
{
    if (!callback)
        return;
    std::lock_guard<std::mutex> l(subMutex_);
    for (const Subscriber& s : subscribers_)
        if (s.callback == callback && s.user == user)
            return;
    subscribers_.push_back({callback, user, nextSerial_++});
}

bool Link::unsubscribe(JQX_DeviceCallback callback, std::uintptr_t user)
{
    std::unique_lock<std::mutex> l(subMutex_);
    const auto it =
        std::find_if(subscribers_.begin(), subscribers_.end(),
                     [&](const Subscriber& s) { return s.callback == callback && s.user == user; });
    if (it == subscribers_.end())
        return false;
    const std::uint64_t serial = it->serial;
    subscribers_.erase(it);
    // A callback (of any link) cannot wait for a dispatcher: it may be its own.
    if (!onDispatcherThread())
        subCv_.wait(l, [&] { return calling_ != serial; });
    return true;
}

bool Link::enqueue(PrinterRequest r, bool bounded)
{
    {
        std::unique_lock<std::mutex> l(inboxMutex_);
        const std::uint64_t size = r.out.size();
        if (bounded)
            countCv_.wait(l, [&] {
                const std::uint64_t waiting = waitingLocked();
                return lost_ || stopping_ || waiting == 0 || waiting + size <= maxWaiting_;
            });
        if (lost_ || stopping_)
            return false;
        inbox_.push_back(std::move(r));
        inboxBytes_ += size;
    }
    wake();
    return true;
}

std::uint64_t Link::waitingLocked() const
{
    return inboxBytes_ + accepted_ - written_ - dropped_;
}

void Link::publish(const RequestEngine& engine)
{
    {
        std::lock_guard<std::mutex> l(inboxMutex_);
        accepted_ = engine.accepted();
        written_ = engine.written();
        dropped_ = engine.dropped();
    }
    countCv_.notify_all();
}

WriteCount Link::writeCount()
{
    WriteCount c;
    std::uint64_t written = 0;
    {
        std::lock_guard<std::mutex> l(inboxMutex_);
        c.queued = inboxBytes_ + accepted_ - dropped_;
        written = written_;
        c.running = !lost_ && !stopping_;
    }
    c.taken = transport_->taken(written);
    return c;
}

bool Link::waitTaken(std::uint64_t maxWaiting, int waitMs, WriteCount& count)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(std::max(0, waitMs));
    // Writes wake the wait; that the printer took the bytes written is told
    // to no one, so it is looked at again, soon at first and then less often
    // (a printer out of paper may hold them for hours).
    constexpr std::chrono::milliseconds kMaxLook{50};
    std::chrono::milliseconds look{1};
    for (;;) {
        count = writeCount();
        if (!count.running || count.queued - count.taken <= maxWaiting)
            return true;
        const Clock::time_point now = Clock::now();
        if (now >= end)
            return false;
        std::unique_lock<std::mutex> l(inboxMutex_);
        const auto step = waitingLocked() > 0 ? kMaxLook : look;
        countCv_.wait_until(l, std::min(end, now + step));
        look = std::min(kMaxLook, look * 2);
    }
}

void Link::post(std::vector<Event>& events)
{
    if (events.empty())
        return;
    {
        std::lock_guard<std::mutex> l(eventMutex_);
        for (Event& e : events) {
            // A printer that floods status frames faster than the callbacks
            // take them must not grow the queue without end; answers to
            // requests and the loss report are always kept.
            if (e.unsolicited && events_.size() >= kMaxQueuedEvents)
                continue;
            events_.push_back(std::move(e));
        }
    }
    events.clear();
    eventCv_.notify_one();
}

void Link::ioLoop()
{
    RequestEngine engine;
    FrameReassembler frames;
    std::vector<std::uint8_t> buf(4096);
    std::vector<Frame> got;
    std::vector<Event> events;
    const int presenceMs = transport_->presenceIntervalMs();
    Clock::time_point nextPresence = Clock::now() + std::chrono::milliseconds(presenceMs);
    bool lost = false;
    // After an empty read of a USB printer, give it a moment before asking again.
    Clock::time_point quietUntil{};

    while (!stopping_ && !lost) {
        {
            std::lock_guard<std::mutex> l(inboxMutex_);
            for (PrinterRequest& r : inbox_)
                engine.enqueue(std::move(r));
            inbox_.clear();
            // In one step with the engine's count, so the bytes never look
            // fewer than they are to a sender waiting for room.
            inboxBytes_ = 0;
            accepted_ = engine.accepted();
        }
        bool wantOut = false;
        for (;;) {
            const auto w = engine.pendingWrite();
            if (w.empty())
                break;
            std::size_t put = 0;
            const Io r = transport_->write(w.data(), std::min(w.size(), kWritePiece), put);
            if (r == Io::Lost) {
                lost = true;
                break;
            }
            if (r == Io::WouldBlock || put == 0) {
                wantOut = true;
                break;
            }
            engine.wrote(put, Clock::now());
            if (stopping_)
                break;
        }
        if (lost || stopping_)
            break;
        publish(engine);

        Clock::time_point now = Clock::now();
        int timeout = -1;
        if (auto d = engine.wakeAt())
            timeout = msUntil(*d, now);
        if (auto d = frames.deadline()) {
            const int f = msUntil(*d, now);
            timeout = timeout < 0 ? f : std::min(timeout, f);
        }
        if (presenceMs > 0) {
            const int p = msUntil(nextPresence, now);
            timeout = timeout < 0 ? p : std::min(timeout, p);
        }
        const bool quiet = now < quietUntil;
        if (quiet) {
            const int q = msUntil(quietUntil, now);
            timeout = timeout < 0 ? q : std::min(timeout, q);
        }
        pollfd fds[2] = {
            {transport_->fd(), short((quiet ? 0 : POLLIN) | (wantOut ? POLLOUT : 0)), 0},
            {wakeFd_, POLLIN, 0}};
        const int pr = ::poll(fds, 2, timeout);
        if (pr < 0 && errno != EINTR) {
            lost = true;
            break;
        }
        if (fds[1].revents & POLLIN) {
            std::uint64_t v;
            [[maybe_unused]] ssize_t n = ::read(wakeFd_, &v, sizeof v);
        }
        const short rev = fds[0].revents;
        if (rev & POLLNVAL) {
            lost = true;
        } else if (rev & (POLLIN | POLLHUP | POLLERR)) {
            bool drained = false;
            bool gotAny = false;
            for (int i = 0; i < 64 && !lost; ++i) {
                std::size_t n = 0;
                const Io r = transport_->read(buf.data(), buf.size(), n);
                if (r == Io::Lost) {
                    lost = true;
                } else if (r == Io::WouldBlock) {
                    drained = true;
                    break;
                } else {
                    gotAny = true;
                    got.clear();
                    frames.feed({buf.data(), n}, got);
                    for (const Frame& f : got)
                        engine.onFrame(f, Clock::now(), events);
                }
            }
            // A hang-up with nothing left to read is the end of the line.
            if (!lost && drained && (rev & (POLLHUP | POLLERR)))
                lost = true;
            if (!lost && !gotAny && drained && presenceMs > 0)
                quietUntil = Clock::now() + std::chrono::milliseconds(10);
        }
        now = Clock::now();
        // A frame left incomplete on a quiet line was noise: what followed it counts.
        got.clear();
        frames.onTime(now, got);
        for (const Frame& f : got)
            engine.onFrame(f, now, events);
        engine.onTime(now, events);
        if (!lost && presenceMs > 0 && now >= nextPresence) {
            if (!transport_->present())
                lost = true;
            nextPresence = now + std::chrono::milliseconds(presenceMs);
        }
        post(events);
        publish(engine);
    }

    if (lost && !stopping_) {
        // Reported once: the loop has ended. The status word of all ones
        // tells the caller the printer is gone; then every request that waited
        // for an answer learns it will get none.
        static const std::uint8_t kLostStatus[12] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                     0xFF, 0xFF, 0,    0,    0,    0};
        events.push_back(makeEvent(0, JQX_DEVICE_LOST, 0, kLostStatus, sizeof kLostStatus, true));
        {
            std::lock_guard<std::mutex> l(inboxMutex_);
            lost_ = true;
            for (PrinterRequest& r : inbox_)
                engine.enqueue(std::move(r));
            inbox_.clear();
            inboxBytes_ = 0;
        }
        engine.failAll(events);
        publish(engine);
        // Out of the open links before anyone hears of the loss, so a caller
        // that opens the printer again from the callback gets a new link.
        if (onLost_)
            onLost_(id_);
        post(events);
    }
    {
        std::lock_guard<std::mutex> l(inboxMutex_);
        inbox_.clear();
        inboxBytes_ = 0;
    }
    engine.clear();
    publish(engine);
    {
        std::lock_guard<std::mutex> l(eventMutex_);
        ioDone_ = true;
    }
    eventCv_.notify_all();
}

void Link::dispatchLoop()
{
    tl_dispatching = true;
    std::vector<Subscriber> subs;
    for (;;) {
        Event e;
        {
            std::unique_lock<std::mutex> l(eventMutex_);
            eventCv_.wait(l, [&] { return closing_ || !events_.empty() || ioDone_; });
            if (closing_ || events_.empty())
                return;
            e = std::move(events_.front());
            events_.pop_front();
        }
        {
            std::lock_guard<std::mutex> l(subMutex_);
            subs = subscribers_;
        }
        for (const Subscriber& s : subs) {
            {
                std::lock_guard<std::mutex> l(eventMutex_);
                if (closing_)
                    return;
            }
            {
                // A caller that left since the copy is not called.
                std::lock_guard<std::mutex> l(subMutex_);
                const bool still =
                    std::any_of(subscribers_.begin(), subscribers_.end(),
                                [&](const Subscriber& x) { return x.serial == s.serial; });
                if (!still)
                    continue;
                calling_ = s.serial;
            }
            try {
                s.callback(id_, e.toUser ? s.user : e.arg2, e.codeAndLength, e.timeoutMs,
                           e.hasData ? e.data.data() : nullptr);
            } catch (...) {
                // Callbacks must not throw; one that does loses only its own call.
            }
            {
                std::lock_guard<std::mutex> l(subMutex_);
                calling_ = 0;
            }
            subCv_.notify_all();
        }
    }
}

} // namespace prentiq
