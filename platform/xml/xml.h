#pragma once
// XML trees addressed by bracketed paths: the xml_ calls that the settings
// store and the XML label file are written against.
//
// Paths. A path is a text of bracketed element names read from the outside in,
// "<Kestrove><User><Jqx><Speed>". It is split by dropping the first "<" and
// the last ">" and cutting at every "><", so a name may itself end in ">":
// "<Datasource1><Ai>>" names the elements "Datasource1" and "Ai>". A path
// that does not start with "<" and end with ">", or that holds an empty name,
// names nothing: writes fail and reads find nothing. Element names are bytes
// and are kept exactly; names that are not valid XML names are encoded when a
// tree is printed and decoded when it is loaded (see xml.cpp), so every tree
// printed by xml_print is read back by xml_load_buf with the same paths,
// values and attributes.
//
// Depth. A tree is at most kXmlMaxDepth elements deep, the top element
// counting 1, far deeper than the program's own paths: a path of more names
// names nothing, and a text or file nesting deeper is refused as not XML. So
// every printed tree loads back, and its indentation stays below
// 2 * kXmlMaxDepth bytes a line.
//
// Handles. Trees and nodes are named by 32-bit handles from checked tables;
// 0 is never a valid handle, and a freed or made-up handle finds nothing and
// makes every call fail harmlessly. A node handle belongs to its tree and
// stays valid until the tree is freed; a tree has room for a handle for every
// element it can hold. The calls may be made from any thread; they are
// serialised by one lock.
//
// Buffers. Every call that fills a caller's buffer takes its size in bytes,
// cuts the text at size - 1 and terminates it; a size of 0 or a null buffer
// stores nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using XmlTree = std::uint32_t;
using XmlNode = std::uint32_t;

inline constexpr std::size_t kXmlMaxDepth = 64;

// How xml_init found its file.
enum class XmlInitStatus {
    Loaded,  // the file was read as an XML tree
    Missing, // no file there: an empty tree, saved on the first xml_writeEx
    Damaged, // a file that is not XML, or could not be read: an empty tree;
             // the first xml_writeEx first moves the file aside (see below)
    Failed,  // no tree (no room for another handle)
};

// A new empty tree; 0 only when no handle is left.
XmlTree xml_create();

// Opens the file at `path` (a file-system path) as a tree bound to that path,
// for xml_writeEx. A missing file, or a file that is not XML, gives an empty
// tree: reading then finds nothing, so callers fall back to their defaults.
// A damaged file is never overwritten silently: before the first save replaces
// it, it is renamed to "<path>.damaged" (or ".damaged.1" to ".damaged.9" when
// that name is taken); when no name is free the save fails and the file stays.
// Files larger than 64 MiB are treated as damaged without being read, and a
// file nesting deeper than kXmlMaxDepth as damaged.
XmlTree xml_init(const std::string& path, XmlInitStatus* status = nullptr);

// Frees a tree and every node handle of it; false for an unknown handle.
bool xml_free(XmlTree tree);

// Sets the value text of the element at `path`, creating the elements along
// the path that do not exist yet; a later write replaces the value.
// 1 when written, 0 for an unknown tree or a path that names nothing.
int xml_write(XmlTree tree, std::string_view path, std::string_view value);

// xml_write, then saves the whole tree to the file it was opened from
// (xml_init) by writing a temporary file beside it and renaming it over the
// old one, so a failed save leaves the old file as it was.
// 1 when written and saved; 0 when written in the tree but not saved (a tree
// without a file, or the save failed); -1 when nothing was written.
int xml_writeEx(XmlTree tree, std::string_view path, std::string_view value);

// Saves the tree to the file it was opened from, as xml_writeEx does.
// true when saved.
bool xml_save(XmlTree tree);

// The value text of the element at `path`; nullopt when the element does not
// exist (an element without text gives an empty text).
std::optional<std::string> xml_readtext(XmlTree tree, std::string_view path);

// The value text of the element at `path` copied into buf (cut at size - 1 and
// terminated). Returns the number of bytes stored without the terminator;
// 0 when the element is missing or its value is empty (buf is then "" when
// size > 0), -1 for a null buffer or a size of 0.
int xml_read(XmlTree tree, std::string_view path, char* buf, std::size_t size);

// Sets the attribute `name` of the element at `path`, creating the path.
// 1 when written, 0 when not (unknown tree, bad path, empty name).
int xml_write_attrib(XmlTree tree, std::string_view path, std::string_view name,
                     std::string_view value);

// The attribute `name` of the element at `path` into buf; buf is left empty
// ("") when the element or the attribute is missing. Returns the number of
// bytes stored without the terminator (0 when missing), -1 for a null buffer
// or a size of 0.
int xml_read_attrib(XmlTree tree, std::string_view path, std::string_view name, char* buf,
                    std::size_t size);
std::optional<std::string> xml_read_attrib(XmlTree tree, std::string_view path,
                                           std::string_view name);

// The first child element of the element at `path`, 0 when there is none.
// An empty path names the document itself, whose first child is the top
// element.
XmlNode xml_firstchildnode(XmlTree tree, std::string_view path);

// The node's name in bracketed form, "<Text>" (or "<Ai>>"), into buf.
// Returns the bytes stored without the terminator; 0 and "" for an unknown
// node, -1 for a null buffer or a size of 0.
int xml_read_node_tag(XmlTree tree, XmlNode node, char* buf, std::size_t size);
std::optional<std::string> xml_read_node_tag(XmlTree tree, XmlNode node);

// The node's value text into buf; as xml_read_node_tag.
int xml_read_node_val(XmlTree tree, XmlNode node, char* buf, std::size_t size);
std::optional<std::string> xml_read_node_val(XmlTree tree, XmlNode node);

// The whole tree as one XML text (UTF-8 declaration, indented). Returns the
// length of the text plus one (for the terminator, as the callers count it);
// 0 for an unknown tree, and `text` is then left empty.
int xml_print(XmlTree tree, std::string& text);

// A tree parsed from `length` bytes at `text` (trailing zero bytes are
// ignored, so the length xml_print gave may be passed back); 0 when the text
// is not XML, holds no element or nests deeper than kXmlMaxDepth.
XmlTree xml_load_buf(const char* text, std::size_t length);
