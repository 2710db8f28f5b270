// The page setting dialog and its paper page: opening changes nothing, the
// size table and the user-defined size, the 104 mm printable width and the
// 115 mm paper width in both orientations, the floor, the resolution,
// two-part editing, and the preview repainted after every change.
#include "printing/page/CDlgPageSetting.h"

#include "app/controls/CPreviewStatic.h"
#include "app/controls/PagePreview.h"
#include "platform/language/Language.h"
#include "printing/page/CDlgChildPage.h"
#include "printing/page/CDlgChildPrinterPara.h"
#include "printing/page/PaperSizeTable.h"
#include "tests/printing/PageDialogTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace tk {
namespace {

using test::clickButton;
using test::clickDown;
using test::clickUp;
using test::pageOf;
using test::stepByKeys;
using test::typeInto;

// A dialog shown and active, recording its messages.
struct Dialog
{
    // The message callback captures this and writes into messages, so a Dialog has to stay where
    // it was built; a copy or a move would leave the callback pointing at the old object.
    explicit Dialog(const CPage& page)
        : dialog(page, {}, nullptr, [this](const QString& t) { messages << t; })
    {
        // Keyboard steps and the focus checks need an active window: hasFocus() is false for a
        // widget in an inactive one.
        test::showActive(dialog);
    }
    CDlgChildPage& paper() { return *dialog.paperPage(); }
    // A reference into the working page, not a copy. Tests take it once and read it again after
    // further edits, and the preview test compares its address.
    const PageRecord& record() const { return dialog.workingPage().record(); }
    void ok() { QTest::mouseClick(dialog.okButton(), Qt::LeftButton); }

    // Declared before dialog because members are built in this order and destroyed in reverse: the
    // callback handed to the dialog then has a living list for the dialog's whole life.
    QStringList messages;
    CDlgPageSetting dialog;
};

// The byte count of 3 has to agree with the three bytes stored as the background. The page comes
// in by value, so the caller's page is left alone.
CPage withPicture(CPage page)
{
    page.record().set(PageRecord::BackgroundOn, 1);
    page.record().set(PageRecord::BackgroundByteCount, 3);
    page.setDecorationBytes(DecorationKind::Background, {1, 2, 3});
    return page;
}

// Gives the media and printer fields distinct values, among them a negative offset and a fraction
// that float holds exactly (1.25). A control that rounded or clamped while loading would then show
// up in the comparison after OK.
CPage withMedia(CPage page, std::int32_t kind, std::int32_t gap)
{
    page.record().set(PageRecord::GapKind, kind);
    page.record().set(PageRecord::GapSize, gap);
    page.record().set(PageRecord::Ribbon, 1);
    page.record().set(PageRecord::CutterMode, 2);
    page.record().set(PageRecord::CutterCount, 7);
    page.record().set(PageRecord::Density, 12);
    page.record().set(PageRecord::Speed, 5);
    page.record().set(PageRecord::Offset, -3);
    page.record().set(PageRecord::ReferenceX, 1.25f);
    return page;
}

// Holds a function instead of a finished page, so the page is built inside the running test and
// not during static initialisation.
struct StoredPage
{
    const char* name;
    std::function<CPage()> make;
};

// Shared by the OK test and the Cancel test, so a row added here has to hold for both: unchanged
// after opening and OK, and unchanged after edits and Cancel.
const StoredPage kStoredPages[] = {
    {"72x76", [] { return pageOf(72, 76); }},
    {"60x40", [] { return pageOf(60, 40); }},
    {"new page defaults", [] { return CPage(); }},
    {"two faces",
     [] {
         CPage p = pageOf(50, 30);
         p.record().set(PageRecord::TwoViews, 1);
         p.record().set(PageRecord::TwoPart, 1);
         return p;
     }},
    {"continuous", [] { return withMedia(pageOf(60, 40), 0, 0); }},
    {"gap", [] { return withMedia(pageOf(60, 40), 1, 3); }},
    {"black mark", [] { return withMedia(pageOf(60, 40), 2, 4); }},
    {"landscape 110 x 50", [] { return pageOf(110, 50, 1); }},
    {"paper 110 wide",
     [] {
         // The paper is wider than what prints: 104 against 110. Opening must keep both numbers
         // and not work one out from the other.
         CPage p = pageOf(104, 60);
         p.record().set(PageRecord::SecondWidth, 110.0f);
         return p;
     }},
    {"300 dpi, density and speed beyond their limits",
     [] {
         // Density 20 and speed 12 must come back as 20 and 12. Bringing them into range on
         // opening would alter a page that nobody edited.
         CPage p = pageOf(80, 80);
         p.record().set(PageRecord::Dpi, 300);
         p.record().set(PageRecord::Density, 20);
         p.record().set(PageRecord::Speed, 12);
         return p;
     }},
    {"background picture", [] { return withPicture(pageOf(60, 40)); }},
};

// Loading a control from the page can fire the same signals as a person's edit. If such a signal
// wrote back to the working page, one of these rows would come out different.
TEST(PageSettingDialog, OpeningAndOkLeavesEveryStoredPageAsItWas)
{
    for (const StoredPage& row : kStoredPages) {
        SCOPED_TRACE(row.name);
        const CPage stored = row.make();
        Dialog d(stored);
        // Every tab shown once, as a person looking through them.
        for (int i = 0; i < d.dialog.tabs()->count(); ++i)
            d.dialog.tabs()->setCurrentIndex(i);
        d.ok();
        EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(d.record() == stored.record());
        // The page holds more than its record, such as the picture bytes set by withPicture, so it
        // is compared as a whole as well.
        EXPECT_TRUE(d.dialog.workingPage() == stored);
    }
}

// The edits touch both the paper tab and the printer tab, and the test then looks at two things:
// the returned optional is empty, and the page passed in has kept its value.
TEST(PageSettingDialog, CancelAfterEditsGivesNothingBack)
{
    for (const StoredPage& row : kStoredPages) {
        SCOPED_TRACE(row.name);
        const CPage stored = row.make();
        const CPage before = stored;
        std::optional<PageSettingResult> result;
        // RunPageSetting blocks in the dialog's own event loop until it closes. The steps are
        // therefore queued first; the zero timer fires once that loop runs, when the dialog is the
        // active modal widget.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<CDlgPageSetting*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            test::showActive(*d);
            // Entry 14, the user-defined size, has to come first. A row such as 60x40 opens on a
            // table size with the width edit disabled, and typing 90 would then go nowhere.
            stepByKeys(d->paperPage()->sizeCombo(), 14);
            typeInto(d->paperPage()->widthEdit(), "90");
            clickButton(d->paperPage()->landscape());
            d->tabs()->setCurrentIndex(1);
            stepByKeys(d->printerPage()->paperTypeCombo(), 1);
            typeInto(d->printerPage()->densityEdit(), "3");
            // Proves that the edits reached the working page; without this, Cancel could pass
            // simply because nothing had been changed.
            EXPECT_FALSE(d->workingPage() == stored);
            QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        });
        result = RunPageSetting(stored, {}, nullptr);
        EXPECT_FALSE(result.has_value());
        EXPECT_TRUE(stored == before);
    }
}

// Two records go in, the second one named, so that a list returned short or in another order would
// be noticed.
TEST(PageSettingDialog, OkHandsBackThePageTheDatabaseListAndTheChoice)
{
    std::vector<DbConnectionRecord> list(2);
    list[1].set(DbConnectionRecord::Name, u"orders");
    std::optional<PageSettingResult> result;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<CDlgPageSetting*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        test::showActive(*d);
        // Ticking two-part editing ticks apply-to-all along with it, which is why applyToAll is
        // expected to be true below without a click of its own.
        clickButton(d->paperPage()->twoPartBox());
        // Entry 3 of the size table is 60×40, which replaces the 72 x 76 the page came with.
        stepByKeys(d->paperPage()->sizeCombo(), 3);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    result = RunPageSetting(pageOf(72, 76), list, nullptr);
    ASSERT_TRUE(result.has_value());
    EXPECT_FLOAT_EQ(result->page.record().get(PageRecord::PageWidth), 60.0f);
    EXPECT_FLOAT_EQ(result->page.record().get(PageRecord::PageHeight), 40.0f);
    EXPECT_EQ(result->page.record().get(PageRecord::TwoViews), 1);
    EXPECT_TRUE(result->applyToAll);
    ASSERT_EQ(result->connections.size(), 2u);
    EXPECT_TRUE(result->connections[1] == list[1]);
}

TEST(PageSettingDialog, TextsAndTabs)
{
    // The language is shared by the whole process. The test sets it at the start so as not to
    // depend on earlier tests, and puts English back at the end for the later ones.
    Lang_LoadLanguage(u"English");
    Dialog d(pageOf(72, 76));
    EXPECT_EQ(d.dialog.windowTitle(), LangText(10110));
    ASSERT_EQ(d.dialog.tabs()->count(), 3);
    EXPECT_EQ(d.dialog.tabs()->tabText(0), LangText(10111));
    EXPECT_EQ(d.dialog.tabs()->tabText(1), LangText(10114));
    EXPECT_EQ(d.dialog.tabs()->tabText(2), LangText(10185));
    EXPECT_EQ(d.dialog.tabs()->currentIndex(), 0);
    EXPECT_EQ(d.dialog.okButton()->text(), LangText(10010));
    EXPECT_EQ(d.dialog.cancelButton()->text(), LangText(10012));
    EXPECT_EQ(d.paper().widthEdit()->unitLabel()->text(), LangText(30006));
    EXPECT_EQ(d.paper().dpiEdit()->unitLabel()->text(), "DPI");
    EXPECT_EQ(d.paper().findChild<QLabel*>("1115")->text(), LangText(10116));
    Lang_LoadLanguage(u"Chinese");
    // Loading a language is followed here by the change event sent by hand. sendEvent delivers
    // before it returns, so the new texts can be checked at once without running the event loop.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&d.dialog, &change);
    QApplication::sendEvent(&d.paper(), &change);
    EXPECT_EQ(d.dialog.windowTitle(), QString::fromUtf8("页面设置"));
    EXPECT_EQ(d.paper().sizeCombo()->itemText(14), LangText(30007));
    Lang_LoadLanguage(u"English");
}

TEST(PaperPage, SizeComboShowsTheTableAndTheUserDefinedSize)
{
    {
        Dialog d(pageOf(72, 76));
        QComboBox* size = d.paper().sizeCombo();
        // Fourteen table sizes and the user-defined entry, which therefore has index 14.
        ASSERT_EQ(size->count(), 15);
        const char* table[] = {"32×20",  "50×30",   "60×37",   "60×40",  "60×60",
                               "70×50",  "76×76",   "80×80",   "90×50",  "100×50",
                               "100×70", "100×100", "104×100", "104×150"};
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(size->itemText(i), QString::fromUtf8(table[i]));
        EXPECT_EQ(size->itemText(14), LangText(30007));
        // 72 x 76 matches no table size, so the page opens on the user-defined entry with both
        // edits enabled and the focus in the width.
        EXPECT_EQ(size->currentIndex(), 14);
        EXPECT_TRUE(d.paper().widthEdit()->edit()->isEnabled());
        EXPECT_TRUE(d.paper().heightEdit()->edit()->isEnabled());
        EXPECT_TRUE(d.paper().widthEdit()->edit()->hasFocus());
        // A size loaded from the page shows one decimal, "72.0", while a size set through the
        // combo below shows whole millimetres, "100" or "72".
        EXPECT_EQ(d.paper().widthEdit()->text(), "72.0");
        EXPECT_EQ(d.paper().heightEdit()->text(), "76.0");

        // A table size: its width and height, both edits disabled.
        stepByKeys(size, 9);
        EXPECT_EQ(d.paper().widthEdit()->text(), "100");
        EXPECT_EQ(d.paper().heightEdit()->text(), "50");
        EXPECT_FLOAT_EQ(d.record().get(PageRecord::PageWidth), 100.0f);
        // Choosing a size sets the label size along with the page size, so the height is checked
        // through the label field here.
        EXPECT_FLOAT_EQ(d.record().get(PageRecord::LabelHeight), 50.0f);
        EXPECT_FALSE(d.paper().widthEdit()->edit()->isEnabled());
        // The arrows are disabled with the edit; otherwise a table size could still be stepped
        // away from its table values.
        EXPECT_FALSE(d.paper().heightEdit()->upArrow()->isEnabled());
        // Back to a size of one's own: 72 x 76 to start from, editable.
        stepByKeys(size, 14);
        // The user-defined entry does not carry on from the 100 x 50 just shown, and the record
        // follows the edits back to 72.
        EXPECT_EQ(d.paper().widthEdit()->text(), "72");
        EXPECT_EQ(d.paper().heightEdit()->text(), "76");
        EXPECT_TRUE(d.paper().widthEdit()->edit()->isEnabled());
        EXPECT_TRUE(d.paper().widthEdit()->edit()->hasFocus());
        EXPECT_FLOAT_EQ(d.record().get(PageRecord::PageWidth), 72.0f);
    }
    {
        Dialog d(pageOf(60, 40));
        EXPECT_EQ(d.paper().sizeCombo()->currentIndex(), 3);
        EXPECT_EQ(d.paper().sizeCombo()->currentText(), QString::fromUtf8("60×40"));
        EXPECT_FALSE(d.paper().widthEdit()->edit()->isEnabled());
        EXPECT_FALSE(d.paper().heightEdit()->edit()->isEnabled());
    }
    {
        // Truncated to whole millimetres before it is looked up.
        Dialog d(pageOf(60.7f, 40.2f));
        // 60.7 x 40.2 becomes 60 x 40, entry 3. Rounding to the nearest would give 61 x 40, which
        // is not in the table, and the combo would open on entry 14.
        EXPECT_EQ(d.paper().sizeCombo()->currentIndex(), 3);
    }
}

// One step of a person on the paper page.
using Action = std::function<void(CDlgChildPage&)>;

// One row of the limits table. Printable and paper sizes are kept apart because they part above
// 104: with 110 typed in portrait, page and label take 104, the second size takes 110, the edit
// shows 110 and OK gives the warning.
struct LimitRow
{
    const char* name;
    CPage start;
    Action act;
    bool width;        // the width's fields, else the height's
    float printable;   // page and label size
    float paper;       // the second size
    const char* shown; // the edit's text
    bool warning;      // the grey area warning on OK
};

// Captures by value because the action runs long after this call has returned. The text is kept as
// a bare pointer, so it has to be a string literal or something else that lives as long as the
// action.
Action typing(bool width, const char* text)
{
    return [=](CDlgChildPage& p) { typeInto(width ? p.widthEdit() : p.heightEdit(), text); };
}

// Builds a page on which a wider paper was entered earlier. Its height of 60 matches no table size
// at width 104, so the page opens as user-defined and the width can be stepped: with a paper of
// 105, one click down gives 104.
CPage enteredAs(float printable, float paper)
{
    CPage p = pageOf(printable, 60);
    p.record().set(PageRecord::SecondWidth, paper);
    return p;
}

// The limited side is the width in portrait and the height in landscape. So 150 high is kept in
// portrait and 110 wide is kept in landscape, while 110 high in landscape prints 104.
TEST(PaperPage, PrintableAndPaperWidthLimits)
{
    const LimitRow rows[] = {
        {"portrait: 104 prints whole", pageOf(72, 76), typing(true, "104"), true, 104, 104, "104",
         false},
        {"portrait: 105 prints 104", pageOf(72, 76), typing(true, "105"), true, 104, 105, "105",
         true},
        {"portrait: 110 prints 104", pageOf(72, 76), typing(true, "110"), true, 104, 110, "110",
         true},
        {"portrait: 115 is the widest paper", pageOf(72, 76), typing(true, "115"), true, 104, 115,
         "115", true},
        {"portrait: 116 shows 115", pageOf(72, 76), typing(true, "116"), true, 104, 115, "115",
         true},
        {"portrait: 120 shows 115", pageOf(72, 76), typing(true, "120"), true, 104, 115, "115",
         true},
        {"portrait: the height has no limit", pageOf(72, 76), typing(false, "150"), false, 150, 150,
         "150", false},
        {"landscape: 110 wide is kept", pageOf(72, 50, 1), typing(true, "110"), true, 110, 110,
         "110", false},
        {"landscape: 110 high prints 104", pageOf(72, 50, 1), typing(false, "110"), false, 104, 110,
         "110", true},
        {"landscape: 120 high shows 115", pageOf(72, 50, 1), typing(false, "120"), false, 104, 115,
         "115", true},
        {"up at 114 reaches 115", pageOf(72, 76),
         [](CDlgChildPage& p) {
             // Typing 114 first puts the step right below the limit: 114 + 1 = 115 is still
             // allowed.
             typeInto(p.widthEdit(), "114");
             clickUp(p.widthEdit());
         },
         true, 104, 115, "115", true},
        {"up at 115 stays 115", pageOf(72, 76),
         [](CDlgChildPage& p) {
             // Here the step would give 116, which has to come back to 115 as a typed 116 does.
             typeInto(p.widthEdit(), "115");
             clickUp(p.widthEdit());
         },
         true, 104, 115, "115", true},
        {"down from 105 to 104 prints whole", enteredAs(104, 105),
         [](CDlgChildPage& p) { clickDown(p.widthEdit()); }, true, 104, 104, "104", false},
        {"a table size after 110 prints whole", enteredAs(104, 110),
         [](CDlgChildPage& p) { stepByKeys(p.sizeCombo(), 12); }, true, 104, 104, "104", false},
        {"down at 1 stays 1", pageOf(1, 76), [](CDlgChildPage& p) { clickDown(p.widthEdit()); },
         true, 1, 1, "1", false},
        {"up at the largest number stays there", pageOf(72, 76),
         [](CDlgChildPage& p) {
             // The largest 32-bit signed integer: adding 1 would overflow, so the step has to
             // leave it. The record keeps floats, and as a float both the stored and the expected
             // number are 2147483648, so they compare equal.
             typeInto(p.heightEdit(), "2147483647");
             clickUp(p.heightEdit());
         },
         false, 2147483647.f, 2147483647.f, "2147483647", false},
        {"0 typed keeps the page", pageOf(30, 76), typing(true, "0"), true, 30, 30, "0", false},
    };
    for (const LimitRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A new dialog for each row starts with an empty message list, so a warning from one row
        // cannot count for the next.
        Dialog d(row.start);
        row.act(d.paper());
        const PageRecord& r = d.record();
        // Page, label and second size are picked for the same side, so one row checks three record
        // fields against two expected numbers.
        const auto page = row.width ? PageRecord::PageWidth : PageRecord::PageHeight;
        const auto label = row.width ? PageRecord::LabelWidth : PageRecord::LabelHeight;
        const auto paper = row.width ? PageRecord::SecondWidth : PageRecord::SecondHeight;
        EXPECT_FLOAT_EQ(r.get(page), row.printable);
        EXPECT_FLOAT_EQ(r.get(label), row.printable);
        EXPECT_FLOAT_EQ(r.get(paper), row.paper);
        // The text is checked apart from the record because the two can differ: with 0 typed the
        // edit shows "0" while the page keeps its width of 30.
        EXPECT_EQ((row.width ? d.paper().widthEdit() : d.paper().heightEdit())->text(), row.shown);
        d.ok();
        EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
        // Comparing the whole list also means that the warning comes exactly once. It does not
        // stop the dialog from closing: the result above is Accepted in both cases.
        if (row.warning)
            EXPECT_EQ(d.messages, QStringList{LangText(10261)});
        else
            EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join('|').toStdString();
    }
}

// The limits test compares its message with LangText(10261) itself and would pass with any wording
// there, so the wording is pinned here. English comes last and stays loaded for the tests that
// follow.
TEST(PaperPage, GreyAreaWarningIsTheQuotedTextInEachLanguage)
{
    Lang_LoadLanguage(u"Chinese");
    EXPECT_EQ(LangText(10261), QString::fromUtf8("灰色区域内容将无法打印，请排版时注意!"));
    Lang_LoadLanguage(u"English");
    EXPECT_EQ(LangText(10261),
              "Gray area content will not be printed, please pay attention when typesetting!");
}

TEST(PaperPage, OrientationExchangesWidthAndHeight)
{
    // 50 x 80 is not in the table and lies below the limits both ways round, so the exchange can
    // be checked without any cutting off.
    Dialog d(pageOf(50, 80));
    clickButton(d.paper().landscape());
    EXPECT_EQ(d.paper().widthEdit()->text(), "80");
    EXPECT_EQ(d.paper().heightEdit()->text(), "50");
    // Taken once and read again after the click on portrait; it refers to the working record, so
    // it shows the later values too.
    const PageRecord& r = d.record();
    EXPECT_EQ(r.get(PageRecord::Orientation), 1);
    EXPECT_FLOAT_EQ(r.get(PageRecord::PageWidth), 80);
    EXPECT_FLOAT_EQ(r.get(PageRecord::LabelWidth), 80);
    EXPECT_FLOAT_EQ(r.get(PageRecord::PageHeight), 50);
    EXPECT_FLOAT_EQ(r.get(PageRecord::SecondHeight), 50);
    // Turning back must give the first numbers again in the page and second sizes, so that
    // repeated turning does not wear the page down.
    clickButton(d.paper().portrait());
    EXPECT_EQ(d.paper().widthEdit()->text(), "50");
    EXPECT_EQ(d.paper().heightEdit()->text(), "80");
    EXPECT_EQ(r.get(PageRecord::Orientation), 0);
    EXPECT_FLOAT_EQ(r.get(PageRecord::PageWidth), 50);
    EXPECT_FLOAT_EQ(r.get(PageRecord::SecondWidth), 50);
    EXPECT_FLOAT_EQ(r.get(PageRecord::PageHeight), 80);

    // A paper 120 across and 200 down turned: its height prints 104 of 115.
    Dialog wide(pageOf(80, 80));
    // 80 x 80 is a table size with its edits disabled, so the user-defined entry is chosen before
    // anything is typed.
    stepByKeys(wide.paper().sizeCombo(), 14);
    typeInto(wide.paper().widthEdit(), "120");
    typeInto(wide.paper().heightEdit(), "200");
    EXPECT_EQ(wide.paper().widthEdit()->text(), "115");
    clickButton(wide.paper().landscape());
    EXPECT_EQ(wide.paper().widthEdit()->text(), "200");
    EXPECT_EQ(wide.paper().heightEdit()->text(), "115");
    // In portrait the width was the limited side, 120 cut to 115. After the turn the limit applies
    // to the height, so 115 is split into 104 printable and 115 of paper, and the width takes the
    // full 200.
    EXPECT_FLOAT_EQ(wide.record().get(PageRecord::PageHeight), 104);
    EXPECT_FLOAT_EQ(wide.record().get(PageRecord::SecondHeight), 115);
    EXPECT_FLOAT_EQ(wide.record().get(PageRecord::PageWidth), 200);
}

TEST(PaperPage, ResolutionFollowsTheDpiCombo)
{
    struct Row
    {
        int dpi;
        int entry;
    };
    // The rows sit on both sides of the two boundaries: 244 and 245 separate entry 0 from entry 1,
    // and 344 and 345 separate entry 1 from entry 2.
    for (const Row row : {Row{203, 0}, Row{244, 0}, Row{245, 1}, Row{300, 1}, Row{344, 1},
                          Row{345, 2}, Row{600, 2}}) {
        SCOPED_TRACE(row.dpi);
        EXPECT_EQ(DpiEntry(row.dpi), row.entry);
    }
    CPage p = pageOf(60, 40);
    Dialog d(p);
    EXPECT_EQ(d.paper().dpiEdit()->text(), "203");
    EXPECT_EQ(d.paper().dpiCombo()->currentIndex(), 0);
    // The number is for display: the edit and its arrow are disabled, and the value changes
    // through the combo.
    EXPECT_FALSE(d.paper().dpiEdit()->edit()->isEnabled());
    EXPECT_FALSE(d.paper().dpiEdit()->upArrow()->isEnabled());
    stepByKeys(d.paper().dpiCombo(), 1);
    EXPECT_EQ(d.paper().dpiEdit()->text(), "300");
    EXPECT_EQ(d.record().get(PageRecord::Dpi), 300);
    stepByKeys(d.paper().dpiCombo(), 2);
    EXPECT_EQ(d.record().get(PageRecord::Dpi), 600);
    stepByKeys(d.paper().dpiCombo(), 0);
    // Entry 0 stores 200, not the 203 the page opened with. Going to another resolution and back
    // is therefore an edit, whereas opening and pressing OK leaves 203 alone.
    EXPECT_EQ(d.record().get(PageRecord::Dpi), 200);
    EXPECT_FALSE(d.paper().dpiEdit()->edit()->isEnabled());
}

TEST(PaperPage, TwoPartEditingShowsAndSetsApplyToAll)
{
    Dialog d(pageOf(60, 40));
    CDlgChildPage& p = d.paper();
    EXPECT_FALSE(p.applyToAllBox()->isVisible());
    clickButton(p.twoPartBox());
    // isVisible() is true for a widget whose parents are shown as well, so this check relies on
    // the dialog being on screen with the paper tab in front.
    EXPECT_TRUE(p.applyToAllBox()->isVisible());
    EXPECT_TRUE(p.applyToAllBox()->isChecked());
    EXPECT_TRUE(p.applyToAll());
    EXPECT_TRUE(p.twoPartShown());
    EXPECT_EQ(d.record().get(PageRecord::TwoViews), 1);
    EXPECT_EQ(d.record().get(PageRecord::TwoPart), 1);
    // Apply to all can be turned off while two-part editing stays.
    clickButton(p.applyToAllBox());
    // Read through the dialog this time; it has to agree with the page's own applyToAll() used
    // above.
    EXPECT_FALSE(d.dialog.applyToAll());
    // Ticked again on purpose: switching two-part editing off below must then give false for a box
    // that was on a moment before.
    clickButton(p.applyToAllBox());
    EXPECT_TRUE(d.dialog.applyToAll());
    clickButton(p.twoPartBox());
    EXPECT_FALSE(p.applyToAllBox()->isVisible());
    EXPECT_FALSE(p.applyToAll());
    EXPECT_FALSE(p.twoPartShown());
    EXPECT_EQ(d.record().get(PageRecord::TwoViews), 0);
    EXPECT_EQ(d.record().get(PageRecord::TwoPart), 0);
}

// The braces round CPage() matter: with parentheses the line would declare a function and not
// build a dialog.
TEST(PaperPage, NewPageDefaultsShowThePageSize)
{
    // A new page holds 100 x 1000 as its second size: it is not shown.
    Dialog d{CPage()};
    EXPECT_EQ(d.paper().widthEdit()->text(), "72.0");
    EXPECT_EQ(d.paper().heightEdit()->text(), "76.0");
    // The second width of 100 must not pass for a paper width that somebody entered. Plainly
    // comparing it with the page's 72 would call the paper too wide and bring the grey area
    // warning on a new page.
    EXPECT_FLOAT_EQ(EnteredPaperWidth(d.record()), 72.0f);
    EXPECT_FALSE(PaperWiderThanPrintable(d.record()));
}

// Counts the preview's paint events.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the preview; returning true would swallow it and leave the
        // widget unpainted.
        return false;
    }
};

// QImage equality needs equal formats as well as equal pixels, so both this picture and the
// expected one are converted to RGB32.
QImage shown(CPreviewStatic* preview)
{
    return preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Draws straight from the record, without the widget. The size has to be that of the preview
// compared with, as images of different sizes are unequal.
QImage expected(const PageRecord& r, QSize size)
{
    return RenderPagePreview(r, size).convertToFormat(QImage::Format_RGB32);
}

TEST(PageSettingDialog, PreviewIsRepaintedAfterEveryChange)
{
    Dialog d(pageOf(50, 80));
    CPreviewStatic* preview = d.dialog.preview();
    // The preview points at the working record itself, so a repaint is enough to show an edit; no
    // new page has to be handed over.
    ASSERT_EQ(preview->page(), &d.record());
    PaintCounter counter;
    preview->installEventFilter(&counter);
    TK_WAIT_FOR(shown(preview) == expected(d.record(), preview->size()));
    const QImage tall = shown(preview);

    // The order matters: entry 14 has to follow entry 9 so that the edits are enabled for the last
    // three steps. The size goes from 50 x 80 to 80 x 50, 50 x 80, 100 x 50, 72 x 76, 30 x 76, 30
    // x 77 and 30 x 76, so no step leaves it as it was.
    const Action changes[] = {
        [](CDlgChildPage& p) { clickButton(p.landscape()); },
        [](CDlgChildPage& p) { clickButton(p.portrait()); },
        [](CDlgChildPage& p) { stepByKeys(p.sizeCombo(), 9); },
        [](CDlgChildPage& p) { stepByKeys(p.sizeCombo(), 14); },
        [](CDlgChildPage& p) { typeInto(p.widthEdit(), "30"); },
        [](CDlgChildPage& p) { clickUp(p.heightEdit()); },
        [](CDlgChildPage& p) { clickDown(p.heightEdit()); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        // Two counts are watched: the repaints the dialog asked for, and the paint events that
        // arrived at the widget.
        const int asked = d.dialog.previewRepaints();
        counter.paints = 0;
        changes[i](d.paper());
        EXPECT_GT(d.dialog.previewRepaints(), asked);
        // The wait comes before shown(), because grab() renders the widget itself and would add a
        // paint of its own to the count.
        TK_WAIT_FOR(counter.paints > 0);
        EXPECT_EQ(shown(preview), expected(d.record(), preview->size()));
    }
    // The landscape picture differs from the portrait one.
    Dialog turned(pageOf(50, 80));
    clickButton(turned.paper().landscape());
    // Guards the comparisons above: a preview and a renderer that drew one picture for any page
    // would pass those but fail here.
    EXPECT_NE(shown(turned.dialog.preview()), tall);
    EXPECT_EQ(shown(turned.dialog.preview()),
              expected(turned.record(), turned.dialog.preview()->size()));

    // A printer parameter changes no picture but is one more repaint asked;
    // the first dialog has the keys again, as after a click on it.
    test::showActive(d.dialog);
    const int asked = d.dialog.previewRepaints();
    d.dialog.tabs()->setCurrentIndex(1);
    stepByKeys(d.dialog.printerPage()->printModeCombo(), 1);
    EXPECT_GT(d.dialog.previewRepaints(), asked);
}

TEST(PageSettingDialog, PreviewShowsRowsColumnsAndTwoFaces)
{
    // Rows and columns come from the page's own layout; the preview draws
    // the record as it stands.
    CPage grid = pageOf(100, 60);
    // Two rows and three columns of 30 x 28 labels fit the 100 x 60 page: 3 x 30 = 90 across and 2
    // x 28 = 56 down.
    grid.record().set(PageRecord::Rows, 2);
    grid.record().set(PageRecord::Columns, 3);
    grid.record().set(PageRecord::LabelWidth, 30.0f);
    grid.record().set(PageRecord::LabelHeight, 28.0f);
    Dialog d(grid);
    Dialog single(pageOf(100, 60));
    CPreviewStatic* preview = d.dialog.preview();
    TK_WAIT_FOR(shown(preview) == expected(d.record(), preview->size()));
    // Shows that the grid is really drawn, since a page of the same size without it has to look
    // different.
    EXPECT_NE(shown(preview), shown(single.dialog.preview()));
    clickButton(d.paper().twoPartBox());
    EXPECT_EQ(shown(preview), expected(d.record(), preview->size()));
}

TEST(PageSettingDialog, PageMessagesFromThePagesActAsTheButtons)
{
    {
        Dialog d(pageOf(60, 40));
        win::SendMessage(&d.dialog, win::WM_PAGE_OK);
        EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
    }
    {
        Dialog d(pageOf(60, 40));
        win::SendMessage(&d.dialog, win::WM_PAGE_CANCEL);
        EXPECT_EQ(d.dialog.result(), QDialog::Rejected);
        // Rejected is also the result a QDialog holds before it is closed, so the visibility check
        // is what proves that the message closed it.
        EXPECT_FALSE(d.dialog.isVisible());
    }
}

} // namespace
} // namespace tk
