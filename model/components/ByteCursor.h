#pragma once
// Bounded reading and appending of little-endian records in a byte buffer.
//
// A cursor never reads past its span: a read that does not fit fails, returns
// nothing and leaves the position where it was. Readers of whole items take a
// mark and go back to it when the item turns out incomplete, so that a caller
// never sees half an item.

#include "platform/core/ByteRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tk {

class ByteCursor
{
public:
    ByteCursor() = default;
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }
    // Goes back (or forward) to a position taken before; false beyond the end.
    bool seek(std::size_t position)
    {
        if (position > bytes_.size())
            return false;
        pos_ = position;
        return true;
    }

    std::optional<std::uint32_t> readU32()
    {
        if (remaining() < 4)
            return std::nullopt;
        const std::uint32_t v = detail::loadLe32(bytes_.data() + pos_);
        pos_ += 4;
        return v;
    }
    // The next n bytes, or nothing when fewer are left.
    std::optional<std::span<const std::uint8_t>> readBytes(std::size_t n)
    {
        if (remaining() < n)
            return std::nullopt;
        const std::span<const std::uint8_t> out = bytes_.subspan(pos_, n);
        pos_ += n;
        return out;
    }
    // A whole record of its size into `rec`; `rec` is unchanged on failure.
    template <class R> bool readRecord(R& rec)
    {
        const auto bytes = readBytes(R::size());
        return bytes && rec.assign(*bytes);
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

class ByteWriter
{
public:
    void writeU32(std::uint32_t v)
    {
        std::uint8_t b[4];
        detail::storeLe32(b, v);
        bytes_.insert(bytes_.end(), b, b + 4);
    }
    void writeBytes(std::span<const std::uint8_t> bytes)
    {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    template <class R> void writeRecord(const R& rec) { writeBytes(rec.bytes()); }

    std::vector<std::uint8_t>& bytes() { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace tk
