// The state-coloured label under the mouse: hover, press, leave.
#include "app/controls/CStaticEx.h"

#include "tests/app/controls/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace tk {
namespace {

QColor fillShown(CStaticEx& label)
{
    return label.grab().toImage().pixelColor(1, 1);
}

TEST(StaticEx, HoverPressAndLeaveChangeItsColours)
{
    QWidget window;
    window.resize(200, 100);
    auto* label = new CStaticEx(&window);
    label->setGeometry(10, 10, 80, 30);
    label->setText("mm");
    // COLORREF values: red, green, blue.
    label->setFillColor(CStaticEx::Normal, 0x0000FF);
    label->setFillColor(CStaticEx::Hover, 0x00FF00);
    label->setFillColor(CStaticEx::Pressed, 0xFF0000);
    QSignalSpy clicks(label, &CStaticEx::clicked);
    test::showActive(window);

    EXPECT_EQ(label->state(), CStaticEx::Normal);
    EXPECT_EQ(fillShown(*label), QColor(255, 0, 0));
    QTest::mouseMove(label, QPoint(40, 15));
    TK_WAIT_FOR(label->hovering());
    EXPECT_EQ(fillShown(*label), QColor(0, 255, 0));
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_EQ(label->state(), CStaticEx::Pressed);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(fillShown(*label), QColor(0, 0, 255));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(40, 15));
    // Leaving clears both hover and press.
    QTest::mouseMove(&window, QPoint(150, 80));
    TK_WAIT_FOR(!label->hovering());
    EXPECT_FALSE(label->pressed());
    EXPECT_EQ(fillShown(*label), QColor(255, 0, 0));
}

TEST(StaticEx, DefaultsAndWidths)
{
    CStaticEx label;
    EXPECT_EQ(label.textColor(CStaticEx::Normal), 0x000000u);
    EXPECT_EQ(label.textBackColor(CStaticEx::Hover), 0xFFFFFFu);
    EXPECT_EQ(label.GetTextWidth(), 0);
    label.setText("x");
    const int w = QFontMetrics(label.font()).horizontalAdvance("x");
    EXPECT_EQ(label.GetTextWidth(), w + w);
}

} // namespace
} // namespace tk
