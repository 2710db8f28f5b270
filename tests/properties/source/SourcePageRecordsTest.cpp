// What the pages leave in the records: nothing when a person only looks, the
// stored value when it is one the page does not offer, and the fixed fields
// cut to their size.

#include "platform/datasource/DataSource.h"
#include "properties/source/CDlgChildKeyboardData.h"

#include "tests/properties/source/SourcePageHarness.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QToolButton>

namespace tk {
namespace {

using test::SourcePageHost;

// A source of the kind, with odd but possible values in every field: numbers
// out of the page's ranges, texts the pages do not offer, processing settings.
DataSource stored(int kind)
{
    DataSource s;
    // The kind is set before the allocation, which is given nothing but the source and so has to
    // pick the typed record from it.
    s.rec.set(DataSourceRecord::Kind, kind);
    AllocTypedSourceRecord(s);
    auto& r = s.rec;
    r.set(DataSourceRecord::FieldId, 77);
    r.set(DataSourceRecord::SharedComponentName, u"shared");
    r.set(DataSourceRecord::ObjContent, u"content");
    r.set(DataSourceRecord::TrimLeftSpaces, 1);
    r.set(DataSourceRecord::CutLeft, 1);
    r.set(DataSourceRecord::CutLeftCount, -3);
    r.set(DataSourceRecord::KeepRightCount, 123456789);
    r.set(DataSourceRecord::UpperCase, 1);
    r.set(DataSourceRecord::LowerCase, 1);
    r.set(DataSourceRecord::MinLengthOn, 1);
    r.set(DataSourceRecord::MinLength, -70000);
    r.set(DataSourceRecord::MaxLength, 9);
    r.set(DataSourceRecord::MaxKeepSide, 5);
    r.set(DataSourceRecord::MinFillSide, 1);
    r.set(DataSourceRecord::FillText, u"*");
    r.set(DataSourceRecord::Prefix, u"[");
    r.set(DataSourceRecord::Suffix, u"]");
    // Bytes of the library's own part.
    r.bytes()[9000] = 0x5A;
    // Each block from here on runs only when typedAs yields a pointer for that record type, so one
    // function can fill sources of different kinds.
    if (auto* t = s.typedAs<ScreenSourceRecord>())
        t->set(ScreenSourceRecord::Text, u"A\r\nB");
    if (auto* t = s.typedAs<DatabaseSourceRecord>()) {
        t->set(DatabaseSourceRecord::Connection, 4711);
        t->set(DatabaseSourceRecord::ConnectionName, u"gone");
        t->set(DatabaseSourceRecord::FieldName, u"code");
        t->set(DatabaseSourceRecord::Direction, 0);
        t->set(DatabaseSourceRecord::Step, -2);
        t->set(DatabaseSourceRecord::AutoReset, 1);
    }
    // Date and time records share the 1716-byte base, and the DateSourceRecord field positions
    // serve both. A null pointer in the pair is skipped.
    for (ByteRecord<1716>* t : std::initializer_list<ByteRecord<1716>*>{
             s.typedAs<DateSourceRecord>(), s.typedAs<TimeSourceRecord>()})
        if (t) {
            t->set(DateSourceRecord::Format, u"(ours)|dd.mm.yyyy");
            t->set(DateSourceRecord::ShiftOn, 1);
            t->set(DateSourceRecord::Shift, -70000);
            t->set(DateSourceRecord::ShiftUnit, 7);
        }
    if (auto* t = s.typedAs<ObjectSourceRecord>()) {
        t->set(ObjectSourceRecord::ObjectName, u"renamed");
        t->set(ObjectSourceRecord::Link, 99u);
        t->set(ObjectSourceRecord::IncreaseStep, 3);
    }
    if (auto* t = s.typedAs<CopiedSourceRecord>())
        t->span(CopiedSourceRecord::Opaque)[5] = 0xEE;
    if (auto* t = s.typedAs<SerialSourceRecord>()) {
        t->set(SerialSourceRecord::CurrentValue, u"A-0099");
        t->set(SerialSourceRecord::Step, 0);
        t->set(SerialSourceRecord::Direction, 7);
        t->set(SerialSourceRecord::ChangeFrequency, -1);
        t->set(SerialSourceRecord::ResetLimitText, u"x");
        t->set(SerialSourceRecord::ChangeCount, 5);
    }
    if (auto* t = s.typedAs<AiCodeSourceRecord>()) {
        t->set(AiCodeSourceRecord::Code, u"999");
        t->set(AiCodeSourceRecord::Description, u"not in the table");
    }
    if (auto* t = s.typedAs<KeyboardSourceRecord>()) {
        t->set(KeyboardSourceRecord::Text, u"sample");
        t->set(KeyboardSourceRecord::Prompt, u"Lot?");
    }
    return s;
}

// Compares with a snapshot after a walk over every source, so a page or panel tab that writes back
// a corrected or cut value while loading fails here. The values from stored make such a write
// visible: a minimum length of -70000, for instance, would come back changed if a control limited
// it and stored the result.
TEST(SourcePageRecords, LookingAtEveryPageAndPanelTabChangesNoByte)
{
    DataSourceList list;
    for (int kind = kSourceScreen; kind <= kSourceKeyboard; ++kind)
        list.push_back(stored(kind));
    // A kind of no page, and a source that lost its typed record.
    list.push_back(stored(42));
    // Its Kind still says date after the typed record is freed, so the page has to show a date
    // source with nothing to read the date fields from.
    DataSource bare = stored(kSourceDate);
    FreeTypedSourceRecord(bare);
    list.push_back(bare);
    const DataSourceList before = list;

    DataSourcePageContext context;
    context.ownName = "me";
    context.components = {{"other", {}}};
    DbConnectionRecord db;
    db.set(DbConnectionRecord::Name, u"first");
    context.connections = {db};
    SourcePageHost host(list, context);
    // The panel comes first because its tab bar has to be visible to take the mouse clicks in the
    // loop, and the host binds the panel to each source the page reports as current.
    host.showPanel();
    for (int row = 0; row < int(before.size()); ++row) {
        host.selectRow(row);
        for (int tab = 0; tab < 4; ++tab)
            host.panelTab(tab);
    }
    // The add row sits just after the last source, so its index equals the number of sources.
    // Going back to row 0 also leaves the add row, and the size check that follows shows that
    // passing through it appended nothing.
    host.selectRow(int(before.size())); // the "add" row
    host.selectRow(0);
    ASSERT_EQ(host.working.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_TRUE(host.working[i].rec == before[i].rec) << "record of source " << i;
        EXPECT_TRUE(host.working[i].typed == before[i].typed) << "typed record of source " << i;
    }
}

TEST(SourcePageRecords, AFormatThePageDoesNotOfferShowsNoRowAndIsKept)
{
    DataSource date = stored(kSourceDate);
    SourcePageHost host({date});
    auto* formats = host.onPage<QListWidget>("1103");
    EXPECT_EQ(formats->count(), 20);
    EXPECT_EQ(formats->currentRow(), -1);
    EXPECT_TRUE(formats->selectedItems().isEmpty());
    // The shift shows as stored, the unknown unit as no unit.
    EXPECT_TRUE(host.onPage<QCheckBox>("1006")->isChecked());
    EXPECT_EQ(host.onPage<CSpinEditEx>("1007")->text(), "-70000");
    EXPECT_EQ(host.onPage<QComboBox>("1005")->currentIndex(), -1);
    EXPECT_EQ(host.working[0], date);
    // A change of the shift alone keeps the format.
    test::retype(host.onPage<CSpinEditEx>("1007")->edit(), "-3");
    // The pointer is taken once and read again after the second edit, so the test counts on the
    // page changing this record in place and not replacing it.
    const auto* r = host.working[0].typedAs<DateSourceRecord>();
    EXPECT_EQ(r->get(DateSourceRecord::Shift), -3);
    EXPECT_EQ(r->get(DateSourceRecord::Format), u"(ours)|dd.mm.yyyy");
    // The amount stops at -65535.
    test::retype(host.onPage<CSpinEditEx>("1007")->edit(), "-70000");
    // The stored -70000 was shown as it stood above, while the same digits typed are held at
    // -65535: the limit works on edits, not on loading.
    EXPECT_EQ(r->get(DateSourceRecord::Shift), -65535);
}

// The typed text has 2046 + 2 + 2 = 2050 UTF-16 units. A cut after 2047 units would keep the first
// half of the surrogate pair, so the record ends at 2046.
TEST(SourcePageRecords, ScreenTextKeepsWhatAContentHolds)
{
    SourcePageHost host;
    host.add(kSourceScreen);
    // The cut falls inside the last pair of surrogates, which is left out whole.
    const QString text = QString(2046, u'x') + QString::fromUtf16(u"\U0001F600") + "yy";
    test::retype(host.onPage<QLineEdit>("1102"), text);
    const auto* r = host.working[0].typedAs<ScreenSourceRecord>();
    // Neither the pair nor the "yy" after it may appear: the unit left free by the dropped pair is
    // not filled from the later text.
    EXPECT_EQ(r->get(ScreenSourceRecord::Text), std::u16string(2046, u'x'));
}

TEST(SourcePageRecords, KeyboardSampleAndPromptKeepTheirFieldSizes)
{
    SourcePageHost host;
    host.add(kSourceKeyboard);
    const QString sample = QString(1100, u'x');
    const QString prompt = QString(200, u'y');
    test::retype(host.onPage<QLineEdit>("1142"), sample);
    test::retype(host.onPage<QLineEdit>("1103"), prompt);
    const auto* r = host.working[0].typedAs<KeyboardSourceRecord>();
    EXPECT_EQ(r->get(KeyboardSourceRecord::Text).size(),
              std::size_t(CDlgChildKeyboardData::kSampleUnits));
    // Pinned as a number, because the comparison above would follow the constant if it changed.
    EXPECT_EQ(CDlgChildKeyboardData::kSampleUnits, 1023);
    EXPECT_EQ(r->get(KeyboardSourceRecord::Prompt).size(),
              std::size_t(CDlgChildKeyboardData::kPromptUnits));
    EXPECT_EQ(CDlgChildKeyboardData::kPromptUnits, 127);
    // The prompt's terminator stays: the last unit of the field is 0.
    const auto bytes = r->bytes();
    // The text field takes 1023 units and a terminator, 1024 * 2 = 2048 bytes, so the prompt
    // starts at byte 2048. Its 127 units and terminator take 256 bytes, which puts the last unit
    // at offsets 254 and 255.
    EXPECT_EQ(bytes[2048 + 254], 0);
    EXPECT_EQ(bytes[2048 + 255], 0);
    // Reopened, the page shows what the record holds.
    host.add(kSourceScreen);
    // Coming from another source makes the page load the record again; without the detour the
    // edits might still hold the text as typed.
    host.selectRow(0);
    EXPECT_EQ(host.onPage<QLineEdit>("1142")->text(), QString(1023, u'x'));
    EXPECT_EQ(host.onPage<QLineEdit>("1103")->text(), QString(127, u'y'));
}

TEST(SourcePageRecords, ANewCounterShowsItsDefaultsAndItsArrowsChangeNothing)
{
    SourcePageHost host;
    host.add(kSourceSerial);
    auto* value = host.onPage<CSpinEditEx>("1105");
    EXPECT_EQ(value->text(), "0001");
    EXPECT_EQ(host.onPage<QLineEdit>("1107")->text(), "1");
    EXPECT_EQ(host.onPage<QLineEdit>("1109")->text(), "1");
    EXPECT_EQ(host.onPage<QComboBox>("1106")->currentIndex(), 0);
    EXPECT_FALSE(host.onPage<QCheckBox>("1108")->isChecked());
    EXPECT_FALSE(host.onPage<QCheckBox>("1110")->isChecked());
    // Three values ahead from 0001 in steps of 1, with the zeros kept to four digits.
    EXPECT_EQ(host.onPage<QLabel>("nextValues")->text(), "0002 0003 0004");
    const DataSourceList before = host.working;
    QTest::mouseClick(value->upArrow(), Qt::LeftButton);
    QTest::mouseClick(value->downArrow(), Qt::LeftButton);
    EXPECT_EQ(value->text(), "0001");
    EXPECT_EQ(host.working, before);
}

TEST(SourcePageRecords, AnIdentifierRowChosenCopiesItsWholeEntry)
{
    SourcePageHost host;
    host.add(kSourceAiCode);
    int count = 0;
    const AiCodeSourceRecord* table = DS_GetAiCodeList(&count);
    ASSERT_EQ(count, 80);
    auto* list = host.onPage<QTreeWidget>("1073");
    ASSERT_EQ(list->topLevelItemCount(), 80);
    // A new source holds the fourth entry, shown selected.
    EXPECT_EQ(*host.working[0].typedAs<AiCodeSourceRecord>(), table[3]);
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 3);
    test::clickRow(list, 4);
    // The whole record is compared, so a page that copied the code but left another field of the
    // old entry would fail.
    EXPECT_EQ(*host.working[0].typedAs<AiCodeSourceRecord>(), table[4]);
    EXPECT_EQ(host.onPage<QLabel>("1071")->text(),
              QString::fromStdU16String(table[4].get(AiCodeSourceRecord::Code)));
    // Shown again, the stored entry's row is at the top of the list.
    host.add(kSourceScreen);
    host.selectRow(0);
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 4);
    // The position is in viewport coordinates, so (1, 1) hits the topmost visible row, wherever
    // the list has scrolled to.
    EXPECT_EQ(list->indexOfTopLevelItem(list->itemAt(1, 1)), 4);
    EXPECT_EQ(*host.working[0].typedAs<AiCodeSourceRecord>(), table[4]);
}

} // namespace
} // namespace tk
