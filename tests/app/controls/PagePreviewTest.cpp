// The page preview's pixels: paper fitted into the picture, labels in blue,
// margins dotted in red (the record's colours are COLORREF values), and pages
// that cannot be drawn.
#include "app/controls/PagePreview.h"

#include "app/controls/CPreviewStatic.h"
#include "model/Page.h"

#include <gtest/gtest.h>

#include <QImage>

#include <limits>

namespace tk {
namespace {

const QColor kGrey(0x80, 0x80, 0x7B);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QSize kSize(400, 300); // the area inside is 360 x 260

PageRecord page(float w, float h, int rows = 1, int columns = 1)
{
    PageRecord r = CPage::defaultRecord();
    r.set(PageRecord::PageWidth, w);
    r.set(PageRecord::PageHeight, h);
    r.set(PageRecord::LabelWidth, w);
    r.set(PageRecord::LabelHeight, h);
    r.set(PageRecord::Rows, rows);
    r.set(PageRecord::Columns, columns);
    return r;
}

QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

int countOf(const QImage& image, const QColor& c)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == c;
    return n;
}

TEST(PagePreview, PortraitPageIsCentredAcross)
{
    // 72 x 76 mm in 360 x 260: the full height, and (360 - 260 * 72 / 76) / 2
    // = 56.8, cut to 56, more grey on either side.
    const PageRecord r = page(72, 76);
    const QRect paper = PreviewPaperRect(QRect(QPoint(0, 0), kSize), r);
    EXPECT_EQ(paper, QRect(QPoint(76, 20), QPoint(323, 279)));
    const QImage img = RenderPagePreview(r, kSize);
    EXPECT_EQ(at(img, 75, 150), kGrey);
    EXPECT_EQ(at(img, 324, 150), kGrey);
    // The left strip and the right strip are equally wide.
    EXPECT_EQ(paper.left() - 0, kSize.width() - 1 - paper.right());
    // One label covers the page: its blue outline lies on the paper's edge
    // (on the left under the dotted margin, which has no width here).
    EXPECT_EQ(at(img, 323, 150), kBlue);
    EXPECT_EQ(at(img, 200, 150), kWhite);
}

TEST(PagePreview, LandscapePageIsCentredDown)
{
    PageRecord r = page(100, 50);
    r.set(PageRecord::Orientation, 1);
    const QRect paper = PreviewPaperRect(QRect(QPoint(0, 0), kSize), r);
    // (260 - 360 / 2) / 2 = 40 grey rows more above and below.
    EXPECT_EQ(paper, QRect(QPoint(20, 60), QPoint(379, 239)));
    const QImage img = RenderPagePreview(r, kSize);
    EXPECT_EQ(at(img, 200, 59), kGrey);
    EXPECT_EQ(at(img, 200, 240), kGrey);
    EXPECT_EQ(at(img, 200, 60), kBlue);
    EXPECT_EQ(at(img, 5, 5), kGrey);
}

TEST(PagePreview, SquarePageAndTallPage)
{
    const QRect square = PreviewPaperRect(QRect(QPoint(0, 0), kSize), page(50, 50));
    EXPECT_EQ(square.height(), 260);
    EXPECT_EQ(square.left(), kSize.width() - 1 - square.right());
    const QRect tall = PreviewPaperRect(QRect(QPoint(0, 0), kSize), page(30, 300));
    EXPECT_EQ(tall.top(), 20);
    EXPECT_EQ(tall.bottom(), 279);
}

TEST(PagePreview, MultiUpGridAndMargins)
{
    // 100 x 50 mm landscape paper: 3.6 pixels a millimetre, from (20, 60).
    PageRecord r = page(100, 50, 2, 3);
    r.set(PageRecord::LabelWidth, 30.0f);
    r.set(PageRecord::LabelHeight, 20.0f);
    r.set(PageRecord::ColumnGap, 5.0f);
    r.set(PageRecord::RowGap, 5.0f);
    r.set(PageRecord::MarginLeft, 2.0f);
    r.set(PageRecord::MarginTop, 2.0f);
    r.set(PageRecord::MarginRight, 2.0f);
    r.set(PageRecord::MarginBottom, 2.0f);
    const QImage img = RenderPagePreview(r, kSize);
    const double s = 3.6;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(::testing::Message() << "row " << i << " column " << j);
            const int l = int(20 + s * (2 + 35 * j)), t = int(60 + s * (2 + 25 * i));
            const int rgt = int(20 + s * (2 + 35 * (j + 1)) - s * 5);
            const int b = int(60 + s * (2 + 25 * (i + 1)) - s * 5);
            // Outline on the first and last pixel rows and columns.
            EXPECT_EQ(at(img, l, (t + b) / 2), kBlue);
            EXPECT_EQ(at(img, rgt - 1, (t + b) / 2), kBlue);
            EXPECT_EQ(at(img, (l + rgt) / 2, t), kBlue);
            EXPECT_EQ(at(img, (l + rgt) / 2, b - 1), kBlue);
            EXPECT_EQ(at(img, (l + rgt) / 2, (t + b) / 2), kWhite);
            // The gap after a label is paper.
            if (j < 2) {
                EXPECT_EQ(at(img, rgt + 2, (t + b) / 2), kWhite);
            }
        }
    }
    // The margin outline is dotted red along the right margin (x = 379 - 7).
    int red = 0, other = 0;
    const int mx = int(380 - s * 2);
    for (int y = 80; y < 220; ++y)
        (at(img, mx, y) == kRed ? red : other)++;
    EXPECT_GT(red, 20);
    EXPECT_GT(other, 20);
    // The paper's own outline is black.
    EXPECT_EQ(at(img, 20, 150), kBlack);
}

TEST(PagePreview, TwoFacesDrawTheSamePage)
{
    PageRecord one = page(72, 76, 1, 2);
    one.set(PageRecord::LabelWidth, 34.0f);
    one.set(PageRecord::ColumnGap, 4.0f);
    PageRecord two = one;
    two.set(PageRecord::TwoViews, 1);
    two.set(PageRecord::TwoPart, 1);
    const QImage a = RenderPagePreview(one, kSize), b = RenderPagePreview(two, kSize);
    EXPECT_EQ(a, b);
    EXPECT_GT(countOf(a, kBlue), 0);
}

TEST(PagePreview, NoLabelsDrawsPaperAndMargins)
{
    PageRecord r = page(72, 76, 0, 3);
    r.set(PageRecord::MarginLeft, 5.0f);
    const QImage img = RenderPagePreview(r, kSize);
    EXPECT_EQ(countOf(img, kBlue), 0);
    EXPECT_GT(countOf(img, kRed), 0);
    EXPECT_GT(countOf(img, kWhite), 0);
}

TEST(PagePreview, PagesThatCannotBeDrawnLeaveTheGrey)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const PageRecord& r :
         {page(0, 76), page(72, 0), page(-5, 76), page(nan, 76), page(72, inf)}) {
        const QImage img = RenderPagePreview(r, kSize);
        EXPECT_EQ(countOf(img, kGrey), kSize.width() * kSize.height());
    }
    // Values that are not numbers leave the paper without labels.
    PageRecord r = page(72, 76);
    r.set(PageRecord::MarginTop, nan);
    const QImage img = RenderPagePreview(r, kSize);
    EXPECT_EQ(countOf(img, kBlue), 0);
    EXPECT_GT(countOf(img, kWhite), 0);
    // Too small a picture for the area inside draws the grey.
    EXPECT_EQ(countOf(RenderPagePreview(page(72, 76), QSize(30, 30)), kGrey), 900);
}

TEST(PagePreview, HugeGridIsCutToWhatCanBeSeen)
{
    PageRecord r = page(100, 100, 100000000, 100000000);
    r.set(PageRecord::LabelWidth, 0.5f);
    r.set(PageRecord::LabelHeight, 0.5f);
    const QImage img = RenderPagePreview(r, kSize); // returns: the grid is cut
    EXPECT_GT(countOf(img, kBlue), 1000);
    // Lengths near the float limit add up to infinities, and 0 x infinity.
    PageRecord big = page(100, 100, 3, 3);
    big.set(PageRecord::LabelWidth, 3e38f);
    big.set(PageRecord::ColumnGap, 3e38f);
    big.set(PageRecord::MarginLeft, -3e38f);
    EXPECT_GT(countOf(RenderPagePreview(big, kSize), kWhite), 0);
}

TEST(PagePreview, WidgetDrawsItsRecord)
{
    PageRecord r = page(100, 50);
    CPreviewStatic preview;
    preview.resize(kSize);
    const QImage empty = preview.grab().toImage();
    EXPECT_EQ(empty.pixelColor(200, 150), kGrey);
    preview.setPage(&r);
    const QImage drawn = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(drawn, RenderPagePreview(r, kSize));
}

} // namespace
} // namespace tk
