#pragma once
// The value layer of the XML label file: values written and read by tag id at
// the base path of the group in hand.
//
// A writer or reader opens a TagScope for each group: the tag table of the
// group and the group's expanded base path. The full path of a value is the
// base path followed by the tag of its id in that table. The scope ends with
// its block and gives back the table and path that were current before, so a
// group can never write into the next one with a stale table or path.
// Outside any scope no table is current: writes do nothing and reads give
// their defaults.
//
// Value texts are one bracketed item each: "<12>", "<1.500000>" (six decimals
// of a 32-bit float, in the C locale whatever the user's locale), and for
// texts and byte buffers the Base64 form of the bytes ("<YWJj>"); wide texts
// are stored in the ANSI code page (GB18030).
//
// Only the thread that builds or reads a label file uses a scope; each thread
// has its own current scope.

#include "model/xmlvalue/TagTables.h"
#include "platform/xml/xml.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

// Longest base path, in bytes without the terminator.
inline constexpr std::size_t kTagBasePathMax = 2047;

class TagScope
{
public:
    // Makes the group's table and the base path current until the scope ends.
    TagScope(TagGroup group, std::string_view basePath);
    TagScope(TagTable table, std::string_view basePath);
    // A base path without a table: for the node queries (HasChildNode,
    // GetNodeKind, the kind attributes), which need no tag.
    explicit TagScope(std::string_view basePath);
    ~TagScope();

    TagScope(const TagScope&) = delete;
    TagScope& operator=(const TagScope&) = delete;

    // False when the base path was longer than kTagBasePathMax: such a scope
    // names nothing, and every call made in it writes nothing and reads
    // defaults, as outside a scope.
    bool valid() const { return valid_; }

    TagTable table() const { return table_; }
    const std::string& basePath() const { return basePath_; }

    // The innermost scope of this thread, null outside any scope. Scopes are
    // meant to live on the stack; one that ends before a scope opened after
    // it is taken out of the chain, so no scope is ever left pointing at one
    // that has ended.
    static const TagScope* current();

private:
    TagTable table_;
    std::string basePath_;
    bool valid_;
    TagScope* previous_; // the scope that was current before this one
};

// Writes the value text at the path of the id in the current table; false
// (nothing written) when the table has no row for the id.
bool WriteTagValue(std::int32_t id, XmlTree tree, std::string_view value);

// The value text at the path of the id; nullopt when the id is not in the
// current table or the path is missing from the tree.
std::optional<std::string> ReadTagText(std::int32_t id, XmlTree tree);

// "<%d>".
bool WriteTagInt(XmlTree tree, std::int32_t id, std::int32_t value);
// "<%f>" of the float, in the C locale.
bool WriteTagFloat(XmlTree tree, std::int32_t id, float value);
// Base64 of the text's bytes up to its first zero byte, as one item.
bool WriteTagString(std::string_view ansi, XmlTree tree, std::int32_t id);
// The wide text converted to the ANSI code page, then as above.
bool WriteTagString(std::u16string_view text, XmlTree tree, std::int32_t id);
// Base64 of count bytes, as one item. The caller stores the count under a tag
// of its own.
bool WriteTagBuffer(const void* bytes, std::size_t count, XmlTree tree, std::int32_t id);

// The first item of the value as a decimal integer (its leading integer part,
// 0 when it has none: "<1.000000>" gives 1, "<abc>" 0); the default when the
// value or its first item is missing.
std::int32_t ReadTagInt(std::int32_t id, XmlTree tree, std::int32_t defaultValue);
// As ReadTagInt, read as a real number: the leading decimal number of the
// item (digits with an optional "." and fraction and an optional exponent,
// "-2.5", "1.5e3"), whatever the locale; an item that does not start with
// one, such as "inf", "nan" or "0x1p3" beyond its "0", gives 0. A value
// beyond the float range is clamped.
float ReadTagFloat(std::int32_t id, XmlTree tree, float defaultValue);
// The first item read as a real number as above and truncated toward zero,
// for integer fields stored in the real form. A value beyond the range of
// int is clamped, one that is no number gives 0.
std::int32_t ReadTagIntFromReal(std::int32_t id, XmlTree tree, std::int32_t defaultValue);

// The first item Base64-decoded, up to the first zero byte; nullopt when the
// value or its first item is missing.
std::optional<std::string> ReadTagStringAnsi(XmlTree tree, std::int32_t id);
// Into a byte buffer of `size` bytes: cut at size - 1 and terminated. False,
// and the buffer unchanged, when missing (or size is 0).
bool ReadTagStringAnsi(XmlTree tree, std::int32_t id, char* dest, std::size_t size);
// As ReadTagStringAnsi, converted from the ANSI code page to a wide text.
std::optional<std::u16string> ReadTagString(XmlTree tree, std::int32_t id);
// Into a wide buffer of `units` code units: cut at units - 1 and terminated.
bool ReadTagString(XmlTree tree, std::int32_t id, char16_t* dest, std::size_t units);
// The first item Base64-decoded, every byte; nullopt when missing.
std::optional<std::vector<std::uint8_t>> ReadTagBuffer(XmlTree tree, std::int32_t id);

// Sets the kind attribute of the node at the base path ("Shape" = "Line",
// "Type" = "Two-Dimensional"); false, nothing written, for an id without a row.
bool WriteKindAttribute(KindAttribute id, XmlTree tree);
// The "Shape" attribute of the node at the base path: Rectangle, Ellipse or
// Line when the value is exactly that text, None when it is missing or holds
// anything else.
KindAttribute ReadShapeAttribute(XmlTree tree);
// True when the node at the base path has a child element.
bool HasChildNode(XmlTree tree);
// The kind of the node-path table row whose path equals the tag of the first
// child of the node at the base path, byte for byte, in table order; None
// when there is no child or no row matches.
NodeKind GetNodeKind(XmlTree tree);

} // namespace tk
