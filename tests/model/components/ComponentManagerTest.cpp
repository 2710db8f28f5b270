/*
 * Checks component managers by what they hold and by the exact order of the engine (JQX_) and
 * data-source (DS_) calls they cause. A manager keeps a mirror, its attribute record and source
 * list. A push writes the mirror out, a pull reads it back, and a content refresh turns the
 * sources into the engine's text. A RecordingCalls object notes calls from its construction on, so
 * tests create it after their set-up and the expected lists begin with the step under test.
 */
#include "model/components/ComponentManagerExports.h"
#include "model/components/ContentLinks.h"
#include "tests/model/components/RecordingCalls.h"
#include "tests/model/components/TestComponents.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tk;
using namespace tk::test;
using Calls = std::vector<std::string>;

namespace {

// One factory run: the trace label, the call to make and the full call sequence it must cause. The
// function returns the base pointer, so managers of different kinds fit into one table.
struct FactoryCase
{
    const char* name;
    std::function<std::unique_ptr<CComponentManager>()> create;
    Calls expected;
};

} // namespace

TEST(ComponentFactories, CallTheEngineAndDataSourcesInOrder)
{
    JqxDevice* dc = nullptr;
    const FactoryCase cases[] = {
        {"text",
         [] { return CreateTextComponent(1, 2, std::nullopt, 4, 4, 8); },
         {"JQX_AddText", "JQX_SetContent", "JQX_SetScale", "JQX_SetDpi",
          "DS_CreateDataSourceManager", "JQX_GetTextAttrib", "DS_GetTextDataSourceList"}},
        {"barcode",
         [&] { return CreateBarcodeComponent(dc, 1, 2, 4, 4, 8); },
         {"JQX_AddCodebar", "JQX_SetDpi", "JQX_SetScale", "JQX_SetContent", "JQX_Encode",
          "JQX_GetCodebarAttrib", "DS_CreateDataSourceManager", "DS_GetTextDataSourceList"}},
        {"box",
         [&] { return CreateBoxComponent(dc, 1, 2, 4, 4, 8); },
         {"JQX_AddBox", "JQX_SetScale", "JQX_SetDpi", "JQX_GetBoxAttrib", "JQX_GetBoxAttrib"}},
        {"ellipse",
         [&] { return CreateEllipseComponent(dc, 1, 2, 4, 4, 8); },
         {"JQX_AddEllipse", "JQX_SetScale", "JQX_SetDpi", "JQX_GetEllipseAttrib",
          "JQX_GetEllipseAttrib"}},
        {"line",
         [&] { return CreateLineComponent(dc, 1, 2, 4, 4, 8); },
         {"JQX_AddLine", "JQX_SetScale", "JQX_SetDpi", "JQX_GetLineAttrib", "JQX_GetLineAttrib"}},
        {"picture",
         [&] { return CreatePictureComponent(dc, 1, 2, 4, 4, 8); },
         {"JQX_AddPicture", "JQX_SetScale", "JQX_SetDpi", "JQX_GetPictureAttrib"}},
        {"rfid",
         [&] { return CreateRfidComponent(dc, 1, 2, 4, 4, 8); },
         {"JQX_AddRfid", "JQX_SetScale", "JQX_SetDpi", "JQX_SetContent", "JQX_Encode",
          "DS_CreateDataSourceManager"}},
    };
    for (const FactoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case, made before the factory runs, so the list holds this
        // creation and nothing from the case before.
        RecordingCalls rec;
        auto m = c.create();
        ASSERT_NE(m, nullptr);
        EXPECT_NE(m->component(), 0u);
        // Whole lists are compared, so an extra, missing or swapped call fails. The order differs
        // by kind: text sets the scale before the DPI, barcode the DPI before the scale.
        EXPECT_EQ(rec.calls, c.expected);
        EXPECT_EQ(rec.lastDpi, 8);
        // The destructor releases the data-source manager first, then the
        // component.
        rec.clear();
        // Has to be read before the reset, which leaves no manager to ask. Box, ellipse, line and
        // picture create no data-source manager, so for them a single release is expected.
        const bool hasSources = m->dataSourceManager() != 0;
        m.reset();
        if (hasSources)
            EXPECT_EQ(rec.calls, (Calls{"DS_ReleaseDataSourceManager", "JQX_ReleaseComponent"}));
        else
            EXPECT_EQ(rec.calls, (Calls{"JQX_ReleaseComponent"}));
    }
}

// With nullopt as content the factory supplies a sample, line ending included. It must reach the
// engine and the data-source manager alike, and the mirror must show it as a single screen source.
TEST(ComponentFactories, ATextWithoutContentShowsTheSample)
{
    auto m = CreateTextComponent(0, 0, std::nullopt, 4, 4, 8);
    EXPECT_EQ(engineContent(*m), u"样本文本本\n\r");
    EXPECT_EQ(DS_GetObjectContent(m->dataSourceManager()), u"样本文本本\n\r");
    // ASSERT stops the test here, because the next line indexes the first element and an empty
    // list has none.
    ASSERT_EQ(m->GetDataSourceList().size(), 1u);
    EXPECT_EQ(m->GetDataSourceList()[0].kind(), kSourceScreen);
}

// The RFID factory does not read the engine's record, so the mirror starts at its default. The
// link is written straight into the engine's record, past the manager, and shows up in the manager
// after the pull.
TEST(ComponentFactories, AnRfidRecordStaysZeroedUntilThePull)
{
    auto m = CreateRfidComponent(nullptr, 0, 0, 4, 4, 8);
    EXPECT_EQ(m->record(), RfidAttributeRecord{});
    JQX_GetRfidAttrib(m->component())->set(RfidAttributeRecord::RfidLink, 1);
    m->PullAttributes();
    EXPECT_EQ(m->GetRfidLink(), 1);
}

// A clone carries the record and the source list but owns nothing in the libraries: both of its
// handles are 0 until it is instantiated. RFID has no clone, and instantiating one gives null as
// well.
TEST(ComponentClone, GivesADetachedCopyAndNullForRfid)
{
    auto text = makeText(u"Clone me");
    text->SetName(u"Text7");
    text->PushAttributes();
    auto copy = text->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->kind(), ComponentKind::Text);
    EXPECT_EQ(copy->component(), 0u);
    EXPECT_EQ(copy->dataSourceManager(), 0u);
    EXPECT_EQ(static_cast<CTextManager&>(*copy).record(), text->record());
    EXPECT_EQ(copy->GetDataSourceList(), text->GetDataSourceList());

    auto rfid = CreateRfidComponent(nullptr, 0, 0, 4, 4, 8);
    EXPECT_EQ(rfid->Clone(), nullptr);

    RecordingCalls rec;
    EXPECT_EQ(InstantiateComponent(nullptr, *rfid, 4, 4, 8), nullptr);
    EXPECT_TRUE(rec.calls.empty()); // nothing is called for RFID
}

// Instantiating creates the engine component and its data-source manager, pushes the record and
// the sources, sets scale and DPI, and then refreshes the content. The refresh accounts for the
// last calls up to the first JQX_Encode; the second JQX_Encode is one more call after it.
TEST(ComponentClone, InstantiatePushesThenScalesAndRefreshes)
{
    auto text = makeText(u"Placed");
    auto detached = text->Clone();
    RecordingCalls rec;
    // A DPI of 7.6 tells rounding from truncation: rounding gives 8, cutting off would give 7.
    auto placed = InstantiateComponent(nullptr, *detached, 5, 6, 7.6f);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(rec.calls,
              (Calls{"JQX_AddText", "DS_CreateDataSourceManager", "JQX_SetTextAttrib",
                     "DS_SetDataSourceList", "JQX_SetScale", "JQX_SetDpi", "DS_UpdateContent",
                     "DS_GetObjectContent", "JQX_SetContent", "JQX_Encode", "JQX_Encode"}));
    EXPECT_EQ(rec.lastDpi, 8); // 7.6 rounded
    EXPECT_EQ(engineContent(*placed), u"Placed");
    EXPECT_NE(placed->component(), text->component());
}

// A default-constructed manager has no engine component. Load and pull must then make no call and
// keep the record; the font size of 12.5 is set first so that a reset to defaults would show.
TEST(ComponentRecords, TextLoadWithoutAComponentLeavesTheRecord)
{
    CTextManager detached;
    detached.record().set(TextAttributeRecord::FontSize, 12.5f);
    const TextAttributeRecord before = detached.record();
    RecordingCalls rec;
    detached.LoadAttributes();
    detached.PullAttributes();
    EXPECT_EQ(detached.record(), before);
    EXPECT_TRUE(rec.calls.empty());
}

// Unlike text, a barcode pull without a component skips only the attribute read. It still asks for
// the source list, and the empty answer replaces the stale entry.
TEST(ComponentRecords, BarcodePullWithoutAComponentStillAsksForItsList)
{
    CCodebarManager detached;
    detached.GetDataSourceList().push_back(screenSource(u"stale"));
    RecordingCalls rec;
    detached.PullAttributes();
    EXPECT_EQ(rec.calls, (Calls{"DS_GetTextDataSourceList"}));
    EXPECT_TRUE(detached.GetDataSourceList().empty());
}

TEST(ComponentRecords, NamesAreCutToTheirFieldAndTextNamesReachTheEngine)
{
    auto text = makeText();
    // The three flags get different values before the long name is set, so a name running past its
    // field would overwrite them and a mix-up between them would show. The field spans bytes 240
    // to 399, which is 80 UTF-16 units, and 79 of them hold the name.
    text->SetPrintVariable(1);
    text->record().set(TextAttributeRecord::NonPrintElement, 7);
    text->record().set(TextAttributeRecord::PrintAsInstruct, 9);
    text->SetName(std::u16string(200, u'N'));
    EXPECT_EQ(text->GetName(), std::u16string(79, u'N'));
    // The flags after the name at 240 are where they were: 400, 404 and 408.
    const std::uint8_t* bytes = text->record().data();
    EXPECT_EQ(bytes[400], 7);
    EXPECT_EQ(bytes[404], 1);
    EXPECT_EQ(bytes[408], 9);
    EXPECT_TRUE(text->IsPrintVariable());
    // SetName stores the record into the engine's at once.
    EXPECT_EQ(JQX_GetComponentName(text->component()), std::u16string(79, u'N'));
}

// SetLeft acts on the engine at once through a single move, with no push of the record, and the
// manager and the engine then report the same position.
TEST(ComponentRecords, BarcodeSetLeftMovesTheComponent)
{
    auto code = CreateBarcodeComponent(nullptr, 1, 2, 4, 4, 8);
    RecordingCalls rec;
    code->SetLeft(15);
    EXPECT_EQ(rec.calls, (Calls{"JQX_MoveTo"}));
    EXPECT_FLOAT_EQ(JQX_GetComponentLeft(code->component()), 15);
    EXPECT_FLOAT_EQ(code->GetLeft(), 15);
}

TEST(ComponentRecords, PushedRecordsKeepTheEnginesUnnamedBytes)
{
    auto box = CreateBoxComponent(nullptr, 1, 2, 4, 4, 8);
    // Bytes no field names (between the common block and Thickness) belong to
    // the engine; a pull, a clone and a push must carry them unchanged.
    box->record().data()[300] = 0xA5;
    box->record().data()[1500] = 0x5A;
    box->PushAttributes();
    box->PullAttributes();
    EXPECT_EQ(box->record().data()[300], 0xA5);
    // The byte at 300 has been through push and pull. The one at 1500 also goes through the clone
    // and the new component's push, and is read from the engine's own record at the end.
    auto copy = box->Clone();
    auto placed = InstantiateComponent(nullptr, *copy, 4, 4, 8);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(JQX_GetBoxAttrib(placed->component())->data()[1500], 0x5A);
}

// Different kinds are refused with -1. Two RFID components count as a match and give 0, yet no
// call is made and the target keeps its link of 0.
TEST(ComponentCopies, KindsMustMatchAndRfidCopiesNothing)
{
    auto text = makeText();
    auto box = CreateBoxComponent(nullptr, 0, 0, 4, 4, 8);
    EXPECT_EQ(CopyComponentAttributes(*text, *box), -1);

    auto a = CreateRfidComponent(nullptr, 0, 0, 4, 4, 8);
    auto b = CreateRfidComponent(nullptr, 0, 0, 4, 4, 8);
    a->SetRfidLink(1);
    RecordingCalls rec;
    EXPECT_EQ(CopyComponentAttributes(*a, *b), 0);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(b->GetRfidLink(), 0);
}

// The first two expected calls pull the source up to date, the last two push the result into the
// target. The target ends with the source's two entries in place of its own content.
TEST(ComponentCopies, TextCopyPullsCopiesAndPushesWithTheSourceCount)
{
    auto from = makeText(u"From");
    setSources(*from, {screenSource(u"x"), typedSource(kSourceSerial)});
    auto to = makeText(u"To");
    RecordingCalls rec;
    EXPECT_EQ(CopyComponentAttributes(*from, *to), 0);
    EXPECT_EQ(rec.calls, (Calls{"JQX_GetTextAttrib", "DS_GetTextDataSourceList",
                                "JQX_SetTextAttrib", "DS_SetDataSourceList"}));
    EXPECT_EQ(to->dataSourceCount(), 2);
    EXPECT_EQ(to->GetDataSourceList(), from->GetDataSourceList());
    // The copy is deep: a change to the target's counter leaves the source's.
    to->GetDataSourceList()[1].typedAs<SerialSourceRecord>()->set(SerialSourceRecord::CurrentValue,
                                                                  u"0099");
    EXPECT_EQ(from->GetDataSourceList()[1].typedAs<SerialSourceRecord>()->get(
                  SerialSourceRecord::CurrentValue),
              u"0001");
    // Copying onto itself keeps everything.
    CopyTextAttributes(*from, *from);
    EXPECT_EQ(from->GetDataSourceList().size(), 2u);
}

// Text and RFID have separate copy functions, so both run through the same steps. The target
// starts with real content, because an empty target would pass even if the copy left old sources
// alone.
TEST(ComponentCopies, ASourceWithoutDataSourcesLeavesTheTargetWithNone)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<CComponentManager>(std::u16string_view)> make;
        std::function<void(CComponentManager&, CComponentManager&)> copy;
    };
    const Case cases[] = {
        {"text", [](std::u16string_view content) { return makeText(content); },
         [](CComponentManager& from, CComponentManager& to) {
             // A dynamic_cast to a reference throws on the wrong type, so a wrongly paired case
             // fails instead of running on the wrong manager.
             CopyTextAttributes(dynamic_cast<CTextManager&>(from), dynamic_cast<CTextManager&>(to));
         }},
        {"rfid",
         [](std::u16string_view content) {
             std::unique_ptr<CComponentManager> m = CreateRfidComponent(nullptr, 0, 0, 4, 4, 8);
             setSources(*m, {screenSource(content)});
             // Setting the sources does not by itself stand in for a refresh; this puts the text
             // into the engine, where the check for "Old" looks for it.
             RefreshComponentContent(m.get());
             return m;
         },
         [](CComponentManager& from, CComponentManager& to) {
             CopyRfidAttributes(dynamic_cast<CRfidManager&>(from), dynamic_cast<CRfidManager&>(to));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto from = c.make(u"From");
        setSources(*from, {});
        auto to = c.make(u"Old");
        ASSERT_EQ(engineContent(*to), u"Old");
        c.copy(*from, *to);
        EXPECT_TRUE(to->GetDataSourceList().empty());
        EXPECT_EQ(to->dataSourceCount(), 0);
        // The library holds no source either: the old text is gone.
        to->PullAttributes();
        EXPECT_TRUE(to->GetDataSourceList().empty());
        RefreshComponentContent(to.get());
        EXPECT_EQ(engineContent(*to), u"");
    }
}

// The target starts with three bytes and a database record, the source with neither, so the copy
// has to clear both and set the byte count to 0. No attribute read is expected, unlike in the text
// copy.
TEST(ComponentCopies, PictureWithoutBytesGivesCountZeroAndSelfCopyKeepsBytes)
{
    auto from = CreatePictureComponent(nullptr, 0, 0, 4, 4, 8);
    auto to = CreatePictureComponent(nullptr, 0, 0, 4, 4, 8);
    to->source().setImage({1, 2, 3});
    to->source().database = DatabaseSourceRecord{};
    RecordingCalls rec;
    CopyPictureAttributes(*from, *to);
    EXPECT_EQ(rec.calls, (Calls{"JQX_SetPictureAttrib", "JQX_SetPicture"}));
    EXPECT_TRUE(to->source().image.empty());
    EXPECT_EQ(to->source().block.get(PictureSourceBlock::ImageByteCount), 0u);
    EXPECT_FALSE(to->source().database.has_value());

    to->source().setImage({4, 5});
    // With source and target the same object, clearing the target before reading the source would
    // lose the two bytes.
    CopyPictureAttributes(*to, *to);
    EXPECT_EQ(to->source().image, (std::vector<std::uint8_t>{4, 5}));
}

TEST(ComponentDataSources, SteppingAndEditingRefreshTheMirror)
{
    // A counter and a keyboard input: the answer goes into the mirror and is
    // pushed on every label. The mirror must follow each step, or the push
    // would set the counter back and every label would print 0001.
    auto text = makeText();
    DataSource keyboard = typedSource(kSourceKeyboard);
    setSources(*text, {typedSource(kSourceSerial), keyboard});
    std::vector<std::u16string> printed;
    // Each turn stores the answer, pushes, refreshes, reads the label and only then steps the
    // counter. The first label is 0001A; the step makes the counter 0002, which the next push
    // sends along with B.
    for (const char16_t* answer : {u"A", u"B", u"C"}) {
        text->GetDataSourceList()[1].typedAs<KeyboardSourceRecord>()->set(
            KeyboardSourceRecord::Text, answer);
        text->PushAttributes();
        RefreshComponentContent(text.get());
        printed.push_back(engineContent(*text));
        EXPECT_TRUE(text->IncreaseParameters());
    }
    EXPECT_EQ(printed, (std::vector<std::u16string>{u"0001A", u"0002B", u"0003C"}));

    auto edited = makeText(u"before");
    EXPECT_TRUE(edited->SetContentText(0, u"after"));
    // The push sends the mirror, so the new text survives only if SetContentText changed the
    // mirror too; otherwise "before" would come back.
    edited->PushAttributes();
    RefreshComponentContent(edited.get());
    EXPECT_EQ(engineContent(*edited), u"after");
}

// The created object is a raw pointer that the caller hands back to DestroyComponentManager, which
// must also accept null.
TEST(ComponentManagerExports, CreateAndDestroy)
{
    ComponentManagerImpl* object = CreateComponentManager();
    ASSERT_NE(object, nullptr);
    EXPECT_NE(dynamic_cast<ComponentAssemble*>(object), nullptr);
    object->Reserved1();
    object->Reserved2();
    DestroyComponentManager(object);
    DestroyComponentManager(nullptr);
}
