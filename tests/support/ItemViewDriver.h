#pragma once
// An entry of a list or tree clicked as a person clicks it: scrolled into
// view, then a click in the middle of its row (with Ctrl to add it to the
// selection), or a double click there.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

namespace tk::test {

// `View` is a list or tree widget (QListWidget, QTreeWidget), `Item` its
// kind of entry.
template <class View, class Item>
void clickItem(View* view, Item* item, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(item, nullptr);
    view->scrollToItem(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                      view->visualItemRect(item).center());
}

// The first click of the two selects the entry, the second opens it.
template <class View, class Item> void doubleClickItem(View* view, Item* item)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(item, nullptr);
    view->scrollToItem(item);
    const QPoint at = view->visualItemRect(item).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// The entry in row `row` of a list, or the top-level one of a tree.
inline void clickRow(QTreeWidget* tree, int row)
{
    ASSERT_NE(tree, nullptr);
    clickItem(tree, tree->topLevelItem(row));
}

inline void clickRow(QListWidget* list, int row)
{
    ASSERT_NE(list, nullptr);
    clickItem(list, list->item(row));
}

} // namespace tk::test
