// The value layer: value forms, reads with defaults, the scope of the current
// table and base path, kind attributes and node classification.

#include "model/xmlvalue/TagValue.h"
#include "model/TagPath.h"
#include "platform/core/Base64.h"
#include "tests/model/xmlvalue/XmlTree.h"

#include <gtest/gtest.h>

#include "tests/support/CommaLocale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace tk {
namespace {

using test::Tree;

const std::string kPage = "<Tarvo><Kestrove><Label><Label1><PageAttribute>";

// The raw value text at a full path.
std::string raw(XmlTree tree, const std::string& path)
{
    return xml_readtext(tree, path).value_or("(missing)");
}

TEST(TagPath, ExpandsTheRootMarkerAndIndexesInOrder)
{
    std::string path = "*<Label><Label?><Component><Component?>";
    ASSERT_TRUE(ExpandTagPath(path, 2, 5));
    EXPECT_EQ(path, "<Tarvo><Kestrove><Label><Label2><Component><Component5>");

    std::string plain = "<PageAttribute>";
    ASSERT_TRUE(ExpandTagPath(plain, 1, 2, 3));
    EXPECT_EQ(plain, "<PageAttribute>");

    std::string three = "*<Label><Label?><Component><Component?><DataSource><Datasource?>";
    ASSERT_TRUE(ExpandTagPath(three, 1, 10, 3));
    EXPECT_EQ(three, "<Tarvo><Kestrove><Label><Label1><Component><Component10>"
                     "<DataSource><Datasource3>");
}

TEST(TagValue, ValueFormsAsStored)
{
    Tree tree;
    TagScope scope(TagGroup::Page, kPage);
    ASSERT_TRUE(WriteTagInt(tree, 7, 203));
    ASSERT_TRUE(WriteTagInt(tree, 12, -5));
    ASSERT_TRUE(WriteTagFloat(tree, 1, 1.5f));
    ASSERT_TRUE(WriteTagFloat(tree, 2, 72.9f));
    ASSERT_TRUE(WriteTagFloat(tree, 13, -0.25f));
    EXPECT_EQ(raw(tree, kPage + "<DPI>"), "<203>");
    EXPECT_EQ(raw(tree, kPage + "<Offset>"), "<-5>");
    EXPECT_EQ(raw(tree, kPage + "<PageSizeWidth>"), "<1.500000>");
    EXPECT_EQ(raw(tree, kPage + "<PageSizeHeight>"), "<72.900002>");
    EXPECT_EQ(raw(tree, kPage + "<ReferenceX>"), "<-0.250000>");

    TagScope text(TagGroup::Text, "<T>");
    ASSERT_TRUE(WriteTagString(std::string_view("abc"), tree, 151));
    EXPECT_EQ(raw(tree, "<T><Common><TextName>"), "<YWJj>");
    // Wide texts are stored as their GB18030 bytes: 年月日 is C4EA D4C2 C8D5.
    ASSERT_TRUE(WriteTagString(std::u16string_view(u"年月日"), tree, 173));
    EXPECT_EQ(raw(tree, "<T><LogFont><FaceName>"),
              "<" + Base64Encode("\xC4\xEA\xD4\xC2\xC8\xD5") + ">");
    EXPECT_EQ(Base64Encode("\xC4\xEA\xD4\xC2\xC8\xD5"), "xOrUwsjV");
    // The empty text is the empty item; a text ends at its first zero byte.
    ASSERT_TRUE(WriteTagString(std::string_view(""), tree, 191));
    EXPECT_EQ(raw(tree, "<T><BitmapFontName>"), "<>");
    ASSERT_TRUE(WriteTagString(std::string_view("ab\0cd", 5), tree, 191));
    EXPECT_EQ(raw(tree, "<T><BitmapFontName>"), "<YWI=>");

    const unsigned char bytes[] = {0, 1, 2, 0xFF};
    ASSERT_TRUE(WriteTagBuffer(bytes, sizeof bytes, tree, 155));
    EXPECT_EQ(raw(tree, "<T><Common><Content>"), "<AAEC/w==>");
}

// Files must not depend on the user's locale: under a decimal-comma locale the
// real form still uses a point and still reads back.
TEST(TagValue, RealFormIgnoresADecimalCommaLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!tk::test::setCommaLocale())
        GTEST_SKIP() << "no decimal-comma locale to be had";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5"); // the locale really uses a comma
    Tree tree;
    {
        TagScope scope(TagGroup::Page, kPage);
        EXPECT_TRUE(WriteTagFloat(tree, 1, 1.5f));
        EXPECT_TRUE(WriteTagFloat(tree, 2, -1234.25f));
        EXPECT_EQ(raw(tree, kPage + "<PageSizeWidth>"), "<1.500000>");
        EXPECT_EQ(raw(tree, kPage + "<PageSizeHeight>"), "<-1234.250000>");
        EXPECT_FLOAT_EQ(ReadTagFloat(1, tree, 0.0f), 1.5f);
        EXPECT_EQ(ReadTagIntFromReal(2, tree, 0), -1234);
    }
    std::setlocale(LC_ALL, saved.c_str());
}

// A real value is its item's leading decimal number, and only that: none of
// the other forms strtod reads, under any locale.
TEST(TagValue, RealsAreTheLeadingDecimalNumberOfTheItem)
{
    constexpr float kMax = 3.4028235e38f;
    const struct
    {
        const char* stored;
        float real;
        int integer;
    } cases[] = {
        {"<1.5>", 1.5f, 1},
        {"<  -2.25mm>", -2.25f, -2},
        {"<+72.000000>", 72.0f, 72},
        {"<.5>", 0.5f, 0},
        {"<7.>", 7.0f, 7},
        {"<1,5>", 1.0f, 1}, // a comma ends the number
        {"<1.5e3>", 1500.0f, 1500},
        {"<2E-1>", 0.2f, 0},
        {"<4e>", 4.0f, 4}, // an "e" without a power is no exponent
        {"<inf>", 0.0f, 0},
        {"<-Infinity>", 0.0f, 0},
        {"<nan>", 0.0f, 0},
        {"<NAN(1)>", 0.0f, 0},
        {"<0x10>", 0.0f, 0},
        {"<0x1p3>", 0.0f, 0},
        {"<-0X1.8P1>", 0.0f, 0},
        {"<1e400>", kMax, 2147483647},
        {"<-1e400>", -kMax, -2147483647 - 1},
        {"<0.001e400>", kMax, 2147483647},
        {"<1e-400>", 0.0f, 0},
        {"<abc>", 0.0f, 0},
        {"<.>", 0.0f, 0},
        {"<->", 0.0f, 0},
    };
    auto check = [&](const char* locale) {
        Tree tree;
        TagScope scope(TagGroup::Page, kPage);
        for (const auto& c : cases) {
            ASSERT_EQ(xml_write(tree, kPage + "<ReferenceX>", c.stored), 1);
            EXPECT_FLOAT_EQ(ReadTagFloat(13, tree, 9.0f), c.real) << c.stored << " " << locale;
            EXPECT_EQ(ReadTagIntFromReal(13, tree, 9), c.integer) << c.stored << " " << locale;
        }
    };
    check("C");
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!tk::test::setCommaLocale())
        GTEST_SKIP() << "no decimal-comma locale to be had";
    check("decimal comma");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(TagValue, ReadsWithDefaults)
{
    Tree tree;
    TagScope scope(TagGroup::Page, kPage);
    xml_write(tree, kPage + "<DPI>", "<1.000000>");
    xml_write(tree, kPage + "<Rows>", "<abc>");
    xml_write(tree, kPage + "<Cols>", "<12><34>");
    xml_write(tree, kPage + "<Speed>", "no item");
    xml_write(tree, kPage + "<Density>", "<-7>");
    xml_write(tree, kPage + "<ReferenceX>", "<2.5>");
    xml_write(tree, kPage + "<ReferenceY>", "<>");

    const struct
    {
        int id;
        int expected;
    } ints[] = {
        {7, 1},    // a real value read as an integer: its integer part
        {28, 0},   // no leading number
        {29, 12},  // the first item only
        {9, 99},   // no bracketed item: the default
        {10, -7},  //
        {8, 99},   // missing: the default
        {60, 99},  // a page field without a row
        {62, 99},  // likewise
        {142, 99}, // a row of another table
    };
    for (const auto& c : ints)
        EXPECT_EQ(ReadTagInt(c.id, tree, 99), c.expected) << c.id;
    EXPECT_FLOAT_EQ(ReadTagFloat(13, tree, 9.0f), 2.5f);
    EXPECT_FLOAT_EQ(ReadTagFloat(14, tree, 9.0f), 0.0f); // an empty item is no number
    EXPECT_FLOAT_EQ(ReadTagFloat(1, tree, 9.0f), 9.0f);
    EXPECT_EQ(ReadTagIntFromReal(13, tree, 9), 2);
    EXPECT_EQ(ReadTagIntFromReal(1, tree, 9), 9);

    // Beyond the ranges: clamped, never undefined.
    xml_write(tree, kPage + "<GapSize>", "<1e300>");
    xml_write(tree, kPage + "<Shift>", "<nan>");
    EXPECT_EQ(ReadTagIntFromReal(11, tree, 0), 2147483647);
    EXPECT_EQ(ReadTagIntFromReal(22, tree, 5), 0);
    EXPECT_EQ(ReadTagFloat(11, tree, 0.0f), 3.4028235e38f);
}

TEST(TagValue, PageFieldsWithoutARowAreNeitherWrittenNorRead)
{
    Tree tree;
    TagScope scope(TagGroup::Page, kPage);
    EXPECT_FALSE(WriteTagInt(tree, 60, 1));
    EXPECT_FALSE(WriteTagInt(tree, 62, 1));
    EXPECT_FALSE(HasChildNode(tree));
    EXPECT_FALSE(ReadTagText(60, tree).has_value());
}

TEST(TagValue, TextsAndBuffersReadBack)
{
    Tree tree;
    {
        TagScope scope(TagGroup::DataSource, "<S>");
        ASSERT_TRUE(WriteTagString(std::u16string_view(u"前缀 Prefix €"), tree, 89));
        ASSERT_TRUE(WriteTagString(std::u16string(50, u'字'), tree, 90));
        std::string longBytes(58, 'x');
        longBytes.back() = '\0';
        ASSERT_TRUE(WriteTagBuffer(longBytes.data(), longBytes.size(), tree, 94));
        ASSERT_TRUE(WriteTagString(std::string_view("ff00aa"), tree, 112));
    }
    const Tree loaded = tree.reloaded();
    TagScope scope(TagGroup::DataSource, "<S>");
    EXPECT_EQ(ReadTagString(loaded, 89), u"前缀 Prefix €");

    // Cut at the destination's size less one, and terminated.
    char16_t wide[10];
    std::fill(std::begin(wide), std::end(wide), u'#');
    ASSERT_TRUE(ReadTagString(loaded, 90, wide, 10));
    EXPECT_EQ(std::u16string(wide), std::u16string(9, u'字'));
    char ansi[4];
    ASSERT_TRUE(ReadTagStringAnsi(loaded, 112, ansi, sizeof ansi));
    EXPECT_STREQ(ansi, "ff0");

    // A buffer keeps every byte, its zero bytes too, across the line breaks
    // that Base64 puts after 76 characters.
    const auto buffer = ReadTagBuffer(loaded, 94);
    ASSERT_TRUE(buffer.has_value());
    ASSERT_EQ(buffer->size(), 58u);
    EXPECT_EQ(buffer->back(), 0);
    EXPECT_EQ(buffer->front(), 'x');
    // As a text it ends at the first zero byte.
    EXPECT_EQ(ReadTagStringAnsi(loaded, 94), std::string(57, 'x'));

    // Missing values leave the destinations as they were.
    std::fill(std::begin(wide), std::end(wide), u'#');
    EXPECT_FALSE(ReadTagString(loaded, 88, wide, 10));
    EXPECT_EQ(wide[0], u'#');
    EXPECT_FALSE(ReadTagString(loaded, 88).has_value());
    EXPECT_FALSE(ReadTagBuffer(loaded, 88).has_value());
    EXPECT_FALSE(ReadTagStringAnsi(loaded, 88, ansi, sizeof ansi));
    EXPECT_STREQ(ansi, "ff0");
    EXPECT_FALSE(ReadTagString(loaded, 89, wide, 0));
}

TEST(TagScope, ScopesNestAndGiveBackWhatWasCurrent)
{
    Tree tree;
    EXPECT_EQ(TagScope::current(), nullptr);
    // Outside any scope nothing is written and every read gives its default.
    EXPECT_FALSE(WriteTagInt(tree, 7, 1));
    EXPECT_EQ(ReadTagInt(7, tree, 42), 42);
    {
        TagScope page(TagGroup::Page, "<A>");
        EXPECT_TRUE(WriteTagInt(tree, 7, 300));
        {
            TagScope text(TagGroup::Text, "<B>");
            EXPECT_EQ(TagScope::current(), &text);
            EXPECT_FALSE(WriteTagInt(tree, 7, 1)); // not in the text table
            EXPECT_TRUE(WriteTagInt(tree, 159, 9));
        }
        EXPECT_EQ(TagScope::current(), &page);
        EXPECT_EQ(ReadTagInt(7, tree, 0), 300);
        EXPECT_EQ(ReadTagInt(159, tree, -1), -1); // the text table is gone
    }
    EXPECT_EQ(TagScope::current(), nullptr);
    // The group that ended does not leak into whatever comes next.
    EXPECT_FALSE(WriteTagInt(tree, 7, 1));
    EXPECT_EQ(raw(tree, "<A><DPI>"), "<300>");
    EXPECT_EQ(raw(tree, "<B><Standard><FontHeight>"), "<9>");
}

TEST(TagScope, AScopeEndingOutOfOrderLeavesNoDanglingScope)
{
    Tree tree;
    auto outer = std::make_unique<TagScope>(TagGroup::Page, "<A>");
    auto inner = std::make_unique<TagScope>(TagGroup::Text, "<B>");
    outer.reset(); // ends first
    EXPECT_EQ(TagScope::current(), inner.get());
    EXPECT_TRUE(WriteTagInt(tree, 159, 1));
    inner.reset();
    EXPECT_EQ(TagScope::current(), nullptr);
    EXPECT_FALSE(WriteTagInt(tree, 7, 1));
}

TEST(TagScope, ABasePathTooLongNamesNothing)
{
    Tree tree;
    const std::string longest = "<" + std::string(kTagBasePathMax - 2, 'x') + ">";
    {
        TagScope fits(TagGroup::Page, longest);
        EXPECT_TRUE(fits.valid());
    }
    TagScope outer(TagGroup::Page, "<A>");
    {
        TagScope tooLong(TagGroup::Page, longest + "<y>");
        EXPECT_FALSE(tooLong.valid());
        EXPECT_FALSE(WriteTagInt(tree, 7, 1));
        EXPECT_EQ(ReadTagInt(7, tree, 5), 5);
        EXPECT_FALSE(WriteKindAttribute(KindAttribute::Line, tree));
        EXPECT_FALSE(HasChildNode(tree));
    }
    EXPECT_TRUE(WriteTagInt(tree, 7, 1));
}

TEST(TagValue, ShapeAttribute)
{
    Tree tree;
    const std::string base = "<Tarvo><Kestrove><Label><Label1><Component><Component1><Shape>";
    const struct
    {
        const char* value; // null: no attribute
        KindAttribute expected;
    } cases[] = {
        {"Line", KindAttribute::Line},
        {"Rectangle", KindAttribute::Rectangle},
        {"Ellipse", KindAttribute::Ellipse},
        {"line", KindAttribute::None},            // case matters
        {"Line ", KindAttribute::None},           // the whole text
        {"One-Dimensional", KindAttribute::None}, // a "Type" value is no shape
        {"", KindAttribute::None},
        {nullptr, KindAttribute::None},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = base + "<N" + std::to_string(++n) + ">";
        xml_write(tree, path + "<Common><Left>", "<0.000000>");
        if (c.value != nullptr)
            xml_write_attrib(tree, path, "Shape", c.value);
        TagScope scope(path);
        EXPECT_EQ(ReadShapeAttribute(tree), c.expected) << (c.value ? c.value : "(none)");
    }

    // WriteKindAttribute sets the row's name and value at the base path.
    TagScope scope(TagGroup::Shape, base);
    ASSERT_TRUE(WriteKindAttribute(KindAttribute::Ellipse, tree));
    EXPECT_EQ(ReadShapeAttribute(tree), KindAttribute::Ellipse);
    ASSERT_TRUE(WriteKindAttribute(KindAttribute::TwoDimensional, tree));
    EXPECT_EQ(xml_read_attrib(tree, base, "Type").value_or(""), "Two-Dimensional");
    EXPECT_FALSE(WriteKindAttribute(KindAttribute::None, tree));
    EXPECT_FALSE(WriteKindAttribute(KindAttribute(9), tree));
    const Tree loaded = tree.reloaded();
    EXPECT_EQ(ReadShapeAttribute(loaded), KindAttribute::Ellipse);
}

TEST(TagValue, NodeKindOfTheFirstChild)
{
    Tree tree;
    const std::string label = "<Tarvo><Kestrove><Label><Label1>";
    const std::string component = label + "<Component><Component1>";
    // A barcode component: its kind node first, then its data sources.
    xml_write(tree, component + "<Codebar><Common><Left>", "<1.000000>");
    xml_write(tree, component + "<DataSource><Datasource1><Ai>><AiCode>", "<MDE=>");
    xml_write(tree, component + "<DataSource><Datasource2><Ai><AiCode>", "<MDE=>");
    xml_write(tree, component + "<DataSource><Datasource3><Date><DateType>", "<>");
    xml_write(tree, label + "<Component><Component2><Unknown><X>", "<1>");
    xml_write(tree, label + "<Component><Component3>", "<>");

    const Tree loaded = tree.reloaded();
    const struct
    {
        std::string base;
        NodeKind kind;
        bool hasChild;
    } cases[] = {
        {component, NodeKind::Codebar, true},
        {component + "<DataSource><Datasource1>", NodeKind::Ai, true},
        {component + "<DataSource><Datasource2>", NodeKind::None, true}, // "<Ai>" is not "<Ai>>"
        {component + "<DataSource><Datasource3>", NodeKind::Date, true},
        {label + "<Component><Component2>", NodeKind::None, true},  // not in the table
        {label + "<Component><Component3>", NodeKind::None, false}, // no child
        {label + "<Component><Component4>", NodeKind::None, false}, // no node
        {"<Tarvo>", NodeKind::None, true}, // "<Kestrove>" alone is no row of the table
    };
    for (const Tree* t : {static_cast<const Tree*>(&tree), &loaded}) {
        for (const auto& c : cases) {
            TagScope scope(c.base);
            EXPECT_EQ(GetNodeKind(*t), c.kind) << c.base;
            EXPECT_EQ(HasChildNode(*t), c.hasChild) << c.base;
        }
    }
}

} // namespace
} // namespace tk
