#pragma once
// Which record field each tag carries, so that a whole group is written and
// read by walking its table instead of by one call per field.
//
// A TagMap<Rec> lists, for one record type, the tag ids of its group and the
// field of Rec that each carries. writeGroup writes every listed field of the
// record in list order; readGroup reads every field that is not write-only
// back into the same field. A field whose value is missing from the tree (or
// holds no item) keeps the value it had, so a reader that starts from the
// record's defaults keeps those defaults for a damaged or foreign file.
//
// Both work in the current TagScope (TagValue.h), which must be a scope of
// the map's group: in a scope of another group, or outside a scope, they do
// nothing and return false, so a map cannot be walked against the wrong table.
//
// How each field is stored follows the row's form and the field's kind:
//   Integer        i32 and u8 fields as "<%d>"
//   Real           f32 fields as "<%f>"; an i32 field is converted to a float
//   IntegerAsReal  i32 fields converted to a float; read back truncated
//   Text           UTF-16 fields converted to the ANSI code page, ANSI fields
//                  as they are; both Base64, read back cut at the field's size
//   Bytes          UTF-16 fields as their ANSI bytes, bytes fields as they are
// Which combinations a map may use is checked by the tests of every map.

#include "model/xmlvalue/TagTables.h"
#include "model/xmlvalue/TagValue.h"
#include "platform/core/ByteRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tk {

// A field of a record, whatever its kind.
struct TagField
{
    FieldKind kind;
    std::size_t offset;
    std::size_t size; // code units of a UTF-16 field, bytes of an ANSI or bytes
                      // field, the width of any other

    constexpr TagField(I32Field f) : kind(FieldKind::I32), offset(f.offset), size(4) {}
    constexpr TagField(U32Field f) : kind(FieldKind::U32), offset(f.offset), size(4) {}
    constexpr TagField(F32Field f) : kind(FieldKind::F32), offset(f.offset), size(4) {}
    constexpr TagField(U8Field f) : kind(FieldKind::U8), offset(f.offset), size(1) {}
    constexpr TagField(Text16Field f) : kind(FieldKind::Text16), offset(f.offset), size(f.units) {}
    constexpr TagField(AnsiField f) : kind(FieldKind::Ansi), offset(f.offset), size(f.bytes) {}
    constexpr TagField(BytesField f) : kind(FieldKind::Bytes), offset(f.offset), size(f.bytes) {}

    constexpr std::size_t width() const { return kind == FieldKind::Text16 ? size * 2 : size; }
};

enum class TagAccess : std::uint8_t {
    ReadWrite,
    WriteOnly, // written for other readers; reading leaves the field as it is
};

struct TagBinding
{
    std::int32_t id;
    TagField field;
    TagAccess access = TagAccess::ReadWrite;
};

template <class Rec> struct TagMap
{
    TagGroup group;
    std::span<const TagBinding> bindings;
};

// A field of a record nested at `base` of another (LogFontW inside an
// attribute record), as a field of the outer record.
template <class F> constexpr F nestedField(F field, std::size_t base)
{
    field.offset += base;
    return field;
}

// True when every binding lies inside a record of `size` bytes.
constexpr bool bindingsFit(std::span<const TagBinding> bindings, std::size_t size)
{
    for (const TagBinding& b : bindings)
        if (b.field.offset > size || b.field.width() > size - b.field.offset)
            return false;
    return true;
}

// Whether the field kind can carry a value of the form (see above).
constexpr bool formFitsField(TagForm form, FieldKind kind)
{
    switch (form) {
    case TagForm::Integer:
        return kind == FieldKind::I32 || kind == FieldKind::U8;
    case TagForm::Real:
        return kind == FieldKind::F32 || kind == FieldKind::I32;
    case TagForm::IntegerAsReal:
        return kind == FieldKind::I32;
    case TagForm::Text:
        return kind == FieldKind::Text16 || kind == FieldKind::Ansi;
    case TagForm::Bytes:
        return kind == FieldKind::Text16 || kind == FieldKind::Bytes;
    case TagForm::Unused:
        return false;
    }
    return false;
}

// The walkers over the record's bytes. False, and nothing written or read,
// when the current scope is not one of the group's table; false as well when
// a binding names an id that the table lacks or a field outside the record
// (such a binding is passed over) or when a write failed.
bool WriteTagFields(XmlTree tree, TagGroup group, std::span<const TagBinding> bindings,
                    std::span<const std::uint8_t> record);
bool ReadTagFields(XmlTree tree, TagGroup group, std::span<const TagBinding> bindings,
                   std::span<std::uint8_t> record);

template <class Rec> bool writeGroup(XmlTree tree, const TagMap<Rec>& map, const Rec& record)
{
    return WriteTagFields(tree, map.group, map.bindings, record.bytes());
}

template <class Rec> bool readGroup(XmlTree tree, const TagMap<Rec>& map, Rec& record)
{
    return ReadTagFields(tree, map.group, map.bindings, record.bytes());
}

} // namespace tk
