// The in-memory copy of a component: every kind of component, with every
// kind of data source, goes into ComponentData and comes back whole, keyboard
// sources included, whose sample and prompt the binary record has no place
// for.

#include "model/components/ComponentData.h"
#include "model/components/ByteCursor.h"
#include "model/components/ComponentBinaryRecord.h"
#include "model/components/ContentLinks.h"
#include "tests/model/components/TestComponents.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tk;
using namespace tk::test;

namespace {

// One source of every kind, each with something of its own in its typed
// record and in the processing fields of its main record.
DataSourceList everySourceKind()
{
    // The nine sources differ in kind and content, so one that is lost, swapped or given the wrong
    // typed record breaks the comparison.
    DataSourceList list;
    list.push_back(screenSource(u"screen"));
    DataSource db = typedSource(kSourceDatabase);
    db.typedAs<DatabaseSourceRecord>()->set(DatabaseSourceRecord::ConnectionName, u"Stock");
    db.typedAs<DatabaseSourceRecord>()->set(DatabaseSourceRecord::FieldName, u"Price");
    list.push_back(db);
    DataSource date = typedSource(kSourceDate);
    date.typedAs<DateSourceRecord>()->set(DateSourceRecord::Format, u"|yyyy-mm-dd");
    date.typedAs<DateSourceRecord>()->set(DateSourceRecord::Shift, 3);
    list.push_back(date);
    DataSource time = typedSource(kSourceTime);
    time.typedAs<TimeSourceRecord>()->set(TimeSourceRecord::Format, u"|hh:nn");
    list.push_back(time);
    list.push_back(objectSource(u"Other"));
    DataSource copied = typedSource(kSourceCopied);
    // Set as a raw byte, without a named field: the copy has to carry the whole record and not
    // just known fields.
    copied.typedAs<CopiedSourceRecord>()->data()[17] = 0x5A;
    list.push_back(copied);
    DataSource serial = typedSource(kSourceSerial);
    serial.typedAs<SerialSourceRecord>()->set(SerialSourceRecord::CurrentValue, u"0042");
    serial.typedAs<SerialSourceRecord>()->set(SerialSourceRecord::Step, 5);
    list.push_back(serial);
    list.push_back(typedSource(kSourceAiCode));
    list.push_back(keyboardSource(u"Lot 7", u"Lot number?"));
    // Prefixes run from "a" to "i" and the trim flag alternates between 0 and 1, which ties the
    // processing fields to their place in the list.
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].rec.set(DataSourceRecord::Prefix, std::u16string(1, char16_t(u'a' + i)));
        list[i].rec.set(DataSourceRecord::TrimLeftSpaces, std::int32_t(i % 2));
    }
    return list;
}

// These image bytes are never a complete picture; they need to be copied, not shown. The database
// binding is kept beside the block and has to come along as well.
std::unique_ptr<CPictureManager> picture(std::int32_t sourceKind)
{
    auto m = CreatePictureComponent(nullptr, 3, 4, 4, 4, 8);
    m->source().block.set(PictureSourceBlock::SourceKind, sourceKind);
    m->source().block.set(PictureSourceBlock::FilePath, u"/labels/logo.png");
    m->source().setImage({0x89, 'P', 'N', 'G', 1, 2, 3});
    DatabaseSourceRecord binding;
    binding.set(DatabaseSourceRecord::FieldName, u"Photo");
    m->source().database = binding;
    m->PushAttributes();
    return m;
}

struct Case
{
    const char* name;
    // Builds a new component on each call. The test calls it twice for a case: once for the
    // original and once for the manager that is overwritten.
    std::function<std::unique_ptr<CComponentManager>()> make;
};

const Case kCases[] = {
    {"text with every source kind",
     [] {
         auto m = makeText();
         setSources(*m, everySourceKind());
         m->SetName(u"Text7");
         m->PushAttributes();
         return std::unique_ptr<CComponentManager>(std::move(m));
     }},
    {"barcode with a keyboard source",
     [] {
         auto m = CreateBarcodeComponent(nullptr, 5, 6, 4, 4, 8);
         setSources(*m, {screenSource(u"4006381"), keyboardSource(u"33393", u"Check digits?")});
         m->SetName(u"Code1");
         return std::unique_ptr<CComponentManager>(std::move(m));
     }},
    {"rfid field with every source kind",
     [] {
         auto m = CreateRfidComponent(nullptr, 1, 1, 4, 4, 8);
         // The pull comes before the edits, since it refreshes the manager's record and could undo
         // a link or name set earlier.
         m->PullAttributes();
         m->SetRfidLink(1);
         m->SetName(u"Tag1");
         setSources(*m, everySourceKind());
         return std::unique_ptr<CComponentManager>(std::move(m));
     }},
    {"line",
     [] {
         return std::unique_ptr<CComponentManager>(CreateLineComponent(nullptr, 1, 2, 4, 4, 8));
     }},
    {"box",
     [] {
         auto m = CreateBoxComponent(nullptr, 1, 2, 4, 4, 8);
         m->record().set(BoxAttributeRecord::Radius, 1.5f);
         m->SetName(u"Frame");
         m->PushAttributes();
         return std::unique_ptr<CComponentManager>(std::move(m));
     }},
    {"ellipse",
     [] {
         return std::unique_ptr<CComponentManager>(CreateEllipseComponent(nullptr, 7, 8, 4, 4, 8));
     }},
    {"picture with its image", [] { return std::unique_ptr<CComponentManager>(picture(0)); }},
    {"linked picture", [] { return std::unique_ptr<CComponentManager>(picture(1)); }},
};

} // namespace

TEST(ComponentData, EveryKindAndEverySourceComesBackWhole)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto m = c.make();
        const ComponentData copy = SnapshotComponent(*m);
        EXPECT_EQ(copy.kind, m->kind());
        // The attributes are the record of that kind as raw bytes, so their size is fixed by the
        // kind. ApplyComponentData and MakeDetachedComponent refuse another size.
        EXPECT_EQ(copy.attributes.size(), ManagerRecordSize(m->kind()));
        EXPECT_EQ(copy.sources, m->GetDataSourceList());

        // A detached manager made from the copy gives the same copy.
        const auto detached = MakeDetachedComponent(copy);
        ASSERT_NE(detached, nullptr);
        // Zero means that no engine component stands behind this manager: what it returns comes
        // from the copy alone.
        EXPECT_EQ(detached->component(), 0u);
        EXPECT_EQ(detached->GetName(), m->GetName());
        EXPECT_TRUE(SnapshotComponent(*detached) == copy);

        // Made anew in the engine (as a paste or an undo does), every source
        // keeps its typed record and the picture its image and binding.
        const auto placed = InstantiateComponent(nullptr, *detached, 4, 4, 8);
        // An RFID field is not placed in the engine by this call, so null is the right answer, and
        // the rest of the loop is skipped for it.
        if (m->kind() == ComponentKind::Rfid) {
            EXPECT_EQ(placed, nullptr);
            continue;
        }
        ASSERT_NE(placed, nullptr);
        const ComponentData again = SnapshotComponent(*placed);
        EXPECT_EQ(placed->GetName(), m->GetName());
        // Sources and picture parts are compared one by one; the attributes are not compared here,
        // apart from the name.
        EXPECT_EQ(again.sources, copy.sources);
        EXPECT_TRUE(again.pictureSource == copy.pictureSource);
        EXPECT_EQ(again.pictureBytes, copy.pictureBytes);
        EXPECT_EQ(again.pictureDatabase, copy.pictureDatabase);

        // Onto another manager of the kind, pushed to its engine component.
        auto other = c.make();
        // Without another name the check below would pass even if nothing had been applied.
        other->SetName(u"Renamed");
        ASSERT_TRUE(ApplyComponentData(copy, *other, true));
        // Reads the attributes back from the engine component. The name can match afterwards only
        // if the push asked for with "true" arrived there.
        other->PullAttributes();
        EXPECT_EQ(other->GetName(), m->GetName());
        EXPECT_EQ(SnapshotComponent(*other).sources, copy.sources);
    }
}

TEST(ComponentData, KeepsWhatTheBinaryRecordLoses)
{
    auto m = makeText();
    setSources(*m, {keyboardSource(u"Lot 7", u"Lot number?"), screenSource(u"!")});
    const ComponentData copy = SnapshotComponent(*m);
    const auto back = MakeDetachedComponent(copy);
    ASSERT_NE(back, nullptr);
    // The typed record is fetched as a pointer that is null when the source has none, so it is
    // checked before use.
    const KeyboardSourceRecord* kept = back->GetDataSourceList()[0].typedAs<KeyboardSourceRecord>();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->get(KeyboardSourceRecord::Text), u"Lot 7");
    EXPECT_EQ(kept->get(KeyboardSourceRecord::Prompt), u"Lot number?");

    // The binary record, our stored form, has no place for them.
    const std::vector<std::uint8_t> record = WriteTextRecord(*m);
    // Skips the kind word, which the reader does not expect.
    ByteCursor in(std::span<const std::uint8_t>(record).subspan(4));
    auto read = makeText();
    ASSERT_TRUE(ReadTextRecord(in, *read));
    const KeyboardSourceRecord* stored =
        read->GetDataSourceList()[0].typedAs<KeyboardSourceRecord>();
    // The reader still supplies a typed record, but an empty one, so the source can take an answer
    // again while the old prompt is gone.
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->get(KeyboardSourceRecord::Prompt), u"");
}

TEST(ComponentData, AWrongKindOrRecordSizeChangesNothing)
{
    auto text = makeText(u"Keep");
    const ComponentData before = SnapshotComponent(*text);
    // The box lives just for this statement; the copy owns its data and outlasts it.
    ComponentData box = SnapshotComponent(*CreateBoxComponent(nullptr, 0, 0, 4, 4, 8));
    EXPECT_FALSE(ApplyComponentData(box, *text, true));
    ComponentData cut = before;
    // One byte short is enough to be refused, both when applied to a manager and when a detached
    // one is made.
    cut.attributes.pop_back();
    EXPECT_FALSE(ApplyComponentData(cut, *text, true));
    EXPECT_EQ(MakeDetachedComponent(cut), nullptr);
    // A default copy names no kind that a manager could be made for.
    ComponentData unknown;
    EXPECT_EQ(MakeDetachedComponent(unknown), nullptr);
    // Compared after both refusals, so a partial change by either of them would be seen.
    EXPECT_TRUE(SnapshotComponent(*text) == before);
}
