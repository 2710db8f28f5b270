#pragma once
// Readers whose library trusts what a file tells it work in a child process
// (IsolatedRun.h) and send what they read back in one form: a status (u8, 0
// when all is well), then numbers little-endian and texts as their length
// (u32) and that many bytes of UTF-8. The caller reads the answer with a
// Decoder, which refuses to read past its end, so a child that died half-way
// through its answer gives a failure, never a read out of bounds.

#include "platform/database/DbText.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tk::db::answer {

inline void putU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char(v >> (8 * i)));
}

inline void putU64(std::string& out, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(char(v >> (8 * i)));
}

inline void putText(std::string& out, std::string_view text)
{
    putU32(out, std::uint32_t(text.size()));
    out.append(text);
}

// A C string of a library, null taken as empty.
inline void putText(std::string& out, const char* text)
{
    putText(out, text ? std::string_view(text) : std::string_view());
}

class Decoder
{
public:
    Decoder() = default;
    explicit Decoder(std::string in) : in_(std::move(in)) {}

    bool u8(std::uint8_t& v)
    {
        return take(1, [&](const char* p) { v = std::uint8_t(*p); });
    }
    bool u32(std::uint32_t& v) { return number(4, v); }
    bool u64(std::uint64_t& v) { return number(8, v); }
    // A text as the child put it.
    bool bytes(std::string& v)
    {
        std::uint32_t n = 0;
        return u32(n) && take(n, [&](const char* p) { v.assign(p, n); });
    }
    bool text(std::u16string& v)
    {
        std::uint32_t n = 0;
        return u32(n) &&
               take(n, [&](const char* p) { v = tk::Utf8ToUtf16(std::string_view(p, n)); });
    }
    bool atEnd() const { return pos_ == in_.size(); }

private:
    template <typename F> bool take(std::size_t n, F&& use)
    {
        if (n > in_.size() - pos_)
            return false;
        use(in_.data() + pos_);
        pos_ += n;
        return true;
    }
    template <typename T> bool number(std::size_t n, T& v)
    {
        return take(n, [&](const char* p) {
            v = 0;
            for (std::size_t i = 0; i < n; ++i)
                v |= T(static_cast<unsigned char>(p[i])) << (8 * i);
        });
    }

    std::string in_;
    std::size_t pos_ = 0;
};

// What a status other than 0 says: its message, followed by the name of the
// table or sheet asked for when `named`.
struct StatusText
{
    std::uint8_t status;
    std::u16string_view text;
    bool named;
};

// A reader's way of asking its child: the messages of the statuses its child
// answers with, and the one for a child that failed (a crash, the time-out,
// the memory limit) or answered out of form.
class ChildReader
{
public:
    constexpr ChildReader(std::u16string_view damaged, std::span<const StatusText> texts)
        : damaged_(damaged), texts_(texts)
    {
    }

    // Runs work in a child with at most maxBytes of answer and maxMemoryBytes
    // of memory. True with `in` past the status when all is well; otherwise
    // false with the message (the name is that of the table or sheet asked for).
    bool ask(const std::function<void(std::string& out)>& work, std::size_t maxBytes,
             std::size_t maxMemoryBytes, std::u16string_view name, Decoder& in,
             std::u16string& error) const;

    // After the caller read what followed the status: true when that went
    // well and nothing is left; otherwise false with the damaged message.
    bool done(bool ok, const Decoder& in, std::u16string& error) const;

private:
    std::u16string_view damaged_;
    std::span<const StatusText> texts_;
};

} // namespace tk::db::answer
