#pragma once
// Cuts reply frames out of the byte stream a printer sends.
//
// A frame is '{' header '|' payload '}'. The header is either four bytes,
// code and length as 16-bit big-endian numbers, or the payload length in
// decimal digits (a download reply such as "{4|NEXT}", code 132). Frames may
// arrive split over several reads or several in one read, with noise between
// them. The printer is outside input: the buffer is bounded by the largest
// frame the header can describe, and anything that is not a frame is skipped.
//
// Line noise can look like the start of a frame. A binary header is taken only
// with a code the printer answers with and a length a frame of that code can
// have; and a frame that stays incomplete while the line is quiet for
// kQuietGiveUp is given up, so the frames behind its '{' are found again.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace prentiq {

using Clock = std::chrono::steady_clock;

struct Frame
{
    std::uint16_t code = 0;
    std::vector<std::uint8_t> payload;
    std::vector<std::uint8_t> raw; // '{' up to '}'
};

class FrameReassembler
{
public:
    // 6 header bytes, the largest payload and the closing brace.
    static constexpr std::size_t kMaxFrame = 6 + 65535 + 1;
    static constexpr std::uint16_t kTextHeaderCode = 132;
    // Status and tick frames carry a few 32-bit status words at most.
    static constexpr std::size_t kMaxPushedPayload = 64;
    // A printer sends a frame in one go; a frame that has seen no further
    // byte for this long is not coming.
    static constexpr std::chrono::milliseconds kQuietGiveUp{500};

    // Takes any bytes that arrived at `now`; appends every completed frame to `out`.
    void feed(std::span<const std::uint8_t> bytes, Clock::time_point now, std::vector<Frame>& out);
    void feed(std::span<const std::uint8_t> bytes, std::vector<Frame>& out)
    {
        feed(bytes, Clock::now(), out);
    }
    // When an incomplete frame waits: the time at which it is given up.
    std::optional<Clock::time_point> deadline() const;
    // Gives up what is still incomplete once the line was quiet long enough,
    // and appends the frames found behind it.
    void onTime(Clock::time_point now, std::vector<Frame>& out);

    // The largest payload a binary frame of this code can carry; nothing for
    // a code the printer never sends.
    static std::optional<std::size_t> maxPayload(std::uint16_t code);

    std::size_t buffered() const { return buffer_.size(); }
    std::size_t discarded() const { return discarded_; }
    void reset()
    {
        buffer_.clear();
        discarded_ = 0;
    }

private:
    // Takes every complete frame out of the buffer; with `giveUp`, skips
    // each incomplete one instead of waiting for its rest.
    void drain(std::vector<Frame>& out, bool giveUp);

    std::vector<std::uint8_t> buffer_;
    std::size_t discarded_ = 0;
    Clock::time_point lastInput_{};
};

} // namespace prentiq
