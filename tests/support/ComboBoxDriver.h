#pragma once
// A combo box's entry chosen as a person does: with its list (a click opens
// the list, the arrow keys walk to the entry, Return takes it), or with the
// keys on the closed box that has the keyboard focus.

#include "tests/support/FocusWidget.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace tk::test {

inline void chooseInList(QComboBox* box, int index)
{
    ASSERT_NE(box, nullptr);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, box->count());
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    TK_WAIT_FOR(list->isVisible());
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    TK_WAIT_FOR(!list->isVisible());
}

inline void chooseInList(QComboBox* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    chooseInList(box, index);
}

// The entry `index` of the closed box by the keyboard: Home to the first
// entry, then Down to it.
inline void chooseByKeys(QComboBox* box, int index)
{
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QWidget* keys = keyTarget(box);
    QTest::keyClick(keys, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(keys, Qt::Key_Down);
    ASSERT_EQ(box->currentIndex(), index);
}

// The entry `index` of the closed box by the keyboard, stepping Down or Up
// from the entry it shows, so only the entries between are passed.
inline void stepByKeys(QComboBox* box, int index)
{
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QWidget* keys = keyTarget(box);
    while (box->currentIndex() < index) {
        const int before = box->currentIndex();
        QTest::keyClick(keys, Qt::Key_Down);
        if (box->currentIndex() == before)
            break;
    }
    while (box->currentIndex() > index) {
        const int before = box->currentIndex();
        QTest::keyClick(keys, Qt::Key_Up);
        if (box->currentIndex() == before)
            break;
    }
    ASSERT_EQ(box->currentIndex(), index);
}

} // namespace tk::test
