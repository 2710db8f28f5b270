// The page pattern page: a background picture with its margins and the two
// laces, taken by the label view after OK; Cancel leaves the view's pictures.
#include "printing/page/CDlgChildPagePattern.h"
#include "printing/page/CDlgPageSetting.h"

#include "editor/view/LabelView.h"
#include "platform/language/Language.h"
#include "tests/editor/InkBands.h"
#include "tests/printing/PageDialogTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace tk {
namespace {

using test::clickButton;
using test::pageOf;
using test::typeInto;

// A small picture in one solid colour. The colour tells pictures apart later, since different
// pixels give different file bytes. The check only records a failure to save; the path is returned
// either way.
QString writePicture(const QTemporaryDir& dir, const QString& name, QColor colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// Counts what the document really holds for drawing, which is separate from the on and off flags
// in the page record.
int decorations(const CLabelView& view, DecorationKind kind)
{
    int n = 0;
    for (const DecorationEntry& e : view.document().decorations())
        n += e.kind == kind ? 1 : 0;
    return n;
}

class PagePattern : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        picture = writePicture(dir, "back.png", Qt::black);
        // The lace boxes ask for no file: they look for this picture in the decoration folder, so
        // it has to lie there before a lace is switched on.
        writePicture(dir, "Lace.png", Qt::darkGray);
        CLabelView::setDecorationFolder(dir.path());
        view.ApplyPageRecord(pageOf(60, 40));
    }
    // The folder is a static setting of the view class and would otherwise go on naming a
    // temporary folder that is deleted with the fixture.
    void TearDown() override { CLabelView::setDecorationFolder({}); }

    // The dialog over the view's page, on the pattern tab.
    std::unique_ptr<CDlgPageSetting> open(QString pick)
    {
        // The last two arguments replace the message box and the file chooser: texts go to
        // messages, and the chooser answers with pick at once. The dialog edits a working copy of
        // the page, so the view changes only when a test applies workingPage().
        auto d = std::make_unique<CDlgPageSetting>(
            view.document().page(), std::vector<DbConnectionRecord>{}, nullptr,
            [this](const QString& t) { messages << t; }, [pick](QWidget*) { return pick; });
        test::showActive(*d);
        d->tabs()->setCurrentIndex(2);
        return d;
    }

    QTemporaryDir dir;
    QString picture;
    QStringList messages;
    CLabelView view;
};

TEST_F(PagePattern, BackgroundAndMarginsReachTheViewAfterOk)
{
    auto d = open(picture);
    CDlgChildPagePattern& p = *d->patternPage();
    EXPECT_EQ(p.backgroundBox()->text(), LangText(10262));
    // Taken before the choice, so the later comparison shows that choosing a picture by itself
    // asks for a new preview.
    const int asked = d->previewRepaints();
    QTest::mouseClick(p.chooseButton(), Qt::LeftButton);
    // Choosing a picture also switches the background on; the box was not clicked.
    EXPECT_TRUE(p.backgroundBox()->isChecked());
    EXPECT_GT(d->previewRepaints(), asked);
    // The checks below show the order of the margin edits: index 0 is the left margin and index 2
    // the top one.
    typeInto(p.backgroundMargin(0), "2.5");
    typeInto(p.backgroundMargin(2), "3");
    const PageRecord& r = d->workingPage().record();
    EXPECT_EQ(r.get(PageRecord::BackgroundOn), 1);
    EXPECT_FLOAT_EQ(r.get(PageRecord::BackgroundMarginLeft), 2.5f);
    EXPECT_FLOAT_EQ(r.get(PageRecord::BackgroundMarginTop), 3.0f);
    const auto& bytes = d->workingPage().decorationBytes(DecorationKind::Background);
    ASSERT_FALSE(bytes.empty());
    // The count in the record has to follow the bytes, which are kept beside the record and not in
    // it.
    EXPECT_EQ(r.get(PageRecord::BackgroundByteCount), std::int32_t(bytes.size()));
    // Nothing reached the view yet.
    EXPECT_EQ(decorations(view, DecorationKind::Background), 0);
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    ASSERT_EQ(d->result(), QDialog::Accepted);

    view.resize(640, 480);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // OK only closes the dialog with Accepted. Handing the working page to the view is the
    // caller's step, done here by the test.
    view.ApplyPageRecord(d->workingPage());
    // Lays the view out for its real client size, which is known only once the window is exposed,
    // before its pixels are compared.
    view.RelayoutForSize(view.clientSize().width(), view.clientSize().height());
    EXPECT_EQ(decorations(view, DecorationKind::Background), 1);
    EXPECT_EQ(view.document().pageRecord().get(PageRecord::BackgroundOn), 1);
    EXPECT_FLOAT_EQ(view.document().pageRecord().get(PageRecord::BackgroundMarginLeft), 2.5f);
    EXPECT_EQ(view.document().page().decorationBytes(DecorationKind::Background), bytes);

    // Printed and on screen: ink inside the margins, none in the left one.
    const QImage printed = test::printedBitmap(view.document());
    ASSERT_FALSE(printed.isNull());
    // In millimetres on the 60 by 40 page. The picture is black and starts 2.5 from the left and 3
    // from the top, so the empty bands stop at 2 and 2.5 to keep clear of the edge, and the inked
    // band begins well inside at 5 and 6.
    const test::InkBand bands[] = {
        {"inside the margins", QRectF(QPointF(5, 6), QPointF(55, 36)), true},
        {"the left margin", QRectF(QPointF(0, 6), QPointF(2, 36)), false},
        {"the top margin", QRectF(QPointF(5, 0), QPointF(55, 2.5)), false}};
    test::expectInkBands(printed, float(view.document().dotsPerMm()), view, bands);
}

TEST_F(PagePattern, LacesTakeOurLacePictureAndLengths)
{
    // The chooser would return an empty path, so the lace bytes found below can only come from the
    // folder.
    auto d = open({});
    CDlgChildPagePattern& p = *d->patternPage();
    clickButton(p.leftLaceBox());
    clickButton(p.rightLaceBox());
    typeInto(p.rightLaceWidth(), "7");
    const PageRecord& r = d->workingPage().record();
    EXPECT_EQ(r.get(PageRecord::LeftLaceOn), 1);
    EXPECT_EQ(r.get(PageRecord::RightLaceOn), 1);
    // Switching a lace on fills in 5 for its margin and its width. The 7 typed for the right lace
    // must leave the left one at 5.
    EXPECT_FLOAT_EQ(r.get(PageRecord::LeftLaceMargin), 5.0f);
    EXPECT_FLOAT_EQ(r.get(PageRecord::LeftLaceWidth), 5.0f);
    EXPECT_FLOAT_EQ(r.get(PageRecord::RightLaceWidth), 7.0f);
    EXPECT_FALSE(d->workingPage().decorationBytes(DecorationKind::LeftLace).empty());
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    view.ApplyPageRecord(d->workingPage());
    EXPECT_EQ(decorations(view, DecorationKind::LeftLace), 1);
    EXPECT_EQ(decorations(view, DecorationKind::RightLace), 1);

    // Turned off again: no lace, no lengths.
    auto again = open({});
    // The second dialog opens on the page that was just applied, so the box is already ticked and
    // one click turns it off.
    clickButton(again->patternPage()->leftLaceBox());
    const PageRecord& off = again->workingPage().record();
    EXPECT_EQ(off.get(PageRecord::LeftLaceOn), 0);
    EXPECT_FLOAT_EQ(off.get(PageRecord::LeftLaceWidth), 0.0f);
    // The picture bytes go together with the flag and the lengths, while the right lace keeps its
    // own state.
    EXPECT_TRUE(again->workingPage().decorationBytes(DecorationKind::LeftLace).empty());
    EXPECT_EQ(off.get(PageRecord::RightLaceOn), 1);
}

TEST_F(PagePattern, CancelLeavesTheViewsPicturesIntact)
{
    {
        auto d = open(picture);
        QTest::mouseClick(d->patternPage()->chooseButton(), Qt::LeftButton);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        view.ApplyPageRecord(d->workingPage());
    }
    // A full copy, taken after the black picture has reached the view, to compare with once the
    // second dialog is cancelled.
    const CPage before = view.document().page();
    ASSERT_FALSE(before.decorationBytes(DecorationKind::Background).empty());
    {
        // Another picture chosen, then the background turned off: the
        // working copy's bytes are replaced and released.
        auto d = open(writePicture(dir, "other.png", Qt::red));
        CDlgChildPagePattern& p = *d->patternPage();
        QTest::mouseClick(p.chooseButton(), Qt::LeftButton);
        // The red picture has replaced the bytes in the working copy, while the copy of the view's
        // page still has the black ones.
        EXPECT_NE(d->workingPage().decorationBytes(DecorationKind::Background),
                  before.decorationBytes(DecorationKind::Background));
        clickButton(p.backgroundBox());
        EXPECT_EQ(d->workingPage().record().get(PageRecord::BackgroundOn), 0);
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        EXPECT_EQ(d->result(), QDialog::Rejected);
    }
    // Compares whole pages, so a picture freed or overwritten through the working copy would show
    // up here.
    EXPECT_TRUE(view.document().page() == before);
    EXPECT_EQ(decorations(view, DecorationKind::Background), 1);
}

TEST_F(PagePattern, PictureThatCannotBeUsedChangesNothing)
{
    const QString notPicture = dir.filePath("notes.png");
    {
        QFile f(notPicture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The name ends in .png but the content is text, so a check of the file name alone would
        // let it through.
        f.write("not a picture");
    }
    for (const QString& path : {notPicture, dir.filePath("missing.png")}) {
        SCOPED_TRACE(path.toStdString());
        messages.clear();
        auto d = open(path);
        const CPage before = d->workingPage();
        // Ticking the box with no picture chosen yet asks for one. When that cannot be read, the
        // box goes back to unticked and exactly one message is shown.
        clickButton(d->patternPage()->backgroundBox());
        EXPECT_FALSE(d->patternPage()->backgroundBox()->isChecked());
        EXPECT_EQ(messages, QStringList{LangText(10273)});
        // The whole page is compared, so neither a flag nor a margin nor a byte count may be left
        // half set.
        EXPECT_TRUE(d->workingPage() == before);
    }
    // No lace picture in the folder: the lace stays off.
    CLabelView::setDecorationFolder(dir.filePath("nowhere"));
    // The list belongs to the fixture and still holds the message from the loop above.
    messages.clear();
    auto d = open({});
    clickButton(d->patternPage()->leftLaceBox());
    EXPECT_FALSE(d->patternPage()->leftLaceBox()->isChecked());
    EXPECT_EQ(d->workingPage().record().get(PageRecord::LeftLaceOn), 0);
    EXPECT_EQ(messages, QStringList{LangText(10273)});
}

} // namespace
} // namespace tk
