/*
 * Turns typed values into bracketed text in an XML tree and back again, at a path joined from the
 * current scope's base path and the tag its table holds for an id. The typed writers format the
 * value, wrap it in brackets and hand it to WriteTagValue; the typed readers go through
 * ReadTagText and firstItem and then decode. All of them depend on a thread-local pointer to the
 * innermost TagScope, which the constructor sets and the destructor restores, so a scope must be
 * open on the calling thread first. The attribute and child-node functions use the base path
 * alone, without a tag.
 */
#include "model/xmlvalue/TagValue.h"

#include "platform/core/Base64.h"
#include "platform/core/BracketValues.h"
#include "platform/core/Numbers.h"
#include "platform/core/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace tk {
namespace {

// Head of a chain linked through previous_. It does not own the scopes, so each one must unlink
// itself when it ends.
thread_local TagScope* tCurrentScope = nullptr;

// The current scope when it names a path; null outside a scope or in a scope
// whose base path was refused.
const TagScope* usableScope()
{
    const TagScope* scope = tCurrentScope;
    // An invalid inner scope hides the valid one around it: the search stops here, so its values
    // are dropped instead of landing at the outer group's path.
    return scope != nullptr && scope->valid() ? scope : nullptr;
}

// The full path of the id in the current table, nullopt when there is none.
std::optional<std::string> tagPath(std::int32_t id)
{
    const TagScope* scope = usableScope();
    if (scope == nullptr)
        return std::nullopt;
    const TagRow* row = FindTagRow(scope->table(), id);
    if (row == nullptr)
        return std::nullopt;
    // Nothing is put between the two parts, so any separator has to belong to the base path or the
    // tag.
    return scope->basePath() + std::string(row->tag);
}

std::string bracketed(std::string_view item)
{
    std::string value;
    value.reserve(item.size() + 2);
    value += '<';
    value += item;
    value += '>';
    return value;
}

// The first bracketed item of the value at the id's path.
std::optional<std::string> firstItem(std::int32_t id, XmlTree tree)
{
    const std::optional<std::string> text = ReadTagText(id, tree);
    if (!text)
        return std::nullopt;
    // A value that is present but holds no item counts as missing, so the readers fall back to
    // their default.
    std::vector<std::string> items = ParseBracketValues(*text);
    if (items.empty())
        return std::nullopt;
    return std::move(items.front());
}

std::string upToFirstZero(std::string bytes)
{
    const std::size_t zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    return bytes;
}

// A double as a float without leaving the float range (a conversion from a
// finite value beyond it is undefined).
float toFloat(double value)
{
    // The largest float is exact as a double, so a clamped value converts back without rounding
    // past the range: 1e39 becomes about 3.4028235e38. Infinities and NaN skip the clamp and
    // convert as they are.
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isfinite(value))
        value = std::clamp(value, -kMax, kMax);
    return float(value);
}

std::int32_t truncateToInt(double value)
{
    // NaN has to go first: clamp would hand it through, and converting it to an integer is
    // undefined.
    if (std::isnan(value))
        return 0;
    constexpr double kMin = double(std::numeric_limits<std::int32_t>::min());
    constexpr double kMax = double(std::numeric_limits<std::int32_t>::max());
    // Clamping before the conversion keeps it defined, also for infinities: -2.7 gives -2 and 3e9
    // gives 2147483647.
    return std::int32_t(std::trunc(std::clamp(value, kMin, kMax)));
}

// The text `read` gives, cut to fit `size` units with its closing zero, into
// dest. False when there is no text, or no room (nothing is read then).
template <class C, class Read> bool readInto(Read read, C* dest, std::size_t size)
{
    if (dest == nullptr || size == 0)
        return false;
    const auto text = read();
    if (!text)
        return false;
    // size is at least 1 here, so the subtraction cannot wrap. With size 4, "label" is stored as
    // "lab" and the closing zero.
    const std::size_t n = std::min(text->size(), size - 1);
    std::copy_n(text->data(), n, dest);
    dest[n] = C{};
    return true;
}

} // namespace

TagScope::TagScope(TagGroup group, std::string_view basePath)
    : TagScope(GetTagTable(group), basePath)
{
}

// previous_ takes the old current scope before the body replaces it; the other way round the scope
// would point at itself.
TagScope::TagScope(TagTable table, std::string_view basePath)
    : table_(table), valid_(basePath.size() <= kTagBasePathMax), previous_(tCurrentScope)
{
    if (valid_)
        basePath_.assign(basePath);
    // Done for a refused path too, so the destructor can unlink every scope in the same way.
    tCurrentScope = this;
}

TagScope::TagScope(std::string_view basePath) : TagScope(TagTable{}, basePath) {}

TagScope::~TagScope()
{
    if (tCurrentScope == this) {
        tCurrentScope = previous_;
        return;
    }
    // A newer scope is still open, so the current one stays and the link to this one is bypassed.
    // With A, B and C opened in that order and B ending first, C's previous_ changes from B to A.
    for (TagScope* s = tCurrentScope; s != nullptr; s = s->previous_) {
        if (s->previous_ == this) {
            s->previous_ = previous_;
            return;
        }
    }
}

const TagScope* TagScope::current()
{
    return tCurrentScope;
}

bool WriteTagValue(std::int32_t id, XmlTree tree, std::string_view value)
{
    const std::optional<std::string> path = tagPath(id);
    return path && xml_write(tree, *path, value) == 1;
}

std::optional<std::string> ReadTagText(std::int32_t id, XmlTree tree)
{
    const std::optional<std::string> path = tagPath(id);
    if (!path)
        return std::nullopt;
    return xml_readtext(tree, *path);
}

bool WriteTagInt(XmlTree tree, std::int32_t id, std::int32_t value)
{
    return WriteTagValue(id, tree, bracketed(FormatInt(value)));
}

bool WriteTagFloat(XmlTree tree, std::int32_t id, float value)
{
    return WriteTagValue(id, tree, bracketed(FormatReal(value)));
}

bool WriteTagString(std::string_view ansi, XmlTree tree, std::int32_t id)
{
    // Cut as the reader cuts, so both sides agree on the text: "AB", a zero and "C" are stored as
    // "<QUI=>", the Base64 of "AB".
    const std::size_t zero = ansi.find('\0');
    if (zero != std::string_view::npos)
        ansi = ansi.substr(0, zero);
    return WriteTagValue(id, tree, bracketed(Base64Encode(ansi)));
}

bool WriteTagString(std::u16string_view text, XmlTree tree, std::int32_t id)
{
    // The converted text is a temporary that lives until the call returns, so the view of it stays
    // valid throughout.
    return WriteTagString(std::string_view(WideToAnsi(text)), tree, id);
}

bool WriteTagBuffer(const void* bytes, std::size_t count, XmlTree tree, std::int32_t id)
{
    // A null pointer is written as an empty buffer whatever count says, so it is never read
    // through.
    if (bytes == nullptr)
        count = 0;
    return WriteTagValue(id, tree, bracketed(Base64Encode(bytes, count)));
}

std::int32_t ReadTagInt(std::int32_t id, XmlTree tree, std::int32_t defaultValue)
{
    const std::optional<std::string> item = firstItem(id, tree);
    return item ? ParseLeadingInt(*item) : defaultValue;
}

float ReadTagFloat(std::int32_t id, XmlTree tree, float defaultValue)
{
    const std::optional<std::string> item = firstItem(id, tree);
    return item ? toFloat(ParseDecimalPrefix(*item)) : defaultValue;
}

// For example, "<16777217.000000>" gives 16777216, the nearest float.
std::int32_t ReadTagIntFromReal(std::int32_t id, XmlTree tree, std::int32_t defaultValue)
{
    const std::optional<std::string> item = firstItem(id, tree);
    // Through a float, as the value was written: an integer beyond 2^24 comes
    // back as the float that was stored, not as more digits than it had.
    return item ? truncateToInt(toFloat(ParseDecimalPrefix(*item))) : defaultValue;
}

std::optional<std::string> ReadTagStringAnsi(XmlTree tree, std::int32_t id)
{
    const std::optional<std::string> item = firstItem(id, tree);
    if (!item)
        return std::nullopt;
    return upToFirstZero(Base64Decode(*item));
}

bool ReadTagStringAnsi(XmlTree tree, std::int32_t id, char* dest, std::size_t size)
{
    return readInto([&] { return ReadTagStringAnsi(tree, id); }, dest, size);
}

std::optional<std::u16string> ReadTagString(XmlTree tree, std::int32_t id)
{
    const std::optional<std::string> text = ReadTagStringAnsi(tree, id);
    if (!text)
        return std::nullopt;
    // The zero cut was made on the bytes before this conversion; no multi-byte GB18030 character
    // contains a zero byte, so it cannot split one.
    return AnsiToWide(*text);
}

bool ReadTagString(XmlTree tree, std::int32_t id, char16_t* dest, std::size_t units)
{
    return readInto([&] { return ReadTagString(tree, id); }, dest, units);
}

std::optional<std::vector<std::uint8_t>> ReadTagBuffer(XmlTree tree, std::int32_t id)
{
    const std::optional<std::string> item = firstItem(id, tree);
    if (!item)
        return std::nullopt;
    const std::string bytes = Base64Decode(*item);
    // Each char converts modulo 256, so a byte held as -1 in a signed char comes out as 255.
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool WriteKindAttribute(KindAttribute id, XmlTree tree)
{
    const TagScope* scope = usableScope();
    const KindAttributeRow* row = FindKindAttribute(id);
    if (scope == nullptr || row == nullptr)
        return false;
    return xml_write_attrib(tree, scope->basePath(), row->name, row->value) == 1;
}

KindAttribute ReadShapeAttribute(XmlTree tree)
{
    const TagScope* scope = usableScope();
    if (scope == nullptr)
        return KindAttribute::None;
    const std::optional<std::string> value = xml_read_attrib(tree, scope->basePath(), "Shape");
    if (!value)
        return KindAttribute::None;
    // The table also holds rows for other attributes, so the name must match as well as the value.
    for (const KindAttributeRow& row : KindAttributeTable())
        if (row.name == "Shape" && row.value == *value)
            return row.id;
    return KindAttribute::None;
}

bool HasChildNode(XmlTree tree)
{
    const TagScope* scope = usableScope();
    return scope != nullptr && xml_firstchildnode(tree, scope->basePath()) != 0;
}

NodeKind GetNodeKind(XmlTree tree)
{
    const TagScope* scope = usableScope();
    if (scope == nullptr)
        return NodeKind::None;
    const XmlNode child = xml_firstchildnode(tree, scope->basePath());
    if (child == 0)
        return NodeKind::None;
    const std::optional<std::string> tag = xml_read_node_tag(tree, child);
    if (!tag)
        return NodeKind::None;
    for (const NodePathRow& row : NodePathTable())
        if (row.path == *tag)
            return row.kind;
    return NodeKind::None;
}

} // namespace tk
