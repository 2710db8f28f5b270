// Reply frames come from the printer: any byte stream, cut anywhere.
#include "portlib/FrameReassembler.h"
#include "portlib/RequestEngine.h"

#include <cstdlib>

// The first three bytes choose the request as well as being fed as stream: data[0] is its code,
// data[1] % 3 its reply mode, and an odd data[2] turns it into a download. Shorter inputs fall
// back to code 2 and mode 1.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace prentiq;
    FrameReassembler r;
    RequestEngine engine;
    PrinterRequest q;
    q.code = size ? data[0] : 2;
    q.replyMode = size > 1 ? data[1] % 3 : 1;
    q.out = "x";
    q.download = size > 2 && (data[2] & 1);
    if (q.download) {
        q.code = 132;
        q.file.assign(10, 'f');
        q.chunk = 4;
    }
    engine.enqueue(q);
    const auto now = Clock::now();
    // The one byte of "x" counts as written, so the request already waits for its reply when the
    // first frame arrives.
    engine.wrote(1, now);
    std::vector<Frame> frames;
    std::vector<Event> events;
    std::size_t i = 0, step = 1;
    auto t = now;
    while (i < size) {
        const std::size_t n = std::min(step, size - i);
        r.feed({data + i, n}, t, frames);
        i += n;
        // Piece sizes run 1, 4, 13, 6, 2 and so on within 1 to 17; the + 1 keeps them from
        // reaching 0, which would stop the loop from advancing.
        step = step * 3 % 17 + 1;
        if (r.buffered() > FrameReassembler::kMaxFrame)
            std::abort();
        // Now and then the line goes quiet: nothing incomplete may stay.
        t += std::chrono::milliseconds(step * 40);
        r.onTime(t, frames);
        if (r.deadline() && *r.deadline() <= t)
            std::abort();
        for (const Frame& f : frames) {
            if (f.raw.size() < f.payload.size() + 4)
                std::abort();
            if (f.raw.front() != '{' || f.raw.back() != '}')
                std::abort();
            engine.onFrame(f, now, events);
            const auto w = engine.pendingWrite();
            engine.wrote(w.size(), now);
        }
        frames.clear();
        for (const Event& e : events)
            if (e.hasData && e.data.back() != 0)
                std::abort();
        events.clear();
    }
    return 0;
}
