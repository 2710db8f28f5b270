#include "portlib/RequestEngine.h"

#include "portlib/CommandSet.h"

#include <algorithm>

namespace prentiq {

namespace {

constexpr std::uint16_t kDataCode = 0xFFFD;
constexpr std::uint16_t kTickCode = 0xFFFE;
constexpr std::uint16_t kStatusCode = 0xFFFF;
constexpr std::uint32_t kUnexpected = 0xEEEE;
constexpr std::uint32_t kDownloadFinished = 0x02100000;

std::uint32_t codeBits(std::int32_t code)
{
    return std::uint32_t(code) << 16;
}

std::uint32_t lengthBits(std::size_t n)
{
    return std::uint32_t(std::min<std::size_t>(n, 0xFFFF));
}

} // namespace

Event makeEvent(std::uintptr_t arg2, std::uint32_t codeAndLength, std::int32_t timeoutMs,
                const void* data, std::size_t size, bool toUser)
{
    Event e;
    e.toUser = toUser;
    e.arg2 = arg2;
    e.codeAndLength = codeAndLength;
    e.timeoutMs = timeoutMs;
    if (data || size == 0) {
        e.hasData = data != nullptr;
        if (data) {
            const auto* p = static_cast<const std::uint8_t*>(data);
            e.data.assign(p, p + size);
            e.data.push_back(0);
        }
    }
    return e;
}

void RequestEngine::enqueue(PrinterRequest r, Clock::time_point now)
{
    if (queue_.empty())
        progressAt_ = now;
    Entry e;
    e.req = std::move(r);
    e.queuedAt = now;
    accepted_ += e.req.out.size();
    queue_.push_back(std::move(e));
}

void RequestEngine::popFront(Clock::time_point now)
{
    queue_.pop_front();
    // The next request's write starts now.
    progressAt_ = now;
}

void RequestEngine::drop(const Entry& e)
{
    dropped_ += e.req.out.size() - e.written;
}

void RequestEngine::clear()
{
    for (const Entry& e : queue_)
        if (e.state == State::Writing)
            drop(e);
    queue_.clear();
}

std::span<const std::uint8_t> RequestEngine::pendingWrite() const
{
    if (queue_.empty())
        return {};
    const Entry& e = queue_.front();
    if (e.state != State::Writing)
        return {};
    const auto* p = reinterpret_cast<const std::uint8_t*>(e.req.out.data());
    return {p + e.written, e.req.out.size() - e.written};
}

void RequestEngine::finishWrite(Entry& e, Clock::time_point now)
{
    if (!waitsForReply(e)) {
        popFront(now);
        return;
    }
    e.state = State::Awaiting;
    e.reply.clear();
    e.deadline = now + std::chrono::milliseconds(e.req.timeoutMs);
}

void RequestEngine::wrote(std::size_t n, Clock::time_point now)
{
    if (queue_.empty())
        return;
    Entry& e = queue_.front();
    if (e.state != State::Writing)
        return;
    const std::size_t before = e.written;
    e.written = std::min(e.req.out.size(), e.written + n);
    written_ += e.written - before;
    if (e.written > before)
        progressAt_ = now;
    if (e.written == e.req.out.size())
        finishWrite(e, now);
    // A request with nothing to write (an empty raw buffer is refused before
    // it gets here) would finish at once on the next call.
    while (!queue_.empty() && queue_.front().state == State::Writing &&
           queue_.front().req.out.empty())
        finishWrite(queue_.front(), now);
}

void RequestEngine::complete(Entry& e, Clock::time_point now, std::vector<Event>& events)
{
    const PrinterRequest& r = e.req;
    events.push_back(makeEvent(std::uintptr_t(std::uint32_t(r.requestId)),
                               codeBits(r.code) | lengthBits(e.reply.size()), 0, e.reply.data(),
                               e.reply.size()));
    if (!r.download) {
        popFront(now);
        return;
    }
    if (e.reply == "NEXT") {
        const std::size_t total = e.req.file.size();
        if (e.req.handed < total) {
            const std::size_t n = std::min(e.req.chunk, total - e.req.handed);
            const auto* p = e.req.file.data() + e.req.handed;
            e.req.out.assign(reinterpret_cast<const char*>(p), n);
            e.req.handed += n;
            accepted_ += n;
            e.written = 0;
            e.state = State::Writing;
            progressAt_ = now;
        } else {
            // Everything is out; the printer still has to say "OK". Nothing is
            // written, and the wait starts again.
            e.deadline = now + std::chrono::milliseconds(e.req.timeoutMs);
        }
        e.reply.clear();
        return;
    }
    if (e.reply == "OK")
        events.push_back(makeEvent(std::uintptr_t(std::uint32_t(r.requestId)), kDownloadFinished, 0,
                                   e.reply.data(), e.reply.size()));
    // Any other answer ends the download; the caller has seen it above.
    popFront(now);
}

void RequestEngine::onFrame(const Frame& f, Clock::time_point now, std::vector<Event>& events)
{
    if (f.code == kDataCode || f.code == kTickCode || f.code == kStatusCode) {
        events.push_back(makeEvent(0, codeBits(f.code) | lengthBits(f.payload.size()), 0,
                                   f.payload.data(), f.payload.size(), true));
        events.back().unsolicited = true;
        return;
    }
    if (queue_.empty()) {
        events.push_back(makeEvent(kUnexpected, (kUnexpected << 16) | lengthBits(f.raw.size()), 0,
                                   f.raw.data(), f.raw.size()));
        events.back().unsolicited = true;
        return;
    }
    Entry& e = queue_.front();
    if (e.state != State::Awaiting || e.req.code != std::int32_t(f.code))
        return; // nobody waits for it
    const std::size_t room = kMaxReply - e.reply.size();
    const std::size_t take = std::min(room, f.payload.size());
    e.reply.append(reinterpret_cast<const char*>(f.payload.data()), take);
    bool full = take < f.payload.size();
    if (e.req.appendPercent) {
        if (e.reply.size() < kMaxReply)
            e.reply.push_back('%');
        else
            full = true;
    }
    if (!full && e.req.replyMode != 1 && !e.req.download && !f.payload.empty())
        return; // more frames follow until an empty one
    complete(e, now, events);
}

std::optional<Clock::time_point> RequestEngine::stallDeadline(const Entry& e) const
{
    if (queue_.empty() || queue_.front().state != State::Writing || e.state != State::Writing ||
        !waitsForReply(e))
        return std::nullopt;
    return std::max(progressAt_, e.queuedAt) + std::chrono::milliseconds(e.req.timeoutMs);
}

void RequestEngine::onTime(Clock::time_point now, std::vector<Event>& events)
{
    auto timedOut = [&](const Entry& e) {
        events.push_back(makeEvent(std::uintptr_t(std::uint32_t(e.req.requestId)),
                                   codeBits(e.req.code), e.req.timeoutMs, nullptr, 0));
    };
    while (!queue_.empty()) {
        Entry& e = queue_.front();
        if (e.state != State::Awaiting || now < e.deadline)
            break;
        timedOut(e);
        popFront(now);
    }
    // Requests that wait for an answer behind a write that has not moved on
    // for their time-out: they learn they will get none. One not begun is
    // taken out; the head, once begun, must finish its bytes.
    for (std::size_t i = 0; i < queue_.size();) {
        Entry& e = queue_[i];
        const auto d = stallDeadline(e);
        if (!d || now < *d) {
            ++i;
            continue;
        }
        timedOut(e);
        if (e.written > 0) {
            e.abandoned = true;
            ++i;
            continue;
        }
        drop(e);
        queue_.erase(queue_.begin() + std::ptrdiff_t(i));
        if (i == 0)
            progressAt_ = now;
    }
}

std::optional<Clock::time_point> RequestEngine::deadline() const
{
    if (queue_.empty() || queue_.front().state != State::Awaiting)
        return std::nullopt;
    return queue_.front().deadline;
}

std::optional<Clock::time_point> RequestEngine::wakeAt() const
{
    std::optional<Clock::time_point> first = deadline();
    for (const Entry& e : queue_)
        if (const auto d = stallDeadline(e); d && (!first || *d < *first))
            first = d;
    return first;
}

void RequestEngine::failAll(std::vector<Event>& events)
{
    for (const Entry& e : queue_) {
        if (waitsForReply(e))
            events.push_back(makeEvent(std::uintptr_t(std::uint32_t(e.req.requestId)),
                                       codeBits(e.req.code), e.req.timeoutMs, nullptr, 0));
    }
    clear();
}

} // namespace prentiq
