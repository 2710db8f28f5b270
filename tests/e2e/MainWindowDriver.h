#pragma once
// Driving the main window as a person does: a command's toolbar button or
// its menu entry, a tool's click on the label, Save As through the save
// dialog, the print dialog pointed at the test printer.

#include "app/frame/CMainFrame.h"
#include "editor/view/LabelView.h"
#include "printing/print/CDlgChildNetPrint.h"
#include "printing/print/CDlgChildPrint.h"
#include "printing/print/CDlgPrint.h"
#include "printing/progress/PrintProgressDialog.h"
#include "tests/editor/workarea/WorkAreaFixture.h"
#include "tests/printing/PrintDialogDriver.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace tk::test {

// The button of a command on whichever toolbar shows it.
inline QWidget* toolButton(frame::CMainFrame& frame, int id)
{
    QAction* action = frame.action(id);
    for (QToolBar* bar : frame.findChildren<QToolBar*>())
        if (QWidget* w = bar->widgetForAction(action))
            return w;
    return nullptr;
}

// A command chosen from the menu bar: a click on the menu's title, one on
// its entry.
inline void chooseFromMenu(frame::CMainFrame& frame, int id)
{
    QAction* action = frame.action(id);
    QMenuBar* bar = frame.menuBar();
    for (QMenu* menu : bar->findChildren<QMenu*>()) {
        if (!menu->actions().contains(action) || !bar->actions().contains(menu->menuAction()))
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        TK_WAIT_FOR(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        TK_WAIT_FOR(!menu->isVisible());
        return;
    }
    ADD_FAILURE() << "no menu shows " << id;
}

// The tool chosen from its toolbar button where it has one, else from the
// menu; then a click on the label at (x, y) mm.
inline void placeWithTool(frame::CMainFrame& frame, int tool, CLabelView* view, float x, float y)
{
    if (QWidget* button = toolButton(frame, tool))
        click(button);
    else
        chooseFromMenu(frame, tool);
    ASSERT_TRUE(frame.action(tool)->isChecked()) << tool;
    // The view's pixels per millimetre, which its window's size sets.
    const QPoint p = view->toViewport(QPoint(int(x * view->scaleX()), int(y * view->scaleY())));
    QTest::mouseMove(view->viewport(), p);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, p);
}

// Save As from the File menu: the whole path set in the save dialog's name
// box, then Return.
inline void saveAsPath(frame::CMainFrame& frame, const QString& path, int saveAsCommand)
{
    bool chosen = false;
    whenModal<QFileDialog>([&](QFileDialog* d) {
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
        chosen = !d->isVisible();
        if (!chosen) {
            ADD_FAILURE() << "the save dialog stayed open with " << name->text().toStdString();
            d->reject();
        }
    });
    chooseFromMenu(frame, saveAsCommand);
    EXPECT_TRUE(chosen);
}

// The entry of a page size box that names both edges (mm), or -1.
inline int sizeEntry(const QComboBox* sizes, int width, int height)
{
    int entry = -1;
    for (int i = 0; i < sizes->count(); ++i)
        if (sizes->itemText(i).contains(QString::number(width)) &&
            sizes->itemText(i).contains(QString::number(height)))
            entry = i;
    return entry;
}

// The print dialog's network page pointed at the test printer on loopback.
inline void toTestPrinter(CDlgPrint* d, std::uint16_t port)
{
    CDlgChildPrint* page = d->printPage();
    clickTab(page->portTabs(), 1);
    retype(page->netPage()->addressEdit(), QStringLiteral("127.0.0.1"));
    retype(page->netPage()->portEdit(), QString::number(port));
}

// The print dialog's OK. A refusal leaves the dialog open: it is told, and
// the dialog ends.
inline void printFromDialog(CDlgPrint* d)
{
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    if (d->isVisible()) {
        ADD_FAILURE() << "the print dialog stayed open";
        d->reject();
    }
}

} // namespace tk::test
