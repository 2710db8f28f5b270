// Every message a label view sends its work area reaches what it is for, in a
// work area of two faces; the print family is relayed to the progress dialog.

#include "editor/workarea/CRulerView.h"
#include "model/SettingsStore.h"
#include "printing/progress/PrintProgressDialog.h"
#include "tests/editor/workarea/WorkAreaFixture.h"
#include "tests/support/WaitFor.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace tk {
namespace {

using win::SendMessage;

// Returns a copy made while the document's lock is held; the lock is released only after the
// return value is built. Callers can then read the page without holding the lock themselves.
CPage pageOf(CLabelView* v)
{
    auto lock = v->document().lock();
    return v->document().page();
}

// Changes three fields in a copy of the view's own record and applies the whole of it, so the
// other page values stay as they were. Label and page width are kept equal, as for one label
// across.
void setWidth(CLabelView* v, float width, int twoViews)
{
    PageRecord r = pageOf(v).record();
    r.set(PageRecord::LabelWidth, width);
    r.set(PageRecord::PageWidth, width);
    r.set(PageRecord::TwoViews, twoViews);
    v->ApplyPageRecord(r);
}

float widthOf(CLabelView* v)
{
    return pageOf(v).record().get(PageRecord::LabelWidth);
}

// `message` labels a failure and is counted at the end; `run` sends the message and checks its
// effect on a new work area with two faces.
struct RelayCase
{
    win::MessageId message;
    std::function<void(test::ShownWorkArea&)> run;
};

TEST(WorkAreaMessages, EveryMessageReachesItsTargetWithTwoViews)
{
    // The page dialog's OK stores the defaults of new labels.
    QTemporaryDir settings;
    // The settings go to a temporary file, opened before any row runs, because the page setting
    // row reads a default back from it.
    ASSERT_NE(OpenSettingsFile(settings.filePath("Kestrove.xml").toStdString()),
              SettingsOpenResult::Failed);
    const RelayCase cases[] = {
        {win::WM_WA_RULER_ORIGIN,
         [](test::ShownWorkArea& w) {
             CLabelView* v2 = w.area->view(1);
             // The second view lays itself out: the rulers take its origin.
             v2->RelayoutForSize(150, 150);
             // The ruler origin is the label's origin as seen in the view, so the scrolled
             // distance is taken off.
             const QPoint o = v2->labelOrigin() - v2->scrollPosition();
             EXPECT_EQ(w.area->horizontalRuler()->origin(), o);
             EXPECT_EQ(w.area->verticalRuler()->origin(), o);
             // A ruler whose own axis value did not change is left alone.
             int x = o.x(), y = o.y() + 7;
             // The parameters carry the addresses of x and y, not their values. Only y differs
             // from what the rulers hold, so the horizontal ruler keeps its whole old origin, the
             // old y included, and the vertical one takes both new values.
             EXPECT_EQ(
                 SendMessage(w.area, win::WM_WA_RULER_ORIGIN, win::toWParam(&x), win::toLParam(&y)),
                 0);
             EXPECT_EQ(w.area->horizontalRuler()->origin(), o);
             EXPECT_EQ(w.area->verticalRuler()->origin(), QPoint(x, y));
         }},
        {win::WM_WA_RULER_SCALE,
         [](test::ShownWorkArea& w) {
             float h = 3.5f, v = 7.25f;
             SendMessage(w.area, win::WM_WA_RULER_SCALE, win::toWParam(&h), win::toLParam(&v));
             // Unlike the origin, both scales go to both rulers, whichever axis a ruler draws.
             for (CRulerView* r : {w.area->horizontalRuler(), w.area->verticalRuler()}) {
                 EXPECT_FLOAT_EQ(r->horizontalScale(), 3.5f);
                 EXPECT_FLOAT_EQ(r->verticalScale(), 7.25f);
             }
         }},
        {win::WM_WA_RESERVED_2027,
         [](test::ShownWorkArea& w) {
             const QPoint o = w.area->horizontalRuler()->origin();
             // Both messages are accepted, answer 0 and leave the views and the ruler origin as
             // they were.
             EXPECT_EQ(SendMessage(w.area, win::WM_WA_RESERVED_2027, 1, 1), 0);
             EXPECT_EQ(SendMessage(w.area, win::WM_WA_RESERVED_2029, 1, 1), 0);
             EXPECT_EQ(w.area->viewCount(), 2);
             EXPECT_EQ(w.area->horizontalRuler()->origin(), o);
         }},
        {win::WM_WA_ACTIVE_VIEW,
         [](test::ShownWorkArea& w) {
             CLabelView* v1 = w.area->view(0);
             CLabelView* v2 = w.area->view(1);
             // A press on the second view makes it the active one.
             QTest::mouseClick(v2->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
             EXPECT_TRUE(v2->isActive());
             EXPECT_FALSE(v1->isActive());
             EXPECT_EQ(w.area->activeView(), v2);
             QTest::mouseClick(v1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
             EXPECT_TRUE(v1->isActive());
             EXPECT_FALSE(v2->isActive());
             // A pointer that names none of its views changes nothing.
             int other = 0;
             // The address of a local int stands for a view the work area does not hold; it must
             // be compared as a pointer and not used as a view.
             SendMessage(w.area, win::WM_WA_ACTIVE_VIEW, win::toWParam(&other));
             EXPECT_TRUE(v1->isActive());
         }},
        {win::WM_WA_APPLY_PAGE,
         [](test::ShownWorkArea& w) {
             CLabelView* v1 = w.area->view(0);
             CLabelView* v2 = w.area->view(1);
             // The second view is made active first, since the message stands for a page that the
             // active view has applied.
             QTest::mouseClick(v2->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
             // The active view applied its page and tells the others.
             setWidth(v2, 55.0f, 1);
             SendMessage(w.area, win::WM_WA_APPLY_PAGE, win::toWParam(&v2->document().page()));
             EXPECT_EQ(w.area->viewCount(), 2);
             EXPECT_FLOAT_EQ(widthOf(v1), 55.0f);
             // A page of one face drops the second view, which sent it; the
             // first face keeps its own page, now of one face, and is active.
             setWidth(v2, 44.0f, 0);
             // v2 must not be used after this call. Its width of 44 goes with it: v1 still has the
             // 55 it took from the message before.
             SendMessage(w.area, win::WM_WA_APPLY_PAGE, win::toWParam(&v2->document().page()));
             EXPECT_EQ(w.area->viewCount(), 1);
             EXPECT_EQ(w.area->view(0), v1);
             EXPECT_FLOAT_EQ(widthOf(v1), 55.0f);
             EXPECT_EQ(pageOf(v1).record().get(PageRecord::TwoViews), 0);
             EXPECT_TRUE(v1->isActive());
             EXPECT_FALSE(v1->twoViews());
         }},
        {win::WM_WA_START_PRINT,
         [](test::ShownWorkArea& w) {
             // No port library: the dialog is told so and can be closed; the
             // ticks of both views make one tick, the status is passed on.
             bool seen = false;
             // The action is set up before the message is sent, because sending it blocks until
             // the dialog closes; the timer fires inside the dialog's own loop.
             test::whenModal<PrintProgressDialog>([&](PrintProgressDialog* d) {
                 TK_WAIT_FOR(!d->running());
                 // With two views, one tick is only half a step, so the dialog still counts 0
                 // after the first and 1 after the second.
                 SendMessage(w.area, win::WM_PRINT_TICK);
                 EXPECT_EQ(d->ticks(), 0);
                 SendMessage(w.area, win::WM_PRINT_TICK);
                 EXPECT_EQ(d->ticks(), 1);
                 // The status is a text id in the second parameter, and the dialog shows the text
                 // of that id.
                 SendMessage(w.area, win::WM_PRINTER_STATUS, 0, 40072);
                 EXPECT_EQ(d->statusLabel()->text(), LangText(40072));
                 seen = true;
                 QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
             });
             SendMessage(w.area, win::WM_WA_START_PRINT);
             // Without this check, a dialog that was never opened would leave the expectations
             // inside the action unrun and unnoticed.
             EXPECT_TRUE(seen);
             EXPECT_EQ(w.area->progressWindow(), nullptr);
             EXPECT_FALSE(w.area->printing());
         }},
        {win::WM_WA_VIEW_COUNT,
         [](test::ShownWorkArea& w) {
             // The parameter is 1 for two faces and 0 for one. Asking for the count already there
             // must change nothing, and the same container pointer shows that the second face was
             // not rebuilt.
             QWidget* second = w.area->container(1);
             SendMessage(w.area, win::WM_WA_VIEW_COUNT, 1);
             EXPECT_EQ(w.area->viewCount(), 2);
             EXPECT_EQ(w.area->container(1), second);
             SendMessage(w.area, win::WM_WA_VIEW_COUNT, 0);
             EXPECT_EQ(w.area->viewCount(), 1);
             SendMessage(w.area, win::WM_WA_VIEW_COUNT, 0);
             EXPECT_EQ(w.area->viewCount(), 1);
             SendMessage(w.area, win::WM_WA_VIEW_COUNT, 1);
             EXPECT_EQ(w.area->viewCount(), 2);
             EXPECT_TRUE(w.area->view(0)->twoViews());
         }},
        {win::WM_WA_PAGE_SETTING,
         [](test::ShownWorkArea& w) {
             CLabelView* v1 = w.area->view(0);
             CLabelView* v2 = w.area->view(1);
             QTest::mouseClick(v2->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
             CLabelView* owner = nullptr;
             bool ok = false;
             // This function takes the place of the page dialog. It notes which view it was opened
             // for and answers by `ok`, which it holds by reference: an empty result stands for a
             // dialog not confirmed, a filled one for OK.
             w.area->setPageSettingDialog([&](CLabelView& view, const PageRecord& page,
                                              const std::vector<DbConnectionRecord>&) {
                 owner = &view;
                 std::optional<CWorkAreaView::PageSettingResult> r;
                 if (!ok)
                     return r;
                 r.emplace();
                 r->page = page;
                 r->page.set(PageRecord::LabelWidth, 66.5f);
                 r->page.set(PageRecord::PageWidth, 66.5f);
                 r->page.set(PageRecord::TwoViews, 1);
                 // With this set, the other view takes the new width as well, though the dialog
                 // was opened for v2 only.
                 r->applyToAllLabels = true;
                 return r;
             });
             const float before = widthOf(v1);
             SendMessage(w.area, win::WM_WA_PAGE_SETTING, 1);
             EXPECT_EQ(owner, v2);
             EXPECT_FLOAT_EQ(widthOf(v1), before); // not OK: nothing changed
             ok = true;
             SendMessage(w.area, win::WM_WA_PAGE_SETTING, 1);
             EXPECT_FLOAT_EQ(widthOf(v2), 66.5f);
             EXPECT_FLOAT_EQ(widthOf(v1), 66.5f);
             // The stored default is a whole number: 66.5 is read back as 66.
             EXPECT_EQ(GetSettingPageWidth(), 66); // the defaults of new labels
         }},
    };
    std::vector<win::MessageId> covered;
    for (const RelayCase& c : cases) {
        // Puts the message number into any failure inside the row, since the rows share one test.
        SCOPED_TRACE(c.message);
        test::ShownWorkArea w;
        w.faces(2);
        ASSERT_EQ(w.area->viewCount(), 2);
        c.run(w);
        covered.push_back(c.message);
    }
    // Counts the rows that ran, so adding or removing a row means changing this number.
    EXPECT_EQ(covered.size(), 8u); // 2027 and 2029 in one row
    // The file is closed while its temporary directory still exists; the directory is removed when
    // the test returns.
    CloseSettingsFile();
}

TEST(WorkAreaViews, EachNewViewIsAnnouncedAndCtrlSInItSavesUnderANameAskedFor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::ShownWorkArea w;
    std::vector<CLabelView*> added;
    // Connected after the fixture has made the first view, so only the view that the second face
    // adds is reported.
    QObject::connect(w.area, &CWorkAreaView::labelViewAdded,
                     [&](CLabelView* v) { added.push_back(v); });
    w.faces(2);
    ASSERT_EQ(w.area->viewCount(), 2);
    EXPECT_EQ(added, std::vector<CLabelView*>{w.area->view(1)});
    int asked = 0;
    CWorkAreaView::Prompts p;
    // The prompts replace the dialogs, which would otherwise wait for a person. The file name is
    // given here, questions get Yes and notices are dropped.
    p.saveFileName = [&](QWidget*, const QString&, const QString&, QString*) {
        ++asked;
        return dir.filePath(QStringLiteral("keys.ZRX"));
    };
    p.ask = [](QWidget*, const QString&, const QString&, QMessageBox::StandardButtons) {
        return QMessageBox::Yes;
    };
    p.tell = [](QWidget*, const QString&) {};
    w.area->setPrompts(p);
    CLabelView* v = w.area->view(1);
    v->PlaceText(2, 2);
    v->setFocus();
    // The key goes to the view added later, not to the work area, so this also shows that a new
    // view's save request is connected. The document has no name yet, which is why the name is
    // asked for once.
    QTest::keyClick(v, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("keys.ZRX"))));
    EXPECT_FALSE(w.area->isModified());
    CloseSettingsFile();
}

} // namespace
} // namespace tk
