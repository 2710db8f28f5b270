#pragma once
// A host for the data-source page in tests: the working list, the page and
// the processing panel side by side in one shown window, wired as a dialog
// wires them, and the moves of a person on their controls.

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "platform/datasource/DataSource.h"
#include "properties/source/DataSourcePage.h"

#include "tests/support/ComboBoxDriver.h"
#include "tests/support/ItemViewDriver.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace tk::test {

// Types text as key presses, one per character (a surrogate pair is one key).
inline void typeText(QWidget* w, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString key = text.mid(i, 1);
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            key = text.mid(i++, 2);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(w, &release);
    }
}

// Clicks into the edit, removes what it holds with Backspace from the end
// (number edits refuse the clipboard keys) and types `text`.
inline void retype(QLineEdit* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_End);
    while (!edit->text().isEmpty()) {
        const qsizetype before = edit->text().size();
        QTest::keyClick(edit, Qt::Key_Backspace);
        ASSERT_LT(edit->text().size(), before);
    }
    typeText(edit, text);
}

// Toggles a check box with the space key, as a person at the keyboard does.
inline void toggle(QCheckBox* box)
{
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
}

inline void press(QPushButton* button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

class SourcePageHost
{
public:
    explicit SourcePageHost(DataSourceList sources = {}, DataSourcePageContext context = {})
        : working(std::move(sources))
    {
        window.resize(1100, 700);
        auto* box = new QHBoxLayout(&window);
        page = new CDlgChildDataSource(working, std::move(context), &window);
        panel = new CDlgChildMoreSet(&window);
        panel->hide();
        box->addWidget(page, 2);
        box->addWidget(panel, 1);
        QObject::connect(page, &CDlgChildDataSource::panelRequested, panel,
                         [this](bool wide, DataSourceRecord* record) {
                             panel->setVisible(wide);
                             panel->bind(record);
                         });
        QObject::connect(page, &CDlgChildDataSource::currentSourceChanged, panel,
                         &CDlgChildMoreSet::bind);
        window.show();
        window.activateWindow();
        TK_WAIT_FOR(QApplication::activeWindow() == &window);
    }

    template <class W> W* find(const char* name) const
    {
        W* w = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The child of that name on the page shown under the list.
    template <class W> W* onPage(const char* name) const
    {
        W* w = page->currentSubPage()->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTreeWidget* list() const { return find<QTreeWidget>("1045"); }

    void selectRow(int row) { clickRow(list(), row); }
    // On the "add" row: a new source of the kind.
    void add(int kind)
    {
        selectRow(list()->topLevelItemCount() - 1);
        chooseInList(find<QComboBox>("1054"), kind - CDlgChildDataSource::kFirstKind);
    }
    void retypeTo(int kind)
    {
        chooseInList(find<QComboBox>("1054"), kind - CDlgChildDataSource::kFirstKind);
    }
    void showPanel()
    {
        if (!panel->isVisible())
            press(find<QPushButton>("1015"));
    }
    void panelTab(int index)
    {
        QTabBar* bar = panel->tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    template <class W> W* onPanel(const char* name) const
    {
        W* w = panel->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // The content the data-source library makes of the working list.
    std::u16string content() const
    {
        const Handle h = DS_CreateDataSourceManager(u"");
        DS_SetDataSourceList(h, working);
        DS_UpdateContent(h);
        std::u16string out = DS_GetObjectContent(h);
        DS_ReleaseDataSourceManager(h);
        return out;
    }

    DataSourceList working;
    QWidget window;
    CDlgChildDataSource* page = nullptr;
    CDlgChildMoreSet* panel = nullptr;
};

} // namespace tk::test
