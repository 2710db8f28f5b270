#pragma once
// An entry of a list or tree clicked as a person clicks it: scrolled into
// view, then a click in the middle of its row (with Ctrl to add it to the
// selection), or a double click there.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

namespace tk::test {

inline void clickItem(QTreeWidget* tree, QTreeWidgetItem* item,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(item, nullptr);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers,
                      tree->visualItemRect(item).center());
}

inline void clickItem(QListWidget* list, QListWidgetItem* item,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    ASSERT_NE(list, nullptr);
    ASSERT_NE(item, nullptr);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualItemRect(item).center());
}

// The first click of the two selects the entry, the second opens it.
inline void doubleClickItem(QListWidget* list, QListWidgetItem* item)
{
    ASSERT_NE(list, nullptr);
    ASSERT_NE(item, nullptr);
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace tk::test
