#pragma once
// What a person sees of a form page: which label stands beside which control,
// the rows from top to bottom, and where the Tab key takes the focus next.

#include "app/controls/CSpinEditEx.h"
#include "platform/language/Language.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <span>

namespace tk::test {

// One row of a form: `left` stands left of `right` on the same line.
struct FormRow
{
    const char* left;
    const char* right;
};

// Where `w` stands on `page`.
inline QRect rectOn(QWidget* page, const QWidget* w)
{
    return {w->mapTo(page, QPoint(0, 0)), w->size()};
}

// The rows stand in this order from top to bottom of `page`, each left part
// left of its right part and level with it.
inline void expectFormRows(QWidget* page, std::span<const FormRow> rows)
{
    int above = -1;
    for (const FormRow& row : rows) {
        SCOPED_TRACE(row.left);
        auto* left = page->findChild<QWidget*>(QString::fromLatin1(row.left));
        auto* right = page->findChild<QWidget*>(QString::fromLatin1(row.right));
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        const QRect l = rectOn(page, left);
        const QRect r = rectOn(page, right);
        EXPECT_LT(l.right(), r.left()) << row.right;
        EXPECT_GE(r.center().y(), l.top()) << row.right;
        EXPECT_LE(r.center().y(), l.bottom()) << row.right;
        EXPECT_GT(l.top(), above);
        above = l.bottom();
    }
}

// A label or button of `page` and the id of the text it shows.
struct ShownText
{
    const char* name;
    int textId;
};

// Each named label or button shows its text in the interface language.
inline void expectTexts(QWidget* page, std::span<const ShownText> texts)
{
    for (const ShownText& t : texts) {
        SCOPED_TRACE(t.name);
        QWidget* w = page->findChild<QWidget*>(QString::fromLatin1(t.name));
        ASSERT_NE(w, nullptr);
        if (auto* label = qobject_cast<QLabel*>(w))
            EXPECT_EQ(label->text(), LangText(t.textId));
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            EXPECT_EQ(button->text(), LangText(t.textId));
        else
            ADD_FAILURE() << "neither a label nor a button";
    }
}

// The control that holds the focus, by name: a spin edit's inner edit counts
// as the spin edit.
inline QString focusedControl()
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return {};
    if (auto* spin = qobject_cast<CSpinEditEx*>(w->parentWidget()))
        return spin->objectName();
    return w->objectName();
}

// Gives `first` the focus and presses Tab `count` times: the names of the
// controls the focus stood in, `first` included.
inline QStringList tabStops(QWidget* first, int count)
{
    first->setFocus(Qt::TabFocusReason);
    QStringList out{focusedControl()};
    for (int i = 0; i < count; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) {
            ADD_FAILURE() << "no control holds the focus";
            break;
        }
        QTest::keyClick(focused, Qt::Key_Tab);
        out << focusedControl();
    }
    return out;
}

} // namespace tk::test
