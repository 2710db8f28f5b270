/*
 * Checks a page both through its typed fields and through the raw bytes of its record. A page is a
 * record of fixed layout with the decoration pictures held beside it, one slot for each of four
 * kinds. Copies own their pictures, and replacing the record leaves the pictures alone. The
 * offsets used here are part of the stored layout, so moving a field breaks these tests.
 */
#include "model/Page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using tk::CPage;
using tk::DecorationKind;
using tk::PageRecord;

namespace {

// Gives the bit pattern of a float, so that floats and integers can be compared in one table;
// 72.0f gives 0x42900000. Copying the bytes avoids reading a float through a pointer of another
// type.
std::uint32_t bitsOf(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

} // namespace

TEST(Page, NewPageIsOneLabelOf72By76At203DpiOnGapMedia)
{
    const CPage page;
    const PageRecord& r = page.record();
    // Offset -> the 32-bit value a new page holds there; every other byte is zero.
    const std::map<std::size_t, std::uint32_t> expected{
        {0, bitsOf(72.0f)},   {4, bitsOf(76.0f)},    {8, bitsOf(72.0f)}, {12, bitsOf(76.0f)},
        {16, 203},            {20, 1},               {24, 2},            {28, 8},
        {100, 1},             {104, 1},              {260, bitsOf(100.0f)},
        {264, bitsOf(1000.0f)},
    };
    // Walks the whole record in steps of four bytes, so its size must be a multiple of four. An
    // offset missing from the table must hold zero: a new field with another default needs an
    // entry there.
    for (std::size_t off = 0; off < PageRecord::size(); off += 4) {
        std::uint32_t v;
        std::memcpy(&v, r.data() + off, 4); // the build is little-endian, as the record
        const auto it = expected.find(off);
        EXPECT_EQ(v, it == expected.end() ? 0u : it->second) << "offset " << off;
    }
    EXPECT_EQ(r.get(PageRecord::PageWidth), 72.0f);
    EXPECT_EQ(r.get(PageRecord::LabelHeight), 76.0f);
    EXPECT_EQ(r.get(PageRecord::GapKind), 1);
    EXPECT_EQ(r.get(PageRecord::Speed), 2);
    EXPECT_EQ(r.get(PageRecord::Density), 8);
    EXPECT_EQ(page.dotsPerMm(), 8);
    EXPECT_TRUE(r == CPage::defaultRecord());
}

TEST(Page, DotsPerMillimetreFollowTheResolution)
{
    // Dots per millimetre are the resolution over 25.4, rounded to the nearest whole number: 300
    // gives 11.8 and so 12, 600 gives 23.6 and so 24. Cutting off the fraction would give 11 and
    // 23. Zero stays zero.
    const std::pair<int, int> cases[] = {{203, 8}, {254, 10}, {300, 12}, {600, 24}, {0, 0}};
    CPage page;
    for (const auto& [dpi, dpm] : cases) {
        page.record().set(PageRecord::Dpi, dpi);
        EXPECT_EQ(page.dotsPerMm(), dpm) << dpi << " dpi";
    }
}

TEST(Page, CopiesNeverShareTheDecorationPictures)
{
    CPage a;
    a.record().set(PageRecord::BackgroundOn, 1);
    a.record().set(PageRecord::BackgroundByteCount, 3);
    a.setDecorationBytes(DecorationKind::Background, {1, 2, 3});
    a.setDecorationBytes(DecorationKind::LeftLace, {4, 5});
    a.setDecorationBytes(DecorationKind::RightLace, {4, 5});

    CPage b = a;
    EXPECT_TRUE(b == a);
    // Equal contents are not enough: the buffers must differ, or a change through one page would
    // show in the other.
    EXPECT_NE(b.decorationBytes(DecorationKind::Background).data(),
              a.decorationBytes(DecorationKind::Background).data());

    // Releasing the copy's pictures and changing its record leaves the original whole.
    b.clearAllDecorationBytes();
    b.record().set(PageRecord::BackgroundOn, 0);
    EXPECT_EQ(a.decorationBytes(DecorationKind::Background), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(a.decorationBytes(DecorationKind::LeftLace), (std::vector<std::uint8_t>{4, 5}));
    EXPECT_EQ(a.record().get(PageRecord::BackgroundOn), 1);

    // Assigning back and destroying both is clean (checked under the sanitizers).
    a = b;
    EXPECT_TRUE(a.decorationBytes(DecorationKind::Background).empty());
    CPage c(std::move(b));
    // Clearing a slot that is already empty changes nothing, so the moved page still equals `a`.
    c.clearDecorationBytes(DecorationKind::TailStrip);
    EXPECT_TRUE(c == a);
}

TEST(Page, KindsWithoutASlotGiveNothing)
{
    CPage page;
    // 3 is the value of a kind that has no slot. Setting it is ignored, and the loop below shows
    // that the bytes did not land in another kind's slot.
    const auto topLace = static_cast<DecorationKind>(3);
    page.setDecorationBytes(topLace, {9, 9});
    EXPECT_TRUE(page.decorationBytes(topLace).empty());
    for (auto kind : {DecorationKind::Background, DecorationKind::LeftLace,
                      DecorationKind::RightLace, DecorationKind::TailStrip})
        EXPECT_TRUE(page.decorationBytes(kind).empty());
    page.setDecorationBytes(DecorationKind::TailStrip, {7});
    EXPECT_EQ(page.decorationBytes(DecorationKind::TailStrip), std::vector<std::uint8_t>{7});
    EXPECT_TRUE(page.decorationBytes(DecorationKind::Background).empty());
}

TEST(Page, SetRecordClearsThePointerSlots)
{
    PageRecord stored = CPage::defaultRecord();
    // Pointer values a 32-bit writer may have left in the picture slots.
    for (std::size_t off : {228u, 232u, 236u, 244u})
        std::memset(stored.data() + off, 0xCD, 4);
    stored.set(PageRecord::LeftLaceByteCount, 10);

    CPage page;
    page.setDecorationBytes(DecorationKind::LeftLace, {1});
    page.setRecord(stored);
    EXPECT_EQ(page.record().get(PageRecord::BackgroundBytes), 0u);
    EXPECT_EQ(page.record().get(PageRecord::LeftLaceBytes), 0u);
    EXPECT_EQ(page.record().get(PageRecord::RightLaceBytes), 0u);
    EXPECT_EQ(page.record().get(PageRecord::TailStripBytes), 0u);
    // The byte count is kept as stored, even though the picture held beside the record has one
    // byte and not ten.
    EXPECT_EQ(page.record().get(PageRecord::LeftLaceByteCount), 10);
    // The pictures beside the record are not the record's to replace.
    EXPECT_EQ(page.decorationBytes(DecorationKind::LeftLace), std::vector<std::uint8_t>{1});
}
