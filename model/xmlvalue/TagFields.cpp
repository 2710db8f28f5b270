#include "model/xmlvalue/TagFields.h"

#include "platform/core/TextCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace tk {
namespace {

std::int32_t loadI32(const std::uint8_t* p)
{
    return std::int32_t(detail::loadLe32(p));
}

float loadF32(const std::uint8_t* p)
{
    return std::bit_cast<float>(detail::loadLe32(p));
}

void storeI32(std::uint8_t* p, std::int32_t v)
{
    detail::storeLe32(p, std::uint32_t(v));
}

void storeF32(std::uint8_t* p, float v)
{
    detail::storeLe32(p, std::bit_cast<std::uint32_t>(v));
}

std::u16string loadText16(const std::uint8_t* p, std::size_t units)
{
    std::u16string text;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t c = char16_t(p[2 * i] | (p[2 * i + 1] << 8));
        if (c == 0)
            break;
        text.push_back(c);
    }
    return text;
}

// Cut at units - 1 and the rest of the field cleared, as the records store
// their texts.
void storeText16(std::uint8_t* p, std::size_t units, std::u16string_view text)
{
    std::memset(p, 0, units * 2);
    const std::size_t n = std::min(text.size(), units > 0 ? units - 1 : 0);
    for (std::size_t i = 0; i < n; ++i) {
        p[2 * i] = std::uint8_t(text[i]);
        p[2 * i + 1] = std::uint8_t(text[i] >> 8);
    }
}

std::string loadAnsi(const std::uint8_t* p, std::size_t bytes)
{
    const char* s = reinterpret_cast<const char*>(p);
    return std::string(s, strnlen(s, bytes));
}

void storeAnsi(std::uint8_t* p, std::size_t bytes, std::string_view text)
{
    std::memset(p, 0, bytes);
    const std::size_t n = std::min(text.size(), bytes > 0 ? bytes - 1 : 0);
    std::memcpy(p, text.data(), n);
}

// The binding's row in the current scope's table, when the binding can be
// walked at all.
const TagRow* usableRow(const TagBinding& b, TagTable table, std::size_t recordSize)
{
    const TagRow* row = FindTagRow(table, b.id);
    if (row == nullptr || !formFitsField(row->form, b.field.kind))
        return nullptr;
    if (b.field.offset > recordSize || b.field.width() > recordSize - b.field.offset)
        return nullptr;
    return row;
}

bool scopeIsOf(TagGroup group)
{
    const TagScope* scope = TagScope::current();
    if (scope == nullptr || !scope->valid())
        return false;
    const TagTable table = GetTagTable(group);
    return scope->table().data() == table.data() && scope->table().size() == table.size();
}

bool writeField(XmlTree tree, const TagRow& row, const TagField& f, const std::uint8_t* p)
{
    switch (row.form) {
    case TagForm::Integer:
        return WriteTagInt(tree, row.id, f.kind == FieldKind::U8 ? std::int32_t(*p) : loadI32(p));
    case TagForm::Real:
    case TagForm::IntegerAsReal:
        return WriteTagFloat(tree, row.id,
                             f.kind == FieldKind::F32 ? loadF32(p) : float(loadI32(p)));
    case TagForm::Text:
        if (f.kind == FieldKind::Text16)
            return WriteTagString(std::u16string_view(loadText16(p, f.size)), tree, row.id);
        return WriteTagString(std::string_view(loadAnsi(p, f.size)), tree, row.id);
    case TagForm::Bytes:
        if (f.kind == FieldKind::Text16) {
            const std::string ansi = WideToAnsi(loadText16(p, f.size));
            return WriteTagBuffer(ansi.data(), ansi.size(), tree, row.id);
        }
        return WriteTagBuffer(p, f.size, tree, row.id);
    case TagForm::Unused:
        break;
    }
    return false;
}

void readField(XmlTree tree, const TagRow& row, const TagField& f, std::uint8_t* p)
{
    switch (row.form) {
    case TagForm::Integer:
        if (f.kind == FieldKind::U8)
            *p = std::uint8_t(ReadTagInt(row.id, tree, *p));
        else
            storeI32(p, ReadTagInt(row.id, tree, loadI32(p)));
        return;
    case TagForm::Real:
    case TagForm::IntegerAsReal:
        if (f.kind == FieldKind::F32)
            storeF32(p, ReadTagFloat(row.id, tree, loadF32(p)));
        else
            storeI32(p, ReadTagIntFromReal(row.id, tree, loadI32(p)));
        return;
    case TagForm::Text:
        if (f.kind == FieldKind::Text16) {
            if (const auto text = ReadTagString(tree, row.id))
                storeText16(p, f.size, *text);
        } else if (const auto text = ReadTagStringAnsi(tree, row.id)) {
            storeAnsi(p, f.size, *text);
        }
        return;
    case TagForm::Bytes:
        if (const auto bytes = ReadTagBuffer(tree, row.id)) {
            if (f.kind == FieldKind::Text16) {
                const std::string ansi(bytes->begin(), std::find(bytes->begin(), bytes->end(), 0));
                storeText16(p, f.size, AnsiToWide(ansi));
            } else {
                // A buffer of another length than the field is not this field's.
                if (bytes->size() == f.size)
                    std::copy(bytes->begin(), bytes->end(), p);
            }
        }
        return;
    case TagForm::Unused:
        return;
    }
}

} // namespace

bool WriteTagFields(XmlTree tree, TagGroup group, std::span<const TagBinding> bindings,
                    std::span<const std::uint8_t> record)
{
    if (!scopeIsOf(group))
        return false;
    const TagTable table = GetTagTable(group);
    bool ok = true;
    for (const TagBinding& b : bindings) {
        const TagRow* row = usableRow(b, table, record.size());
        if (row == nullptr || !writeField(tree, *row, b.field, record.data() + b.field.offset))
            ok = false;
    }
    return ok;
}

bool ReadTagFields(XmlTree tree, TagGroup group, std::span<const TagBinding> bindings,
                   std::span<std::uint8_t> record)
{
    if (!scopeIsOf(group))
        return false;
    const TagTable table = GetTagTable(group);
    bool ok = true;
    for (const TagBinding& b : bindings) {
        const TagRow* row = usableRow(b, table, record.size());
        if (row == nullptr) {
            ok = false;
            continue;
        }
        if (b.access == TagAccess::ReadWrite)
            readField(tree, *row, b.field, record.data() + b.field.offset);
    }
    return ok;
}

} // namespace tk
