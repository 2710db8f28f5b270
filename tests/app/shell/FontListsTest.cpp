// The font-name and font-size boxes: the sizes offered for system and bitmap
// fonts, the order and uniqueness of the names, and that showing a selection
// again and again never makes a box grow or sends a change.

#include "app/shell/FontLists.h"
#include "app/shell/FontSizes.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>
#include <QStringList>

#include <set>
#include <string>
#include <vector>

namespace {

using tk::LogFontW;
using tk::shell::FontKind;
using tk::shell::FontLists;

// The tail follows whatever list comes before it, without being sorted or merged into it. A head
// that ends in 85, as for a 24-dot cell at 203 dpi, is therefore followed by 84.
const std::vector<int> kTail{84,  96,  108, 120, 132, 144, 156, 168, 180, 182,
                             184, 186, 188, 190, 192, 194, 196, 198, 200};

// Takes the head by value, so appending leaves the constant it came from as it was. The sixteen
// standard sizes become 35 values.
std::vector<int> withTail(std::vector<int> head)
{
    head.insert(head.end(), kTail.begin(), kTail.end());
    return head;
}

// Reads the items of the list in order and not the text in the edit line, so a size that is only
// shown, such as 13, does not appear here. An item that is no number would count as 0 and fail the
// comparison.
std::vector<int> boxValues(const QComboBox& box)
{
    std::vector<int> out;
    for (int i = 0; i < box.count(); ++i)
        out.push_back(box.itemText(i).toInt());
    return out;
}

const std::vector<int> kStandard{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// One case of the size table: what goes into BuildFontSizeList and the list that must come out.
struct SizeRow
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores only.
    const char* name;
    FontKind kind;
    // Height of the font's cell in dots; 0 stands for no cell.
    int base;
    int dpi;
    // Holds only the sizes before the fixed tail; the test adds the tail with withTail.
    std::vector<int> expected;
};

// GoogleTest finds this by argument lookup and prints the row's name where it would otherwise dump
// the bytes of the struct.
void PrintTo(const SizeRow& r, std::ostream* os)
{
    *os << r.name;
}

class FontSizeTable : public ::testing::TestWithParam<SizeRow>
{
};

// No fonts are enumerated or loaded here: the list depends only on the kind, the cell and the
// resolution passed in.
TEST_P(FontSizeTable, SizeBoxHoldsTheListAndTheFixedTail)
{
    const SizeRow& row = GetParam();
    FontLists lists;
    QComboBox box;
    tk::shell::ConfigureFontBox(&box);
    lists.BuildFontSizeList(&box, row.kind, row.base, row.dpi);
    EXPECT_EQ(boxValues(box), withTail(row.expected));
    // A combo box that gets its first items normally makes the first one current, so -1 shows that
    // filling leaves nothing selected.
    EXPECT_EQ(box.currentIndex(), -1);
}

// Bitmap sizes are the first ten multiples of the cell's height in points, cut to whole points
// after multiplying. At 203 dpi, 24 dots are 3 mm or 8.504 points: twice that is 17.008, giving
// 17, and three times is 25.51, giving 25. Cutting first would give 16 and 24. At 300 dpi the cell
// is 2 mm or 5.669 points, hence 5, 11, 17.
INSTANTIATE_TEST_SUITE_P(
    FontLists, FontSizeTable,
    ::testing::Values(
        SizeRow{"System", FontKind::System, 0, 0, kStandard},
        SizeRow{"SystemIgnoresTheCell", FontKind::System, 24, 203, kStandard},
        // 8 dots a millimetre: a 24-dot cell is 8.5 points.
        SizeRow{
            "Cell24At203Dpi", FontKind::Bitmap, 24, 203, {8, 17, 25, 34, 42, 51, 59, 68, 76, 85}},
        // 12 dots a millimetre: the same cell is smaller.
        SizeRow{
            "Cell24At300Dpi", FontKind::Bitmap, 24, 300, {5, 11, 17, 22, 28, 34, 39, 45, 51, 56}},
        SizeRow{
            "Cell12At203Dpi", FontKind::Bitmap, 12, 203, {4, 8, 12, 17, 21, 25, 29, 34, 38, 42}},
        // No resolution or no cell: nothing to count, the standard sizes.
        SizeRow{"NoResolution", FontKind::Bitmap, 24, 0, kStandard},
        SizeRow{"NegativeResolution", FontKind::Bitmap, 24, -203, kStandard},
        SizeRow{"NoCell", FontKind::Bitmap, 0, 203, kStandard}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontLists, StandardSizesAreTheSixteenOfTheList)
{
    const auto& sizes = tk::shell::StandardFontSizes();
    ASSERT_EQ(sizes.size(), 16u);
    // The program's own joining of sizes and tail is held against the copies kept in this test, so
    // a change to either list has to be made in both places.
    EXPECT_EQ(tk::shell::FontSizeBoxValues(sizes), withTail(kStandard));
}

TEST(FontLists, NameBoxHoldsSystemFontsDescendingThenBitmapFontsOnce)
{
    FontLists lists;
    lists.EnumerateSystemFonts();
    lists.LoadBitmapFonts();
    const auto& system = lists.SystemFonts();
    // Stops here on an empty list, because front() further down needs at least one font.
    ASSERT_FALSE(system.empty());
    // Strictly greater checks two things at once: the order is descending and no name comes twice.
    for (std::size_t i = 1; i < system.size(); ++i)
        EXPECT_GT(system[i - 1], system[i]) << i;
    ASSERT_EQ(lists.BitmapFonts().size(), 9u);

    QComboBox box;
    tk::shell::ConfigureFontBox(&box);
    // Connected before the first fill, so that a change sent while the empty box gets its first
    // items would be counted too.
    QSignalSpy changes(&box, &QComboBox::currentIndexChanged);
    // Everything is read and filled three times. Lists or a box that appended instead of starting
    // afresh would show too many items from the second round on.
    for (int round = 0; round < 3; ++round) {
        lists.EnumerateSystemFonts();
        lists.LoadBitmapFonts();
        lists.FillFontNameCombo(&box);
        ASSERT_EQ(box.count(), int(system.size() + lists.BitmapFonts().size())) << round;
    }
    // The set drops repeated names, so a size equal to the item count proves that no name is in
    // the box twice, not even once from each group.
    std::set<QString> names;
    for (int i = 0; i < box.count(); ++i)
        names.insert(box.itemText(i));
    EXPECT_EQ(int(names.size()), box.count());
    EXPECT_EQ(box.itemText(0), QString::fromStdU16String(system.front()));
    EXPECT_EQ(box.itemText(int(system.size())),
              QString::fromStdU16String(lists.BitmapFonts().front().faceName));
    EXPECT_EQ(box.itemText(box.count() - 1), QStringLiteral("TSS24.BF2"));
    EXPECT_EQ(changes.count(), 0);
}

// Builds the font of a selection. Fields not set here keep what a new LogFontW holds. The height
// is the number the size box is expected to show, so 17 appears as "17".
LogFontW fontOf(const std::u16string& face, int height, int weight = 400, int italic = 0,
                int underline = 0)
{
    LogFontW f;
    f.set(LogFontW::FaceName, face);
    f.set(LogFontW::Height, height);
    f.set(LogFontW::Weight, weight);
    f.set(LogFontW::Italic, std::uint8_t(italic));
    f.set(LogFontW::fUnderline, std::uint8_t(underline));
    return f;
}

class FontBoxes : public ::testing::Test
{
protected:
    // The fonts must be read before the name box is filled from them. The size box starts with the
    // standard sizes, so a bitmap font shown later has to replace its list.
    void SetUp() override
    {
        lists.EnumerateSystemFonts();
        lists.LoadBitmapFonts();
        tk::shell::ConfigureFontBox(&name);
        tk::shell::ConfigureFontBox(&size);
        lists.FillFontNameCombo(&name);
        lists.BuildFontSizeList(&size, FontKind::System, 0, 203);
    }
    FontLists lists;
    QComboBox name;
    QComboBox size;
};

TEST_F(FontBoxes, ShowingSelectionsNeverGrowsTheBoxesNorSendsChanges)
{
    const int names = name.count();
    // The spies are connected after SetUp has filled the boxes, so they count only what showing a
    // selection sends.
    QSignalSpy nameChanges(&name, &QComboBox::currentIndexChanged);
    QSignalSpy sizeChanges(&size, &QComboBox::currentIndexChanged);
    // The name's text really changes in each round, from the bitmap font to the system font and
    // back. A count of zero therefore means the change is made silently, not that nothing changed.
    QSignalSpy nameText(&name, &QComboBox::editTextChanged);
    const std::u16string system = lists.SystemFonts().front();
    // Alternating between a bitmap and a system font makes each call rebuild the size list. A box
    // that kept old entries would grow from one round to the next.
    for (int round = 0; round < 5; ++round) {
        lists.UpdateFontControls(&name, &size, true, fontOf(u"TSS24.BF2", 17), 203);
        EXPECT_EQ(boxValues(size), withTail({8, 17, 25, 34, 42, 51, 59, 68, 76, 85}));
        EXPECT_EQ(size.currentText(), QStringLiteral("17"));
        lists.UpdateFontControls(&name, &size, true, fontOf(system, 13), 203);
        EXPECT_EQ(boxValues(size), withTail(kStandard));
        // 13 is no standard size: shown as the text, not added.
        EXPECT_EQ(size.currentIndex(), -1);
        EXPECT_EQ(size.currentText(), QStringLiteral("13"));
        EXPECT_EQ(name.currentText(), QString::fromStdU16String(system));
        EXPECT_EQ(name.count(), names);
    }
    EXPECT_EQ(nameChanges.count(), 0);
    EXPECT_EQ(sizeChanges.count(), 0);
    EXPECT_EQ(nameText.count(), 0);
}

TEST_F(FontBoxes, AFaceInNeitherListIsShownWithoutAddingAnItem)
{
    const int names = name.count();
    // Weight 700 is expected to come back as bold. Underline is the one style left at 0, so a
    // state that simply set all of them would fail.
    const auto state = lists.UpdateFontControls(&name, &size, true,
                                                fontOf(u"No Such Face 宋体", 12, 700, 1, 0), 203);
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(state.bold);
    EXPECT_TRUE(state.italic);
    EXPECT_FALSE(state.underline);
    EXPECT_EQ(name.count(), names);
    EXPECT_EQ(name.currentIndex(), -1);
    EXPECT_EQ(name.currentText(), QStringLiteral("No Such Face 宋体"));
    EXPECT_EQ(size.currentText(), QStringLiteral("12"));
    // A face that is not among the bitmap fonts gets the standard sizes, even though a resolution
    // is given.
    EXPECT_EQ(boxValues(size), withTail(kStandard));
}

TEST_F(FontBoxes, ASelectionWithoutFontClearsTheStylesAndDisablesTheBoxes)
{
    // Shown at 300 dpi first, while the call without a font passes 203. If that call rebuilt the
    // list, it would begin 8, 17 instead of 5, 11, and the comparison with the sizes kept here
    // would fail.
    lists.UpdateFontControls(&name, &size, true, fontOf(u"TSS24.BF2", 8, 700, 1, 1), 300);
    const std::vector<int> sizes = boxValues(size);
    const QString shown = name.currentText();
    const auto state = lists.UpdateFontControls(&name, &size, false, fontOf(u"TSS24.BF2", 8), 203);
    EXPECT_FALSE(state.enabled);
    EXPECT_FALSE(state.bold);
    EXPECT_FALSE(state.italic);
    EXPECT_FALSE(state.underline);
    EXPECT_FALSE(name.isEnabled());
    EXPECT_FALSE(size.isEnabled());
    EXPECT_EQ(boxValues(size), sizes);
    EXPECT_EQ(name.currentText(), shown);
    // The boxes must come back to life with the next selection that has a font.
    lists.UpdateFontControls(&name, &size, true, fontOf(u"TSS24.BF2", 8), 203);
    EXPECT_TRUE(name.isEnabled());
    EXPECT_TRUE(size.isEnabled());
}

TEST_F(FontBoxes, ChoosingAFaceGivesItsSizesAtTheLabelsResolution)
{
    // Only the name and the resolution are passed; the 24-dot cell comes from the loaded bitmap
    // font of that name. This is why the fixture loads the fonts first.
    lists.OnFontFaceChosen(&size, FontKind::Bitmap, u"TSS24.BF2", 300);
    EXPECT_EQ(boxValues(size), withTail({5, 11, 17, 22, 28, 34, 39, 45, 51, 56}));
    // The name is compared exactly: another case is no bitmap font of ours,
    // and the box stays as it was.
    lists.OnFontFaceChosen(&size, FontKind::Bitmap, u"tss24.bf2", 203);
    EXPECT_EQ(boxValues(size), withTail({5, 11, 17, 22, 28, 34, 39, 45, 51, 56}));
    lists.OnFontFaceChosen(&size, FontKind::System, u"DejaVu Sans", 300);
    EXPECT_EQ(boxValues(size), withTail(kStandard));
    EXPECT_EQ(lists.FindBitmapFont(u"tss24.bf2"), nullptr);
    // Stops the test on null, since the next line reads through the pointer.
    ASSERT_NE(lists.FindBitmapFont(u"TSS24.BF2"), nullptr);
    EXPECT_EQ(lists.FindBitmapFont(u"TSS24.BF2")->baseHeight, 24);
}

} // namespace
