// Commands of the label as a whole: the laces (with our own picture, a
// missing or unusable one leaving the label unchanged), the swallowtail
// (toggled by what the label holds, undone cleanly) and the shop name with
// its dialog, driven through its edits and buttons.

#include "editor/view/DlgShopName.h"
#include "editor/view/LabelView.h"
#include "model/components/ComponentFactory.h"
#include "platform/win/Message.h"
#include "tests/editor/InkBands.h"
#include "tests/editor/LabelViewTestData.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tk;
using namespace tk::test;
using namespace tk::win;

namespace {

// Stands in for the work area: records the messages about the page and the
// faces and hands an applied page on to the other view, as the work area
// does.
class WorkArea : public QObject, public MessageReceiver
{
public:
    // From here on messages sent to this object arrive in onMessage, so the fixture can hand it to
    // the view as its work area window.
    WorkArea() { receiveMessagesOn(this); }

    LResult onMessage(MessageId m, WParam w, LParam) override
    {
        // Other messages are answered with 0 and left out of the record, so a test can compare the
        // exact count and order of these two kinds.
        if (m != WM_WA_APPLY_PAGE && m != WM_WA_VIEW_COUNT)
            return 0;
        // Recorded before the page is handed on, so the record keeps the order of arrival whatever
        // the other view does with the page.
        received.push_back({m, w});
        // The WParam carries a pointer to the page, not a copy; it is read here, while the message
        // is being handled, and only the raw value stays in the record.
        if (m == WM_WA_APPLY_PAGE && other)
            other->ApplyPageRecord(*fromWParam<CPage>(w));
        return 0;
    }

    std::vector<std::pair<MessageId, WParam>> received;
    // Not owned. Null in the tests with a single view, where an applied page is recorded and goes
    // no further.
    CLabelView* other = nullptr;
};

// A file that can't be opened fails the test but still returns, with an empty vector, so the
// caller has to assert that there are bytes before comparing with them. The range constructor
// turns a char such as 0x89 into the unsigned value 137.
std::vector<std::uint8_t> fileBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray b = f.readAll();
    return {b.begin(), b.end()};
}

// The ASSERT leaves only this function, so the calling test runs on after a failure. The file is
// closed, and its buffer written out, when f goes out of scope; the caller may read it as soon as
// this returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Typed key by key as a person does; a character beyond ASCII comes as the
// text of a key event, as an input method gives it.
void type(QWidget* w, const QString& text)
{
    // Goes by UTF-16 code units. Below 0x80 a unit fits a char unchanged, which is what the
    // keyClick overload takes; 店 takes the other branch.
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Gives each test one view with a clean 60 x 40 mm label, wired to the recording work area. The
// expected positions in the tests are worked out from that size.
class LabelViewLabelCommands : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The folder is a static setting shared by all views, so it is set here and again in
        // TearDown; otherwise a test that points it at its temporary folder would leave the next
        // one looking in a folder already deleted.
        CLabelView::setDecorationFolder({});
        view.setWorkAreaWindow(&workArea);
        // The page comes first and the clean mark after it, so that modified is false until a
        // test's own command changes the label. The tests also count on this step leaving the work
        // area's record empty.
        view.ApplyPageRecord(pageOf(60, 40));
        doc().history().markClean(doc());
    }
    void TearDown() override { CLabelView::setDecorationFolder({}); }

    LabelDocument& doc() { return view.document(); }

    // Counts one kind, so that a lace put on twice shows as 2 and isn't hidden by a total that
    // happens to fit.
    int decorations(DecorationKind kind) const
    {
        int n = 0;
        for (const DecorationEntry& e : view.document().decorations())
            n += e.kind == kind ? 1 : 0;
        return n;
    }

    // Declared before the view and so destroyed after it: the view never outlives the work area it
    // was given.
    WorkArea workArea;
    CLabelView view;
};

} // namespace

// Follows one SetLace through the page record, the picture bytes, the decorations and the
// messages, and on to a second view that learns of it only through WorkArea::onMessage.
TEST_F(LabelViewLabelCommands, LaceOnAndOffReachEveryViewOfTheLabel)
{
    // This view is given no work area, so its own page changes add nothing to the record counted
    // below.
    CLabelView second;
    second.ApplyPageRecord(pageOf(60, 40));
    workArea.other = &second;
    doc().pageRecord().set(PageRecord::TwoViews, 1);
    // The expected bytes are read straight from the folder the view uses, so the test holds for
    // whatever picture lies there. The assert keeps an unread file from matching an empty lace.
    const auto lace = fileBytes(CLabelView::decorationFolder() + QStringLiteral("/Lace.png"));
    ASSERT_FALSE(lace.empty());

    QString error;
    ASSERT_TRUE(view.SetLace(true, &error)) << error.toStdString();
    // A reference, not a copy: the checks after SetLace(false) read the same record again and must
    // see its new values.
    const PageRecord& r = doc().pageRecord();
    EXPECT_EQ(r.get(PageRecord::LeftLaceOn), 1);
    EXPECT_EQ(r.get(PageRecord::RightLaceOn), 1);
    for (auto f : {PageRecord::LeftLaceMargin, PageRecord::LeftLaceWidth,
                   PageRecord::RightLaceMargin, PageRecord::RightLaceWidth})
        EXPECT_FLOAT_EQ(r.get(f), 5.0f);
    // Each side carries its own count and its own copy of the bytes, though both come from the one
    // file.
    EXPECT_EQ(r.get(PageRecord::LeftLaceByteCount), std::int32_t(lace.size()));
    EXPECT_EQ(r.get(PageRecord::RightLaceByteCount), std::int32_t(lace.size()));
    EXPECT_EQ(doc().page().decorationBytes(DecorationKind::LeftLace), lace);
    EXPECT_EQ(doc().page().decorationBytes(DecorationKind::RightLace), lace);
    EXPECT_EQ(decorations(DecorationKind::LeftLace), 1);
    EXPECT_EQ(decorations(DecorationKind::RightLace), 1);
    EXPECT_TRUE(doc().modified);
    // The two-faces message first, then the page.
    ASSERT_EQ(workArea.received.size(), 2u);
    EXPECT_EQ(workArea.received[0].first, WM_WA_VIEW_COUNT);
    EXPECT_EQ(workArea.received[0].second, 1u);
    EXPECT_EQ(workArea.received[1].first, WM_WA_APPLY_PAGE);
    EXPECT_EQ(second.document().decorations().size(), 2u);
    // The right lace stands 5 mm in from the label's right edge.
    for (const DecorationEntry& e : doc().decorations()) {
        // The label is 60 mm wide, the margin 5 and the lace 5, so the right lace starts at 60 - 5
        // - 5 = 50 mm and the left one at its margin, 5 mm.
        const float left = JQX_GetComponentLeft(e.picture->component());
        EXPECT_FLOAT_EQ(left, e.kind == DecorationKind::LeftLace ? 5.0f : 60 - 5 - 5);
    }

    // Switching off has to clear the sizes and bytes as well as the flags, and to reach the second
    // view by the same message as before.
    ASSERT_TRUE(view.SetLace(false));
    EXPECT_EQ(r.get(PageRecord::LeftLaceOn), 0);
    EXPECT_EQ(r.get(PageRecord::RightLaceByteCount), 0);
    EXPECT_FLOAT_EQ(r.get(PageRecord::LeftLaceWidth), 0);
    EXPECT_TRUE(doc().page().decorationBytes(DecorationKind::LeftLace).empty());
    EXPECT_TRUE(doc().decorations().empty());
    EXPECT_TRUE(second.document().decorations().empty());
}

// Every row must fail with an error text and leave no trace: the record, the decorations, the
// modified flag and the work area's messages are all checked.
TEST_F(LabelViewLabelCommands, AnUnusableLacePictureLeavesTheLabelUnchanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CLabelView::setDecorationFolder(dir.path());
    // The rows share one folder and build on each other, so their order counts: the text
    // overwrites the empty file, and the last row removes that file first, since a folder can't be
    // made under a name already taken.
    const struct
    {
        const char* name;
        std::function<void()> prepare;
    } rows[] = {
        {"missing", [] {}},
        {"empty", [&] { writeFile(dir.filePath("Lace.png"), {}); }},
        {"not a picture", [&] { writeFile(dir.filePath("Lace.png"), "no picture at all"); }},
        {"a folder of that name",
         [&] {
             QFile::remove(dir.filePath("Lace.png"));
             QDir(dir.path()).mkdir("Lace.png");
         }},
    };
    // A copy, since the document's own record would change along with anything SetLace did to it
    // and the comparison would then prove nothing.
    const PageRecord before = doc().pageRecord();
    for (const auto& row : rows) {
        row.prepare();
        QString error;
        EXPECT_FALSE(view.SetLace(true, &error)) << row.name;
        EXPECT_FALSE(error.isEmpty()) << row.name;
        EXPECT_TRUE(doc().pageRecord() == before) << row.name;
        EXPECT_TRUE(doc().decorations().empty()) << row.name;
        EXPECT_FALSE(doc().modified) << row.name;
        EXPECT_TRUE(workArea.received.empty()) << row.name;
    }
}

// PlaceTail is one command for both directions. The test places the tail, puts another picture on
// the label, takes the tail away by the same command and then walks the history back and forward.
TEST_F(LabelViewLabelCommands, TheSwallowtailTogglesByWhatTheLabelHolds)
{
    ASSERT_TRUE(view.PlaceTail());
    ASSERT_EQ(doc().components().size(), 1u);
    ASSERT_TRUE(view.tailPlaced());
    // Owned by the document; used only until the second PlaceTail removes the component.
    CComponentManager* tail = doc().components().front().manager.get();
    JqxRectF r;
    // The tail spans the full width of 60 mm and the lowest 4 mm of the label, so its top is at 40
    // - 4 = 36.
    JQX_GetCrisisRect(tail->component(), &r);
    EXPECT_NEAR(r.left, 0, 1e-4);
    EXPECT_NEAR(r.top, 36, 1e-4);
    EXPECT_NEAR(r.right, 60, 1e-4);
    EXPECT_NEAR(r.bottom, 40, 1e-4);
    EXPECT_FALSE(static_cast<CPictureManager*>(tail)->source().image.empty());
    // The id is kept rather than the pointer, because it still names the tail after it was removed
    // and brought back by Undo.
    const ComponentId tailId = doc().components().front().id;

    // Other pictures come; the command again takes away the tail only.
    const ComponentId other = view.PlacePicture(5, 5);
    ASSERT_TRUE(view.PlaceTail());
    ASSERT_EQ(doc().components().size(), 1u);
    EXPECT_EQ(doc().components().front().id, other);
    EXPECT_FALSE(view.tailPlaced());

    // Every step taken back: the tail returns, the other goes, the tail goes.
    ASSERT_TRUE(view.UndoRedo(UndoDirection::Undo));
    EXPECT_EQ(doc().indexOf(tailId), 0);
    ASSERT_TRUE(view.UndoRedo(UndoDirection::Undo));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(view.UndoRedo(UndoDirection::Undo)) << i;
    EXPECT_TRUE(doc().components().empty());
    EXPECT_FALSE(doc().modified);
    // And brought again.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(view.UndoRedo(UndoDirection::Redo)) << i;
    // After three Redo calls the tail is there again, and it must have its picture content back,
    // not just an empty component in its place.
    ASSERT_TRUE(view.tailPlaced());
    EXPECT_FALSE(static_cast<CPictureManager*>(doc().components().front().manager.get())
                     ->source()
                     .image.empty());
}

// Shows that the toggle goes by the components on the label: PlaceTail was never called here, yet
// the first call must remove the tail, leaving none rather than two.
TEST_F(LabelViewLabelCommands, ATailFromAFileIsTakenAwayNotDoubled)
{
    // A label read from a file: a picture carrying the marker, no flag set.
    auto picture = CreatePictureComponent(nullptr, 0, 36, 4, 4, 8);
    // The marker is set and pushed before the move, as the pointer is empty once the document has
    // taken the component.
    picture->record().set(PictureAttributeRecord::TailMarker, 9999);
    picture->PushAttributes();
    doc().addComponent(std::move(picture));
    ASSERT_TRUE(view.tailPlaced());
    ASSERT_TRUE(view.PlaceTail());
    EXPECT_TRUE(doc().components().empty());
}

TEST_F(LabelViewLabelCommands, AnUnusableTailPictureLeavesTheLabelUnchanged)
{
    QTemporaryDir dir;
    CLabelView::setDecorationFolder(dir.path());
    // The escape ends at the P, which is no hex digit. The bytes begin like a PNG file but break
    // off from its signature after four, so a file that exists and looks right at first still has
    // to be refused.
    writeFile(dir.filePath("Tail.png"), "\x89PNG but not one");
    QString error;
    EXPECT_FALSE(view.PlaceTail(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(doc().components().empty());
    // A refused command must not leave an entry either, or Undo would have a step that does
    // nothing.
    EXPECT_FALSE(view.canUndo());
}

TEST_F(LabelViewLabelCommands, ShopNameOkAndCancel)
{
    // One run of the dialog: what is typed, which button closes it, and the text the two placed
    // components must then hold.
    struct Row
    {
        const char* name;
        QString shop, phone;
        bool ok;
        std::u16string shopText, phoneText;
    };
    // Both components are placed in every row. Cancel drops what was typed and ends with the same
    // two blanks as an untouched dialog closed with OK.
    const Row rows[] = {
        {"typed, OK", QStringLiteral("Lin's 店"), QStringLiteral("0571-123"), true, u"Lin's 店",
         u"0571-123"},
        {"typed, Cancel", QStringLiteral("Lin"), QStringLiteral("123"), false, u"  ", u"  "},
        {"untouched, OK", {}, {}, true, u"  ", u"  "},
    };
    for (const Row& row : rows) {
        // Empties the label, so that the shop name and the telephone are again components 0 and 1
        // in each row.
        doc().releaseContents();
        bool driven = false;
        // PlaceShopName runs a modal dialog and returns only once that is closed. The timer has to
        // be set beforehand; it fires inside the dialog's own event loop and works the dialog from
        // there.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CDlgShopName*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            type(dlg->shopNameEdit(), row.shop);
            type(dlg->telephoneEdit(), row.phone);
            QTest::mouseClick(row.ok ? dlg->okButton() : dlg->cancelButton(), Qt::LeftButton);
            // Set last, after the click, so the check below also notices when the lambda left
            // early because the dialog wasn't found.
            driven = true;
        });
        view.PlaceShopName();
        ASSERT_TRUE(driven) << row.name;
        ASSERT_EQ(doc().components().size(), 2u) << row.name;
        const CComponentManager* shop = doc().components()[0].manager.get();
        const CComponentManager* phone = doc().components()[1].manager.get();
        EXPECT_EQ(engineContent(*shop), row.shopText) << row.name;
        EXPECT_EQ(engineContent(*phone), row.phoneText) << row.name;
        EXPECT_FLOAT_EQ(JQX_GetComponentLeft(shop->component()), 10) << row.name;
        EXPECT_FLOAT_EQ(JQX_GetComponentTop(shop->component()), 36) << row.name;
        // The telephone stands 15 mm below the shop name: 36 + 15 = 51.
        EXPECT_FLOAT_EQ(JQX_GetComponentTop(phone->component()), 51) << row.name;
    }
}

// Runs the dialog alone, without a label, to see what it reports after each button.
TEST(DlgShopName, OkUntouchedGivesEmptyResultsAndCancelKeepsNone)
{
    CDlgShopName dialog;
    EXPECT_EQ(dialog.shopNameEdit()->objectName(), QStringLiteral("edit1269"));
    EXPECT_EQ(dialog.telephoneEdit()->objectName(), QStringLiteral("edit1009"));
    // Queued before exec for the same reason as above: nothing after exec runs until the dialog is
    // closed.
    QTimer::singleShot(0, [&] { QTest::mouseClick(dialog.okButton(), Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(dialog.shopName().isEmpty());
    EXPECT_TRUE(dialog.telephone().isEmpty());

    // The second argument looks up a text by id. It answers for 40216 alone, so one label shows
    // the given text and the other has to fall back on the dialog's own.
    CDlgShopName cancelled(
        nullptr, [](int id) { return id == 40216 ? QStringLiteral("Shop:") : QString(); });
    EXPECT_EQ(cancelled.findChild<QLabel*>("label1267")->text(), QStringLiteral("Shop:"));
    EXPECT_EQ(cancelled.findChild<QLabel*>("label1268")->text(), QStringLiteral("联系电话："));
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(cancelled.shopNameEdit(), "x");
        QTest::mouseClick(cancelled.cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(cancelled.exec(), QDialog::Rejected);
    // The x was typed into the edit, so an empty result shows that Cancel keeps the typed text out
    // of it.
    EXPECT_TRUE(cancelled.shopName().isEmpty());
}

// The laces and the swallowtail print where the screen shows them: ink in
// the printed label bitmap (the one the print job sends) and in the painted
// view within each one's band, none in the middle of the label between them.
TEST_F(LabelViewLabelCommands, DecorationsPrintWhereTheScreenShowsThem)
{
    view.resize(640, 480);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Laid out for the size the shown window really has, which may differ from the one asked for,
    // so the view's scale fits before anything is measured.
    view.RelayoutForSize(view.clientSize().width(), view.clientSize().height());
    ASSERT_TRUE(view.SetLace(true));
    ASSERT_TRUE(view.PlaceTail());
    // Selection marks would be painted in the view but are no part of the print, so nothing may
    // stay selected when the two are compared.
    doc().clearSelection();

    // Bands in mm: {left, top, right, bottom}; the label is 60 x 40.
    const InkBand bands[] = {
        {"left lace", QRectF(QPointF(5.5, 2), QPointF(9.5, 34)), true},
        {"right lace", QRectF(QPointF(50.5, 2), QPointF(54.5, 34)), true},
        {"swallowtail", QRectF(QPointF(12, 36.3), QPointF(48, 39.7)), true},
        {"the middle", QRectF(QPointF(15, 5), QPointF(45, 30)), false},
    };

    // The bands lie a little inside each decoration: the left lace covers 5 to 10 mm and is looked
    // for from 5.5 to 9.5, the right one covers 50 to 55, the tail 36 to 40 in height. The lace
    // bands end at 34, clear of the tail.
    const QImage printed = printedBitmap(doc());
    ASSERT_FALSE(printed.isNull());
    // The print is measured by the document's dots per mm and the view by its own scale, with the
    // same bands in mm for both.
    expectInkBands(printed, float(doc().dotsPerMm()), view, bands);
}
