/*
 * Exercises the xml functions through their public calls: trees are built by path, read back,
 * printed, loaded again and saved to disk. A path is a run of tags in angle brackets, and a handle
 * of 0 stands for no tree or no node. Tree tests hold their handles in a TreeGuard and compare
 * what reads return with what was written, with round trips going through printAndLoad. File tests
 * start from an empty folder given by scratch(), open with xml_init, save with xml_writeEx, then
 * look at the files themselves as well as at a reopened tree.
 */
#include "platform/xml/xml.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A tree that is freed when the test ends.
struct TreeGuard
{
    XmlTree h;
    // Takes over the handle. It may be 0 when a load was refused, and the destructor passes that
    // to xml_free as well.
    explicit TreeGuard(XmlTree t) : h(t) {}
    ~TreeGuard() { xml_free(h); }
    // A copy would free the same handle a second time.
    TreeGuard(const TreeGuard&) = delete;
    TreeGuard& operator=(const TreeGuard&) = delete;
};

// Binary mode keeps line ends and control bytes as they are on disk, so results can be compared
// byte for byte. A file that cannot be opened gives an empty string.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The stream closes on return, so the bytes are written out before a
// following xml_init reads them.
void spit(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// A fresh folder of this test's own.
fs::path scratch()
{
    // The folder is named after suite and test, as in "XmlFile.TreeWithoutFileIsNotSaved", so
    // tests do not meet each other's files. There is test info only while a test runs, so call
    // this from a test's body.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path dir = fs::path(TK_TEST_BINARY_DIR) / "scratch" /
                         (std::string(info->test_suite_name()) + "." + info->name());
    // Clears what an earlier run, or an earlier call in the same test, left behind. The
    // damaged-file test calls this once per round and counts on it, since it checks which numbered
    // copies exist.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Returns a new tree that the caller must free, or 0 if the print does not load. The given tree
// stays as it was and is still the caller's.
XmlTree printAndLoad(XmlTree tree)
{
    std::string text;
    const int n = xml_print(tree, text);
    EXPECT_EQ(n, int(text.size()) + 1);
    // The length with its terminator is what the label file stores and gives back.
    return xml_load_buf(text.c_str(), std::size_t(n));
}

// The last tag is "<Ai>>": its name is "Ai>", so the path reader must not end the tag at the first
// closing bracket.
const char* kAiPath =
    "<Tarvo><Kestrove><Label><Label1><Component><Component1><DataSource><Datasource1><Ai>>";

TEST(Xml, WriteCreatesThePathAndALaterWriteReplaces)
{
    TreeGuard t(xml_create());
    ASSERT_NE(t.h, 0u);
    // No value at all means that there is no such node. An empty string, as for "<A><B>" below,
    // means that the node exists without a value.
    EXPECT_EQ(xml_readtext(t.h, "<A><B><C>"), std::nullopt);
    EXPECT_EQ(xml_write(t.h, "<A><B><C>", "<1>"), 1);
    EXPECT_EQ(xml_readtext(t.h, "<A><B><C>"), "<1>");
    EXPECT_EQ(xml_readtext(t.h, "<A><B>"), ""); // made on the way, without value
    EXPECT_EQ(xml_write(t.h, "<A><B><C>", "<2>"), 1);
    EXPECT_EQ(xml_readtext(t.h, "<A><B><C>"), "<2>");
    EXPECT_EQ(xml_write(t.h, "<A><B><D>", ""), 1);
    EXPECT_EQ(xml_readtext(t.h, "<A><B><D>"), "");
    // A value beside children is kept apart from them.
    EXPECT_EQ(xml_write(t.h, "<A><B>", "mid"), 1);
    EXPECT_EQ(xml_readtext(t.h, "<A><B>"), "mid");
    EXPECT_EQ(xml_readtext(t.h, "<A><B><C>"), "<2>");
}

TEST(Xml, PathsThatNameNothing)
{
    TreeGuard t(xml_create());
    // Each of these lacks a bracket, has an empty name or has text outside the tags. "<A>x" and
    // "<A><B" begin with a good tag, so the check for a first child at the end also shows that a
    // path is refused before its good part is created.
    for (const char* bad : {"", "A", "<A", "A>", "<>", "<A><><B>", "<A>x", "<A><B"}) {
        EXPECT_EQ(xml_write(t.h, bad, "v"), 0) << bad;
        EXPECT_EQ(xml_write_attrib(t.h, bad, "n", "v"), 0) << bad;
        EXPECT_EQ(xml_readtext(t.h, bad), std::nullopt) << bad;
    }
    // The length is given because a plain C string would end at the NUL and test "<A" once more.
    EXPECT_EQ(xml_write(t.h, std::string_view("<A\0B>", 5), "v"), 0);
    EXPECT_EQ(xml_firstchildnode(t.h, ""), 0u); // nothing was written
}

TEST(Xml, StaleAndMadeUpHandlesFindNothing)
{
    // Held without a guard, because the test frees this tree halfway and goes on using its old
    // handle.
    const XmlTree t = xml_create();
    ASSERT_EQ(xml_write(t, "<A><B>", "x"), 1);
    const XmlNode n = xml_firstchildnode(t, "<A>");
    ASSERT_NE(n, 0u);
    EXPECT_EQ(xml_read_node_tag(t, n), "<B>");
    EXPECT_TRUE(xml_free(t));
    EXPECT_FALSE(xml_free(t));
    // A new tree may take the freed slot; the old handles still find nothing.
    TreeGuard again(xml_create());
    ASSERT_EQ(xml_write(again.h, "<A><B>", "y"), 1);
    char buf[16] = "junk";
    // Zero, a freed handle and two invented numbers must fail alike. The freed one is the hard
    // case: its slot may now hold a tree with the same path, and reading "y" through it would mean
    // that old handles reach new trees.
    for (XmlTree bad : {XmlTree(0), t, XmlTree(0xFFFFFFFF), XmlTree(12345)}) {
        EXPECT_EQ(xml_write(bad, "<A>", "v"), 0);
        // xml_writeEx tells two failures apart: -1 for no such tree, and 0, as the file tests
        // show, for a value set in the tree but not saved.
        EXPECT_EQ(xml_writeEx(bad, "<A>", "v"), -1);
        EXPECT_EQ(xml_readtext(bad, "<A><B>"), std::nullopt);
        EXPECT_EQ(xml_read(bad, "<A><B>", buf, sizeof buf), 0);
        EXPECT_STREQ(buf, "");
        EXPECT_EQ(xml_firstchildnode(bad, "<A>"), 0u);
        EXPECT_EQ(xml_read_node_tag(bad, n), std::nullopt);
        // Filled anew in each round, so the empty text afterwards comes from this xml_print.
        std::string text = "x";
        EXPECT_EQ(xml_print(bad, text), 0);
        EXPECT_EQ(text, "");
    }
    EXPECT_EQ(xml_read_node_tag(again.h, 0), std::nullopt);
    EXPECT_EQ(xml_read_node_val(again.h, 0xABCDEF), std::nullopt);
}

TEST(Xml, ReadsIntoBoundedBuffers)
{
    TreeGuard t(xml_create());
    const std::string big(2000, 'x');
    ASSERT_EQ(xml_write(t.h, "<K>", big), 1);
    ASSERT_EQ(xml_write_attrib(t.h, "<K>", "a", big), 1);

    // The buffer lies between guard bytes that must stay untouched.
    std::array<char, 1024 + 64> block;
    block.fill('#');
    // The buffer takes bytes 32 to 1055 of 1088, leaving 32 guard bytes on either side.
    char* buf = block.data() + 32;
    // A value of 2000 characters is cut to the 1023 that fit before the terminator. The result
    // counts the characters copied, without the terminator.
    EXPECT_EQ(xml_read(t.h, "<K>", buf, 1024), 1023);
    EXPECT_EQ(buf[1023], '\0');
    EXPECT_EQ(std::string(buf), big.substr(0, 1023));
    EXPECT_EQ(xml_read_attrib(t.h, "<K>", "a", buf, 1024), 1023);
    EXPECT_EQ(std::strlen(buf), 1023u);
    const XmlNode n = xml_firstchildnode(t.h, "");
    EXPECT_EQ(xml_read_node_val(t.h, n, buf, 1024), 1023);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(block[i], '#');
        EXPECT_EQ(block[32 + 1024 + i], '#');
    }

    char small[4];
    // Tags are given with their brackets, so "<K>" is 3 characters and just fits in 4 bytes. With
    // a size of 2 only "<" remains.
    EXPECT_EQ(xml_read_node_tag(t.h, n, small, sizeof small), 3);
    EXPECT_STREQ(small, "<K>");
    EXPECT_EQ(xml_read_node_tag(t.h, n, small, 2), 1);
    EXPECT_STREQ(small, "<");
    // One byte holds the terminator alone, so the result is 0 although the value exists. A caller
    // cannot tell this from a missing node by the number.
    EXPECT_EQ(xml_read(t.h, "<K>", small, 1), 0);
    EXPECT_STREQ(small, "");
    // Without a buffer, or with no room even for a terminator, the result is -1 instead of 0.
    EXPECT_EQ(xml_read(t.h, "<K>", nullptr, 10), -1);
    EXPECT_EQ(xml_read(t.h, "<K>", small, 0), -1);
    // Missing: empty text and a result below 1.
    std::strcpy(small, "ab");
    EXPECT_EQ(xml_read(t.h, "<Missing>", small, sizeof small), 0);
    EXPECT_STREQ(small, "");
    std::strcpy(small, "ab");
    EXPECT_EQ(xml_read_attrib(t.h, "<K>", "none", small, sizeof small), 0);
    EXPECT_STREQ(small, "");
}

TEST(Xml, AttributesOnNewAndExistingNodes)
{
    TreeGuard t(xml_create());
    // Writing an attribute creates the nodes on its path, as writing a value does.
    EXPECT_EQ(xml_write_attrib(t.h, "<R><Shape>", "Shape", "Line"), 1);
    EXPECT_EQ(xml_read_attrib(t.h, "<R><Shape>", "Shape"), "Line");
    EXPECT_EQ(xml_write_attrib(t.h, "<R><Shape>", "Shape", "Ellipse"), 1);
    EXPECT_EQ(xml_read_attrib(t.h, "<R><Shape>", "Shape"), "Ellipse");
    EXPECT_EQ(xml_read_attrib(t.h, "<R><Shape>", "Type"), std::nullopt);
    EXPECT_EQ(xml_read_attrib(t.h, "<R><None>", "Shape"), std::nullopt);
    EXPECT_EQ(xml_write_attrib(t.h, "<R>", "", "v"), 0);
    EXPECT_EQ(xml_readtext(t.h, "<R><Shape>"), ""); // the node exists
}

TEST(Xml, FirstChildGivesTheFirstElementInWritingOrder)
{
    TreeGuard t(xml_create());
    ASSERT_EQ(xml_write(t.h, "<C><Component1><Codebar><X>", "<1>"), 1);
    ASSERT_EQ(xml_write(t.h, "<C><Component1><DataSource><Datasource1><Ai>>", "<2>"), 1);
    // This text belongs to the parent and comes after its children. xml_firstchildnode below must
    // give an element and not this value.
    ASSERT_EQ(xml_write(t.h, "<C><Component1>", "value"), 1);
    const XmlNode first = xml_firstchildnode(t.h, "<C><Component1>");
    EXPECT_EQ(xml_read_node_tag(t.h, first), "<Codebar>");
    EXPECT_EQ(xml_firstchildnode(t.h, "<C><Component1>"), first); // same node, same handle
    const XmlNode ai = xml_firstchildnode(t.h, "<C><Component1><DataSource><Datasource1>");
    EXPECT_EQ(xml_read_node_tag(t.h, ai), "<Ai>>");
    EXPECT_EQ(xml_read_node_val(t.h, ai), "<2>");
    // A node that holds only a value has no child element, so the answer is 0, the same as for a
    // path that does not exist.
    EXPECT_EQ(xml_firstchildnode(t.h, "<C><Component1><Codebar><X>"), 0u);
    EXPECT_EQ(xml_firstchildnode(t.h, "<C><Nothing>"), 0u);
    // The empty path stands for the tree itself, whose first child is the top element.
    EXPECT_EQ(xml_read_node_tag(t.h, xml_firstchildnode(t.h, "")), "<C>");
}

TEST(Xml, EveryElementAskedForGetsAHandleOfItsOwn)
{
    // 90,000 first children, more than 16 bits can number, under parents of
    // 300 children each.
    TreeGuard t(xml_create());
    auto path = [](int a, int b) {
        return "<R><A" + std::to_string(a) + "><B" + std::to_string(b) + ">";
    };
    for (int a = 0; a < 300; ++a)
        for (int b = 0; b < 300; ++b)
            ASSERT_EQ(
                xml_write(t.h, path(a, b) + "<C>", std::to_string(a) + "/" + std::to_string(b)), 1);
    std::unordered_set<XmlNode> seen;
    for (int a = 0; a < 300; ++a) {
        for (int b = 0; b < 300; ++b) {
            const XmlNode n = xml_firstchildnode(t.h, path(a, b));
            // Assertions stop the test at the first bad handle, where expectations could report up
            // to 90,000 failures.
            ASSERT_NE(n, 0u) << a << "/" << b;
            ASSERT_EQ(xml_read_node_val(t.h, n), std::to_string(a) + "/" + std::to_string(b));
            // insert reports false when the handle was already given for another parent.
            ASSERT_TRUE(seen.insert(n).second) << a << "/" << b;
        }
    }
    EXPECT_EQ(xml_read_node_tag(t.h, xml_firstchildnode(t.h, path(299, 299))), "<C>");
    // A handle names its node in its own tree only.
    TreeGuard other(xml_create());
    // The second tree has the same path as the first. Handles numbered within each tree alone
    // could coincide here and read the other tree's value, so both directions are tried.
    ASSERT_EQ(xml_write(other.h, path(0, 0) + "<C>", "other"), 1);
    const XmlNode mine = xml_firstchildnode(other.h, path(0, 0));
    EXPECT_EQ(xml_read_node_val(other.h, mine), "other");
    EXPECT_EQ(xml_read_node_val(t.h, mine), std::nullopt);
    EXPECT_EQ(xml_read_node_val(other.h, xml_firstchildnode(t.h, path(0, 0))), std::nullopt);
}

// A text of `depth` nested elements "<e>" around the value "v".
std::string nested(std::size_t depth)
{
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += "<e>";
    text += "v";
    for (std::size_t i = 0; i < depth; ++i)
        text += "</e>";
    return text;
}

std::string nestedPath(std::size_t depth)
{
    std::string path;
    for (std::size_t i = 0; i < depth; ++i)
        path += "<e>";
    return path;
}

TEST(Xml, TreesNestNoDeeperThanTheLimit)
{
    // The deepest tree loads, prints and loads back; one level more is refused.
    TreeGuard deepest(xml_load_buf(nested(kXmlMaxDepth).data(), nested(kXmlMaxDepth).size()));
    ASSERT_NE(deepest.h, 0u);
    EXPECT_EQ(xml_readtext(deepest.h, nestedPath(kXmlMaxDepth)), "v");
    TreeGuard again(printAndLoad(deepest.h));
    ASSERT_NE(again.h, 0u);
    EXPECT_EQ(xml_readtext(again.h, nestedPath(kXmlMaxDepth)), "v");
    // The first depth tests the exact edge of the limit, the other two that the refusal also holds
    // far beyond it.
    for (std::size_t depth : {kXmlMaxDepth + 1, std::size_t(8000), std::size_t(25000)}) {
        const std::string text = nested(depth);
        EXPECT_EQ(xml_load_buf(text.data(), text.size()), 0u) << depth;
    }

    // Writes make no tree deeper either, so every printed tree loads back.
    TreeGuard t(xml_create());
    EXPECT_EQ(xml_write(t.h, nestedPath(kXmlMaxDepth), "v"), 1);
    // A write that goes too deep is refused as a whole, and the value written at the greatest
    // depth remains, as the last read shows.
    EXPECT_EQ(xml_write(t.h, nestedPath(kXmlMaxDepth + 1), "v"), 0);
    EXPECT_EQ(xml_write_attrib(t.h, nestedPath(kXmlMaxDepth + 1), "a", "v"), 0);
    EXPECT_EQ(xml_readtext(t.h, nestedPath(kXmlMaxDepth + 1)), std::nullopt);
    EXPECT_EQ(xml_readtext(t.h, nestedPath(kXmlMaxDepth)), "v");
}

// Everything written to a tree, to compare with what a loaded tree holds.
struct Written
{
    // Path and value, with one entry for each path.
    std::vector<std::pair<std::string, std::string>> values;
    // Path, attribute name and value, in that order.
    std::vector<std::array<std::string, 3>> attributes;
};

// Fills the tree with names and values that are hard to carry through XML and returns what a
// reader should find afterwards.
Written buildAwkwardTree(XmlTree t)
{
    Written w;
    auto value = [&](std::string path, std::string v) {
        // The assertion leaves only the lambda. A failed write marks the test as failed and is not
        // recorded, while the rest of the tree is still built.
        ASSERT_EQ(xml_write(t, path, v), 1) << path;
        // A later write replaces the earlier one, so the old entry goes. "<Values><Emptied>" is
        // written as "was here" and then as "", and only "" is expected. This must come before
        // path is moved from.
        std::erase_if(w.values, [&](const auto& e) { return e.first == path; });
        w.values.emplace_back(std::move(path), std::move(v));
    };
    auto attrib = [&](std::string path, std::string name, std::string v) {
        ASSERT_EQ(xml_write_attrib(t, path, name, v), 1) << path;
        // Nothing is erased here, so a given path and attribute name may be written only once
        // below.
        w.attributes.push_back({std::move(path), std::move(name), std::move(v)});
    };
    const std::string root = "<Tarvo><Kestrove>";
    value(kAiPath, "<AQID>");
    value(root + "<Label><Label1><PageAttribute><DPI>", "<203>");
    value(root + "<Label><Label1><PageAttribute><PageSizeWidth>", "<72.000000>");
    value(root + "<Label><Label1><Component><Component1><Text><Content>",
          "<" + std::string("YWJjYWJj\r\nYWJj") + ">");
    value(root + "<Odd><1digit>", "starts with a digit");
    value(root + "<Odd><a b:c>", "space and colon");
    // Names are printed with codes such as "_x3E_" for ">". This name already has that form and
    // must come back as it is, not decoded to "A".
    value(root + "<Odd><_x41_>", "looks encoded");
    value(root + "<Odd><a_xb>", "holds _x");
    value(root + "<Odd><\xE5\x90\x8D\xE5\xAD\x97>", "UTF-8 name");
    // These two bytes are not valid UTF-8, yet the name must return byte for byte.
    value(root + "<Odd><\xC3\xFB>", "GB18030 name");
    value(root + "<Odd><-.>", "dash and dot");
    // "]]>" may not stand raw in XML text, and the "&amp;" at the end is five literal characters
    // that must not be decoded to "&" on the way back.
    value(root + "<Values><Escapes>", "& < > \" ' ]]> &amp;");
    value(root + "<Values><Spaces>", "  lead and trail  ");
    value(root + "<Values><OnlySpace>", " ");
    value(root + "<Values><Tabs>", "\ta\tb\t");
    // XML readers turn a raw carriage return, alone or before a line feed, into a line feed. The
    // value survives only if the print writes it in another form.
    value(root + "<Values><Lines>", "one\r\ntwo\nthree\rfour");
    value(root + "<Values><Empty>", "");
    // XML 1.0 does not allow these two control characters, not even as character references.
    value(root + "<Values><Control>", "bell\x07 esc\x1b");
    // Text is written before the child here and after it in "<Mixed2>", so both orders are
    // covered.
    value(root + "<Mixed>", "text beside children");
    value(root + "<Mixed><Child>", "child");
    value(root + "<Mixed2><Child>", "child first");
    value(root + "<Mixed2>", "value after the child");
    value(root + "<Values><Emptied>", "was here");
    value(root + "<Values><Emptied>", "");
    attrib(root + "<Label><Label1><Component><Component2><Shape>", "Shape", "Rectangle");
    attrib(root + "<Label><Label1><Component><Component3><Codebar>", "Type", "Two-Dimensional");
    attrib(root + "<Values><Escapes>", "q", "\"quoted\" 'single' <&>");
    // In an attribute, XML readers turn raw tabs and line ends into spaces, so these need
    // references too.
    attrib(root + "<Values><Escapes>", "ws", "a\r\nb\tc");
    attrib(root + "<Values><Escapes>", "odd name>", "x");
    return w;
}

// Looks only for what was recorded and would not notice extra nodes. The comparison of the two
// prints in the round trip test covers those.
void expectHolds(XmlTree t, const Written& w)
{
    for (const auto& [path, v] : w.values)
        EXPECT_EQ(xml_readtext(t, path), v) << path;
    for (const auto& [path, name, v] : w.attributes)
        EXPECT_EQ(xml_read_attrib(t, path, name), v) << path << " @" << name;
}

TEST(Xml, PrintAndLoadGiveBackPathsValuesAndAttributes)
{
    TreeGuard t(xml_create());
    const Written w = buildAwkwardTree(t.h);
    TreeGuard loaded(printAndLoad(t.h));
    ASSERT_NE(loaded.h, 0u);
    expectHolds(loaded.h, w);

    // The tag that ends in ">" is still the first child and still matched whole.
    const XmlNode ai = xml_firstchildnode(
        loaded.h,
        "<Tarvo><Kestrove><Label><Label1><Component><Component1><DataSource><Datasource1>");
    EXPECT_EQ(xml_read_node_tag(loaded.h, ai), "<Ai>>");
    EXPECT_EQ(xml_readtext(loaded.h, "<Tarvo><Kestrove><Label><Label1><Component><Component1>"
                                     "<DataSource><Datasource1><Ai>"),
              std::nullopt);

    // Printing is stable, and the printed names are XML names.
    std::string once, twice;
    xml_print(t.h, once);
    xml_print(loaded.h, twice);
    EXPECT_EQ(once, twice);
    // The character ">" has the hexadecimal code 3E, so "Ai>" is printed as "Ai_x3E_".
    EXPECT_NE(once.find("<Ai_x3E_>"), std::string::npos);
    EXPECT_EQ(once.find("<Ai>"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the declaration.
    EXPECT_EQ(once.rfind("<?xml", 0), 0u);
}

TEST(Xml, ManyComponentsRoundTrip)
{
    TreeGuard t(xml_create());
    for (int c = 1; c <= 1000; ++c) {
        const std::string base =
            "<Tarvo><Kestrove><Label><Label1><Component><Component" + std::to_string(c) + ">";
        ASSERT_EQ(xml_write(t.h, base + "<Codebar><Content>", "<" + std::to_string(c) + ">"), 1);
        ASSERT_EQ(xml_write(t.h, base + "<DataSource><Datasource1><Ai>>", "<01>"), 1);
    }
    // Paths that share their start with the one before, and paths that do not.
    for (int c = 1000; c >= 1; c -= 37) {
        // c runs from 1000 in steps of 37 down to 1, which makes 28 components.
        const std::string base =
            "<Tarvo><Kestrove><Label><Label1><Component><Component" + std::to_string(c) + ">";
        EXPECT_EQ(xml_readtext(t.h, base + "<Codebar><Content>"), "<" + std::to_string(c) + ">");
        // A miss between two hits that share a long start of their paths: the failed lookup must
        // not disturb the one after it.
        EXPECT_EQ(xml_readtext(t.h, base + "<Codebar><Missing>"), std::nullopt);
        EXPECT_EQ(xml_readtext(t.h, base + "<DataSource><Datasource1><Ai>>"), "<01>");
        EXPECT_EQ(xml_readtext(t.h, "<Tarvo><Kestrove><Label><Label2>"), std::nullopt);
    }
    TreeGuard loaded(printAndLoad(t.h));
    ASSERT_NE(loaded.h, 0u);
    for (int c : {1, 500, 1000}) {
        const std::string base =
            "<Tarvo><Kestrove><Label><Label1><Component><Component" + std::to_string(c) + ">";
        EXPECT_EQ(xml_readtext(loaded.h, base + "<Codebar><Content>"),
                  "<" + std::to_string(c) + ">");
        // "<Codebar>" was written before "<DataSource>", so this shows that the order of children
        // survives the round trip.
        EXPECT_EQ(xml_read_node_tag(loaded.h, xml_firstchildnode(loaded.h, base)), "<Codebar>");
    }
}

TEST(Xml, BlankTextBesideOtherChildrenIsLayoutHoweverItIsWritten)
{
    // Loads a text and returns its print. A refused load fails the test and gives an empty string.
    const auto printed = [](const std::string& text) {
        TreeGuard t(xml_load_buf(text.data(), text.size()));
        std::string out;
        EXPECT_NE(t.h, 0u) << text;
        if (t.h != 0)
            xml_print(t.h, out);
        return out;
    };
    // The same tree written with character references and as it stands.
    const std::pair<std::string, std::string> cases[] = {
        {"<a>&#10;<b>1</b><![CDATA[x]]></a>", "<a>\n<b>1</b><![CDATA[x]]></a>"},
        {"<a>&#32;&#9;<b/>&#13;&#10;<c>2</c></a>", "<a> \t<b/>\r\n<c>2</c></a>"},
        {"<a>&#10;<![CDATA[x]]></a>", "<a>\n<![CDATA[x]]></a>"},
    };
    for (const auto& [references, raw] : cases) {
        SCOPED_TRACE(references);
        const std::string once = printed(references);
        // The reference "&#10;" and a raw line feed must lead to the same tree, so whether a blank
        // text counts as layout cannot depend on how it was spelled.
        EXPECT_EQ(once, printed(raw));
        EXPECT_EQ(printed(once), once); // its print loads back to the same tree
    }
    // A blank text that is an element's only child is its value.
    const std::string only = "<a><b>&#10;</b><c> </c></a>";
    TreeGuard t(xml_load_buf(only.data(), only.size()));
    EXPECT_EQ(xml_readtext(t.h, "<a><b>"), "\n");
    EXPECT_EQ(xml_readtext(t.h, "<a><c>"), " ");
    // A blank value must still be a value after its own print is loaded, and not turn into layout.
    EXPECT_EQ(printed(printed(only)), printed(only));

    // A NUL reference ends a text where it stands: one that ends it before its
    // first character leaves the element without a text, and it prints so.
    for (const std::string nul : {"<a>&#0;\"/>@!</a>", "<a><b>&#0;x</b><c/></a>"}) {
        SCOPED_TRACE(nul);
        const std::string once = printed(nul);
        EXPECT_EQ(printed(once), once);
    }
    // The text has 19 characters, given without its terminator. The value ends at the NUL
    // reference, so "x" is lost and the existing node reads as empty.
    TreeGuard n(xml_load_buf("<a><b>&#0;x</b></a>", 19));
    EXPECT_EQ(xml_readtext(n.h, "<a><b>"), "");
}

TEST(Xml, LoadRefusesWhatIsNotXml)
{
    // Besides text without tags there are crossed tags, a tag that is cut off, a comment with no
    // element, and three NUL bytes, whose count must be given explicitly.
    const std::string cases[] = {
        "", "   ", "not xml", "<a><b></a>", "<a", "<!-- only -->", std::string("\0\0\0", 3)};
    for (const std::string& c : cases)
        EXPECT_EQ(xml_load_buf(c.data(), c.size()), 0u) << c;
    EXPECT_EQ(xml_load_buf(nullptr, 10), 0u);
    const char text[] = "<a><b>1</b></a>";
    // The array holds 15 characters and the terminator, so 16 bytes are passed and the last must
    // not count as stray text.
    TreeGuard t(xml_load_buf(text, sizeof text)); // terminator included
    ASSERT_NE(t.h, 0u);
    EXPECT_EQ(xml_readtext(t.h, "<a><b>"), "1");
    TreeGuard cut(xml_load_buf(text, 6)); // "<a><b>" alone is not a tree
    EXPECT_EQ(cut.h, 0u);
}

TEST(XmlFile, MissingFileGivesAnEmptyTreeThatSavesAtomically)
{
    const fs::path dir = scratch();
    const fs::path file = dir / "Settings.xml";
    // Starts as a value the test does not expect, so that Missing can only come from xml_init.
    XmlInitStatus status = XmlInitStatus::Failed;
    {
        TreeGuard t(xml_init(file.string(), &status));
        ASSERT_NE(t.h, 0u);
        EXPECT_EQ(status, XmlInitStatus::Missing);
        EXPECT_EQ(xml_readtext(t.h, "<K><A>"), std::nullopt);
        EXPECT_EQ(xml_writeEx(t.h, "<K><A>", "<1>"), 1);
        // The first write creates the file and this one replaces it, so both ways of saving run
        // before the folder is listed.
        EXPECT_EQ(xml_writeEx(t.h, "<K><B>", "<2>"), 1);
    }
    // Nothing but the file is left in the folder: no temporary files.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Settings.xml"});

    TreeGuard again(xml_init(file.string(), &status));
    EXPECT_EQ(status, XmlInitStatus::Loaded);
    EXPECT_EQ(xml_readtext(again.h, "<K><A>"), "<1>");
    EXPECT_EQ(xml_readtext(again.h, "<K><B>"), "<2>");
}

TEST(XmlFile, DamagedFileIsKeptAsideBeforeItIsReplaced)
{
    // Text that is not XML, and a small file nested far deeper than a tree
    // may be (printed back, its indentation alone would take 128 MB).
    const std::string damaged[] = {"this is not XML <<< \x01\x02",
                                   "<K><V>&lt;1&gt;</V>" + nested(8000) + "</K>"};
    for (const std::string& junk : damaged) {
        const fs::path dir = scratch();
        const fs::path file = dir / "Settings.xml";
        spit(file, junk);
        // The first name for a copy is already taken, so the new copy must go to ".damaged.1" and
        // leave the older one alone.
        spit(dir / "Settings.xml.damaged", "an older damaged copy");
        XmlInitStatus status = XmlInitStatus::Loaded;
        {
            TreeGuard t(xml_init(file.string(), &status));
            ASSERT_NE(t.h, 0u);
            EXPECT_EQ(status, XmlInitStatus::Damaged);
            EXPECT_EQ(xml_readtext(t.h, "<K>"), std::nullopt);
            // The second text begins with a readable "<V>". Finding nothing here shows that a
            // refused file is dropped whole and not kept up to the point of failure.
            EXPECT_EQ(xml_readtext(t.h, "<K><V>"), std::nullopt);
            EXPECT_EQ(slurp(file), junk); // opening changes nothing
            EXPECT_EQ(xml_writeEx(t.h, "<K>", "<3>"), 1);
            // Only the first save sets the damaged file aside. By now the file is a good one, and
            // a second copy would appear as ".damaged.2".
            EXPECT_EQ(xml_writeEx(t.h, "<K>", "<4>"), 1);
        }
        EXPECT_EQ(slurp(dir / "Settings.xml.damaged"), "an older damaged copy");
        EXPECT_EQ(slurp(dir / "Settings.xml.damaged.1"), junk);
        EXPECT_FALSE(fs::exists(dir / "Settings.xml.damaged.2"));
        EXPECT_LT(fs::file_size(file), 100u); // the one value saved
        TreeGuard again(xml_init(file.string(), &status));
        EXPECT_EQ(status, XmlInitStatus::Loaded);
        EXPECT_EQ(xml_readtext(again.h, "<K>"), "<4>");
    }
}

TEST(XmlFile, SomethingThatIsNoFileIsNeitherReadNorReplaced)
{
    const fs::path dir = scratch();
    const fs::path file = dir / "Settings.xml";
    // A folder with content stands where the file should be, so there is nothing to load and a
    // save must not put a file in its place.
    fs::create_directories(file / "inside");
    XmlInitStatus status = XmlInitStatus::Loaded;
    TreeGuard t(xml_init(file.string(), &status));
    ASSERT_NE(t.h, 0u);
    EXPECT_EQ(status, XmlInitStatus::Damaged);
    EXPECT_EQ(xml_writeEx(t.h, "<K>", "<1>"), 0); // written in the tree only
    EXPECT_EQ(xml_readtext(t.h, "<K>"), "<1>");
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    // The folder is still the single entry, so the failed save left neither a temporary file nor a
    // copy set aside.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(XmlFile, TreeWithoutFileIsNotSaved)
{
    TreeGuard t(xml_create());
    // A tree from xml_create has no file name. The value is set all the same, and 0 reports only
    // that it was not saved.
    EXPECT_EQ(xml_writeEx(t.h, "<K>", "<1>"), 0);
    EXPECT_EQ(xml_readtext(t.h, "<K>"), "<1>");
    EXPECT_FALSE(xml_save(t.h));
}

TEST(XmlFile, SavingThroughALinkReplacesItsTarget)
{
    const fs::path dir = scratch();
    fs::create_directories(dir / "real");
    // The brackets of the value are escaped on disk, so "&lt;1&gt;" reads back as "<1>".
    spit(dir / "real" / "Settings.xml", "<K>&lt;1&gt;</K>");
    fs::create_symlink(dir / "real" / "Settings.xml", dir / "Settings.xml");
    XmlInitStatus status;
    TreeGuard t(xml_init((dir / "Settings.xml").string(), &status));
    EXPECT_EQ(status, XmlInitStatus::Loaded);
    EXPECT_EQ(xml_readtext(t.h, "<K>"), "<1>");
    EXPECT_EQ(xml_writeEx(t.h, "<K>", "<2>"), 1);
    // A save that replaced the link itself would leave a plain file here and the old value in the
    // target, so both ends are checked.
    EXPECT_TRUE(fs::is_symlink(dir / "Settings.xml"));
    EXPECT_NE(slurp(dir / "real" / "Settings.xml").find("&lt;2&gt;"), std::string::npos);
}

} // namespace
