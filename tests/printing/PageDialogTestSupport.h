#pragma once
// Driving the page dialogs as a person does: typing into spin edits, the
// arrows, the combos by the keyboard, radios and check boxes by the mouse;
// and the pages that the tests open them on.

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "app/controls/CStaticEx.h"
#include "model/Page.h"
#include "tests/app/controls/WidgetTestSupport.h"
#include "tests/support/ComboBoxDriver.h"
#include "tests/support/FocusWidget.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

namespace tk::test {

// Selects the edit's text and types `text` over it key by key.
inline void typeInto(CSpinEditEx* spin, const QString& text)
{
    CEditEx* e = spin->edit();
    e->setFocus();
    QWidget* keys = keyTarget(e);
    QTest::keyClick(keys, Qt::Key_Home);
    QTest::keyClick(keys, Qt::Key_End, Qt::ShiftModifier);
    for (QChar c : text)
        QTest::keyClick(keys, char(c.unicode()));
}

inline void clickUp(CSpinEditEx* spin)
{
    QTest::mouseClick(spin->upArrow(), Qt::LeftButton);
}

inline void clickDown(CSpinEditEx* spin)
{
    QTest::mouseClick(spin->downArrow(), Qt::LeftButton);
}

// A click on the button's box (its indicator at the left).
inline void clickButton(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// A page of the size, in both the printable and the entered size.
inline CPage pageOf(float width, float height, std::int32_t orientation = 0)
{
    CPage page;
    PageRecord& r = page.record();
    r.set(PageRecord::PageWidth, width);
    r.set(PageRecord::LabelWidth, width);
    r.set(PageRecord::SecondWidth, width);
    r.set(PageRecord::PageHeight, height);
    r.set(PageRecord::LabelHeight, height);
    r.set(PageRecord::SecondHeight, height);
    r.set(PageRecord::Orientation, orientation);
    return page;
}

} // namespace tk::test
