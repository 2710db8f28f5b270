#pragma once
// The request queue of one link, as a plain state machine: the link's I/O
// thread feeds it written byte counts, reply frames and the time, and takes
// from it the bytes to write and the callback events to deliver. It holds no
// lock and starts no thread, so every rule can be driven step by step.
//
// Requests run one at a time in the order they were queued, so a command
// queued before raw bytes goes out before them. A request that waits for a
// reply takes the first frame with its code; its time-out runs from the end
// of its write. Until it is written, the same time-out runs whenever the link
// writes nothing: a request queued behind a write that cannot finish (a
// printer that stopped reading) times out rather than wait for ever.

#include "portlib/FrameReassembler.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace prentiq {

using Clock = std::chrono::steady_clock;

struct PrinterRequest
{
    std::int32_t requestId = 0;
    std::int32_t code = -1;     // command code; 132 download, 133 deletion, -1 raw bytes
    std::int32_t replyMode = 0; // 0 none, 1 first frame, >1 frames until an empty one
    std::int32_t timeoutMs = 0;
    std::string out; // bytes of the current step
    bool appendPercent = false;
    // Downloads: the file, handed out one chunk per "NEXT".
    bool download = false;
    std::vector<std::uint8_t> file;
    std::size_t chunk = 0;
    std::size_t handed = 0;
};

// One callback call. When toUser is set the second argument is each
// subscriber's own user value, otherwise it is `arg2`.
struct Event
{
    bool toUser = false;
    std::uintptr_t arg2 = 0;
    std::uint32_t codeAndLength = 0;
    std::int32_t timeoutMs = 0;
    bool hasData = false;
    // Sent by the printer on its own, not in answer to a request.
    bool unsolicited = false;
    std::vector<std::uint8_t> data; // always followed by a NUL when hasData
};

class RequestEngine
{
public:
    // Replies longer than this are cut; the length must fit its 16 bits.
    static constexpr std::size_t kMaxReply = 65535;

    void enqueue(PrinterRequest r, Clock::time_point now = Clock::now());
    bool idle() const { return queue_.empty(); }
    std::size_t size() const { return queue_.size(); }

    // The bytes the head request still has to write; empty while it waits
    // for its reply or when nothing is queued.
    std::span<const std::uint8_t> pendingWrite() const;
    // `n` bytes of pendingWrite() went out.
    void wrote(std::size_t n, Clock::time_point now);

    void onFrame(const Frame& frame, Clock::time_point now, std::vector<Event>& events);
    void onTime(Clock::time_point now, std::vector<Event>& events);
    // When the head request's wait for its reply ends.
    std::optional<Clock::time_point> deadline() const;
    // The first moment onTime has something to do: the reply deadline, or
    // the time-out of a request whose write has stalled.
    std::optional<Clock::time_point> wakeAt() const;

    // Bytes of the queue: every byte handed out to be written (commands, raw
    // bytes, download chunks), of those the bytes written, and the bytes
    // dropped before they were written.
    std::uint64_t accepted() const { return accepted_; }
    std::uint64_t written() const { return written_; }
    std::uint64_t dropped() const { return dropped_; }

    // The link went away: every request that waits for an answer is told it
    // timed out, so no caller waits for ever; then the queue is empty.
    void failAll(std::vector<Event>& events);
    // Closed on purpose: the caller asked for it, so nothing is reported.
    void clear();

private:
    enum class State { Writing, Awaiting };
    struct Entry
    {
        PrinterRequest req;
        State state = State::Writing;
        std::size_t written = 0;
        std::string reply;
        Clock::time_point deadline{};
        Clock::time_point queuedAt{};
        // Timed out while its write stalled: what is left of it still goes
        // out (the printer has its first bytes), but no answer is awaited.
        bool abandoned = false;
    };

    bool waitsForReply(const Entry& e) const
    {
        return !e.abandoned && (e.req.download || e.req.replyMode > 0);
    }
    // The time-out of a request that waits to be written while the head's
    // write makes no progress; none while the head waits for its reply.
    std::optional<Clock::time_point> stallDeadline(const Entry& e) const;
    void popFront(Clock::time_point now);
    void drop(const Entry& e);
    void finishWrite(Entry& e, Clock::time_point now);
    void complete(Entry& e, Clock::time_point now, std::vector<Event>& events);

    std::deque<Entry> queue_;
    // Since when the head's write has not moved on.
    Clock::time_point progressAt_{};
    std::uint64_t accepted_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t dropped_ = 0;
};

Event makeEvent(std::uintptr_t arg2, std::uint32_t codeAndLength, std::int32_t timeoutMs,
                const void* data, std::size_t size, bool toUser = false);

} // namespace prentiq
