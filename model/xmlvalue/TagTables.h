#pragma once
// Tag tables of the XML label file.
//
// Every value of an XML label file is named by a numeric tag id. Six tables,
// one per group (page, data source, text, barcode, picture, shape), give each
// id its tag, which is appended to the base path of the group, and the form in
// which its value is stored. The tags fix the element names of the file and
// are kept exactly as other programs write them, misspellings included
// ("<BackgroungImageDate>", "<Style><MaxSacle>", "<Multile>").
//
// The node-path table gives the paths of the groups and lets a reader tell a
// node's kind from its first child; the attribute table gives the kind
// attributes of "<Shape>" and "<Codebar>" nodes.
//
// Which record field each row carries is in TagFields.h.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tk {

// How a value is stored, as one bracketed item.
enum class TagForm : std::uint8_t {
    Integer,       // "<%d>"
    Real,          // "<%f>" of a 32-bit float, always in the C locale
    IntegerAsReal, // an integer field converted to a float and stored in the real
                   // form; read back as a real number and truncated
    Text,          // Base64 of the text's bytes in the ANSI code page (GB18030)
    Bytes,         // Base64 of a byte buffer; its count lies under a tag of its own
    Unused,        // a row that no writer or reader uses; kept so the table is whole
};

struct TagRow
{
    std::int32_t id;
    std::string_view tag; // one or two bracketed names
    TagForm form;
};

using TagTable = std::span<const TagRow>;

enum class TagGroup : std::uint8_t { Page, DataSource, Text, Barcode, Picture, Shape };

inline constexpr TagGroup kAllTagGroups[] = {TagGroup::Page,    TagGroup::DataSource,
                                             TagGroup::Text,    TagGroup::Barcode,
                                             TagGroup::Picture, TagGroup::Shape};

// The table of a group, in its fixed order.
TagTable GetTagTable(TagGroup group);

// The first row of the table with that id (ids are unique over all tables),
// null when the table has none.
const TagRow* FindTagRow(TagTable table, std::int32_t id);

// The group whose table holds the id; false when no table does.
bool FindTagGroup(std::int32_t id, TagGroup* group);

// Kind numbers of the node-path table. GetNodeKind gives None (0) when a node
// has no child or its first child is not in the table.
enum class NodeKind : std::int32_t {
    None = 0,
    Root = 1,
    Label = 2,
    PageAttribute = 3,
    PrintAttribute = 4,
    Component = 5,
    DataSource = 6,
    Text = 7,
    Codebar = 8,
    Picture = 9,
    Shape = 10,
    Line = 12,
    Screen = 13,
    Object = 14,
    Date = 15,
    Time = 16,
    Serial = 17,
    Database = 18,
    Ai = 19,
    Preview = 20,
};

struct NodePathRow
{
    NodeKind kind;
    std::string_view path;
};

// The nineteen rows in the order in which a node's first child is matched.
// "<Ai>>" ends in two ">" on purpose: the element is named "Ai>", and only the
// whole tag matches it.
std::span<const NodePathRow> NodePathTable();

// The node path of a kind; empty for None or a kind that is not listed.
std::string_view NodePath(NodeKind kind);

// Kind attributes of "<Codebar>" and "<Shape>" nodes.
enum class KindAttribute : std::int32_t {
    None = 0,
    OneDimensional = 1,
    TwoDimensional = 2,
    Rectangle = 3,
    Ellipse = 4,
    Line = 5,
};

struct KindAttributeRow
{
    KindAttribute id;
    std::string_view name;
    std::string_view value;
};

std::span<const KindAttributeRow> KindAttributeTable();
const KindAttributeRow* FindKindAttribute(KindAttribute id);

// The "Type" attribute of a barcode: two-dimensional for the Zint symbologies
// 55 (PDF417), 58 (QR Code) and 71 (Data Matrix) only. Every other symbology,
// two-dimensional ones such as MicroPDF417 and Micro QR included, is written
// as one-dimensional, as the files of other programs have it.
KindAttribute BarcodeTypeAttribute(std::int32_t symbology);

// The node of each data-source kind that the XML label file holds (7 screen,
// 8 database field, 9 date, 10 time, 11 object, 13 counter, 14 application
// identifier); None for the kinds without a node (12 and 15).
NodeKind DataSourceNode(std::int32_t sourceKind);
// The data-source kind of a node kind; 0 when the node is no source node.
std::int32_t DataSourceKindOfNode(NodeKind node);

// Expanded base paths of the groups of label L (from 1), component C (from 1)
// of that label and data source D (from 1) of that component. Every path
// starts with the root path "<Tarvo><Kestrove>".
std::string LabelPath(int label);
std::string PageGroupPath(int label);
std::string ComponentPath(int label, int component);
// The component path followed by the kind's node ("<Text>", "<Codebar>", ...).
std::string ComponentGroupPath(int label, int component, NodeKind kindNode);
std::string DataSourcePath(int label, int component, int source);
std::string DataSourceGroupPath(int label, int component, int source, NodeKind kindNode);

} // namespace tk
