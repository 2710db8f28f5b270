#include "portlib/FrameReassembler.h"

#include <algorithm>

namespace prentiq {

namespace {

bool isDigit(std::uint8_t c)
{
    return c >= '0' && c <= '9';
}

} // namespace

void FrameReassembler::feed(std::span<const std::uint8_t> bytes, std::vector<Frame>& out)
{
    // Feed in pieces that never take the buffer past one largest frame.
    while (!bytes.empty()) {
        const std::size_t room = kMaxFrame - buffer_.size();
        const std::size_t n = std::min(room, bytes.size());
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
        bytes = bytes.subspan(n);
        drain(out);
    }
}

void FrameReassembler::dropFront(std::size_t n, bool garbage)
{
    buffer_.erase(buffer_.begin(), buffer_.begin() + std::ptrdiff_t(n));
    if (garbage)
        discarded_ += n;
}

void FrameReassembler::drain(std::vector<Frame>& out)
{
    for (;;) {
        auto brace = std::find(buffer_.begin(), buffer_.end(), std::uint8_t('{'));
        if (brace != buffer_.begin())
            dropFront(std::size_t(brace - buffer_.begin()), true);
        if (buffer_.empty())
            return;
        const std::size_t size = buffer_.size();
        const std::uint8_t* b = buffer_.data();

        // Text header: 1 to 5 digits, then '|'.
        std::size_t i = 1;
        while (i < size && i <= 5 && isDigit(b[i]))
            ++i;
        std::size_t headerEnd = 0; // index of '|'
        bool text = false;
        if (i < size && b[i] == '|' && i >= 2) {
            text = true;
            headerEnd = i;
        } else if (i == size && i <= 6) {
            return; // only digits so far: wait for more
        } else {
            // Binary header: the bar is at index 5 whatever the four bytes
            // hold (a length of 124 puts a '|' inside the header).
            if (size < 6)
                return;
            if (b[5] != '|') {
                dropFront(1, true);
                continue;
            }
            headerEnd = 5;
        }

        std::size_t length = 0;
        std::uint16_t code = 0;
        if (text) {
            for (std::size_t k = 1; k < headerEnd; ++k)
                length = length * 10 + std::size_t(b[k] - '0');
            if (length > 65535) {
                dropFront(1, true);
                continue;
            }
            code = kTextHeaderCode;
        } else {
            code = std::uint16_t(b[1] << 8 | b[2]);
            length = std::size_t(b[3] << 8 | b[4]);
        }
        const std::size_t total = headerEnd + 1 + length + 1;
        if (size < total)
            return; // the frame is not complete yet
        if (b[total - 1] != '}') {
            dropFront(1, true);
            continue;
        }
        Frame f;
        f.code = code;
        f.payload.assign(b + headerEnd + 1, b + headerEnd + 1 + length);
        f.raw.assign(b, b + total);
        out.push_back(std::move(f));
        dropFront(total, false);
    }
}

} // namespace prentiq
