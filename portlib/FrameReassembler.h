#pragma once
// Cuts reply frames out of the byte stream a printer sends.
//
// A frame is '{' header '|' payload '}'. The header is either four bytes,
// code and length as 16-bit big-endian numbers, or the payload length in
// decimal digits (a download reply such as "{4|NEXT}", code 132). Frames may
// arrive split over several reads or several in one read, with noise between
// them. The printer is outside input: the buffer is bounded by the largest
// frame the header can describe, and anything that is not a frame is skipped.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace prentiq {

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

    // Takes any bytes; appends every completed frame to `out`.
    void feed(std::span<const std::uint8_t> bytes, std::vector<Frame>& out);

    std::size_t buffered() const { return buffer_.size(); }
    std::size_t discarded() const { return discarded_; }
    void reset()
    {
        buffer_.clear();
        discarded_ = 0;
    }

private:
    void drain(std::vector<Frame>& out);
    void dropFront(std::size_t n, bool garbage);

    std::vector<std::uint8_t> buffer_;
    std::size_t discarded_ = 0;
};

} // namespace prentiq
