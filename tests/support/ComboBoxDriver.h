#pragma once
// A combo box's entry chosen as a person does with its list: a click opens
// the list, the arrow keys walk to the entry, Return takes it.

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

} // namespace tk::test
