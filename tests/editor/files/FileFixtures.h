#pragma once
// Labels used by the label file tests, and a little byte builder for the
// expected files, which the tests put together from our file layout
// by hand rather than through the writers.

#include "editor/files/LabelFileData.h"
#include "platform/records/AttributeRecords.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace tk::files::test {

class Bytes
{
public:
    Bytes& u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.push_back(std::uint8_t(v >> (8 * i)));
        return *this;
    }
    Bytes& text(std::string_view s)
    {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& raw(std::span<const std::uint8_t> bytes)
    {
        b.insert(b.end(), bytes.begin(), bytes.end());
        return *this;
    }
    Bytes& raw(std::initializer_list<std::uint8_t> bytes)
    {
        b.insert(b.end(), bytes.begin(), bytes.end());
        return *this;
    }
    Bytes& zeros(std::size_t n)
    {
        b.insert(b.end(), n, 0);
        return *this;
    }
    std::vector<std::uint8_t> b;
};

// A record's bytes with the 4-byte slots at the given offsets set to 0.
template <class R>
std::vector<std::uint8_t> withZeroSlots(const R& rec, std::initializer_list<std::size_t> offsets)
{
    std::vector<std::uint8_t> out(rec.data(), rec.data() + rec.size());
    for (std::size_t off : offsets)
        std::memset(out.data() + off, 0, 4);
    return out;
}

template <class R> std::vector<std::uint8_t> bytesOf(const R& rec)
{
    return std::vector<std::uint8_t>(rec.data(), rec.data() + rec.size());
}

// A record filled with a pattern so that every byte is seen to travel.
template <class R> R patterned(std::uint8_t seed)
{
    R r;
    for (std::size_t i = 0; i < R::kSize; ++i)
        r.data()[i] = std::uint8_t(seed + i * 7);
    return r;
}

inline ComponentData lineComponent(float x)
{
    LineAttributeRecord rec;
    rec.set(LineAttributeRecord::Left, x);
    rec.set(LineAttributeRecord::Top, 2.0f);
    rec.set(LineAttributeRecord::Right, x + 10.0f);
    rec.set(LineAttributeRecord::Bottom, 2.0f);
    rec.set(LineAttributeRecord::Thickness, 0.5f);
    ComponentData c;
    c.kind = ComponentKind::Line;
    c.attributes = bytesOf(rec);
    return c;
}

inline DataSource source(std::int32_t kind)
{
    DataSource s;
    s.rec.set(DataSourceRecord::Kind, kind);
    s.typed = makeZeroedTypedSourceRecord(kind);
    return s;
}

} // namespace tk::files::test
