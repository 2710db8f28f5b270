// Where the work area puts its label containers, rulers and bottom bar, for
// one and two faces at several window sizes, whatever the views' zoom was.

#include "app/controls/InterfaceLanguage.h"
#include "editor/workarea/CRulerView.h"
#include "tests/editor/workarea/WorkAreaFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tk {
namespace {

// One row of the table. `zoomBefore` is what the views carry when the resize arrives, and
// `containers` holds one expected rectangle per face, in view order; the test indexes it by face,
// so it needs `faces` entries.
struct LayoutCase
{
    int faces;
    QSize client;
    float zoomBefore;
    std::vector<QRect> containers;
};

class WorkAreaLayoutTest : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(WorkAreaLayoutTest, ChildrenFollowTheClientSizeAndTheZoomReturnsToOne)
{
    const LayoutCase c = GetParam();
    // 333 by 222 is none of the sizes in the table, so the resize below is a real change of size.
    // Qt sends no resize event for a size a widget already has.
    test::ShownWorkArea w(QSize(333, 222));
    w.faces(c.faces);
    // The loop below asks for a view and a container by index, so a wrong count must end the test
    // here.
    ASSERT_EQ(w.area->viewCount(), c.faces);
    // The zoom is set after the faces are made and before the resize, which leaves the resize as
    // the step that has to bring it back to one.
    for (CLabelView* v : w.area->labelViews())
        v->setZoom(c.zoomBefore);
    w.area->resize(c.client);

    const int W = c.client.width();
    const int H = c.client.height();
    for (int n = 0; n < c.faces; ++n) {
        EXPECT_EQ(w.area->container(n)->geometry(), c.containers[std::size_t(n)]) << n;
        CLabelView* v = w.area->view(n);
        // A view lies inside its container, so its own position is 0, 0 and only the size is
        // shared.
        EXPECT_EQ(v->geometry(), QRect(QPoint(0, 0), c.containers[std::size_t(n)].size()));
        EXPECT_FLOAT_EQ(v->zoom(), 1.0f);
        EXPECT_EQ(v->twoViews(), c.faces == 2);
    }
    // The rulers take the full client width and height although they start 20 pixels in: for 620
    // by 500 the horizontal one spans x 20 to 640 and is cut off by the window's edge.
    EXPECT_EQ(w.area->horizontalRuler()->geometry(), QRect(20, 0, W, 20));
    EXPECT_EQ(w.area->verticalRuler()->geometry(), QRect(0, 20, 20, H));
    // The bar and its buttons start where the containers end: at height 500 that is y 475, which
    // is 20 + 455. The printer text is one pixel lower and ends at the right edge.
    EXPECT_EQ(w.area->findChild<QLabel*>("1156")->geometry(), QRect(0, H - 25, W, 25));
    EXPECT_EQ(w.area->showButton()->geometry(), QRect(20, H - 25, 100, 25));
    EXPECT_EQ(w.area->otherButton()->geometry(), QRect(120, H - 25, 100, 25));
    EXPECT_EQ(w.area->printerModelText()->geometry(), QRect(W - 200, H - 24, 200, 24));
    EXPECT_TRUE(w.area->tipArea()->isHidden());
    EXPECT_EQ(w.area->tipArea()->geometry(), QRect(0, 0, W, H));
}

// The ruler takes 20 pixels and the bar 25, so a height of 500 leaves 455. One face gets the width
// less 20; two faces halve that, rounding down: 421 gives 401, then 200 each, with the second
// starting at 220 and one pixel left over at the right. Each face count meets each of the three
// zooms once.
INSTANTIATE_TEST_SUITE_P(
    OneAndTwoFaces, WorkAreaLayoutTest,
    testing::Values(LayoutCase{1, {620, 500}, 0.5f, {{20, 20, 600, 455}}},
                    LayoutCase{1, {1000, 700}, 1.0f, {{20, 20, 980, 655}}},
                    LayoutCase{1, {421, 301}, 4.0f, {{20, 20, 401, 256}}},
                    LayoutCase{2, {620, 500}, 4.0f, {{20, 20, 300, 455}, {320, 20, 300, 455}}},
                    LayoutCase{2, {1000, 700}, 0.5f, {{20, 20, 490, 655}, {510, 20, 490, 655}}},
                    LayoutCase{2, {421, 301}, 1.0f, {{20, 20, 200, 256}, {220, 20, 200, 256}}}));

// 10 by 30 leaves 10 - 20 = -10 across and 30 - 45 = -15 down. Both must stop at zero, so that no
// container gets a negative size and the second lands on the first.
TEST(WorkAreaLayout, AWindowSmallerThanTheRulersGivesEmptyContainers)
{
    const WorkAreaLayout l = ComputeWorkAreaLayout(QSize(10, 30), 2);
    ASSERT_EQ(l.containers.size(), 2u);
    EXPECT_EQ(l.containers[0], QRect(20, 20, 0, 0));
    EXPECT_EQ(l.containers[1], QRect(20, 20, 0, 0));
}

TEST(WorkArea, ViewIdsGrowAcrossWorkAreasAndContainersTakeTwoHundredMore)
{
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) {
        // Each work area is gone before the next one is made, so growing ids also show that the
        // ids of destroyed views are not handed out again.
        test::ShownWorkArea w;
        w.faces(2);
        for (int n = 0; n < 2; ++n) {
            const int id = w.area->view(n)->objectName().toInt();
            EXPECT_EQ(w.area->container(n)->objectName().toInt(), id + 200);
            ids.push_back(id);
        }
    }
    // Six ids are compared in the order of creation, across the two faces and the three areas. As
    // they only grow, the lower bound on the first one holds for the rest.
    for (std::size_t i = 1; i < ids.size(); ++i)
        EXPECT_GT(ids[i], ids[i - 1]);
    EXPECT_GE(ids.front(), 1000);
}

TEST(WorkArea, PrinterModelsNameEveryPrinterAndTheViewsTakeTheFirstResolution)
{
    test::ShownWorkArea w;
    w.faces(2);
    EXPECT_EQ(w.area->printerModelText()->text(), LangText(40204));
    std::vector<UsbPrinterRecord> printers(2);
    printers[0].set(UsbPrinterRecord::Model, u"TX200");
    printers[0].set(UsbPrinterRecord::Dpi, 203);
    printers[1].set(UsbPrinterRecord::Model, u"TX300");
    printers[1].set(UsbPrinterRecord::Dpi, 300);
    // 600 is neither printer's resolution, so finding 203 afterwards shows that the call set it,
    // and from the first record rather than the last.
    for (CLabelView* v : w.area->labelViews())
        v->SetPrinterDpi(600);
    w.area->ShowPrinterModels(printers);
    EXPECT_EQ(w.area->printerModelText()->text(),
              LangText(40205) + QStringLiteral(":TX200-203DPI:TX300-300DPI"));
    for (CLabelView* v : w.area->labelViews())
        EXPECT_EQ(v->document().pageRecord().get(PageRecord::Dpi), 203);
    // An empty list brings back the text shown before any printer was known.
    w.area->ShowPrinterModels({});
    EXPECT_EQ(w.area->printerModelText()->text(), LangText(40204));
    EXPECT_EQ(w.area->showButton()->text(), LangText(45014));
    EXPECT_EQ(w.area->otherButton()->text(), LangText(45015));
}

TEST(WorkArea, TextsFollowTheInterfaceLanguage)
{
    test::ShownWorkArea w;
    for (const char* name : {"Chinese", "English"}) {
        // LangText is read after each switch, so the expected texts change with the language.
        // English comes last, which the fixed text after the loop relies on; that line also
        // catches a switch that changes nothing.
        ASSERT_TRUE(ApplyInterfaceLanguage(QString::fromLatin1(name)));
        EXPECT_EQ(w.area->showButton()->text(), LangText(45014)) << name;
        EXPECT_EQ(w.area->otherButton()->text(), LangText(45015)) << name;
        EXPECT_EQ(w.area->printerModelText()->text(), LangText(40204)) << name;
    }
    EXPECT_EQ(LangText(45014), QStringLiteral("Label area"));
}

TEST(WorkArea, OrderNumberingStartsInEveryView)
{
    test::ShownWorkArea w;
    w.faces(2);
    // Each view gets an object of its own first, and the check afterwards expects exactly one
    // object selected in each.
    for (CLabelView* v : w.area->labelViews())
        v->PlaceRectangle(5, 5);
    w.area->StartOrderNumbering();
    for (CLabelView* v : w.area->labelViews()) {
        EXPECT_TRUE(v->isNumbering());
        EXPECT_EQ(v->document().selection().size(), 1u);
    }
}

TEST(WorkArea, TheLabelAreaButtonShowsTheContainersAndHidesTheTipArea)
{
    test::ShownWorkArea w;
    // The opposite of what the button does is set up first; otherwise the checks could pass
    // without the click having any effect.
    w.area->container(0)->hide();
    w.area->tipArea()->show();
    QTest::mouseClick(w.area->showButton(), Qt::LeftButton);
    EXPECT_TRUE(w.area->container(0)->isVisible());
    EXPECT_TRUE(w.area->tipArea()->isHidden());
}

} // namespace
} // namespace tk
