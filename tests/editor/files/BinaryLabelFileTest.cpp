// The binary label file: golden bytes put together by hand from the layout,
// round trips, and files that are cut short or claim more than they hold.

#include "FileFixtures.h"

#include "editor/files/BinaryLabelFile.h"
#include "model/components/ByteCursor.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tk::files::test {
namespace {

// These bytes are carried and compared but not decoded here, so three are enough. They put the
// first page tag at offset 16 + 3 = 19, which is no multiple of four, so the files also exercise
// unaligned words.
constexpr std::uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};

// Print settings have to be set here, because the byte-exact tests dereference them to build the
// expected file.
LabelViewData minimalView()
{
    LabelViewData v;
    v.printSettings = PrintSettingsBlock::withDefaults();
    v.components.push_back(lineComponent(1.0f));
    return v;
}

LabelFileData minimalFile()
{
    LabelFileData f;
    f.preview.width = 30;
    f.preview.height = 20;
    f.preview.jpeg.assign(std::begin(kJpeg), std::end(kJpeg));
    f.views.push_back(minimalView());
    return f;
}

// Two faces: decorations, a picture, a text with data sources, two
// database connections; an RFID field that the file cannot hold.
LabelFileData twoViewFile()
{
    LabelFileData f = minimalFile();
    // v1 refers into f.views, so all work on it must come before the push_back of the second view
    // at the end, which may move the elements.
    LabelViewData& v1 = f.views[0];
    PageRecord page = v1.page.record();
    page.set(PageRecord::TwoViews, 1);
    page.set(PageRecord::BackgroundOn, 1);
    // The count has to match the five bytes given below, since the reader drops a decoration whose
    // block and record disagree.
    page.set(PageRecord::BackgroundByteCount, 5);
    page.set(PageRecord::LeftLaceOn, 1); // on and counted, but no image: no block
    page.set(PageRecord::LeftLaceByteCount, 3);
    page.set(PageRecord::RightLaceOn, 1);
    page.set(PageRecord::RightLaceByteCount, 2);
    v1.page.setRecord(page);
    v1.page.setDecorationBytes(DecorationKind::Background, {1, 2, 3, 4, 5});
    v1.page.setDecorationBytes(DecorationKind::RightLace, {9, 8});
    v1.printSettings->set(PrintSettingsBlock::UsbDevicePath, u"usb:1234:5678:SN1");
    v1.printSettings->set(PrintSettingsBlock::SameLabelCopies, 3);

    ComponentData text;
    text.kind = ComponentKind::Text;
    text.attributes = bytesOf(patterned<TextAttributeRecord>(3));
    DataSource screen = source(kSourceScreen);
    screen.typedAs<ScreenSourceRecord>()->set(ScreenSourceRecord::Text, u"标签");
    screen.rec.set(DataSourceRecord::Prefix, u"P-");
    DataSource keyboard = source(kSourceKeyboard);
    DataSource db = source(kSourceDatabase);
    // Handles and links get values other than 0 (77, 55 below, then 12 and 13) because the file
    // has 0 in their place; starting from 0 would hide a writer that let them through.
    db.typedAs<DatabaseSourceRecord>()->set(DatabaseSourceRecord::Connection, 77);
    db.typedAs<DatabaseSourceRecord>()->set(DatabaseSourceRecord::FieldName, u"Name");
    DataSource object = source(kSourceObject);
    object.typedAs<ObjectSourceRecord>()->set(ObjectSourceRecord::ObjectName, u"Text1");
    object.typedAs<ObjectSourceRecord>()->set(ObjectSourceRecord::Link, 55u);
    text.sources = {screen, keyboard, db, object};
    v1.components.push_back(text);

    // Standing between the text and the picture, the field shows that leaving it out does not
    // disturb the component behind it.
    ComponentData rfid;
    rfid.kind = ComponentKind::Rfid;
    v1.components.push_back(rfid);

    ComponentData picture;
    picture.kind = ComponentKind::Picture;
    picture.attributes = bytesOf(patterned<PictureAttributeRecord>(5));
    // Source kind 0 goes with image bytes held in the file, so the count of 4 agrees with
    // pictureBytes; the linked picture further down uses kind 1 and has a path instead.
    picture.pictureSource.set(PictureSourceBlock::SourceKind, 0);
    picture.pictureSource.set(PictureSourceBlock::ImageByteCount, 4u);
    picture.pictureBytes = {0x89, 'P', 'N', 'G'};
    v1.components.push_back(picture);

    DbConnectionRecord c1;
    c1.set(DbConnectionRecord::Handle, 12);
    c1.set(DbConnectionRecord::Kind, DbKindAccess);
    c1.set(DbConnectionRecord::Path, u"/data/a.mdb");
    DbConnectionRecord c2;
    c2.set(DbConnectionRecord::Handle, 13);
    c2.set(DbConnectionRecord::Kind, DbKindText);
    c2.set(DbConnectionRecord::Path, u"C:\\data\\b.txt");
    v1.connections = {c1, c2};

    LabelViewData v2;
    PageRecord page2 = v2.page.record();
    page2.set(PageRecord::TwoViews, 1);
    v2.page.setRecord(page2);
    v2.printSettings = PrintSettingsBlock::withDefaults();
    ComponentData box;
    box.kind = ComponentKind::Box;
    box.attributes = bytesOf(patterned<BoxAttributeRecord>(9));
    ComponentData linked;
    linked.kind = ComponentKind::Picture;
    linked.attributes = bytesOf(patterned<PictureAttributeRecord>(11));
    linked.pictureSource.set(PictureSourceBlock::SourceKind, 1);
    linked.pictureSource.set(PictureSourceBlock::FilePath, u"/pics/a.png");
    v2.components = {box, linked};
    f.views.push_back(v2);
    return f;
}

// The page record of a view as the file carries it: the picture slots at
// +228, +232, +236, +244 written as 0.
std::vector<std::uint8_t> pageBytes(const LabelViewData& v)
{
    return withZeroSlots(v.page.record(), {228, 232, 236, 244});
}

TEST(BinaryLabelFile, MinimalFileIsByteExact)
{
    const LabelFileData f = minimalFile();
    const LabelViewData& v = f.views[0];
    // Built from literal numbers, so a mistake shared by the writer and the reader, which a round
    // trip would let pass, shows up here.
    Bytes expected;
    expected.text("JPEG").u32(3).u32(30).u32(20).raw(kJpeg);
    // Tags are spelled out byte by byte to pin the little-endian order: 01 00 02 00 is 0x20001,
    // and 56 35 02 00 on the next line is 144726.
    expected.raw({0x01, 0x00, 0x02, 0x00}).u32(1672).raw(pageBytes(v));
    expected.raw({0x56, 0x35, 0x02, 0x00}).u32(3376).raw(bytesOf(*v.printSettings));
    expected.raw({0x04, 0x00, 0x02, 0x00}).u32(4980).raw(v.components[0].attributes);
    expected.raw({0x79, 0x35, 0x01, 0x00}).u32(0);

    const std::vector<std::uint8_t> written = EncodeBinaryLabelFile(f);
    // 16 header + 1680 page + 3384 settings + 4988 line + 8 connections = 10076, each record
    // counted with its 8 bytes of tag and length; the 3 is the image.
    EXPECT_EQ(written.size(), 3u + 10076u);
    EXPECT_EQ(written, expected.b);
}

TEST(BinaryLabelFile, TwoViewFileIsByteExact)
{
    const LabelFileData f = twoViewFile();
    const LabelViewData& v1 = f.views[0];
    const LabelViewData& v2 = f.views[1];
    const ComponentData& text = v1.components[1];
    const ComponentData& picture = v1.components[3];

    Bytes e;
    e.text("JPEG").u32(3).u32(30).u32(20).raw(kJpeg);
    // First face: page record, background (kind 0) and right lace (kind 2).
    e.u32(0x20001).u32(1672).raw(pageBytes(v1));
    e.u32(0).u32(5).raw({1, 2, 3, 4, 5});
    e.u32(2).u32(2).raw({9, 8});
    e.u32(144726).u32(3376).raw(bytesOf(*v1.printSettings));
    e.u32(0x20004).u32(4980).raw(v1.components[0].attributes);
    // The text: four sources; the nine typed slots of each source record at
    // +8732 to +8764 written as 0; the keyboard source has no typed record;
    // the database source's connection (+0) and the object link (+256) are 0.
    const std::initializer_list<std::size_t> slots = {8732, 8736, 8740, 8744, 8748,
                                                      8752, 8756, 8760, 8764};
    e.u32(0x20002).u32(3556).raw(text.attributes).u32(4);
    e.u32(10300).raw(withZeroSlots(text.sources[0].rec, slots));
    e.u32(5672).raw(bytesOf(*text.sources[0].typedAs<ScreenSourceRecord>()));
    e.u32(10300).raw(withZeroSlots(text.sources[1].rec, slots));
    e.u32(10300).raw(withZeroSlots(text.sources[2].rec, slots));
    e.u32(5460).raw(withZeroSlots(*text.sources[2].typedAs<DatabaseSourceRecord>(), {0}));
    e.u32(10300).raw(withZeroSlots(text.sources[3].rec, slots));
    e.u32(1860).raw(withZeroSlots(*text.sources[3].typedAs<ObjectSourceRecord>(), {256}));
    // No RFID record. The picture: its block with +520 and +524 as 0, then
    // the PNG count and bytes.
    e.u32(0x20007).u32(4004).raw(picture.attributes);
    e.u32(528).raw(withZeroSlots(picture.pictureSource, {520, 524}));
    e.u32(4).raw({0x89, 'P', 'N', 'G'});
    e.u32(79225).u32(2);
    e.raw(withZeroSlots(v1.connections[0], {0})).raw(withZeroSlots(v1.connections[1], {0}));
    // Second face, right behind the first one's connections.
    const std::size_t secondAt = e.b.size();
    e.u32(0x20001).u32(1672).raw(pageBytes(v2));
    e.u32(144726).u32(3376).raw(bytesOf(*v2.printSettings));
    e.u32(0x20005).u32(4984).raw(v2.components[0].attributes);
    // A picture from a linked file stores no image bytes.
    e.u32(0x20007).u32(4004).raw(v2.components[1].attributes);
    e.u32(528).raw(withZeroSlots(v2.components[1].pictureSource, {520, 524}));
    e.u32(79225).u32(0);

    const std::vector<std::uint8_t> written = EncodeBinaryLabelFile(f);
    // A size mismatch has to end the test here, or the index secondAt below could run past the end
    // of what was written.
    ASSERT_EQ(written.size(), e.b.size());
    EXPECT_EQ(written, e.b);
    EXPECT_EQ(written[secondAt], 0x01);
}

// What a reader gives back of a label: no RFID field, no keyboard text,
// no live handles.
LabelFileData asStored(LabelFileData f)
{
    for (LabelViewData& v : f.views) {
        std::erase_if(v.components,
                      [](const ComponentData& c) { return c.kind == ComponentKind::Rfid; });
        for (ComponentData& c : v.components)
            for (DataSource& s : c.sources) {
                // The file has no typed record for a keyboard source, so what comes back is an
                // empty one of the right type.
                if (s.kind() == kSourceKeyboard)
                    s.typed = makeZeroedTypedSourceRecord(kSourceKeyboard);
                if (auto* db = s.typedAs<DatabaseSourceRecord>())
                    db->set(DatabaseSourceRecord::Connection, 0);
                if (auto* o = s.typedAs<ObjectSourceRecord>())
                    o->set(ObjectSourceRecord::Link, 0u);
            }
        for (DbConnectionRecord& r : v.connections)
            r.set(DbConnectionRecord::Handle, 0);
        // A decoration without its image has no block and none comes back.
    }
    return f;
}

TEST(BinaryLabelFile, RoundTripKeepsEveryRecord)
{
    for (const LabelFileData& f : {minimalFile(), twoViewFile()}) {
        const std::vector<std::uint8_t> bytes = EncodeBinaryLabelFile(f);
        LabelFileData back;
        FileError error;
        ASSERT_TRUE(DecodeBinaryLabelFile(bytes, back, &error)) << error.message;
        EXPECT_EQ(back.views.size(), f.views.size());
        EXPECT_TRUE(back == asStored(f));
        // Encoding the result again must give the same bytes, which shows that what the first pass
        // lost was not in the file to begin with.
        EXPECT_EQ(EncodeBinaryLabelFile(back), bytes);
    }
}

TEST(BinaryLabelFile, FileWithoutPreviewIsReadFromItsFirstByte)
{
    const LabelFileData f = twoViewFile();
    std::vector<std::uint8_t> bytes = EncodeBinaryLabelFile(f);
    // Takes off the 16-byte header and the 3 image bytes, so the data now begins with the first
    // page tag, 0x20001.
    bytes.erase(bytes.begin(), bytes.begin() + 16 + 3);
    LabelFileData back;
    ASSERT_TRUE(DecodeBinaryLabelFile(bytes, back));
    ASSERT_EQ(back.views.size(), 2u);
    EXPECT_TRUE(back.preview.jpeg.empty());
    EXPECT_TRUE(back.views == asStored(f).views);
}

TEST(BinaryLabelFile, UnknownWordsBetweenItemsArePassedOver)
{
    const LabelFileData f = minimalFile();
    std::vector<std::uint8_t> bytes = EncodeBinaryLabelFile(f);
    // Behind the print settings block, before the first component.
    const std::size_t at = 19 + 8 + 1672 + 8 + 3376;
    // Two little-endian words, 0x12345678 and 0x00020009. The second looks much like a component
    // tag such as 0x20007, and it must not be taken for a component with a length behind it.
    const std::uint8_t word[] = {0x78, 0x56, 0x34, 0x12, 0x09, 0x00, 0x02, 0x00};
    bytes.insert(bytes.begin() + at, std::begin(word), std::end(word));
    LabelFileData back;
    ASSERT_TRUE(DecodeBinaryLabelFile(bytes, back));
    EXPECT_TRUE(back == f);
}

TEST(BinaryLabelFile, DecorationWhoseCountDiffersIsLeftOut)
{
    LabelFileData f = minimalFile();
    PageRecord page = f.views[0].page.record();
    page.set(PageRecord::BackgroundOn, 1);
    page.set(PageRecord::BackgroundByteCount, 3);
    f.views[0].page.setRecord(page);
    f.views[0].page.setDecorationBytes(DecorationKind::Background, {1, 2, 3});
    std::vector<std::uint8_t> bytes = EncodeBinaryLabelFile(f);
    // The record now says 4 bytes where the block holds 3.
    const std::size_t countAt = 19 + 8 + 160;
    // 19 + 8 skips the header, image, tag and length, and BackgroundByteCount lies 160 bytes into
    // the page record. Writing the low byte alone is enough, as 3 and 4 both fit in it.
    bytes[countAt] = 4;
    LabelFileData back;
    ASSERT_TRUE(DecodeBinaryLabelFile(bytes, back));
    // The mismatch costs only the background: its block is still stepped over, so the line
    // component behind it is found.
    EXPECT_TRUE(back.views[0].page.decorationBytes(DecorationKind::Background).empty());
    EXPECT_EQ(back.views[0].components.size(), 1u);
}

TEST(BinaryLabelFile, ThirdLabelIsNotRead)
{
    LabelFileData f = twoViewFile();
    f.views.push_back(minimalView());
    LabelFileData back;
    // A file with too many labels still counts as read; the flag is how a caller learns that
    // something was left behind.
    ASSERT_TRUE(DecodeBinaryLabelFile(EncodeBinaryLabelFile(f), back));
    EXPECT_EQ(back.views.size(), 2u);
    EXPECT_TRUE(back.extraLabelsDropped);
}

// A reader that fails must leave what it was given as it was.
LabelFileData sentinel()
{
    LabelFileData s;
    s.preview.width = 4242;
    return s;
}

// Every cut within 16 bytes of a tag or size word, where the reader's
// decisions lie, and every 7th byte elsewhere: inside a fixed record every
// cut reads alike, and trying them all would take the suite far longer.
std::vector<std::size_t> truncationPoints(const std::vector<std::uint8_t>& bytes)
{
    // Tags and lengths that the files use; the first is the letters JPEG read as a little-endian
    // number. A new tag or record length belongs in this list, or the cuts around it are mostly
    // tried at every 7th byte only.
    static constexpr std::uint32_t kWords[] = {
        0x4745504A, 0x20001, 0x20002, 0x20003, 0x20004, 0x20005, 0x20006,
        0x20007,    144726,  79225,   1672,    3376,    3556,    4004,
        4980,       4984,    10300,   5672,    5460,    1860,    528};
    std::vector<bool> near(bytes.size() + 1, false);
    // Looks at every offset, not every fourth, because the image and decoration bytes shift the
    // words. The bound is written as k + 4 so that a size below four cannot wrap as a subtraction
    // would.
    for (std::size_t k = 0; k + 4 <= bytes.size(); ++k) {
        const std::uint32_t w = detail::loadLe32(bytes.data() + k);
        if (std::find(std::begin(kWords), std::end(kWords), w) == std::end(kWords))
            continue;
        // Marks k - 16 to k + 20, which is 16 bytes on either side of the 4-byte word. For k = 5
        // the start is held at 0, as 5 - 16 would wrap in an unsigned type.
        for (std::size_t j = k >= 16 ? k - 16 : 0; j <= k + 20 && j <= bytes.size(); ++j)
            near[j] = true;
    }
    std::vector<std::size_t> points;
    // The last 63 lengths are all kept as well: 10016 to 10078 for the minimal file of 10079
    // bytes. The full size is left out, because the whole file is valid.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        if (near[n] || n % 7 == 0 || n + 64 > bytes.size())
            points.push_back(n);
    return points;
}

TEST(BinaryLabelFile, EveryTruncationIsRefused)
{
    for (const LabelFileData& f : {minimalFile(), twoViewFile()}) {
        const std::vector<std::uint8_t> bytes = EncodeBinaryLabelFile(f);
        // The cuts include length 0 and the start of the second face. At the latter the first face
        // is whole, but its page record has TwoViews at 1, and the file must still be refused.
        for (std::size_t n : truncationPoints(bytes)) {
            LabelFileData out = sentinel();
            FileError error;
            ASSERT_FALSE(DecodeBinaryLabelFile(std::span(bytes).first(n), out, &error)) << n;
            ASSERT_FALSE(error.message.empty());
            ASSERT_EQ(out.preview.width, 4242);
        }
    }
}

TEST(BinaryLabelFile, HugeCountsAndSizesAreRefused)
{
    const LabelFileData f = twoViewFile();
    const std::vector<std::uint8_t> good = EncodeBinaryLabelFile(f);
    // Offsets are added up from the layout of twoViewFile: 19, 1699, 1722, 5106, 10094, 13658 and
    // 23966. Adding or removing an item in its first face moves them, and a case would then
    // overwrite some other word.
    const std::size_t page1 = 19;
    const std::size_t decoration0 = page1 + 8 + 1672;
    const std::size_t settings = decoration0 + 8 + 5 + 8 + 2;
    const std::size_t line = settings + 8 + 3376;
    const std::size_t text = line + 8 + 4980;
    const std::size_t sourceCount = text + 8 + 3556;
    const std::size_t typedScreen = sourceCount + 4 + 4 + 10300;
    // Each case overwrites one 32-bit word of a good file. Preview count 0xFFFFFFF0 plus the
    // 16-byte header wraps to 0 in 32 bits, and 0xFFFFFFFF is -1 if read as signed. Some wrong
    // lengths are right elsewhere: 4984 belongs to a box and 5460 to a database source, so a
    // length must fit the kind it stands with. The connection count is located from the end: two
    // records of 5464 bytes and the 14608 bytes of the second face lie behind it.
    struct Case
    {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
    } cases[] = {
        {"preview byte count", 4, 0xFFFFFFF0u},
        {"page record size word", page1 + 4, 1673},
        {"decoration byte count", decoration0 + 4, 0x7FFFFFFFu},
        {"print settings size word", settings + 4, 3375},
        {"line record length", line + 4, 4984},
        {"text record length", text + 4, 0xFFFFFFFFu},
        {"data-source count", sourceCount, 0xFFFFFFFFu},
        {"data-source count past the bytes", sourceCount, 1000},
        {"data-source marker", sourceCount + 4, 10299},
        {"typed record length", typedScreen, 5460},
        {"database connection count",
         good.size() - (8 + 1672 + 8 + 3376 + 8 + 4984 + 8 + 4004 + 4 + 528 + 8) - 2 * 5464 - 4,
         0xFFFFFFFFu},
        {"database connection count past the bytes",
         good.size() - (8 + 1672 + 8 + 3376 + 8 + 4984 + 8 + 4004 + 4 + 528 + 8) - 2 * 5464 - 4, 4},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[c.offset + i] = std::uint8_t(c.value >> (8 * i));
        LabelFileData out = sentinel();
        EXPECT_FALSE(DecodeBinaryLabelFile(bytes, out)) << c.what;
        EXPECT_EQ(out.preview.width, 4242) << c.what;
    }
}

TEST(BinaryLabelFile, PictureCountBeyondTheFileIsRefused)
{
    LabelFileData f = minimalFile();
    ComponentData picture;
    picture.kind = ComponentKind::Picture;
    picture.attributes.assign(4004, 0);
    picture.pictureBytes = {1, 2, 3};
    f.views[0].components = {picture};
    std::vector<std::uint8_t> bytes = EncodeBinaryLabelFile(f);
    const std::size_t count = 19 + 8 + 1672 + 8 + 3376 + 8 + 4004 + 4 + 528;
    // Proves that the offset, 9627, really lands on the count before it is changed.
    ASSERT_EQ(bytes[count], 3);
    // Sets the top byte, turning 3 into 0x40000003: over a billion bytes claimed where three image
    // bytes follow.
    bytes[count + 3] = 0x40;
    LabelFileData out;
    EXPECT_FALSE(DecodeBinaryLabelFile(bytes, out));
}

} // namespace
} // namespace tk::files::test
