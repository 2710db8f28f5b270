// The XML label file: the header and blocks put together by hand, the label
// text through the tag tables, round trips of every row the form reads back,
// and files that are cut short or claim more than they hold.

#include "FileFixtures.h"

#include "editor/files/LabelTextCompression.h"
#include "editor/files/XmlLabelFile.h"
#include "model/xmlvalue/AttributeTagMaps.h"
#include "model/xmlvalue/DataSourceTagMaps.h"
#include "model/xmlvalue/PageTagMap.h"
#include "platform/lzma/Lzma.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tk::files::test {
namespace {

// Four bytes: the JPEG start marker and end marker with nothing between. The length counts: the
// tests below find the text block at 408 + 4 = 412, so a longer array would move the literal
// offsets in the preview test.
constexpr std::uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF, 0xD9};

// Gives every field that a map reads back a value of its own, so that a row
// lost on the way shows as a difference. Fields written only stay zero.
template <class Rec> void fillMapped(const TagMap<Rec>& map, Rec& rec, int seed)
{
    // The counter goes up once per field that is read back, so with seed 20 the first such field
    // holds 21 and the next 22. Inserting a row in a map shifts the values after it, which is
    // harmless because no test relies on them.
    int i = seed;
    for (const TagBinding& b : map.bindings) {
        // Fields that are written only are skipped, since the decoded record will not hold them
        // and a value here would make the round trip comparison fail.
        if (b.access != TagAccess::ReadWrite)
            continue;
        ++i;
        std::uint8_t* p = rec.data() + b.field.offset;
        switch (b.field.kind) {
        case FieldKind::I32:
        case FieldKind::U32:
            detail::storeLe32(p, std::uint32_t(i));
            break;
        case FieldKind::F32:
            // Steps of a quarter are exact in binary and need two decimals at most, so the six
            // decimals of the text give back the same bits.
            detail::storeLe32(p, std::bit_cast<std::uint32_t>(float(i) * 0.25f));
            break;
        // The mask keeps the value within 0 to 127.
        case FieldKind::U8:
            *p = std::uint8_t(i & 0x7F);
            break;
        case FieldKind::Text16: {
            const std::string t = "T" + std::to_string(i);
            // Only the low byte of each little-endian code unit is set. The bound leaves the last
            // unit untouched, so in a zeroed record the text stays terminated even when the field
            // is too short for all of it.
            for (std::size_t k = 0; k < t.size() && k + 1 < b.field.size; ++k)
                p[2 * k] = std::uint8_t(t[k]);
            break;
        }
        case FieldKind::Ansi:
        case FieldKind::Bytes:
            // Lower-case letters need no escaping in XML, and the last byte is left alone as the
            // terminator.
            for (std::size_t k = 0; k + 1 < b.field.size; ++k)
                p[k] = std::uint8_t('a' + (i + k) % 26);
            break;
        default:
            break;
        }
    }
}

// Makes a component with attributes only, without sources or picture. Kind and map are not checked
// against each other, so the caller must pass a map whose record type belongs to the kind.
template <class Rec>
ComponentData mappedComponent(ComponentKind kind, const TagMap<Rec>& map, int seed)
{
    Rec rec;
    fillMapped(map, rec, seed);
    ComponentData c;
    c.kind = kind;
    c.attributes = bytesOf(rec);
    return c;
}

// Fills both halves of a source: the record common to all kinds and the typed one. Typed must be
// the record that source() makes for this kind, because the result of typedAs is used without a
// check.
template <class Typed>
DataSource mappedSource(std::int32_t kind, const TagMap<Typed>& map, int seed)
{
    DataSource s = source(kind);
    fillMapped(kDataSourceTagMap, s.rec, seed);
    // Set again after the fill, which may have put a running number in this field.
    s.rec.set(DataSourceRecord::Kind, kind);
    // The offset of 100 keeps the typed values apart from the common ones: seed 20 gives 21
    // onwards in the common record and 121 onwards here. A typed field read from the common
    // record's row therefore shows up.
    fillMapped(map, *s.typedAs<Typed>(), seed + 100);
    return s;
}

// The sample label most tests here share: a first view with six components and two connections,
// and a second with one line and no connections. Tests that work with offsets count on those
// connections, so a change here must be carried into their arithmetic.
LabelFileData xmlFile()
{
    LabelFileData f;
    f.preview.jpeg.assign(std::begin(kJpeg), std::end(kJpeg));

    LabelViewData v1;
    PageRecord page = CPage::defaultRecord();
    // The fill comes first and the named fields after it, because it may overwrite flags and byte
    // counts with running numbers.
    fillMapped(kPageTagMap, page, 1);
    // The fraction is there on purpose: the header test expects 72 in the file, which shows that
    // the width is cut and not rounded to 73.
    page.set(PageRecord::PageWidth, 72.9f);
    page.set(PageRecord::PageHeight, 76.0f);
    page.set(PageRecord::Dpi, 300);
    page.set(PageRecord::TwoViews, 1);
    // Flags and counts must agree with the decoration bytes given below, four for the background
    // and two for the left lace. A background whose count differs from its bytes comes back empty,
    // as a later test shows.
    page.set(PageRecord::BackgroundOn, 1);
    page.set(PageRecord::BackgroundByteCount, 4);
    page.set(PageRecord::LeftLaceOn, 1);
    page.set(PageRecord::LeftLaceByteCount, 2);
    page.set(PageRecord::RightLaceOn, 0);
    page.set(PageRecord::RightLaceByteCount, 0);
    v1.page.setRecord(page);
    v1.page.setDecorationBytes(DecorationKind::Background, {1, 2, 3, 4});
    v1.page.setDecorationBytes(DecorationKind::LeftLace, {7, 7});

    ComponentData text = mappedComponent(ComponentKind::Text, kTextTagMap, 10);
    text.sources = {mappedSource(kSourceScreen, kScreenSourceTagMap, 20),
                    mappedSource(kSourceDatabase, kDatabaseSourceTagMap, 30),
                    mappedSource(kSourceDate, kDateSourceTagMap, 40),
                    mappedSource(kSourceTime, kTimeSourceTagMap, 50),
                    mappedSource(kSourceObject, kObjectSourceTagMap, 60),
                    mappedSource(kSourceSerial, kSerialSourceTagMap, 70),
                    mappedSource(kSourceAiCode, kAiCodeSourceTagMap, 80)};
    // The file does not hold this text. It is set so that the round trip shows it being dropped;
    // asStored clears it in the expected label.
    text.content = u"shown";
    ComponentData barcode = mappedComponent(ComponentKind::Barcode, kBarcodeTagMap, 90);
    // The attributes are raw bytes by now, so they are loaded into a typed record, changed and
    // stored back. This replaces whatever the fill left as the symbology.
    BarcodeAttributeRecord b;
    b.assign(barcode.attributes);
    b.set(BarcodeAttributeRecord::symbology, 58);
    barcode.attributes = bytesOf(b);
    barcode.sources = {mappedSource(kSourceSerial, kSerialSourceTagMap, 95)};
    ComponentData picture = mappedComponent(ComponentKind::Picture, kPictureTagMap, 110);
    picture.pictureSource.set(PictureSourceBlock::FilePath, u"/pics/logo.png");
    // Agrees with the three picture bytes set below; asStored recomputes the same number.
    picture.pictureSource.set(PictureSourceBlock::ImageByteCount, 3u);
    picture.pictureBytes = {0x89, 'P', 'N'};
    v1.components = {text,
                     barcode,
                     picture,
                     mappedComponent(ComponentKind::Box, kBoxTagMap, 130),
                     mappedComponent(ComponentKind::Ellipse, kEllipseTagMap, 150),
                     mappedComponent(ComponentKind::Line, kLineTagMap, 170)};
    DbConnectionRecord c1;
    // A handle other than zero, so that the tests can see it written as zero.
    c1.set(DbConnectionRecord::Handle, 4);
    c1.set(DbConnectionRecord::Kind, DbKindAccess);
    c1.set(DbConnectionRecord::Path, u"/data/a.mdb");
    DbConnectionRecord c2;
    c2.set(DbConnectionRecord::Kind, DbKindExcel);
    c2.set(DbConnectionRecord::Path, u"/data/b.xls");
    v1.connections = {c1, c2};

    // Having no connections, this view ends the file with a section of just 8 bytes: the tag and a
    // count of zero.
    LabelViewData v2;
    PageRecord page2 = CPage::defaultRecord();
    page2.set(PageRecord::TwoViews, 1);
    v2.page.setRecord(page2);
    v2.components = {mappedComponent(ComponentKind::Line, kLineTagMap, 200)};
    f.views = {v1, v2};
    return f;
}

// What comes back of a label through this form.
LabelFileData asStored(LabelFileData f)
{
    // Works on its own copy, so the caller's label keeps what is taken out here. Anything the
    // writer starts or stops storing has to be mirrored in this function, or the round trip tests
    // fail.
    for (LabelViewData& v : f.views) {
        v.printSettings.reset();
        // Kinds without an attribute record are not stored, and the components after them move up.
        std::erase_if(v.components,
                      [](const ComponentData& c) { return AttributeRecordSize(c.kind) == 0; });
        for (ComponentData& c : v.components) {
            c.content.clear();
            std::erase_if(c.sources, [](const DataSource& s) {
                return s.kind() == kSourceKeyboard || s.kind() == kSourceCopied;
            });
            // The expected count follows the bytes actually held, whatever the source block said
            // before.
            if (c.kind == ComponentKind::Picture)
                c.pictureSource.set(PictureSourceBlock::ImageByteCount,
                                    std::uint32_t(c.pictureBytes.size()));
        }
        for (DbConnectionRecord& r : v.connections)
            r.set(DbConnectionRecord::Handle, 0);
    }
    return f;
}

// The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
// After a failed encode the calling test goes on with whatever is in the buffer.
std::vector<std::uint8_t> encode(const LabelFileData& f)
{
    std::vector<std::uint8_t> out;
    FileError error;
    EXPECT_TRUE(EncodeXmlLabelFile(f, out, &error)) << error.message;
    return out;
}

TEST(XmlLabelFile, HeaderBlocksAndDatabaseSectionsAreByteExact)
{
    const LabelFileData f = xmlFile();
    const std::vector<std::uint8_t> bytes = encode(f);
    std::string text;
    ASSERT_TRUE(BuildXmlLabelText(f, text));

    Bytes head;
    // The magic takes 3 bytes and the three numbers 12, so the zeros fill the header up to 400
    // bytes.
    head.text("zrx").u32(72).u32(76).u32(300).zeros(400 - 15);
    // Puts the preview tag at 400, its count at 404, its bytes at 408 and the text block's tag at
    // 412.
    head.text("JPEG").u32(4).raw(kJpeg).text("XDAR");
    // Makes sure the block's count can be read; this has to hold before the load below.
    ASSERT_GT(bytes.size(), head.b.size() + 4);
    EXPECT_TRUE(std::equal(head.b.begin(), head.b.end(), bytes.begin()));

    const std::size_t blockAt = head.b.size();
    const std::uint32_t m = detail::loadLe32(bytes.data() + blockAt);
    const std::span<const std::uint8_t> packed(bytes.data() + blockAt + 4, m);
    // The LZMA properties byte for lc 3, lp 0 and pb 2: (2 * 5 + 0) * 9 + 3 = 93, which is 0x5D.
    EXPECT_EQ(packed[0], 0x5D);
    const auto header = lzmaReadHeader(packed);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->uncompressedSize, text.size());
    std::vector<std::uint8_t> unpacked;
    ASSERT_EQ(Lzma_Uncompress(packed, unpacked), LzmaResult::Ok);
    EXPECT_EQ(std::string(unpacked.begin(), unpacked.end()), text);

    Bytes tail;
    tail.text("ABCD").u32(2);
    // The first connection is expected with its handle of 4 turned to zero. The second never had a
    // handle set, so its bytes go in as they are.
    tail.raw(withZeroSlots(f.views[0].connections[0], {0})).raw(bytesOf(f.views[0].connections[1]));
    tail.text("ABCD").u32(0);
    const std::size_t tailAt = blockAt + 4 + m;
    // The exact size shows that nothing follows the second label's empty section.
    ASSERT_EQ(bytes.size(), tailAt + tail.b.size());
    EXPECT_TRUE(std::equal(tail.b.begin(), tail.b.end(), bytes.begin() + std::ptrdiff_t(tailAt)));
}

TEST(XmlLabelFile, RoundTripKeepsEveryRowThatIsReadBack)
{
    const LabelFileData f = xmlFile();
    LabelFileData back;
    FileError error;
    ASSERT_TRUE(DecodeXmlLabelFile(encode(f), back, {}, &error)) << error.message;
    const LabelFileData expected = asStored(f);
    ASSERT_EQ(back.views.size(), 2u);
    EXPECT_EQ(back.preview, expected.preview);
    // The parts are compared one by one so that a failure names the view, component and source.
    // The size checks are ASSERTs because the loops index both sides.
    for (std::size_t v = 0; v < 2; ++v) {
        const LabelViewData& a = back.views[v];
        const LabelViewData& e = expected.views[v];
        EXPECT_TRUE(a.page.record() == e.page.record()) << v;
        EXPECT_TRUE(a.page == e.page) << v;
        ASSERT_EQ(a.components.size(), e.components.size()) << v;
        for (std::size_t c = 0; c < a.components.size(); ++c) {
            const ComponentData& ac = a.components[c];
            const ComponentData& ec = e.components[c];
            EXPECT_EQ(ac.kind, ec.kind) << c;
            EXPECT_EQ(ac.attributes, ec.attributes) << "component " << c;
            ASSERT_EQ(ac.sources.size(), ec.sources.size()) << c;
            for (std::size_t s = 0; s < ac.sources.size(); ++s) {
                EXPECT_TRUE(ac.sources[s].rec == ec.sources[s].rec) << c << "/" << s;
                EXPECT_TRUE(ac.sources[s].typed == ec.sources[s].typed) << c << "/" << s;
            }
            EXPECT_TRUE(ac.pictureSource == ec.pictureSource) << c;
            EXPECT_EQ(ac.pictureBytes, ec.pictureBytes) << c;
        }
        EXPECT_TRUE(a.connections == e.connections) << v;
    }
    // Catches any difference in members that the loop above does not look at.
    EXPECT_TRUE(back == expected);
}

TEST(XmlLabelFile, FormsThatTheFileCannotHoldAreLeftOutWithoutGaps)
{
    LabelFileData f;
    LabelViewData v;
    ComponentData first = mappedComponent(ComponentKind::Text, kTextTagMap, 1);
    // A keyboard source before the date: the date becomes source 1.
    first.sources = {source(kSourceKeyboard), mappedSource(kSourceDate, kDateSourceTagMap, 5)};
    // Stands between two texts, so a writer that numbered components before leaving this one out
    // would call the second text Component3.
    ComponentData rfid;
    rfid.kind = ComponentKind::Rfid;
    ComponentData second = mappedComponent(ComponentKind::Text, kTextTagMap, 9);
    v.components = {first, rfid, second};
    f.views = {v};

    std::string text;
    ASSERT_TRUE(BuildXmlLabelText(f, text));
    // Looks at the text itself, since the numbering cannot be seen in the decoded label.
    EXPECT_NE(text.find("Component2"), std::string::npos);
    EXPECT_EQ(text.find("Component3"), std::string::npos);
    EXPECT_EQ(text.find("Datasource2"), std::string::npos);

    LabelFileData back;
    ASSERT_TRUE(DecodeXmlLabelFile(encode(f), back));
    ASSERT_EQ(back.views[0].components.size(), 2u);
    EXPECT_EQ(back.views[0].components[1].attributes, second.attributes);
    ASSERT_EQ(back.views[0].components[0].sources.size(), 1u);
    EXPECT_EQ(back.views[0].components[0].sources[0].kind(), kSourceDate);
}

TEST(XmlLabelFile, FieldsTheFileDoesNotHoldReadBackAsZero)
{
    LabelFileData f;
    LabelViewData v;
    PageRecord page = CPage::defaultRecord();
    // Both fields are set to 1 so that the zeros read back can only come from their not being
    // stored.
    page.set(PageRecord::PageMode, 1);
    page.set(PageRecord::Orientation, 1);
    // The record counts 5 background bytes where the page holds 4.
    page.set(PageRecord::BackgroundOn, 1);
    page.set(PageRecord::BackgroundByteCount, 5);
    v.page.setRecord(page);
    v.page.setDecorationBytes(DecorationKind::Background, {1, 2, 3, 4});
    f.views = {v};
    LabelFileData back;
    ASSERT_TRUE(DecodeXmlLabelFile(encode(f), back));
    const PageRecord& r = back.views[0].page.record();
    EXPECT_EQ(r.get(PageRecord::PageMode), 0);
    EXPECT_EQ(r.get(PageRecord::Orientation), 0);
    EXPECT_TRUE(back.views[0].page.decorationBytes(DecorationKind::Background).empty());
    EXPECT_FALSE(back.views[0].printSettings.has_value());
}

TEST(XmlLabelFile, AttributeDefaultsFillRowsTheFileLacks)
{
    LabelFileData f;
    LabelViewData v;
    v.components = {lineComponent(3.0f)};
    f.views = {v};
    XmlDecodeOptions options;
    // Supplies the record a component starts from before the rows in the file are laid over it. It
    // must be as long as the kind's attribute record.
    options.attributeDefaults = [](ComponentKind kind) {
        std::vector<std::uint8_t> r(AttributeRecordSize(kind), 0);
        r.back() = 0xAB; // a byte no row carries
        return r;
    };
    LabelFileData back;
    ASSERT_TRUE(DecodeXmlLabelFile(encode(f), back, options));
    const std::vector<std::uint8_t>& a = back.views[0].components[0].attributes;
    EXPECT_EQ(a.back(), 0xAB);
    // Only the last byte may differ from what was saved: a row in the file wins over the default,
    // and the default shows through where there is no row.
    std::vector<std::uint8_t> expected = v.components[0].attributes;
    expected.back() = 0xAB;
    EXPECT_EQ(a, expected);
}

TEST(XmlLabelFile, PreviewBlockMayBeMissingOrInLowerCase)
{
    const LabelFileData f = xmlFile();
    std::vector<std::uint8_t> bytes = encode(f);
    std::vector<std::uint8_t> lower = bytes;
    std::copy_n("jpeg", 4, lower.begin() + 400);
    LabelFileData back;
    ASSERT_TRUE(DecodeXmlLabelFile(lower, back));
    EXPECT_EQ(back.views.size(), 2u);

    // Removes the whole preview block, 4 bytes of tag, 4 of count and 4 of picture, so that the
    // text block's tag follows the header directly.
    bytes.erase(bytes.begin() + 400, bytes.begin() + 408 + 4);
    ASSERT_TRUE(DecodeXmlLabelFile(bytes, back));
    // The same object still held the preview of the decode above, so this also shows that a
    // successful read replaces old contents.
    EXPECT_TRUE(back.preview.jpeg.empty());
    EXPECT_TRUE(back.views == asStored(f).views);
}

TEST(XmlLabelFile, NothingToSaveIsRefused)
{
    // Starts with a byte in it to show that a refusal empties the output.
    std::vector<std::uint8_t> out{1};
    FileError error;
    EXPECT_FALSE(EncodeXmlLabelFile(LabelFileData{}, out, &error));
    EXPECT_EQ(error.message, kNoLabelToSaveMessage);
    EXPECT_TRUE(out.empty());
}

TEST(XmlLabelFile, ThirdLabelIsNotRead)
{
    LabelFileData f = xmlFile();
    // The writer accepts three labels; it is the reader that stops at two and reports the rest
    // through the flag.
    f.views.push_back(f.views[1]);
    LabelFileData back;
    ASSERT_TRUE(DecodeXmlLabelFile(encode(f), back));
    EXPECT_EQ(back.views.size(), 2u);
    EXPECT_TRUE(back.extraLabelsDropped);
}

// A label with a width that no test file contains. If it is still there after a refused read, the
// reader did not touch its output.
LabelFileData sentinel()
{
    LabelFileData s;
    s.preview.width = 4242;
    return s;
}

// Holds a refusal to three rules: the call returns false, gives a message, and leaves the caller's
// label as it was.
void expectRefused(std::span<const std::uint8_t> bytes, const char* what)
{
    LabelFileData out = sentinel();
    FileError error;
    EXPECT_FALSE(DecodeXmlLabelFile(bytes, out, {}, &error)) << what;
    EXPECT_FALSE(error.message.empty()) << what;
    EXPECT_EQ(out.preview.width, 4242) << what;
}

TEST(XmlLabelFile, EveryTruncationIsRefused)
{
    // One label with one connection keeps the file small enough to try
    // every length.
    LabelFileData f = xmlFile();
    f.views.resize(1);
    PageRecord page = f.views[0].page.record();
    // Keeps the page record in step with the single view that is left.
    page.set(PageRecord::TwoViews, 0);
    f.views[0].page.setRecord(page);
    f.views[0].connections.resize(1);
    const std::vector<std::uint8_t> bytes = encode(f);
    // Start of the database section, counted from the end: 8 bytes of tag and count plus one
    // connection record of 5464 bytes.
    const std::size_t sectionAt = bytes.size() - 8 - 5464;
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        // Inside the connection record every cut reads alike.
        if (n > sectionAt + 16 && n + 16 < bytes.size() && n % 31 != 0)
            continue;
        // A file that ends before its section's whole tag has no section,
        // which is a label without connections.
        if (n >= sectionAt && n < sectionAt + 4)
            continue;
        LabelFileData out = sentinel();
        ASSERT_FALSE(DecodeXmlLabelFile(std::span(bytes).first(n), out)) << n;
        ASSERT_EQ(out.preview.width, 4242);
    }
    // A two-label file cut inside its second database section.
    const std::vector<std::uint8_t> two = encode(xmlFile());
    // The second section is tag and zero count, so the cut leaves the tag without its count.
    expectRefused(std::span(two).first(two.size() - 4), "second section cut");
}

TEST(XmlLabelFile, ALabelWithoutDatabaseSectionHasNoConnections)
{
    // Both labels' sections gone, then only the second one's.
    const LabelFileData f = xmlFile();
    const std::vector<std::uint8_t> bytes = encode(f);
    const std::size_t secondAt = bytes.size() - 8;
    // Steps back over the first section: 8 bytes of tag and count and two records, 8 + 2 * 5464 =
    // 10936 bytes before the second.
    const std::size_t firstAt = secondAt - 8 - 2 * 5464;
    for (const std::size_t cut : {firstAt, secondAt}) {
        LabelFileData back;
        FileError error;
        ASSERT_TRUE(DecodeXmlLabelFile(std::span(bytes).first(cut), back, {}, &error))
            << cut << ": " << error.message;
        ASSERT_EQ(back.views.size(), 2u);
        EXPECT_EQ(back.views[0].connections.size(), cut == firstAt ? 0u : 2u);
        EXPECT_TRUE(back.views[1].connections.empty());
        // The components come from the text block ahead of both sections, so cutting the sections
        // does not touch them.
        EXPECT_EQ(back.views[1].components.size(), 1u);
    }
}

TEST(XmlLabelFile, DamagedBlocksAndHugeSizesAreRefused)
{
    const std::vector<std::uint8_t> good = encode(xmlFile());
    // With the four preview bytes this is 412. The block's count is then at 416 and the LZMA
    // stream at 420.
    const std::size_t xdar = 408 + sizeof(kJpeg);
    const std::size_t m = detail::loadLe32(good.data() + xdar + 4);
    // Returns a changed copy, so each case starts from the good file and has one damaged number.
    auto patched = [&](std::size_t at, std::uint32_t v) {
        std::vector<std::uint8_t> b = good;
        detail::storeLe32(b.data() + at, v);
        return b;
    };
    // The constant is "zrx" read as a little-endian number; flipping the lowest bit turns the z
    // into another character.
    expectRefused(patched(0, 0x0078727A ^ 0x01), "wrong magic");
    expectRefused(patched(404, 0xFFFFFFFFu), "preview count past the end");
    // Flipping 0x20 makes the first letter lower case, giving "xDAR", which is not accepted as the
    // tag.
    expectRefused(patched(xdar, 0x52414458 ^ 0x20), "no XDAR tag");
    expectRefused(patched(xdar + 4, 0xFFFFFFF0u), "text block count past the end");
    // An LZMA header takes 13 bytes: one of properties, four of dictionary size and eight of text
    // size.
    expectRefused(patched(xdar + 4, 5), "text block too short for its header");
    // The LZMA header announces 2^40 bytes of text.
    std::vector<std::uint8_t> bomb = good;
    // Skips the block's tag and count (8) and the properties and dictionary size (5), then takes
    // byte 5 of the little-endian text size, which is worth 2^40.
    bomb[xdar + 8 + 5 + 5] = 1;
    expectRefused(bomb, "announced text size above the cap");
    std::vector<std::uint8_t> corrupt = good;
    // Begins 20 bytes into the stream, past the 13-byte header, so the header still reads well and
    // the failure has to come from unpacking.
    for (std::size_t i = xdar + 8 + 20; i < xdar + 8 + m; ++i)
        corrupt[i] ^= 0x5A;
    expectRefused(corrupt, "corrupt stream");
    const std::size_t section = xdar + 8 + m;
    expectRefused(patched(section + 4, 0xFFFFFFFFu), "negative connection count");
    // The section holds two records and only the 8 bytes of the next section follow, so a third
    // record cannot fit.
    expectRefused(patched(section + 4, 3), "connection count past the end");
    // Times 5464 bytes this does not fit in 32 bits, so a size check done in 32-bit arithmetic
    // could wrap round and let it pass.
    expectRefused(patched(section + 4, 0x7FFFFFFF), "huge connection count");

    // A text that is no XML, and one without labels.
    for (const std::string& text :
         {std::string("not xml <"), std::string("<Tarvo><Kestrove/></Tarvo>")}) {
        std::vector<std::uint8_t> packed;
        ASSERT_EQ(Lzma_Compress(
                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                      packed, 1024),
                  LzmaResult::Ok);
        Bytes b;
        // A complete file around the text: a 400-byte header, no preview, which is allowed, and an
        // empty database section. That leaves the text as the reason for the refusal.
        b.text("zrx").zeros(397).text("XDAR").u32(std::uint32_t(packed.size())).raw(packed);
        b.text("ABCD").u32(0);
        expectRefused(b.b, text.c_str());
    }
}

// A label text put together by hand: per label, per text component, the
// number of date sources it holds.
std::string labelText(const std::vector<std::vector<int>>& labels)
{
    // Numbers start at 1 on every level and start again within each parent. {{2}, {1, 2}} gives
    // Label1 with one component of two sources, and Label2 with components of one and two. A count
    // of 0 leaves an empty DataSource element.
    std::string t = "<Tarvo><Kestrove><Label>";
    for (std::size_t l = 0; l < labels.size(); ++l) {
        const std::string label = "Label" + std::to_string(l + 1);
        t += "<" + label + "><Component>";
        for (std::size_t c = 0; c < labels[l].size(); ++c) {
            const std::string component = "Component" + std::to_string(c + 1);
            t += "<" + component + "><Text/><DataSource>";
            for (int d = 1; d <= labels[l][c]; ++d)
                t += "<Datasource" + std::to_string(d) + "><Date/></Datasource" +
                     std::to_string(d) + ">";
            t += "</DataSource></" + component + ">";
        }
        t += "</Component></" + label + ">";
    }
    return t + "</Label></Kestrove></Tarvo>";
}

TEST(XmlLabelFile, ReadingIsHeldToABudgetOverTheWholeFile)
{
    constexpr std::size_t kDateSource = DataSourceRecord::kSize + DateSourceRecord::kSize;
    XmlDecodeOptions options;
    options.budget.components = 3;
    options.budget.sources = 4;
    // Exactly the room for three text components and four date sources, so the first case meets
    // all three limits at once.
    options.budget.bytes = 3 * TextAttributeRecord::kSize + 4 * kDateSource;
    struct Case
    {
        const char* name;
        std::vector<std::vector<int>> labels;
        std::size_t bytes;
        const char* refusedFor; // null when the text is read
    };
    // Each refused case breaks one limit. Four components with one source each stay within the
    // four sources; the last case has 2 and 3 sources, each label within the limit but 5 in all. A
    // byte limit of size_t(-1) takes memory out of play, so the message must name the count.
    const Case cases[] = {
        {"at every limit", {{2, 2, 0}}, options.budget.bytes, nullptr},
        {"one source more", {{2, 2, 1}}, std::size_t(-1), "data sources"},
        {"one component more", {{1, 1, 1, 1}}, std::size_t(-1), "components"},
        {"a byte less room", {{2, 2, 0}}, options.budget.bytes - 1, "memory"},
        {"counted over both labels", {{2}, {1, 2}}, std::size_t(-1), "data sources"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDecodeOptions o = options;
        o.budget.bytes = c.bytes;
        LabelFileData out = sentinel();
        FileError error;
        const bool read = ReadXmlLabelText(labelText(c.labels), out, o, &error);
        if (!c.refusedFor) {
            ASSERT_TRUE(read) << error.message;
            ASSERT_EQ(out.views.size(), 1u);
            EXPECT_EQ(out.views[0].components.size(), 3u);
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_NE(error.message.find(c.refusedFor), std::string::npos) << error.message;
        EXPECT_EQ(out.preview.width, 4242);
    }

    // The tags are counted before the text is parsed.
    const std::string text = labelText({{2, 2, 0}});
    // Opening, closing and empty tags each have one '<', so counting that character counts them
    // all.
    const std::size_t tags = std::size_t(std::count(text.begin(), text.end(), '<'));
    // The exact number must pass and one less must fail, which fixes the limit as inclusive.
    for (const std::size_t markup : {tags, tags - 1}) {
        SCOPED_TRACE(markup);
        XmlDecodeOptions o = options;
        o.budget.markup = markup;
        LabelFileData out = sentinel();
        FileError error;
        const bool read = ReadXmlLabelText(text, out, o, &error);
        EXPECT_EQ(read, markup == tags) << error.message;
        if (!read) {
            EXPECT_NE(error.message.find("tags"), std::string::npos) << error.message;
            EXPECT_EQ(out.preview.width, 4242);
        }
    }
}

TEST(XmlLabelFile, ATextOfFewBytesAskingForGigabytesIsRefusedBeforeAnythingIsMade)
{
    // 100 components of 1000 sources: a text that packs into a few
    // kilobytes and would make 1.2 GB of records.
    const std::string text =
        labelText(std::vector<std::vector<int>>(1, std::vector<int>(100, 1000)));
    LabelFileData out = sentinel();
    FileError error;
    EXPECT_FALSE(ReadXmlLabelText(text, out, {}, &error));
    // The message has to name the sources: 100,000 of them are over the default limit, while 100
    // components are not.
    EXPECT_NE(error.message.find("data sources"), std::string::npos) << error.message;
    EXPECT_EQ(out.preview.width, 4242);

    // Above the largest label the program makes: two views of 10,000 of the
    // largest components with sources, each with three of the largest
    // sources (the large label test opens one such file).
    const XmlReadBudget budget;
    const std::size_t components = 2 * 10000;
    const std::size_t sources = 3 * components;
    EXPECT_GE(budget.components, components);
    EXPECT_GE(budget.sources, sources);
    EXPECT_GE(budget.bytes, components * BarcodeAttributeRecord::kSize +
                                sources * (DataSourceRecord::kSize + ScreenSourceRecord::kSize));
}

} // namespace
} // namespace tk::files::test

namespace tk::files::test {
namespace {

TEST(LabelTextCompression, ReadBackByTheContainerReaderAndHeldToThreeTimesTheText)
{
    std::string text;
    // The elements differ only in their number, so the text repeats itself enough to pack below a
    // tenth of its size.
    for (int i = 0; i < 5000; ++i)
        text += "<Component" + std::to_string(i) + "><Left>&lt;1.500000&gt;</Left></Component>";
    const std::span<const std::uint8_t> src(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
    for (std::uint32_t preset : {0u, kLabelTextPreset, 6u}) {
        std::vector<std::uint8_t> packed;
        ASSERT_EQ(CompressLabelText(src, packed, preset), LzmaResult::Ok) << preset;
        EXPECT_EQ(packed[0], 0x5D);
        EXPECT_LT(packed.size(), text.size() / 10);
        std::vector<std::uint8_t> back;
        ASSERT_EQ(Lzma_Uncompress(packed, back), LzmaResult::Ok) << preset;
        // Given both ends of both ranges, equal compares the lengths too.
        EXPECT_TRUE(std::equal(back.begin(), back.end(), src.begin(), src.end()));
    }
    // A text of one byte cannot be held to three bytes: a failed save.
    std::vector<std::uint8_t> packed{1};
    const std::uint8_t one[] = {'x'};
    // Three times one byte is 3, and the LZMA header alone takes 13. The byte put in the output
    // beforehand shows that the failure clears it.
    EXPECT_EQ(CompressLabelText(one, packed), LzmaResult::CompressedTooLarge);
    EXPECT_TRUE(packed.empty());
}

} // namespace
} // namespace tk::files::test
