#pragma once
// Fixed records are byte arrays of their exact on-disk size. Each record class
// lists its named fields once, in an X-macro, which gives both the typed field
// constants used by the code (rec.get(PageRecord::PageWidth)) and the field
// table that the layout test compares with our layout tables.
//
// Integers and floats are little-endian. Text fields are UTF-16 arrays of a
// fixed number of units: writing cuts the text to units - 1 and terminates it.
// Pointer slots of the original 32-bit layout are 4 bytes, written as 0 and
// ignored on reading: what they referred to lives beside the record.

#include "platform/core/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace tk {

enum class FieldKind { I32, U32, F32, U8, Text16, Ansi, Bytes, Pointer };

struct I32Field {
    std::size_t offset;
    static constexpr FieldKind kind = FieldKind::I32;
    constexpr std::size_t width() const { return 4; }
};
struct U32Field {
    std::size_t offset;
    static constexpr FieldKind kind = FieldKind::U32;
    constexpr std::size_t width() const { return 4; }
};
struct F32Field {
    std::size_t offset;
    static constexpr FieldKind kind = FieldKind::F32;
    constexpr std::size_t width() const { return 4; }
};
struct U8Field {
    std::size_t offset;
    static constexpr FieldKind kind = FieldKind::U8;
    constexpr std::size_t width() const { return 1; }
};
// UTF-16 text of `units` code units including the terminator.
struct Text16Field {
    std::size_t offset;
    std::size_t units;
    static constexpr FieldKind kind = FieldKind::Text16;
    constexpr std::size_t width() const { return units * 2; }
};
// Text in the ANSI code page (GB18030) of `bytes` bytes including the terminator.
struct AnsiField {
    std::size_t offset;
    std::size_t bytes;
    static constexpr FieldKind kind = FieldKind::Ansi;
    constexpr std::size_t width() const { return bytes; }
};
// Bytes kept as they are: a nested record, or bytes owned by another layer.
struct BytesField {
    std::size_t offset;
    std::size_t bytes;
    static constexpr FieldKind kind = FieldKind::Bytes;
    constexpr std::size_t width() const { return bytes; }
};
// A 32-bit pointer slot of the original layout.
struct PointerField {
    std::size_t offset;
    static constexpr FieldKind kind = FieldKind::Pointer;
    constexpr std::size_t width() const { return 4; }
};

struct FieldInfo {
    std::string_view name;
    std::size_t offset;
    std::size_t width;
    FieldKind kind;
};

template <class F>
constexpr FieldInfo makeFieldInfo(std::string_view name, F field)
{
    return FieldInfo{name, field.offset, field.width(), F::kind};
}

namespace detail {

inline std::uint32_t loadLe32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

inline void storeLe32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

} // namespace detail

template <std::size_t N>
class ByteRecord {
public:
    static constexpr std::size_t kSize = N;

    ByteRecord() { bytes_.fill(0); }

    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    static constexpr std::size_t size() { return N; }
    std::span<std::uint8_t, N> bytes() { return bytes_; }
    std::span<const std::uint8_t, N> bytes() const { return bytes_; }

    // Replaces the whole record; false (record unchanged) unless exactly N bytes.
    bool assign(std::span<const std::uint8_t> src)
    {
        if (src.size() != N)
            return false;
        std::copy(src.begin(), src.end(), bytes_.begin());
        return true;
    }
    void clear() { bytes_.fill(0); }

    std::int32_t get(I32Field f) const { return std::int32_t(detail::loadLe32(at(f))); }
    void set(I32Field f, std::int32_t v) { detail::storeLe32(at(f), std::uint32_t(v)); }

    std::uint32_t get(U32Field f) const { return detail::loadLe32(at(f)); }
    void set(U32Field f, std::uint32_t v) { detail::storeLe32(at(f), v); }

    float get(F32Field f) const { return std::bit_cast<float>(detail::loadLe32(at(f))); }
    void set(F32Field f, float v) { detail::storeLe32(at(f), std::bit_cast<std::uint32_t>(v)); }

    std::uint8_t get(U8Field f) const { return *at(f); }
    void set(U8Field f, std::uint8_t v) { *at(f) = v; }

    // The text up to its terminator or the end of the field.
    std::u16string get(Text16Field f) const
    {
        std::u16string out;
        const std::uint8_t* p = at(f);
        for (std::size_t i = 0; i < f.units; ++i) {
            const char16_t c = char16_t(p[2 * i] | (p[2 * i + 1] << 8));
            if (c == 0)
                break;
            out.push_back(c);
        }
        return out;
    }
    // Cuts the text to units - 1, never inside a surrogate pair, and clears
    // the rest of the field.
    void set(Text16Field f, std::u16string_view text)
    {
        std::uint8_t* p = at(f);
        std::memset(p, 0, f.width());
        const std::size_t n = Utf16CutLength(text, f.units > 0 ? f.units - 1 : 0);
        for (std::size_t i = 0; i < n; ++i) {
            p[2 * i] = std::uint8_t(text[i]);
            p[2 * i + 1] = std::uint8_t(text[i] >> 8);
        }
    }

    std::string get(AnsiField f) const
    {
        const char* p = reinterpret_cast<const char*>(at(f));
        return std::string(p, strnlen(p, f.bytes));
    }
    // Cuts the text to bytes - 1 and clears the rest of the field.
    void set(AnsiField f, std::string_view text)
    {
        std::uint8_t* p = at(f);
        std::memset(p, 0, f.width());
        const std::size_t n = std::min(text.size(), f.bytes > 0 ? f.bytes - 1 : 0);
        std::memcpy(p, text.data(), n);
    }

    std::span<const std::uint8_t> get(BytesField f) const { return {at(f), f.bytes}; }
    std::span<std::uint8_t> span(BytesField f) { return {at(f), f.bytes}; }

    // A nested record stored in a bytes field of exactly its size.
    template <class R>
    R getRecord(BytesField f) const
    {
        R r;
        r.assign(get(f));
        return r;
    }
    template <class R>
    void setRecord(BytesField f, const R& r)
    {
        std::copy_n(r.data(), std::min(R::size(), f.bytes), at(f));
    }

    // Pointer slots carry no meaning outside the process that wrote them.
    void clear(PointerField f) { detail::storeLe32(at(f), 0); }
    std::uint32_t get(PointerField f) const { return detail::loadLe32(at(f)); }

    friend bool operator==(const ByteRecord& a, const ByteRecord& b) { return a.bytes_ == b.bytes_; }

private:
    template <class F>
    std::uint8_t* at(F f)
    {
        return bytes_.data() + f.offset;
    }
    template <class F>
    const std::uint8_t* at(F f) const
    {
        return bytes_.data() + f.offset;
    }

    std::array<std::uint8_t, N> bytes_;
};

} // namespace tk

// Field-list helpers. A record is declared as
//
//   #define TK_PAGE_RECORD_FIELDS(X)  (each line but the last ends in a backslash)
//       X(F32, PageWidth, 0)
//       X(Text16, Name, 36, 80)
//   class PageRecord : public tk::ByteRecord<1672> {
//   public:
//       TK_RECORD_FIELDS(PageRecord, 1672, TK_PAGE_RECORD_FIELDS)
//   };
//
// which declares one constant per field, checks at compile time that every
// field lies inside the record, and gives fields() and kName for the layout test.
#define TK_RECORD_FIELD_CONSTANT(kind, name, ...) static constexpr ::tk::kind##Field name{__VA_ARGS__};
#define TK_RECORD_FIELD_INFO(kind, name, ...) \
    ::tk::makeFieldInfo(#name, ::tk::kind##Field{__VA_ARGS__}),
#define TK_RECORD_FIELD_CHECK(kind, name, ...)                                                 \
    static_assert(::tk::kind##Field{__VA_ARGS__}.offset + ::tk::kind##Field{__VA_ARGS__}.width() \
                      <= kSize,                                                                \
                  #name " lies outside the record");

#define TK_RECORD_FIELDS(Self, Size, LIST)                                                     \
    static_assert(Size == kSize, #Self " derives from a ByteRecord of another size");         \
    LIST(TK_RECORD_FIELD_CONSTANT)                                                             \
    LIST(TK_RECORD_FIELD_CHECK)                                                                \
    static constexpr std::string_view kName = #Self;                                           \
    static std::span<const ::tk::FieldInfo> fields()                                           \
    {                                                                                          \
        static constexpr ::tk::FieldInfo table[] = {LIST(TK_RECORD_FIELD_INFO)};               \
        return table;                                                                          \
    }
