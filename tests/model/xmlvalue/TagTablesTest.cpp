// The tag tables against tables typed separately from the code
// (tests/data/tags), row by row and in order, so that a typo in either shows.

#include "model/xmlvalue/TagTables.h"
#include "tests/model/xmlvalue/TsvTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace tk {
namespace {

// Gives the word that the typed tables use for a form, so that forms can be compared as text.
std::string formWord(TagForm form)
{
    switch (form) {
    case TagForm::Integer:
        return "integer";
    case TagForm::Real:
        return "real";
    case TagForm::IntegerAsReal:
        return "integer in real form";
    case TagForm::Text:
        return "text";
    case TagForm::Bytes:
        return "bytes";
    case TagForm::Unused:
        return "-";
    }
    // Reached only by a value outside the enum; the row comparison then fails unless the typed
    // table has the same mark.
    return "?";
}

// What one table must look like: its typed counterpart, its row count and the closed range its ids
// lie in.
struct GroupFile
{
    TagGroup group;
    const char* file;
    std::size_t rows;
    int firstId;
    int lastId;
};

// The ranges follow each other without overlap, and the row counts add up to 300. Page spans 67
// ids but has 65 rows, because 60 and 62 are absent; in the other groups the count equals the
// span, as in 141 - 68 + 1 = 74.
constexpr GroupFile kGroupFiles[] = {
    {TagGroup::Page, "page.tsv", 65, 1, 67},
    {TagGroup::DataSource, "datasource.tsv", 74, 68, 141},
    {TagGroup::Text, "text.tsv", 50, 142, 191},
    {TagGroup::Barcode, "barcode.tsv", 52, 192, 243},
    {TagGroup::Picture, "picture.tsv", 38, 244, 281},
    {TagGroup::Shape, "shape.tsv", 21, 282, 302},
};

TEST(TagTables, EveryRowMatchesTheTypedTable)
{
    for (const GroupFile& g : kGroupFiles) {
        SCOPED_TRACE(g.file);
        const TagTable table = GetTagTable(g.group);
        const auto rows = test::readTagTsv(g.file, 3);
        // Both sizes are asserted before the loop, which indexes the two tables with one counter.
        // A mismatch ends the whole test, so later groups are not compared in that run.
        ASSERT_EQ(rows.size(), g.rows);
        ASSERT_EQ(table.size(), g.rows);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& cells = rows[i].cells;
            SCOPED_TRACE("line " + std::to_string(rows[i].line));
            EXPECT_EQ(std::to_string(table[i].id), cells[0]);
            EXPECT_EQ(std::string(table[i].tag), cells[1]);
            EXPECT_EQ(formWord(table[i].form), cells[2]);
            EXPECT_GE(table[i].id, g.firstId);
            EXPECT_LE(table[i].id, g.lastId);
        }
    }
}

TEST(TagTables, IdsAreUniqueOverAllTablesAndFoundInTheirOwn)
{
    std::set<int> seen;
    for (TagGroup group : kAllTagGroups) {
        for (const TagRow& row : GetTagTable(group)) {
            EXPECT_TRUE(seen.insert(row.id).second) << "id " << row.id << " twice";
            // Compares addresses, not contents: the lookup must return the row inside the table
            // itself, and repeated GetTagTable calls must refer to the same storage.
            EXPECT_EQ(FindTagRow(GetTagTable(group), row.id), &row);
            TagGroup found{};
            ASSERT_TRUE(FindTagGroup(row.id, &found));
            EXPECT_EQ(found, group);
        }
    }
    // Ids 1 to 302 without 60 and 62 make 300, the sum of the row counts above.
    EXPECT_EQ(seen.size(), 300u);
    // Every id from 1 to 302 but the two page fields the file does not hold.
    for (int id = 1; id <= 302; ++id)
        EXPECT_EQ(seen.count(id), id == 60 || id == 62 ? 0u : 1u) << id;
    EXPECT_EQ(FindTagRow(GetTagTable(TagGroup::Page), 60), nullptr);
    EXPECT_EQ(FindTagRow(GetTagTable(TagGroup::Page), 62), nullptr);
    EXPECT_EQ(FindTagRow(GetTagTable(TagGroup::Page), 68), nullptr); // another table's id
    // An id just outside either end is refused, here with no place given for the result.
    EXPECT_FALSE(FindTagGroup(0, nullptr));
    EXPECT_FALSE(FindTagGroup(303, nullptr));
}

// The order counts as well as the content, since rows are paired by position. Each kind is also
// looked up through NodePath, which must agree with the table row.
TEST(TagTables, NodePathsMatchTheTypedTableInOrder)
{
    const auto rows = test::readTagTsv("nodepaths.tsv", 2);
    const auto table = NodePathTable();
    ASSERT_EQ(rows.size(), 19u);
    ASSERT_EQ(table.size(), 19u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(std::to_string(int(table[i].kind)), rows[i].cells[0]) << "line " << rows[i].line;
        EXPECT_EQ(std::string(table[i].path), rows[i].cells[1]) << "line " << rows[i].line;
        EXPECT_EQ(NodePath(table[i].kind), table[i].path);
    }
    // The doubled closing bracket is part of the expected path, and it returns in the group path
    // of an Ai source further down. Changing it would change the path under which such sources are
    // stored and looked for.
    EXPECT_EQ(NodePath(NodeKind::Ai), "<Ai>>");
    EXPECT_EQ(NodePath(NodeKind::None), "");
    // Node kinds and data source kinds are numbered separately: 11 is no node kind here, yet as a
    // data source kind it means Object.
    EXPECT_EQ(NodePath(NodeKind(11)), ""); // no row has kind 11
}

TEST(TagTables, KindAttributesMatchTheTypedTable)
{
    const auto rows = test::readTagTsv("attributes.tsv", 3);
    const auto table = KindAttributeTable();
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_EQ(table.size(), 5u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(std::to_string(int(table[i].id)), rows[i].cells[0]);
        EXPECT_EQ(std::string(table[i].name), rows[i].cells[1]);
        EXPECT_EQ(std::string(table[i].value), rows[i].cells[2]);
        // The lookup must hand back the table's own entry, hence the pointer comparison.
        EXPECT_EQ(FindKindAttribute(table[i].id), &table[i]);
    }
    EXPECT_EQ(FindKindAttribute(KindAttribute::None), nullptr);
    EXPECT_EQ(FindKindAttribute(KindAttribute(6)), nullptr);
}

// Everything outside the three listed symbologies counts as one-dimensional, including 0 and
// negative numbers, so the function needs no valid symbology.
TEST(TagTables, OnlyPdf417QrAndDataMatrixAreTwoDimensional)
{
    const struct
    {
        int symbology;
        KindAttribute type;
    } cases[] = {
        {55, KindAttribute::TwoDimensional}, {58, KindAttribute::TwoDimensional},
        {71, KindAttribute::TwoDimensional}, {20, KindAttribute::OneDimensional},
        {84, KindAttribute::OneDimensional}, // MicroPDF417, as files have it
        {97, KindAttribute::OneDimensional}, // Micro QR, likewise
        {0, KindAttribute::OneDimensional},  {-1, KindAttribute::OneDimensional},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BarcodeTypeAttribute(c.symbology), c.type) << c.symbology;
}

TEST(TagTables, DataSourceKindsAndTheirNodes)
{
    const struct
    {
        int kind;
        NodeKind node;
    } cases[] = {
        {7, NodeKind::Screen},  {8, NodeKind::Database}, {9, NodeKind::Date}, {10, NodeKind::Time},
        {11, NodeKind::Object}, {13, NodeKind::Serial},  {14, NodeKind::Ai},
    };
    // Checked in both directions, because writing goes from kind to node and reading from node to
    // kind; a pair that differed would bring a source back as another kind.
    for (const auto& c : cases) {
        EXPECT_EQ(DataSourceNode(c.kind), c.node) << c.kind;
        EXPECT_EQ(DataSourceKindOfNode(c.node), c.kind) << c.kind;
    }
    // Kinds 12 and 15 have no node and are not stored.
    EXPECT_EQ(DataSourceNode(12), NodeKind::None);
    EXPECT_EQ(DataSourceNode(15), NodeKind::None);
    // A node that is no data source gives 0, which is also what a missing node gives.
    EXPECT_EQ(DataSourceKindOfNode(NodeKind::Text), 0);
    EXPECT_EQ(DataSourceKindOfNode(NodeKind::None), 0);
}

// Numbers are appended to the last name of each level without padding, so label 1, component 12
// ends in Component12. A group path is the path of its owner followed by the node path of the
// kind.
TEST(TagTables, GroupPathsAreExpandedFromTheNodePaths)
{
    EXPECT_EQ(LabelPath(1), "<Tarvo><Kestrove><Label><Label1>");
    EXPECT_EQ(PageGroupPath(1), "<Tarvo><Kestrove><Label><Label1><PageAttribute>");
    EXPECT_EQ(ComponentPath(2, 5), "<Tarvo><Kestrove><Label><Label2><Component><Component5>");
    EXPECT_EQ(ComponentGroupPath(1, 12, NodeKind::Codebar),
              "<Tarvo><Kestrove><Label><Label1><Component><Component12><Codebar>");
    // The container is spelled DataSource and the numbered child Datasource4, with a small s; the
    // paths are compared exactly, so the difference has to stay.
    EXPECT_EQ(DataSourcePath(2, 3, 4), "<Tarvo><Kestrove><Label><Label2><Component><Component3>"
                                       "<DataSource><Datasource4>");
    EXPECT_EQ(DataSourceGroupPath(1, 1, 2, NodeKind::Ai),
              "<Tarvo><Kestrove><Label><Label1><Component><Component1><DataSource><Datasource2>"
              "<Ai>>");
}

} // namespace
} // namespace tk
