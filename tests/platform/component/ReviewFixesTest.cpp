// Values from damaged records that reach the engine's arithmetic.
#include "platform/component/Jqx.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <climits>

namespace {

using namespace tk;

// A resolution read from a damaged file gives a huge dot grid; the print
// target still gets a valid, positive resolution.
TEST(ReviewFixes, PrintImageResolutionOfHugeDotGrids)
{
    const QImage usual = makePrintImage(10, 10, 8);
    EXPECT_EQ(usual.dotsPerMeterX(), 8000);
    EXPECT_EQ(usual.dotsPerMeterY(), 8000);
    for (const int dpm : {2147484, 3000000, 84546601, INT_MAX}) {
        const QImage image = makePrintImage(4, 4, dpm);
        EXPECT_EQ(image.dotsPerMeterX(), INT_MAX) << dpm;
        EXPECT_EQ(image.dotsPerMeterY(), INT_MAX) << dpm;
    }
}

// An angle of many turns is still a right angle of some quarter; printing
// it must not convert the count of turns to int beyond its range.
TEST(ReviewFixes, BarcodeWithAnAngleOfManyTurnsPrints)
{
    const JqxHandle h = JQX_AddCodebar(nullptr, 1, 1);
    ASSERT_NE(h, 0u);
    ASSERT_EQ(JQX_SetContent(h, u"12345678"), JqxOk);
    ASSERT_EQ(JQX_SetComponentAngle(h, 1e20f), JqxOk);
    QImage img = makePrintImage(400, 400, 8);
    {
        QPainter painter(&img);
        JqxDevice dc{&painter};
        EXPECT_EQ(JQX_Print(h, &dc, 8, 8), JqxOk);
    }
    EXPECT_FALSE(img.isNull());
    JQX_ReleaseComponent(h);
}

// The human-readable line of a barcode at a dot grid read from a damaged
// file may be taller than any int counts; the text is then left out.
TEST(ReviewFixes, BarcodeTextTallerThanAnIntIsLeftOut)
{
    const JqxHandle h = JQX_AddCodebar(nullptr, 1, 1);
    ASSERT_NE(h, 0u);
    ASSERT_EQ(JQX_SetContent(h, u"12345678"), JqxOk);
    ASSERT_EQ(JQX_SetFontSize(h, 100), JqxOk);
    ASSERT_EQ(JQX_SetDpi(h, 84546601), JqxOk);
    EXPECT_EQ(JQX_Encode(h), JqxOk);
    JQX_ReleaseComponent(h);
}

} // namespace
