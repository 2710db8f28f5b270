// The spin edit inside a page: the messages it sends, the layout of its
// parts, and numbers read back and written under the C locale and under a
// decimal-comma one.
#include "app/controls/CSpinEditEx.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CStaticEx.h"
#include "app/controls/SpinValue.h"
#include "platform/win/Message.h"

#include "tests/app/controls/LocaleParam.h"
#include "tests/app/controls/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include <vector>

namespace tk {
namespace {

using namespace tk::win;

constexpr int kWidthId = 1117;

// A page with one spin edit for a length in millimetres, stepping by 0.5 and
// reading two decimals back on every change.
class Page : public QWidget, public MessageReceiver
{
public:
    Page()
    {
        receiveMessagesOn(this);
        spin = new CSpinEditEx(kWidthId, this);
        spin->setGeometry(10, 10, 160, 24);
        spin->edit()->setInputMode(InputMode::UnsignedDecimal);
        spin->unitLabel()->setText("mm");
        spin->RecalcLayout();
    }

    LResult onMessage(MessageId m, WParam w, LParam l) override
    {
        seen.push_back({m, w, l});
        if (w != WParam(kWidthId) || !stepping)
            return 0;
        if (m == WM_SPINEDIT_UP || m == WM_SPINEDIT_DOWN) {
            value += m == WM_SPINEDIT_UP ? 0.5f : -0.5f;
            spin->SetText(QString::fromStdU16String(FormatSpinFloat(value, 2)));
        } else if (m == WM_SPINEDIT_CHANGED) {
            value = spin->GetFloatValue(2);
        }
        return 0;
    }

    struct Seen
    {
        MessageId m;
        WParam w;
        LParam l;
    };
    CSpinEditEx* spin;
    std::vector<Seen> seen;
    bool stepping = false;
    float value = 0;
};

TEST(SpinEditEx, ArrowsAndTextChangesReachThePage)
{
    Page page;
    test::showActive(page);
    QTest::mouseClick(page.spin->upArrow(), Qt::LeftButton);
    QTest::mouseClick(page.spin->downArrow(), Qt::LeftButton);
    page.spin->SetText("12");
    page.spin->edit()->setFocus();
    QTest::keyClick(page.spin->edit(), Qt::Key_5);
    ASSERT_EQ(page.seen.size(), 4u);
    EXPECT_EQ(page.seen[0].m, WM_SPINEDIT_UP);
    EXPECT_EQ(page.seen[0].m, 1148u);
    EXPECT_EQ(page.seen[1].m, WM_SPINEDIT_DOWN);
    EXPECT_EQ(page.seen[1].m, 1147u);
    // Text set by the program reports a change as typing does.
    EXPECT_EQ(page.seen[2].m, WM_SPINEDIT_CHANGED);
    EXPECT_EQ(page.seen[3].m, WM_SPINEDIT_CHANGED);
    for (const auto& s : page.seen) {
        EXPECT_EQ(s.w, WParam(kWidthId));
        EXPECT_EQ(s.l, 0);
    }
    EXPECT_EQ(page.spin->text(), "125");
    EXPECT_EQ(page.spin->edit()->cursorPosition(), 3);
}

TEST(SpinEditEx, UnitTakesItsWidthAndTheArrowsTwentyPixels)
{
    Page page;
    test::showActive(page);
    CSpinEditEx& s = *page.spin;
    const QFontMetrics fm(s.unitLabel()->font());
    const int w = fm.horizontalAdvance("mm");
    EXPECT_EQ(s.unitLabel()->GetTextWidth(), w + w / 2);
    EXPECT_EQ(s.spinButton()->geometry(), QRect(160 - 20, 0, 20, 24));
    EXPECT_EQ(s.unitLabel()->geometry(), QRect(160 - 20 - (w + w / 2), 0, w + w / 2, 24));
    EXPECT_EQ(s.edit()->geometry(), QRect(0, 0, 160 - 20 - (w + w / 2), 24));

    // A longer unit after RecalcLayout; the spin button stays as it is.
    s.unitLabel()->setText("dots");
    s.RecalcLayout();
    const int w2 = fm.horizontalAdvance("dots");
    EXPECT_EQ(s.unitLabel()->width(), w2 + w2 / 4);
    EXPECT_EQ(s.edit()->width(), 160 - 20 - (w2 + w2 / 4));
    EXPECT_EQ(s.spinButton()->width(), 20);

    // The label is measured in its own font: a large font gives a wider unit.
    ASSERT_TRUE(s.unitLabel()->SetLargeFont());
    const int large = QFontMetrics(s.unitLabel()->font()).horizontalAdvance("dots");
    EXPECT_EQ(s.unitLabel()->GetTextWidth(), large + large / 4);
    EXPECT_GT(large, w2);

    // No unit: the edit reaches the arrows.
    s.unitLabel()->setText("");
    s.RecalcLayout();
    EXPECT_EQ(s.unitLabel()->width(), 0);
    EXPECT_EQ(s.edit()->width(), 140);
}

TEST(SpinEditEx, EnableLeavesTheUnitAlone)
{
    Page page;
    test::showActive(page);
    page.spin->Enable(false);
    EXPECT_FALSE(page.spin->edit()->isEnabled());
    EXPECT_FALSE(page.spin->upArrow()->isEnabled());
    EXPECT_TRUE(page.spin->unitLabel()->isEnabled());
    QTest::mouseClick(page.spin->upArrow(), Qt::LeftButton);
    EXPECT_TRUE(page.seen.empty());
    page.spin->Enable(true);
    EXPECT_TRUE(page.spin->edit()->isEnabled());
    EXPECT_TRUE(page.spin->downArrow()->isEnabled());
}

using test::NumberLocale;

class SpinEditUnderLocale : public test::UnderLocale
{
};

TEST_P(SpinEditUnderLocale, PageStepsAndReadsNumbersWithAPoint)
{
    Page page;
    page.stepping = true;
    test::showActive(page);
    page.spin->edit()->setFocus();
    QTest::keyClicks(page.spin->edit(), "1.239");
    // Cut to two decimals as soon as the third is typed.
    EXPECT_EQ(page.spin->text(), "1.23");
    EXPECT_FLOAT_EQ(page.value, 1.23f);
    QTest::mouseClick(page.spin->upArrow(), Qt::LeftButton);
    EXPECT_EQ(page.spin->text(), "1.73");
    QTest::mouseClick(page.spin->downArrow(), Qt::LeftButton);
    QTest::mouseClick(page.spin->downArrow(), Qt::LeftButton);
    EXPECT_EQ(page.spin->text(), "0.73");
    EXPECT_FLOAT_EQ(page.value, 0.73f);
    // A comma typed under a comma locale is still no decimal point.
    page.spin->SetText("");
    QTest::keyClicks(page.spin->edit(), "2,5");
    EXPECT_EQ(page.spin->text(), "25");
    EXPECT_FLOAT_EQ(page.value, 25.0f);
}

TEST_P(SpinEditUnderLocale, IntegerReadBackRewritesTheEdit)
{
    CSpinEditEx spin(1);
    struct Row
    {
        QString text;
        int minimum;
        int value;
        QString shown;
    } rows[] = {
        {"", 1, 1, "1"},
        {"-", 1, 0, "-"},
        {"007", 0, 7, "7"},
        {"99999999999", 0, 2147483647, "2147483647"},
    };
    for (const Row& r : rows) {
        spin.SetText(r.text);
        EXPECT_EQ(spin.GetIntValue(r.minimum), r.value) << r.text.toStdString();
        EXPECT_EQ(spin.text(), r.shown);
    }
    spin.SetText("1.239");
    EXPECT_FLOAT_EQ(spin.GetFloatValue(2), 1.23f);
    EXPECT_EQ(spin.text(), "1.23");
    spin.SetText("1.2");
    EXPECT_FLOAT_EQ(spin.GetFloatValue(2), 1.2f);
    EXPECT_EQ(spin.text(), "1.2");
}

INSTANTIATE_TEST_SUITE_P(Locales, SpinEditUnderLocale,
                         ::testing::Values(NumberLocale::C, NumberLocale::DecimalComma),
                         test::localeName);

} // namespace
} // namespace tk
