/*
 * Checks the binary form of components by writing a record, reading it into another manager and
 * comparing bytes, sources and engine content. A record starts with a kind word and an attribute
 * length; texts then add a source count and the sources, pictures a source block and perhaps the
 * image. The readers start after the kind word, which is why body() skips it. Offsets are spelled
 * out as sums so that a change of layout fails here. A failed read must give its bytes back and
 * leave the target as it was.
 */
#include "model/components/ByteCursor.h"
#include "model/components/ComponentBinaryRecord.h"
#include "model/components/ContentLinks.h"
#include "tests/model/components/RecordingCalls.h"
#include "tests/model/components/TestComponents.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tk;
using namespace tk::test;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Does no range check of its own, so the tests assert the size of the bytes before they look at
// fixed offsets.
std::uint32_t wordAt(const Bytes& b, std::size_t off)
{
    return detail::loadLe32(b.data() + off);
}

DataSource dateSource(std::u16string_view format)
{
    DataSource s = typedSource(kSourceDate);
    s.typedAs<DateSourceRecord>()->set(DateSourceRecord::Format, format);
    return s;
}

// A text whose sources are [keyboard input, date].
std::unique_ptr<CTextManager> keyboardAndDate()
{
    // The order of the two sources fixes the offsets used further down: the keyboard source is
    // written without a typed record, the date source with one.
    auto m = makeText();
    DataSource keyboard = typedSource(kSourceKeyboard);
    keyboard.typedAs<KeyboardSourceRecord>()->set(KeyboardSourceRecord::Prompt, u"Lot?");
    setSources(*m, {keyboard, dateSource(u"(year-month-day)|yyyy-mm-dd")});
    m->SetName(u"Text0");
    m->PushAttributes();
    return m;
}

// The body of a record: everything after the kind word.
ByteCursor body(const Bytes& b)
{
    // The span borrows the bytes of b, so callers pass a named vector and not a temporary.
    return ByteCursor(std::span<const std::uint8_t>(b).subspan(4));
}

struct RoundTrip
{
    const char* name;
    std::function<std::unique_ptr<CComponentManager>()> make;
};

// Builds the target of a read with other content than the source, so that equality afterwards
// comes from the record. Kinds without a case give null.
std::unique_ptr<CComponentManager> sameKind(const CComponentManager& m)
{
    switch (m.kind()) {
    case ComponentKind::Text:
        return makeText(u"other");
    case ComponentKind::Barcode:
        return CreateBarcodeComponent(nullptr, 0, 0, 4, 4, 8);
    case ComponentKind::Line:
        return CreateLineComponent(nullptr, 0, 0, 4, 4, 8);
    case ComponentKind::Box:
        return CreateBoxComponent(nullptr, 0, 0, 4, 4, 8);
    case ComponentKind::Ellipse:
        return CreateEllipseComponent(nullptr, 0, 0, 4, 4, 8);
    case ComponentKind::Picture:
        return CreatePictureComponent(nullptr, 0, 0, 4, 4, 8);
    default:
        return nullptr;
    }
}

// A real image is needed because one test expects the engine to report its original width as 1.
Bytes tinyPng()
{
    // A 1 x 1 PNG.
    static const std::uint8_t png[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99,
        0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    return Bytes(std::begin(png), std::end(png));
}

// Source kind 0 means that the image travels in the record; with 1 the record carries the path but
// no image. The image is set before the push, which hands it to the engine along with the
// attributes.
std::unique_ptr<CPictureManager> pictureWith(std::int32_t sourceKind)
{
    auto m = CreatePictureComponent(nullptr, 3, 4, 4, 4, 8);
    m->source().block.set(PictureSourceBlock::SourceKind, sourceKind);
    m->source().block.set(PictureSourceBlock::FilePath, u"/labels/logo.png");
    m->source().setImage(tinyPng());
    m->PushAttributes();
    return m;
}

} // namespace

TEST(BinaryRecord, EveryKindReadsBackByteIdentical)
{
    const RoundTrip cases[] = {
        {"text", [] { return keyboardAndDate(); }},
        {"text with every stored kind",
         [] {
             auto m = makeText();
             setSources(*m, {screenSource(u"S"), typedSource(kSourceDatabase), dateSource(u"|yy"),
                             typedSource(kSourceTime), objectSource(u"Other"),
                             typedSource(kSourceCopied), typedSource(kSourceSerial),
                             typedSource(kSourceAiCode), typedSource(kSourceKeyboard)});
             return m;
         }},
        {"barcode",
         [] {
             auto m = CreateBarcodeComponent(nullptr, 5, 6, 4, 4, 8);
             setSources(*m, {screenSource(u"4006381333931")});
             return m;
         }},
        {"line", [] { return CreateLineComponent(nullptr, 1, 2, 4, 4, 8); }},
        {"box",
         [] {
             auto m = CreateBoxComponent(nullptr, 1, 2, 4, 4, 8);
             m->record().set(BoxAttributeRecord::Radius, 1.5f);
             m->PushAttributes();
             return m;
         }},
        {"ellipse", [] { return CreateEllipseComponent(nullptr, 7, 8, 4, 4, 8); }},
        {"picture with its image", [] { return pictureWith(0); }},
        {"linked picture", [] { return pictureWith(1); }},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        auto from = c.make();
        // The content is computed before writing here and again after reading below, so both
        // records are taken in the same state.
        RefreshComponentContent(from.get());
        const Bytes first = WriteComponentRecord(*from);
        // The kind word and the length word alone take eight bytes.
        ASSERT_GE(first.size(), 8u);
        EXPECT_EQ(wordAt(first, 0), std::uint32_t(from->kind()));

        auto to = sameKind(*from);
        ByteCursor in = body(first);
        ASSERT_TRUE(to->ReadRecordFrom(in));
        // Reading must use up exactly what was written; bytes left over would be taken for the
        // next record in a longer stream.
        EXPECT_TRUE(in.atEnd());
        // A linked picture's image is not in the record: the label reader
        // loads it from its file, as done here.
        if (auto* picture = dynamic_cast<CPictureManager*>(to.get());
            picture && picture->source().block.get(PictureSourceBlock::SourceKind) != 0) {
            EXPECT_TRUE(picture->source().image.empty());
            picture->source().setImage(tinyPng());
        }
        to->PushAttributes(); // the text reader leaves the push to its caller
        RefreshComponentContent(to.get());
        // Writing again and comparing bytes also covers fields that no getter is asked about here.
        EXPECT_EQ(WriteComponentRecord(*to), first);
        EXPECT_EQ(engineContent(*to), engineContent(*from));
    }
}

TEST(BinaryRecord, KeyboardAndDateSourcesKeepTheirLayoutAndStayUsable)
{
    auto from = keyboardAndDate();
    const Bytes b = WriteTextRecord(*from);
    // kind, L, the text record, N, then 10300 + record (keyboard: no typed
    // record), 10300 + record + 1716 + the date record.
    ASSERT_EQ(b.size(), 4 + 4 + 3556 + 4 + (4 + 10300) + (4 + 10300 + 4 + 1716));
    // The offsets follow from the sizes: 4 + 4 + 3556 = 3564 for the source count, 3568 for the
    // first length word, 3572 for its record. Then 3572 + 10300 = 13872 starts the second source,
    // and its record at 13876 ends at 24176, where the typed length stands.
    EXPECT_EQ(wordAt(b, 0), 0x20002u);
    EXPECT_EQ(wordAt(b, 4), 3556u);
    EXPECT_EQ(wordAt(b, 3564), 2u);
    EXPECT_EQ(wordAt(b, 3568), 10300u);
    EXPECT_EQ(wordAt(b, 3572), std::uint32_t(kSourceKeyboard));
    EXPECT_EQ(wordAt(b, 13872), 10300u);
    EXPECT_EQ(wordAt(b, 13876), std::uint32_t(kSourceDate));
    EXPECT_EQ(wordAt(b, 24176), 1716u);
    // The typed-record slots of both sources are written as 0.
    for (std::size_t rec : {std::size_t(3572), std::size_t(13876)})
        for (std::size_t off = 8732; off < 8768; ++off)
            EXPECT_EQ(b[rec + off], 0) << rec << "+" << off;

    auto to = makeText(u"other");
    ByteCursor in = body(b);
    ASSERT_TRUE(ReadTextRecord(in, *to));
    DataSourceList& list = to->GetDataSourceList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].typedAs<DateSourceRecord>()->get(DateSourceRecord::Format),
              u"(year-month-day)|yyyy-mm-dd");
    // The keyboard source has a typed record again, so it can take an answer.
    auto* keyboard = list[0].typedAs<KeyboardSourceRecord>();
    ASSERT_NE(keyboard, nullptr);
    keyboard->set(KeyboardSourceRecord::Text, u"L42-");
    // The answer was put into the manager's list; the push passes it to the engine before the
    // content is computed.
    to->PushAttributes();
    // A fixed clock makes the date predictable. The part of the format after the bar shapes it, so
    // "L42-" is followed by "2024-03-05".
    DS_SetClock([] { return ds::DateTime{2024, 3, 5, 14, 5, 9}; });
    RefreshComponentContent(to.get());
    // The clock is shared state, so the fixed one is taken away before other tests run.
    DS_SetClock({});
    EXPECT_EQ(engineContent(*to), u"L42-2024-03-05");
}

TEST(BinaryRecord, ADetachedCopyWritesWhatItHolds)
{
    std::unique_ptr<CComponentManager> live[] = {keyboardAndDate(),
                                                 CreateBarcodeComponent(nullptr, 1, 1, 4, 4, 8)};
    for (auto& m : live) {
        SCOPED_TRACE(int(m->kind()));
        setSources(*m, {screenSource(u"kept"), typedSource(kSourceSerial)});
        // The clone must yield the same bytes as the live manager, its sources included.
        auto copy = m->Clone();
        EXPECT_EQ(WriteComponentRecord(*copy), WriteComponentRecord(*m));
    }
}

TEST(BinaryRecord, LiveHandlesAndUnterminatedTextsAreMendedOnReading)
{
    auto from = makeText();
    DataSource db = typedSource(kSourceDatabase);
    // 77 here and 1234 below stand for handles of a running session. They mean nothing once
    // stored, so neither may reach the bytes.
    db.typedAs<DatabaseSourceRecord>()->set(DatabaseSourceRecord::Connection, 77);
    setSources(*from, {db, objectSource(u"A", 1234)});
    Bytes b = WriteTextRecord(*from);
    // The live handles are written as 0: the database connection at the
    // start of the first typed record, the object link at 256 of the second.
    const std::size_t dbAt = 4 + 4 + 3556 + 4 + 4 + 10300 + 4;
    // In numbers: the first typed record starts at 13876, and 13876 + 5460 + 4 + 10300 + 4 = 29644
    // for the second.
    const std::size_t objectAt = dbAt + 5460 + 4 + 10300 + 4;
    ASSERT_EQ(b.size(), objectAt + 1860);
    EXPECT_EQ(wordAt(b, dbAt), 0u);
    EXPECT_EQ(wordAt(b, objectAt + 256), 0u);
    // The name opens the record in 16-bit units, so this word is "A" followed by its zero
    // terminator.
    EXPECT_EQ(wordAt(b, objectAt), std::uint32_t(u'A'));
    // A name field with no terminator, as a damaged file may hold.
    for (std::size_t i = 0; i < 160; ++i)
        b[8 + 240 + i] = i % 2 ? 0 : 'N';
    auto to = makeText(u"other");
    ByteCursor in = body(b);
    ASSERT_TRUE(ReadTextRecord(in, *to));
    // The 160 bytes hold 80 units, all overwritten with "N". The reader gives the last one up for
    // a terminator, which leaves 79.
    EXPECT_EQ(to->GetName(), std::u16string(79, u'N'));
    EXPECT_EQ(to->GetDataSourceList()[0].typedAs<DatabaseSourceRecord>()->get(
                  DatabaseSourceRecord::Connection),
              0);
    EXPECT_EQ(
        to->GetDataSourceList()[1].typedAs<ObjectSourceRecord>()->get(ObjectSourceRecord::Link),
        0u);
}

TEST(BinaryRecord, PictureSourcesWriteTheirBytesOnlyWhenTheyTravelWithTheLabel)
{
    auto with = pictureWith(0);
    with->source().block.data()[520] = 0xEE; // a stale pointer slot
    const Bytes a = WritePictureRecord(*with);
    const std::size_t blockAt = 4 + 4 + 4004 + 4;
    // The block starts at 4016 and takes 528 bytes. After it come a four-byte image length, at
    // 4544, and the image itself.
    ASSERT_EQ(a.size(), blockAt + 528 + 4 + tinyPng().size());
    EXPECT_EQ(wordAt(a, blockAt - 4), 528u);
    // The 0xEE planted at 520 must not be written: the eight bytes from there on are stored as 0.
    EXPECT_EQ(wordAt(a, blockAt + 520), 0u);
    EXPECT_EQ(wordAt(a, blockAt + 524), 0u);
    EXPECT_EQ(wordAt(a, blockAt + 528), tinyPng().size());

    const Bytes linked = WritePictureRecord(*pictureWith(1));
    EXPECT_EQ(linked.size(), blockAt + 528); // nothing after the block

    auto to = CreatePictureComponent(nullptr, 0, 0, 4, 4, 8);
    ByteCursor in = body(a);
    ASSERT_TRUE(ReadPictureRecord(in, *to));
    EXPECT_EQ(to->source().image, tinyPng());
    EXPECT_EQ(to->source().block.get(PictureSourceBlock::FilePath), u"/labels/logo.png");
    // No push is made here. The picture reader does it itself, and the engine has then measured
    // the image.
    EXPECT_EQ(JQX_GetPictureAttrib(to->component())->get(PictureAttributeRecord::OrginalWidth), 1);
}

namespace {

// What a reader may change: the record, the sources, the picture source.
template <class M> auto snapshot(const M& m)
{
    // The tuple holds copies, so later changes to the manager do not reach it. The picture source
    // is compared too, since a reader could replace the image before it fails.
    if constexpr (std::is_same_v<M, CPictureManager>)
        return std::make_tuple(m.record(), m.dataSources(), m.source());
    else
        return std::make_tuple(m.record(), m.dataSources());
}

// Tries each proper prefix of a record, from an empty body up to one byte short of the whole. The
// target is reused for all cuts, as none may change it.
template <class M, class Read> void expectEveryCutFails(const Bytes& full, M& target, Read read)
{
    const auto before = snapshot(target);
    const std::span<const std::uint8_t> all(full);
    for (std::size_t cut = 4; cut < full.size(); ++cut) {
        // The cut is counted from the start of the full record, so the four bytes of the kind word
        // are taken off again.
        ByteCursor in(all.subspan(4, cut - 4));
        // ASSERT leaves this helper at the first failure; the long text record would otherwise
        // report thousands of them.
        ASSERT_FALSE(read(in, target)) << "cut at " << cut;
        ASSERT_EQ(in.position(), 0u) << "cut at " << cut;
        ASSERT_TRUE(snapshot(target) == before) << "cut at " << cut;
    }
}

} // namespace

TEST(BinaryRecord, AStreamCutAtAnyByteLeavesTheTargetUnchanged)
{
    auto text = keyboardAndDate();
    auto target = makeText(u"kept");
    expectEveryCutFails(WriteTextRecord(*text), *target, ReadTextRecord);

    auto picture = pictureWith(0);
    auto pictureTarget = CreatePictureComponent(nullptr, 0, 0, 4, 4, 8);
    // Two bytes that are in no record: if a cut read cleared or replaced the image early, the
    // comparison would show it.
    pictureTarget->source().setImage({9, 9});
    expectEveryCutFails(WritePictureRecord(*picture), *pictureTarget, ReadPictureRecord);

    auto box = CreateBoxComponent(nullptr, 0, 0, 4, 4, 8);
    auto boxTarget = CreateBoxComponent(nullptr, 9, 9, 4, 4, 8);
    expectEveryCutFails(WriteBoxRecord(*box), *boxTarget, ReadBoxRecord);
}

TEST(BinaryRecord, WrongLengthsAndHugeCountsFailWithoutChange)
{
    auto text = keyboardAndDate();
    const Bytes good = WriteTextRecord(*text);
    // Overwrites one 32-bit word of a good record; the offsets are those of the keyboard and date
    // layout checked earlier.
    struct Damage
    {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
    };
    // With a count of 3 the two real sources still read well and the third meets the end, so the
    // reader must not hand over the first two. The lengths have to match their record sizes
    // exactly, in both directions.
    const Damage cases[] = {
        {"attribute length one short", 4, 3555},
        {"attribute length of another kind", 4, 3704},
        {"source count past the bytes left", 3564, 0x7FFFFFFF},
        {"source count one too many", 3564, 3},
        {"source record length", 3568, 10299},
        {"typed length of the date", 24176, 1717},
    };
    // Shared by all cases, which is possible because each must leave it unchanged.
    auto target = makeText(u"kept");
    const auto before = snapshot(*target);
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        Bytes bad = good;
        detail::storeLe32(bad.data() + d.offset, d.value);
        ByteCursor in = body(bad);
        EXPECT_FALSE(ReadTextRecord(in, *target));
        EXPECT_EQ(in.position(), 0u);
        EXPECT_TRUE(snapshot(*target) == before);
    }

    // A count of 0x7FFFFFFF with 20 bytes behind it.
    Bytes shortStream(good.begin(), good.begin() + 3564);
    // The first four bytes are 0x7FFFFFFF in little-endian order and the other twenty are zero. At
    // 10300 bytes and more a source, such a count can never fit, so it has to fail without memory
    // being set aside for it.
    const std::uint8_t tail[24] = {0xFF, 0xFF, 0xFF, 0x7F};
    shortStream.insert(shortStream.end(), std::begin(tail), std::end(tail));
    ByteCursor in = body(shortStream);
    EXPECT_FALSE(ReadTextRecord(in, *target));

    // A picture whose image count runs past the end.
    Bytes picture = WritePictureRecord(*pictureWith(0));
    // This is the image length word at 4544, behind the attributes and the block.
    detail::storeLe32(picture.data() + 4 + 4 + 4004 + 4 + 528, 0x7FFFFFFF);
    auto pictureTarget = CreatePictureComponent(nullptr, 0, 0, 4, 4, 8);
    ByteCursor pin = body(picture);
    EXPECT_FALSE(ReadPictureRecord(pin, *pictureTarget));
    EXPECT_TRUE(pictureTarget->source().image.empty());
}

TEST(BinaryRecord, TheTextReaderLeavesThePushToItsCallerAndTheOthersPush)
{
    using Calls = std::vector<std::string>;
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<CComponentManager>()> make;
        // The engine calls expected during the read, in order. An empty list means that the caller
        // still has to push.
        Calls pushes;
    };
    const Case cases[] = {
        {"text", [] { return keyboardAndDate(); }, {}},
        {"barcode",
         [] { return CreateBarcodeComponent(nullptr, 0, 0, 4, 4, 8); },
         {"JQX_SetCodebarAttrib", "DS_SetDataSourceList"}},
        {"line", [] { return CreateLineComponent(nullptr, 0, 0, 4, 4, 8); }, {"JQX_SetLineAttrib"}},
        {"box", [] { return CreateBoxComponent(nullptr, 0, 0, 4, 4, 8); }, {"JQX_SetBoxAttrib"}},
        {"ellipse",
         [] { return CreateEllipseComponent(nullptr, 0, 0, 4, 4, 8); },
         {"JQX_SetEllipseAttrib"}},
        {"picture", [] { return pictureWith(0); }, {"JQX_SetPictureAttrib", "JQX_SetPicture"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto from = c.make();
        const Bytes b = WriteComponentRecord(*from);
        auto to = sameKind(*from);
        // Created after both managers, so that the calls made while building them are not
        // recorded.
        RecordingCalls rec;
        ByteCursor in = body(b);
        ASSERT_TRUE(to->ReadRecordFrom(in));
        EXPECT_EQ(rec.calls, c.pushes);
    }
}
