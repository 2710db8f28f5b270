#include "portlib/FrameReassembler.h"

#include "portlib/CommandSet.h"

#include <algorithm>

namespace prentiq {

namespace {

bool isDigit(std::uint8_t c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<std::size_t> FrameReassembler::maxPayload(std::uint16_t code)
{
    if (code == 0xFFFF || code == 0xFFFE)
        return kMaxPushedPayload;
    // Data frames, and answers, which carry the code of their request.
    if (code == 0xFFFD || code == kDownloadCode || code == kDeletionCode || findCommand(code))
        return kMaxFrame - 7;
    return std::nullopt;
}

std::optional<Clock::time_point> FrameReassembler::deadline() const
{
    if (buffer_.empty())
        return std::nullopt;
    return lastInput_ + kQuietGiveUp;
}

void FrameReassembler::onTime(Clock::time_point now, std::vector<Frame>& out)
{
    if (!buffer_.empty() && now >= lastInput_ + kQuietGiveUp)
        drain(out, true);
}

void FrameReassembler::feed(std::span<const std::uint8_t> bytes, Clock::time_point now,
                            std::vector<Frame>& out)
{
    if (!bytes.empty())
        lastInput_ = now;
    // Feed in pieces that never take the buffer past one largest frame.
    while (!bytes.empty()) {
        const std::size_t room = kMaxFrame - buffer_.size();
        const std::size_t n = std::min(room, bytes.size());
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
        bytes = bytes.subspan(n);
        drain(out, false);
    }
}

void FrameReassembler::drain(std::vector<Frame>& out, bool giveUp)
{
    // Works from `pos` and takes the used bytes out once at the end.
    std::size_t pos = 0;
    auto skip = [&](std::size_t n) {
        pos += n;
        discarded_ += n;
    };
    // An incomplete frame: wait for the rest, or when giving up, skip its '{'.
    auto incomplete = [&] {
        if (!giveUp)
            return false;
        skip(1);
        return true;
    };
    for (;;) {
        const auto from = buffer_.begin() + std::ptrdiff_t(pos);
        const auto brace = std::find(from, buffer_.end(), std::uint8_t('{'));
        skip(std::size_t(brace - from));
        if (pos == buffer_.size())
            break;
        const std::size_t size = buffer_.size() - pos;
        const std::uint8_t* b = buffer_.data() + pos;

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
            if (incomplete()) // only digits so far
                continue;
            break;
        } else {
            // Binary header: the bar is at index 5 whatever the four bytes
            // hold (a length of 124 puts a '|' inside the header).
            if (size < 6) {
                if (incomplete())
                    continue;
                break;
            }
            if (b[5] != '|') {
                skip(1);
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
                skip(1);
                continue;
            }
            code = kTextHeaderCode;
        } else {
            code = std::uint16_t(b[1] << 8 | b[2]);
            length = std::size_t(b[3] << 8 | b[4]);
            const auto most = maxPayload(code);
            if (!most || length > *most) {
                skip(1); // noise that looks like a header
                continue;
            }
        }
        const std::size_t total = headerEnd + 1 + length + 1;
        if (size < total) {
            if (incomplete())
                continue;
            break;
        }
        if (b[total - 1] != '}') {
            skip(1);
            continue;
        }
        Frame f;
        f.code = code;
        f.payload.assign(b + headerEnd + 1, b + headerEnd + 1 + length);
        f.raw.assign(b, b + total);
        out.push_back(std::move(f));
        pos += total;
    }
    buffer_.erase(buffer_.begin(), buffer_.begin() + std::ptrdiff_t(pos));
}

} // namespace prentiq
