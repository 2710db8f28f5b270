// The tag-to-field maps: every binding against a table of offsets typed
// separately from the code (tests/data/tags/fields.tsv), every row of every
// table accounted for, and whole groups written and read back through them.

#include "model/xmlvalue/AttributeTagMaps.h"
#include "model/xmlvalue/DataSourceTagMaps.h"
#include "model/xmlvalue/PageTagMap.h"
#include "tests/model/xmlvalue/TsvTable.h"
#include "tests/model/xmlvalue/XmlTree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace tk {
namespace {

using test::Tree;

struct NamedMap
{
    const char* record; // the record's name in fields.tsv
    TagGroup group;
    std::span<const TagBinding> bindings;
    std::size_t recordSize;
};

template <class Rec> NamedMap named(const char* record, const TagMap<Rec>& map)
{
    return {record, map.group, map.bindings, Rec::kSize};
}

std::vector<NamedMap> allMaps()
{
    return {
        named("page", kPageTagMap),
        named("datasource", kDataSourceTagMap),
        named("screen", kScreenSourceTagMap),
        named("database", kDatabaseSourceTagMap),
        named("date", kDateSourceTagMap),
        named("time", kTimeSourceTagMap),
        named("aicode", kAiCodeSourceTagMap),
        named("object", kObjectSourceTagMap),
        named("serial", kSerialSourceTagMap),
        named("text", kTextTagMap),
        named("barcode", kBarcodeTagMap),
        named("picture", kPictureTagMap),
        named("box", kBoxTagMap),
        named("ellipse", kEllipseTagMap),
        named("line", kLineTagMap),
    };
}

// The processing rows are marked written-only in the typed table, and are read
// back all the same: the file holds them, and dropping them on reading would
// lose the user's trimming and length settings.
bool readBackByDecision(int id)
{
    return id >= 68 && id <= 88;
}

TEST(TagFields, EveryBindingMatchesTheTypedOffsets)
{
    std::map<std::string, std::map<int, std::pair<std::size_t, std::string>>> typed;
    for (const auto& row : test::readTagTsv("fields.tsv", 4)) {
        const int id = std::stoi(row.cells[1]);
        const bool inserted =
            typed[row.cells[0]]
                .emplace(id, std::make_pair(std::size_t(std::stoul(row.cells[2])), row.cells[3]))
                .second;
        EXPECT_TRUE(inserted) << "fields.tsv:" << row.line << " repeats an id";
    }
    for (const NamedMap& m : allMaps()) {
        SCOPED_TRACE(m.record);
        std::map<int, std::pair<std::size_t, std::string>> mine;
        for (const TagBinding& b : m.bindings) {
            std::string access = b.access == TagAccess::WriteOnly ? "write" : "readwrite";
            if (readBackByDecision(b.id)) {
                EXPECT_EQ(access, "readwrite") << b.id;
                access = "write";
            }
            EXPECT_TRUE(mine.emplace(b.id, std::make_pair(b.field.offset, access)).second)
                << "id " << b.id << " bound twice";
        }
        const auto& expected = typed[m.record];
        for (const auto& [id, field] : expected) {
            const auto it = mine.find(id);
            if (it == mine.end())
                ADD_FAILURE() << "id " << id << " at +" << field.first << " has no binding";
            else
                EXPECT_EQ(it->second, field) << "id " << id << " (offset, access)";
        }
        for (const auto& [id, field] : mine)
            EXPECT_TRUE(expected.count(id))
                << "id " << id << " at +" << field.first << " is bound but not in fields.tsv";
        typed.erase(m.record);
    }
    EXPECT_TRUE(typed.empty()) << "fields.tsv names a record that has no map: "
                               << typed.begin()->first;
}

TEST(TagFields, EveryBindingFitsItsRowAndItsRecord)
{
    for (const NamedMap& m : allMaps()) {
        SCOPED_TRACE(m.record);
        EXPECT_TRUE(bindingsFit(m.bindings, m.recordSize));
        for (const TagBinding& b : m.bindings) {
            const TagRow* row = FindTagRow(GetTagTable(m.group), b.id);
            ASSERT_NE(row, nullptr) << b.id;
            EXPECT_TRUE(formFitsField(row->form, b.field.kind)) << b.id;
        }
    }
}

// Every row of every table is carried by a map, or by the group's writer and
// reader themselves, or by nobody at all.
TEST(TagFields, EveryRowIsAccountedFor)
{
    const std::set<int> byCaller = {
        63,  64,  65,       // decoration bytes, with their counts in the page record
        155, 205,           // the content as the engine gives it, written only
        278, 279, 280, 281, // the picture manager's picture source
    };
    const std::set<int> unused = {66, 67, 274, 296};
    std::set<int> bound;
    for (const NamedMap& m : allMaps())
        for (const TagBinding& b : m.bindings)
            bound.insert(b.id);
    for (TagGroup group : kAllTagGroups) {
        for (const TagRow& row : GetTagTable(group)) {
            const int placed =
                int(bound.count(row.id)) + int(byCaller.count(row.id)) + int(unused.count(row.id));
            EXPECT_EQ(placed, 1) << row.id << " " << row.tag;
            EXPECT_EQ(row.form == TagForm::Unused, unused.count(row.id) == 1) << row.id;
        }
    }
}

// Values from a binding's id, different for every field, inside what each
// form can carry exactly: integers in the real form below 2^24, reals with
// few binary digits, texts of the field's full length with characters outside
// Latin-1 and a surrogate pair.
std::u16string textFor(int id, std::size_t units)
{
    static constexpr char16_t kChars[] = u"标签Ab1€年月日-_";
    std::u16string text;
    if (units > 3)
        text += u"\U0001F600";
    while (text.size() + 1 < units)
        text.push_back(kChars[(id + text.size()) % (std::size(kChars) - 1)]);
    return text;
}

void fillField(std::span<std::uint8_t> bytes, const TagBinding& b, TagForm form)
{
    std::uint8_t* p = bytes.data() + b.field.offset;
    const int id = b.id;
    switch (b.field.kind) {
    case FieldKind::I32: {
        std::int32_t v = id * 1009 + 7;
        if (form == TagForm::Integer)
            v *= 4099; // beyond what a float holds exactly
        if (id % 2 == 1)
            v = -v;
        detail::storeLe32(p, std::uint32_t(v));
        break;
    }
    case FieldKind::F32: {
        const float v = (id % 2 == 1 ? -1.0f : 1.0f) * (float(id) + 0.375f);
        detail::storeLe32(p, std::bit_cast<std::uint32_t>(v));
        break;
    }
    case FieldKind::U8:
        *p = std::uint8_t(id * 37 + 200);
        break;
    case FieldKind::Text16: {
        std::memset(p, 0, b.field.width());
        const std::u16string text = textFor(id, b.field.size);
        for (std::size_t i = 0; i < text.size(); ++i) {
            p[2 * i] = std::uint8_t(text[i]);
            p[2 * i + 1] = std::uint8_t(text[i] >> 8);
        }
        break;
    }
    case FieldKind::Ansi: {
        std::memset(p, 0, b.field.size);
        for (std::size_t i = 0; i + 1 < b.field.size; ++i)
            p[i] = std::uint8_t("0123456789abcdef"[(id + i) % 16]);
        break;
    }
    default:
        FAIL() << "no values for the field of " << id;
    }
}

// Every field that the reader reads back, filled over the given start state.
template <class Rec> Rec filled(const TagMap<Rec>& map, Rec rec)
{
    for (const TagBinding& b : map.bindings)
        if (b.access == TagAccess::ReadWrite)
            fillField(rec.bytes(), b, FindTagRow(GetTagTable(map.group), b.id)->form);
    return rec;
}

// What an engine or a library might leave in the bytes that no row covers:
// not zeros, so that a reader that touched them would show.
template <class Rec> Rec patterned()
{
    Rec rec;
    for (std::size_t i = 0; i < Rec::kSize; ++i)
        rec.data()[i] = std::uint8_t(0xA5 ^ (i * 7));
    return rec;
}

template <class Rec>::testing::AssertionResult sameBytes(const Rec& expected, const Rec& actual)
{
    for (std::size_t i = 0; i < Rec::kSize; ++i) {
        if (expected.data()[i] == actual.data()[i])
            continue;
        std::string field = "a byte no field names";
        for (const FieldInfo& f : Rec::fields())
            if (i >= f.offset && i < f.offset + f.width)
                field = std::string(f.name);
        return ::testing::AssertionFailure()
               << Rec::kName << " differs first at +" << i << " (" << field << ")";
    }
    return ::testing::AssertionSuccess();
}

// Writes the record at the base path, prints and reloads the tree, and reads
// it back into the start state.
template <class Rec>
Rec roundTrip(const TagMap<Rec>& map, const Rec& source, const Rec& startState,
              const std::string& base)
{
    Tree tree;
    {
        TagScope scope(map.group, base);
        EXPECT_TRUE(writeGroup(tree.get(), map, source));
    }
    const Tree loaded = tree.reloaded();
    Rec read = startState;
    TagScope scope(map.group, base);
    EXPECT_TRUE(readGroup(loaded.get(), map, read));
    return read;
}

TEST(TagFieldsRoundTrip, AttributeRecordsOfEveryKind)
{
    const std::string base = ComponentPath(1, 1);
    {
        const auto start = patterned<TextAttributeRecord>();
        const auto source = filled(kTextTagMap, start);
        EXPECT_TRUE(sameBytes(source, roundTrip(kTextTagMap, source, start, base + "<Text>")));
    }
    {
        const auto start = patterned<BarcodeAttributeRecord>();
        const auto source = filled(kBarcodeTagMap, start);
        EXPECT_TRUE(
            sameBytes(source, roundTrip(kBarcodeTagMap, source, start, base + "<Codebar>")));
    }
    {
        const auto start = patterned<PictureAttributeRecord>();
        const auto source = filled(kPictureTagMap, start);
        EXPECT_TRUE(
            sameBytes(source, roundTrip(kPictureTagMap, source, start, base + "<Picture>")));
    }
    {
        const auto start = patterned<BoxAttributeRecord>();
        const auto source = filled(kBoxTagMap, start);
        EXPECT_TRUE(sameBytes(source, roundTrip(kBoxTagMap, source, start, base + "<Shape>")));
    }
    {
        const auto start = patterned<EllipseAttributeRecord>();
        const auto source = filled(kEllipseTagMap, start);
        EXPECT_TRUE(sameBytes(source, roundTrip(kEllipseTagMap, source, start, base + "<Shape>")));
    }
    {
        const auto start = patterned<LineAttributeRecord>();
        const auto source = filled(kLineTagMap, start);
        EXPECT_TRUE(sameBytes(source, roundTrip(kLineTagMap, source, start, base + "<Shape>")));
    }
}

// The page reader starts from a new page's record, so the page is filled over
// that record: the bytes no row covers (page mode, orientation, the fields
// after +264) come back as a new page has them.
TEST(TagFieldsRoundTrip, PageRecord)
{
    CPage page;
    page.record() = filled(kPageTagMap, CPage::defaultRecord());
    const std::vector<std::uint8_t> background = {0x89, 'P', 'N', 'G', 0, 1, 2};
    page.setDecorationBytes(DecorationKind::Background, background);
    page.setDecorationBytes(DecorationKind::RightLace, std::vector<std::uint8_t>(300, 7));

    Tree tree;
    {
        TagScope scope(TagGroup::Page, PageGroupPath(2));
        ASSERT_TRUE(WritePageGroup(tree, page));
    }
    const Tree loaded = tree.reloaded();
    TagScope scope(TagGroup::Page, PageGroupPath(2));
    PageRecord read;
    ASSERT_TRUE(ReadPageGroup(loaded, read));
    EXPECT_TRUE(sameBytes(page.record(), read));
    EXPECT_EQ(ReadTagBuffer(loaded, kBackgroundImageTag), background);
    EXPECT_EQ(ReadTagBuffer(loaded, kRightLaceImageTag), std::vector<std::uint8_t>(300, 7));
    EXPECT_EQ(ReadTagBuffer(loaded, kLeftLaceImageTag), std::vector<std::uint8_t>());
}

TEST(TagFieldsRoundTrip, PageModeAndOrientationAreNotStored)
{
    CPage page;
    page.record().set(PageRecord::PageMode, 3);
    page.record().set(PageRecord::Orientation, 1);
    Tree tree;
    TagScope scope(TagGroup::Page, PageGroupPath(1));
    ASSERT_TRUE(WritePageGroup(tree, page));
    PageRecord read;
    ASSERT_TRUE(ReadPageGroup(tree, read));
    EXPECT_EQ(read.get(PageRecord::PageMode), 0);
    EXPECT_EQ(read.get(PageRecord::Orientation), 0);
}

// A damaged or foreign file without the resolution, rows or columns must not
// give a label of 0 dpi and no rows: missing rows keep a new page's values.
TEST(TagFieldsRoundTrip, MissingPageRowsKeepTheNewPageDefaults)
{
    Tree tree;
    TagScope scope(TagGroup::Page, PageGroupPath(1));
    ASSERT_TRUE(WriteTagFloat(tree, 5, 100.0f)); // the page width alone
    PageRecord read;
    read.set(PageRecord::Dpi, 600); // whatever the record held before is replaced
    ASSERT_TRUE(ReadPageGroup(tree, read));
    PageRecord expected = CPage::defaultRecord();
    expected.set(PageRecord::PageWidth, 100.0f);
    EXPECT_TRUE(sameBytes(expected, read));
    EXPECT_EQ(read.get(PageRecord::Dpi), 203);
    EXPECT_EQ(read.get(PageRecord::Rows), 1);
    EXPECT_EQ(read.get(PageRecord::Columns), 1);
}

template <class Typed>
void dataSourceRoundTrip(std::int32_t kind, NodeKind node, const TagMap<Typed>& typedMap)
{
    SCOPED_TRACE(Typed::kName);
    DataSource start;
    start.rec = patterned<DataSourceRecord>();
    start.typed = patterned<Typed>();
    DataSource source = start;
    source.rec = filled(kDataSourceTagMap, start.rec);
    source.typed = filled(typedMap, patterned<Typed>());
    source.rec.set(DataSourceRecord::Kind, kind);
    start.rec.set(DataSourceRecord::Kind, kind); // the reader knows it from the node

    const std::string base = DataSourceGroupPath(1, 2, 3, node);
    Tree tree;
    {
        TagScope scope(TagGroup::DataSource, base);
        ASSERT_TRUE(WriteDataSourceGroup(tree, source));
    }
    const Tree loaded = tree.reloaded();
    {
        TagScope scope(DataSourcePath(1, 2, 3));
        EXPECT_EQ(GetNodeKind(loaded), node);
    }
    TagScope scope(TagGroup::DataSource, base);
    DataSource read = start;
    ASSERT_TRUE(ReadDataSourceGroup(loaded, read));
    EXPECT_TRUE(sameBytes(source.rec, read.rec));
    ASSERT_NE(read.typedAs<Typed>(), nullptr);
    EXPECT_TRUE(sameBytes(*source.typedAs<Typed>(), *read.typedAs<Typed>()));
    // The processing settings came back with the rest.
    EXPECT_EQ(read.rec.get(DataSourceRecord::TrimLeftSpaces),
              source.rec.get(DataSourceRecord::TrimLeftSpaces));
    EXPECT_EQ(read.rec.get(DataSourceRecord::FillText), source.rec.get(DataSourceRecord::FillText));
}

TEST(TagFieldsRoundTrip, DataSourcesOfEveryStoredKind)
{
    dataSourceRoundTrip(kSourceScreen, NodeKind::Screen, kScreenSourceTagMap);
    dataSourceRoundTrip(kSourceDatabase, NodeKind::Database, kDatabaseSourceTagMap);
    dataSourceRoundTrip(kSourceDate, NodeKind::Date, kDateSourceTagMap);
    dataSourceRoundTrip(kSourceTime, NodeKind::Time, kTimeSourceTagMap);
    dataSourceRoundTrip(kSourceObject, NodeKind::Object, kObjectSourceTagMap);
    dataSourceRoundTrip(kSourceSerial, NodeKind::Serial, kSerialSourceTagMap);
    dataSourceRoundTrip(kSourceAiCode, NodeKind::Ai, kAiCodeSourceTagMap);
}

// The written-only rows are in the file for other readers, in their forms,
// and reading leaves their fields alone.
TEST(TagFields, WrittenOnlyRowsAreWrittenAndNotRead)
{
    DataSource source;
    source.rec.set(DataSourceRecord::Kind, kSourceDate);
    source.rec.set(DataSourceRecord::FieldId, 4);
    source.rec.set(DataSourceRecord::SharedComponentName, u"文本1");
    source.rec.set(DataSourceRecord::ObjContent, u"样本");
    source.typed = DateSourceRecord{};
    const std::string base = DataSourceGroupPath(1, 1, 1, NodeKind::Date);
    Tree tree;
    TagScope scope(TagGroup::DataSource, base);
    ASSERT_TRUE(WriteDataSourceGroup(tree, source));
    EXPECT_EQ(xml_readtext(tree, base + "<DsKind>"), "<9>");
    EXPECT_EQ(xml_readtext(tree, base + "<FieldId>"), "<4>");
    EXPECT_EQ(ReadTagString(tree, 93), u"文本1");
    // The content as its ANSI bytes, without a terminator: 样本 is D1F9 B1BE.
    EXPECT_EQ(ReadTagBuffer(tree, 94), (std::vector<std::uint8_t>{0xD1, 0xF9, 0xB1, 0xBE}));

    DataSource read;
    read.typed = DateSourceRecord{};
    ASSERT_TRUE(ReadDataSourceGroup(tree, read));
    EXPECT_EQ(read.rec.get(DataSourceRecord::Kind), 0);
    EXPECT_EQ(read.rec.get(DataSourceRecord::FieldId), 0);
    EXPECT_EQ(read.rec.get(DataSourceRecord::SharedComponentName), u"");
    EXPECT_EQ(read.rec.get(DataSourceRecord::ObjContent), u"");
}

TEST(TagFields, KindsWithoutANodeAreNotWritten)
{
    for (std::int32_t kind : {std::int32_t(kSourceCopied), std::int32_t(kSourceKeyboard), 0}) {
        DataSource source;
        source.rec.set(DataSourceRecord::Kind, kind);
        source.typed = makeZeroedTypedSourceRecord(kind);
        Tree tree;
        TagScope scope(TagGroup::DataSource, "<S>");
        EXPECT_FALSE(WriteDataSourceGroup(tree, source)) << kind;
        EXPECT_FALSE(HasChildNode(tree)) << kind;
        EXPECT_FALSE(ReadDataSourceGroup(tree, source)) << kind;
    }
}

TEST(TagFields, AMapWalksOnlyInAScopeOfItsGroup)
{
    TextAttributeRecord text;
    text.set(TextAttributeRecord::Left, 3.0f);
    Tree tree;
    EXPECT_FALSE(writeGroup(tree, kTextTagMap, text)); // no scope
    {
        TagScope scope(TagGroup::Barcode, "<B>");
        EXPECT_FALSE(writeGroup(tree, kTextTagMap, text));
        EXPECT_FALSE(readGroup(tree, kTextTagMap, text));
    }
    {
        TagScope scope(TagGroup::Text, std::string(kTagBasePathMax + 1, 'x'));
        EXPECT_FALSE(writeGroup(tree, kTextTagMap, text));
    }
    TagScope scope(TagGroup::Page, "<P>");
    EXPECT_FALSE(writeGroup(tree, kTextTagMap, text));
    std::string printed;
    xml_print(tree, printed);
    EXPECT_EQ(xml_firstchildnode(tree, ""), 0u) << printed;
}

// Forms that a round trip alone would not show: how the odd fields look in
// the file.
TEST(TagFields, StoredFormsOfTheOddFields)
{
    const std::string base = ComponentPath(1, 1);
    Tree tree;
    {
        BarcodeAttributeRecord barcode;
        barcode.set(BarcodeAttributeRecord::BarWidth, 3);
        barcode.set(BarcodeAttributeRecord::fgcolour, "000000");
        barcode.set(nestedField(LogFontW::Italic, BarcodeAttributeRecord::LogFont.offset), 1);
        TagScope scope(TagGroup::Barcode, base + "<Codebar>");
        ASSERT_TRUE(writeGroup(tree, kBarcodeTagMap, barcode));
    }
    EXPECT_EQ(xml_readtext(tree, base + "<Codebar><Standard><BarWidth>"), "<3.000000>");
    EXPECT_EQ(xml_readtext(tree, base + "<Codebar><Zint><fgcolour>"), "<MDAwMDAw>");
    EXPECT_EQ(xml_readtext(tree, base + "<Codebar><LogFont><Italic>"), "<1>");
    {
        PictureAttributeRecord picture;
        picture.set(PictureAttributeRecord::LockXY, 1);
        picture.set(PictureAttributeRecord::Brightness, -20);
        TagScope scope(TagGroup::Picture, base + "<Picture>");
        ASSERT_TRUE(writeGroup(tree, kPictureTagMap, picture));
    }
    EXPECT_EQ(xml_readtext(tree, base + "<Picture><Standard><LockXY>"), "<1.000000>");
    EXPECT_EQ(xml_readtext(tree, base + "<Picture><Process><Brightness>"), "<-20.000000>");
    {
        LineAttributeRecord line;
        line.set(LineAttributeRecord::LineColor, 255);
        line.set(LineAttributeRecord::Right, 10.0f);
        TagScope scope(TagGroup::Shape, base + "<Shape>");
        ASSERT_TRUE(writeGroup(tree, kLineTagMap, line));
        ASSERT_TRUE(WriteKindAttribute(KindAttribute::Line, tree));
    }
    EXPECT_EQ(xml_readtext(tree, base + "<Shape><Standard><LineColor>"), "<255>");
    EXPECT_EQ(xml_readtext(tree, base + "<Shape><Standard><Right>"), "<10.000000>");
    EXPECT_FALSE(xml_readtext(tree, base + "<Shape><Standard><Radius>").has_value());
    EXPECT_FALSE(xml_readtext(tree, base + "<Shape><Standard><Kind>").has_value());

    // A value of a one-byte field beyond a byte keeps its low byte, as a
    // conversion to BYTE does.
    xml_write(tree, base + "<Codebar><LogFont><Italic>", "<257>");
    BarcodeAttributeRecord read;
    TagScope scope(TagGroup::Barcode, base + "<Codebar>");
    ASSERT_TRUE(readGroup(tree, kBarcodeTagMap, read));
    EXPECT_EQ(read.get(nestedField(LogFontW::Italic, BarcodeAttributeRecord::LogFont.offset)), 1);
    EXPECT_EQ(read.get(BarcodeAttributeRecord::BarWidth), 3);
    EXPECT_EQ(read.get(BarcodeAttributeRecord::fgcolour), "000000");
}

} // namespace
} // namespace tk
