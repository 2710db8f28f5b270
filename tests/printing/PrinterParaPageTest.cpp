// The printer parameter page on its own, hosted in a tab as the print and
// page setting dialogs host it: the stored media kind shown and kept, every
// field with its limits and floors, and the combos' effects.
#include "printing/page/CDlgChildPrinterPara.h"

#include "platform/language/Language.h"
#include "tests/printing/PageDialogTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include <functional>

namespace tk {
namespace {

using test::clickDown;
using test::clickUp;
using test::pageOf;
using test::stepByKeys;
using test::typeInto;

// A host with the page as its second tab, as the print dialog has it.
struct Host
{
    // The record is copied and the page works on that copy, so a test reads h.record to see what
    // the page wrote, while the record passed in stays as it was for comparison.
    explicit Host(const PageRecord& r) : record(r)
    {
        tabs.addTab(new QWidget, QStringLiteral("first"));
        page = new CDlgChildPrinterPara(&record);
        tabs.addTab(page, QStringLiteral("printer"));
        tabs.resize(400, 500);
        // The host is shown and active before the page's tab is selected, so the page becomes
        // visible through a tab change and can then take keys and clicks.
        test::showActive(tabs);
        tabs.setCurrentIndex(1);
    }
    // Declared before the tabs and so destroyed after them: the page holds a pointer to this
    // record and must not outlive it.
    PageRecord record;
    QTabWidget tabs;
    // Not owned here; addTab made the page a child of the tab widget, which deletes it.
    CDlgChildPrinterPara* page = nullptr;
};

PageRecord mediaRecord(std::int32_t kind)
{
    PageRecord r = pageOf(60, 40).record();
    r.set(PageRecord::GapKind, kind);
    r.set(PageRecord::GapSize, 3);
    r.set(PageRecord::Ribbon, 1);
    r.set(PageRecord::CutterMode, 1);
    // Differs from the 1 that the count field shows on opening, so a test can tell the stored
    // count from the shown one.
    r.set(PageRecord::CutterCount, 9);
    r.set(PageRecord::Density, 11);
    r.set(PageRecord::Speed, 4);
    r.set(PageRecord::Offset, -6);
    r.set(PageRecord::ReferenceX, 2.5f);
    r.set(PageRecord::ReferenceY, -1.75f);
    return r;
}

TEST(PrinterParaPage, ShowsAndKeepsTheStoredMediaKind)
{
    // The stored kind is used directly as the combo's index, so each of the three values is tried.
    for (std::int32_t kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        const PageRecord stored = mediaRecord(kind);
        Host h(stored);
        CDlgChildPrinterPara& p = *h.page;
        EXPECT_EQ(p.paperTypeCombo()->currentIndex(), kind);
        EXPECT_EQ(p.printModeCombo()->currentIndex(), 1);
        EXPECT_EQ(p.cutterCombo()->currentIndex(), 1);
        // The gap stays 3 for kind 0 too. Choosing a kind in the combo sets the gap, but merely
        // opening the page on a stored kind must not.
        EXPECT_EQ(p.gapEdit()->text(), "3");
        EXPECT_EQ(p.densityEdit()->text(), "11");
        EXPECT_EQ(p.speedEdit()->text(), "4");
        EXPECT_EQ(p.offsetEdit()->text(), "-6");
        // A stored origin is shown with two decimals, 2.5 as "2.50"; a typed one keeps the form it
        // was typed in.
        EXPECT_EQ(p.originXEdit()->text(), "2.50");
        EXPECT_EQ(p.originYEdit()->text(), "-1.75");
        // The field shows 1 although the record holds 9, and the comparison at the end of the loop
        // requires the 9 to survive.
        EXPECT_EQ(p.cutEveryEdit()->text(), "1");
        EXPECT_TRUE(p.cutEveryEdit()->edit()->isEnabled());
        // Enabled and hidden are separate states: cutter mode 1 enables the count field, yet the
        // user does not see it.
        EXPECT_TRUE(p.cutEveryEdit()->isHidden());
        // Opening the page writes nothing back, not even a value that is shown differently from
        // the stored one.
        EXPECT_TRUE(h.record == stored);
    }
}

TEST(PrinterParaPage, TextsOfTheLabelsAndCombos)
{
    // Loaded before the page is built, so that the page's texts and the expected ones come from
    // the same language.
    Lang_LoadLanguage(u"English");
    Host h(pageOf(60, 40).record());
    CDlgChildPrinterPara& p = *h.page;
    // Pairs of a label's object name and the id of its text. The labels are found by name, so
    // renaming one in the page breaks this lookup.
    const std::pair<const char*, int> labels[] = {
        {"1193", 10145}, {"1194", 10146}, {"1195", 10147}, {"1196", 10148}, {"1197", 10149},
        {"1198", 10150}, {"1199", 10151}, {"1200", 10152}, {"1201", 10181}};
    for (const auto& [id, text] : labels)
        EXPECT_EQ(p.findChild<QLabel*>(id)->text(), LangText(text)) << id;
    const int paper[] = {10142, 10143, 10144};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(p.paperTypeCombo()->itemText(i), LangText(paper[i]));
    EXPECT_EQ(p.printModeCombo()->itemText(1), LangText(10154));
    EXPECT_EQ(p.cutterCombo()->itemText(2), LangText(10184));
    EXPECT_EQ(p.gapEdit()->unitLabel()->text(), LangText(30006));
    EXPECT_EQ(p.cutEveryEdit()->unitLabel()->text(), LangText(30008));
    EXPECT_TRUE(p.densityEdit()->unitLabel()->text().isEmpty());
    EXPECT_TRUE(p.originXEdit()->spinButton()->isHidden());
}

using Action = std::function<void(CDlgChildPrinterPara&)>;

// One edit and its result, checked in two places: the number in the record and the text in the
// field. The double holds every 32-bit integer and every float exactly, so one type serves both
// kinds of field.
struct FieldRow
{
    const char* name;
    Action act;
    std::function<CSpinEditEx*(CDlgChildPrinterPara&)> edit;
    std::function<double(const PageRecord&)> field;
    double value;
    const char* shown;
};

TEST(PrinterParaPage, FieldsWithTheirCeilingsAndFloors)
{
    // These pick a field from a page given later, because the table is built before any page
    // exists; each row gets a page of its own.
    const auto density = [](CDlgChildPrinterPara& p) { return p.densityEdit(); };
    const auto speed = [](CDlgChildPrinterPara& p) { return p.speedEdit(); };
    const auto gap = [](CDlgChildPrinterPara& p) { return p.gapEdit(); };
    const auto offset = [](CDlgChildPrinterPara& p) { return p.offsetEdit(); };
    const auto originX = [](CDlgChildPrinterPara& p) { return p.originXEdit(); };
    const auto originY = [](CDlgChildPrinterPara& p) { return p.originYEdit(); };
    // Captures by value, since the action runs long after this call has returned. The text is kept
    // as a pointer, which is fine for the string literals passed here.
    const auto typed = [](std::function<CSpinEditEx*(CDlgChildPrinterPara&)> e, const char* t) {
        return Action([=](CDlgChildPrinterPara& p) { typeInto(e(p), t); });
    };
    // Types a starting value, then clicks the arrows, ups before downs. For example, "0" with 0
    // ups and 2 downs takes the offset to -2.
    const auto stepped = [](std::function<CSpinEditEx*(CDlgChildPrinterPara&)> e, const char* start,
                            int ups, int downs) {
        return Action([=](CDlgChildPrinterPara& p) {
            typeInto(e(p), start);
            for (int i = 0; i < ups; ++i)
                clickUp(e(p));
            for (int i = 0; i < downs; ++i)
                clickDown(e(p));
        });
    };
    // Reads an integer field of the record as a double; f32 below does the same for a float field.
    const auto i32 = [](I32Field f) {
        return [f](const PageRecord& r) { return double(r.get(f)); };
    };
    const auto f32 = [](F32Field f) {
        return [f](const PageRecord& r) { return double(r.get(f)); };
    };
    // Typing above a ceiling gives the ceiling (density 16 becomes 15, speed 9 becomes 8), and an
    // arrow stops at a limit. Gap, density and speed have a floor of 0, while the offset goes
    // below it. At 2147483647 one more step would overflow a 32-bit integer, so the value stays.
    // The expected 1.23 is written as a float widened to double, because the record stores a float
    // and the comparison is exact.
    const FieldRow rows[] = {
        {"density 15 is the ceiling", typed(density, "15"), density, i32(PageRecord::Density), 15,
         "15"},
        {"density 16 gives 15", typed(density, "16"), density, i32(PageRecord::Density), 15, "15"},
        {"density 20 gives 15", typed(density, "20"), density, i32(PageRecord::Density), 15, "15"},
        {"density up at 15 stays", stepped(density, "15", 1, 0), density, i32(PageRecord::Density),
         15, "15"},
        {"density down at 0 stays", stepped(density, "0", 0, 1), density, i32(PageRecord::Density),
         0, "0"},
        {"density down at 1 gives 0", stepped(density, "1", 0, 1), density,
         i32(PageRecord::Density), 0, "0"},
        {"speed 8 is the ceiling", typed(speed, "8"), speed, i32(PageRecord::Speed), 8, "8"},
        {"speed 9 gives 8", typed(speed, "9"), speed, i32(PageRecord::Speed), 8, "8"},
        {"speed up at 8 stays", stepped(speed, "8", 1, 0), speed, i32(PageRecord::Speed), 8, "8"},
        {"speed up at 7 gives 8", stepped(speed, "7", 1, 0), speed, i32(PageRecord::Speed), 8, "8"},
        {"speed down at 0 stays", stepped(speed, "0", 0, 1), speed, i32(PageRecord::Speed), 0, "0"},
        {"gap typed", typed(gap, "12"), gap, i32(PageRecord::GapSize), 12, "12"},
        {"gap down at 0 stays", stepped(gap, "0", 0, 1), gap, i32(PageRecord::GapSize), 0, "0"},
        {"gap up at 0 gives 1", stepped(gap, "0", 1, 0), gap, i32(PageRecord::GapSize), 1, "1"},
        {"gap up at the largest number stays", stepped(gap, "2147483647", 1, 0), gap,
         i32(PageRecord::GapSize), 2147483647, "2147483647"},
        {"offset up at the largest number stays", stepped(offset, "2147483647", 1, 0), offset,
         i32(PageRecord::Offset), 2147483647, "2147483647"},
        {"offset down at 0 gives -1", stepped(offset, "0", 0, 1), offset, i32(PageRecord::Offset),
         -1, "-1"},
        {"offset down twice gives -2", stepped(offset, "0", 0, 2), offset, i32(PageRecord::Offset),
         -2, "-2"},
        {"offset typed negative", typed(offset, "-25"), offset, i32(PageRecord::Offset), -25,
         "-25"},
        {"origin X cut after two decimals", typed(originX, "1.239"), originX,
         f32(PageRecord::ReferenceX), double(1.23f), "1.23"},
        {"origin Y negative",
         [](CDlgChildPrinterPara& p) {
             // The minus of a decimal goes in front of what stands.
             typeInto(p.originYEdit(), "2.5");
             // Moves the cursor to the front, so that the minus lands before the 2 and "2.5"
             // becomes "-2.5".
             QTest::keyClick(p.originYEdit()->edit(), Qt::Key_Home);
             QTest::keyClick(p.originYEdit()->edit(), '-');
         },
         originY, f32(PageRecord::ReferenceY), -2.5, "-2.5"},
    };
    for (const FieldRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A new page for each row, so no value or cursor position carries over from the row
        // before.
        Host h(pageOf(60, 40).record());
        row.act(*h.page);
        EXPECT_EQ(row.field(h.record), row.value);
        EXPECT_EQ(row.edit(*h.page)->text(), row.shown);
    }
}

// Choosing a kind overwrites the gap: 2 for kinds 1 and 2, and 0 for kind 0. The gap runs 0, 2,
// typed 5, 2, 0.
TEST(PrinterParaPage, PaperTypeSetsTheGap)
{
    PageRecord start = mediaRecord(0);
    start.set(PageRecord::GapSize, 0);
    Host h(start);
    CDlgChildPrinterPara& p = *h.page;
    stepByKeys(p.paperTypeCombo(), 1);
    EXPECT_EQ(h.record.get(PageRecord::GapKind), 1);
    EXPECT_EQ(p.gapEdit()->text(), "2");
    EXPECT_EQ(h.record.get(PageRecord::GapSize), 2);
    // A value other than 2, so the next choice shows that the gap is set again and not just left
    // at what the first choice gave.
    typeInto(p.gapEdit(), "5");
    stepByKeys(p.paperTypeCombo(), 2);
    EXPECT_EQ(h.record.get(PageRecord::GapKind), 2);
    EXPECT_EQ(h.record.get(PageRecord::GapSize), 2);
    stepByKeys(p.paperTypeCombo(), 0);
    EXPECT_EQ(h.record.get(PageRecord::GapKind), 0);
    EXPECT_EQ(p.gapEdit()->text(), "0");
    EXPECT_EQ(h.record.get(PageRecord::GapSize), 0);
}

TEST(PrinterParaPage, PrintModeAndCutter)
{
    PageRecord start = pageOf(60, 40).record();
    // A count of 0 lies below the field's floor, so the 1 found after the cutter is chosen must
    // have been written by that choice.
    start.set(PageRecord::CutterCount, 0);
    Host h(start);
    CDlgChildPrinterPara& p = *h.page;
    // Without a cutter the count has no use and its field is disabled.
    EXPECT_FALSE(p.cutEveryEdit()->edit()->isEnabled());
    stepByKeys(p.printModeCombo(), 1);
    EXPECT_EQ(h.record.get(PageRecord::Ribbon), 1);
    stepByKeys(p.printModeCombo(), 0);
    EXPECT_EQ(h.record.get(PageRecord::Ribbon), 0);

    stepByKeys(p.cutterCombo(), 1);
    EXPECT_EQ(h.record.get(PageRecord::CutterMode), 1);
    EXPECT_TRUE(p.cutEveryEdit()->edit()->isEnabled());
    EXPECT_TRUE(p.cutEveryEdit()->upArrow()->isEnabled());
    // Choosing the cutter also stores the count, raising it from 0 to 1.
    EXPECT_EQ(h.record.get(PageRecord::CutterCount), 1);
    // The hidden count stops at one label.
    win::SendMessage(p.cutEveryEdit()->parentWidget(), win::WM_SPINEDIT_DOWN, 1261);
    // The arrow of a hidden field cannot be clicked, so the step is sent as a message to the
    // field's parent.
    EXPECT_EQ(p.cutEveryEdit()->text(), "1");
    EXPECT_EQ(h.record.get(PageRecord::CutterCount), 1);
    win::SendMessage(p.cutEveryEdit()->parentWidget(), win::WM_SPINEDIT_UP, 1261);
    // The same route upwards does change the count, which shows that the step down above arrived
    // and was stopped by the floor.
    EXPECT_EQ(h.record.get(PageRecord::CutterCount), 2);
    // The count belongs to cutter mode 1; both mode 2 and mode 0 disable its field.
    stepByKeys(p.cutterCombo(), 2);
    EXPECT_EQ(h.record.get(PageRecord::CutterMode), 2);
    EXPECT_FALSE(p.cutEveryEdit()->edit()->isEnabled());
    stepByKeys(p.cutterCombo(), 0);
    EXPECT_EQ(h.record.get(PageRecord::CutterMode), 0);
    EXPECT_FALSE(p.cutEveryEdit()->edit()->isEnabled());
}

} // namespace
} // namespace tk
