// The label view's right-button menu, opened by a right click and worked by
// clicking its items: what it holds, in both interface languages, and that
// each item runs its command on the label.

#include "editor/view/LabelView.h"
#include "platform/language/Language.h"
#include "tests/editor/LabelViewHarness.h"

#include <gtest/gtest.h>

#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

using namespace tk;
using namespace tk::test;

namespace {

// The menu that a right click opened.
QMenu* openMenu(Harness& h, QPoint at)
{
    // The click is sent as a real right-button click to the viewport, and the menu is then
    // whatever popup is active. The result is null when no popup opened or when it is not a QMenu,
    // so callers assert it before use.
    h.click(at, {}, Qt::RightButton);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Clicks the item of the command; an item of the Array submenu is reached
// by clicking Array first. False when there is no such item to click.
bool clickItem(QMenu* menu, int command)
{
    // Items are looked up by object name, which is the command number in decimal (Paste is
    // "32821"), so the search does not depend on the interface language.
    const QString name = QString::number(command);
    QAction* action = nullptr;
    for (QAction* a : menu->actions())
        if (a->objectName() == name)
            action = a;
    if (!action) {
        // Nothing on the top level matched, so the item can be only in submenu 105, which has to
        // be open before one of its items can be clicked.
        QMenu* arrange = menu->findChild<QMenu*>(QStringLiteral("105"));
        if (!arrange)
            return false;
        const QRect item = menu->actionGeometry(arrange->menuAction());
        QTest::mouseClick(menu, Qt::LeftButton, {}, item.center());
        // The submenu may open a moment after the click, hence the wait of up to two seconds.
        if (!waitFor([&] { return arrange->isVisible(); }, 2000))
            return false;
        // From here on `menu` is the submenu, because the last click has to go to the widget that
        // holds the action and use that widget's own item geometry.
        menu = arrange;
        for (QAction* a : menu->actions())
            if (a->objectName() == name)
                action = a;
        if (!action)
            return false;
    }
    // True means that the click was sent, not that the command did anything; the callers check its
    // effect.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    return true;
}

// The items in order as "id text", a submenu as its name then its items.
std::vector<std::string> itemsOf(QMenu* menu)
{
    std::vector<std::string> out;
    for (QAction* a : menu->actions()) {
        // A submenu's line takes its name and title from the QMenu, not from the action that opens
        // it. Its items come from a recursive call and are indented by two spaces, so Array gives
        // "105 Array" followed by "  32884 Bring to front".
        if (QMenu* sub = a->menu()) {
            out.push_back((sub->objectName() + QLatin1Char(' ') + sub->title()).toStdString());
            for (const std::string& s : itemsOf(sub))
                out.push_back("  " + s);
        } else {
            out.push_back((a->objectName() + QLatin1Char(' ') + a->text()).toStdString());
        }
    }
    return out;
}

class LabelViewContextMenu : public ::testing::Test
{
protected:
    // The system clipboard outlives a single test, so it is emptied before each one.
    void SetUp() override { QGuiApplication::clipboard()->clear(); }
    void TearDown() override
    {
        // This runs even when an ASSERT ended the test early, so a test that stopped while Chinese
        // was loaded does not pass that language on. A popup left open could likewise be taken by
        // the next openMenu for its own.
        Lang_LoadLanguage(u"English");
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
};

} // namespace

TEST_F(LabelViewContextMenu, ItHoldsTheComponentCommandsInEitherLanguage)
{
    Harness h;
    const ComponentId a = h.box(20, 10);
    QMenu* menu = openMenu(h, h.centre(a));
    ASSERT_TRUE(menu);
    // The popup is the very object contextMenu() returns, which lets the second half of the test
    // read the items without another right click.
    EXPECT_EQ(menu, h.view.contextMenu());
    const std::vector<std::string> english = {
        "32819 Cut",
        "32820 Copy",
        "32821 Paste",
        "32850 Delete",
        "105 Array",
        "  32884 Bring to front",
        "  32885 Bring to back",
        "32854 Attrib",
    };
    EXPECT_EQ(itemsOf(menu), english);
    menu->close();
    // The texts follow the interface language, as every window's do.
    ASSERT_TRUE(Lang_LoadLanguage(u"Chinese"));
    // The event is handed to the view directly and handled before sendEvent returns, so the new
    // texts can be compared at once.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&h.view, &change);
    const std::vector<std::string> chinese = {
        "32819 剪切", "32820 复制",       "32821 粘贴",       "32850 删除",
        "105 排列",   "  32884 置于顶层", "  32885 置于底层", "32854 属性",
    };
    EXPECT_EQ(itemsOf(h.view.contextMenu()), chinese);
}

TEST_F(LabelViewContextMenu, EachItemRunsItsCommand)
{
    struct Row
    {
        // The number of the command is also the object name of its item, so one value serves both
        // the click and the trace.
        ViewCommand command;
        // What the label looks like after the item, given the selected
        // component `a` (the lower of two) and the other `b`.
        std::function<void(Harness&, ComponentId a, ComponentId b)> check;
        // Optional set-up, run after `a` is selected and before the history is cleared. An empty
        // function means there is none.
        std::function<void(Harness&)> before = {};
    };
    const std::vector<Row> rows = {
        {ViewCommand::Cut,
         [](Harness& h, ComponentId a, ComponentId b) {
             EXPECT_FALSE(h.doc().component(a));
             EXPECT_EQ(h.doc().clipboard().size(), 1u);
             EXPECT_EQ(listOrder(h.doc()), std::vector<ComponentId>{b});
             // A failed ASSERT in here leaves just this lambda; the loop still goes on to the
             // remaining rows. Undo must put `a` back in its old place, giving {a, b} and not {b,
             // a}.
             ASSERT_TRUE(h.view.UndoRedo(UndoDirection::Undo));
             EXPECT_EQ(listOrder(h.doc()), (std::vector<ComponentId>{a, b}));
         }},
        {ViewCommand::Copy,
         [](Harness& h, ComponentId a, ComponentId b) {
             EXPECT_EQ(h.doc().clipboard().size(), 1u);
             EXPECT_EQ(listOrder(h.doc()), (std::vector<ComponentId>{a, b}));
             // Copying leaves no undo step, which can be told because the history was cleared just
             // before the menu opened.
             EXPECT_TRUE(h.doc().history().entries().empty());
         }},
        {ViewCommand::Paste,
         [](Harness& h, ComponentId a, ComponentId b) {
             // Two boxes and the pasted one make three. The count is asserted first because the
             // next line takes the last component to be the new one.
             ASSERT_EQ(h.doc().components().size(), 3u);
             const ComponentId pasted = h.doc().components().back().id;
             EXPECT_NE(pasted, a);
             EXPECT_NE(pasted, b);
             EXPECT_EQ(h.selection(), std::vector<ComponentId>{pasted});
         },
         [](Harness& h) { h.view.CopySelection(); }},
        {ViewCommand::Delete,
         [](Harness& h, ComponentId a, ComponentId b) {
             EXPECT_EQ(listOrder(h.doc()), std::vector<ComponentId>{b});
             EXPECT_TRUE(h.selection().empty());
             EXPECT_TRUE(h.doc().clipboard().empty()) << "a delete copies nothing";
             ASSERT_TRUE(h.view.UndoRedo(UndoDirection::Undo));
             EXPECT_EQ(listOrder(h.doc()), (std::vector<ComponentId>{a, b}));
         }},
        {ViewCommand::BringToFront,
         [](Harness& h, ComponentId a, ComponentId b) {
             // The list starts as {a, b}, and its end is the front, so bringing `a` to the front
             // gives {b, a}.
             EXPECT_EQ(listOrder(h.doc()), (std::vector<ComponentId>{b, a}));
         }},
        {ViewCommand::SendToBack,
         [](Harness& h, ComponentId a, ComponentId b) {
             // The expected order equals the starting order, so a command that did nothing would
             // pass. The row's set-up therefore brings `a` to the front first, and the item has to
             // turn {b, a} back into {a, b}.
             EXPECT_EQ(listOrder(h.doc()), (std::vector<ComponentId>{a, b}));
         },
         [](Harness& h) { h.view.BringToFront(); }},
        {ViewCommand::Attributes,
         [](Harness& h, ComponentId a, ComponentId b) {
             EXPECT_EQ(listOrder(h.doc()), (std::vector<ComponentId>{a, b}));
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.command));
        Harness h;
        const ComponentId a = h.box(20, 10), b = h.box(50, 10);
        std::vector<ComponentId> dialogs;
        QObject::connect(&h.view, &CLabelView::attributesRequested,
                         [&](ComponentId id) { dialogs.push_back(id); });
        // The left click selects `a`, which the set-up commands and the menu's item then act on.
        h.click(h.centre(a));
        if (r.before)
            r.before(h);
        // Drops the steps left by adding the boxes and by the set-up, so an Undo in a check takes
        // back the menu's command and an empty history means that the command recorded nothing.
        h.doc().history().clear();
        QMenu* menu = openMenu(h, h.centre(a));
        ASSERT_TRUE(menu);
        ASSERT_TRUE(clickItem(menu, int(r.command)));
        EXPECT_FALSE(menu->isVisible());
        r.check(h, a, b);
        // Comparing the whole vector also catches a request sent twice, one for the wrong
        // component, or one from any other command.
        EXPECT_EQ(dialogs, r.command == ViewCommand::Attributes ? std::vector<ComponentId>{a}
                                                                : std::vector<ComponentId>{});
    }
}

TEST_F(LabelViewContextMenu, ItemsOnEmptyPaperChangeNothing)
{
    // A right click on empty paper clears the selection, as a left one does.
    for (ViewCommand c :
         {ViewCommand::Cut, ViewCommand::Copy, ViewCommand::Paste, ViewCommand::Delete,
          ViewCommand::BringToFront, ViewCommand::SendToBack, ViewCommand::Attributes}) {
        SCOPED_TRACE(int(c));
        Harness h;
        const ComponentId a = h.box(20, 10);
        // Selecting the box first gives the right click something to clear; otherwise the empty
        // selection below would prove nothing.
        h.doc().select(a);
        int dialogs = 0;
        QObject::connect(&h.view, &CLabelView::attributesRequested,
                         [&](ComponentId) { ++dialogs; });
        // The box spans 20 to 30 mm of a label 100 mm wide, so a point 20 pixels inside the
        // label's right edge is clear of it.
        QMenu* menu = openMenu(h, h.view.toViewport(QPoint(h.view.labelRect().width() - 20, 300)));
        ASSERT_TRUE(menu);
        EXPECT_TRUE(h.selection().empty());
        ASSERT_TRUE(clickItem(menu, int(c)));
        EXPECT_EQ(listOrder(h.doc()), std::vector<ComponentId>{a});
        EXPECT_TRUE(h.doc().history().entries().empty());
        EXPECT_FALSE(h.doc().modified);
        EXPECT_EQ(dialogs, 0);
    }
    Harness h;
    EXPECT_FALSE(h.view.RunCommand(32822)) << "not a command of the view";
}

TEST_F(LabelViewContextMenu, ARightClickOnTheSelectedTextOpensNoEditInPlace)
{
    Harness h;
    // Shorter than the harness's 20 ms, so the waits of 100 and 50 ms below are ten and five times
    // the delay.
    h.view.setInPlaceEditDelayMs(10);
    const ComponentId t = h.add(CreateTextComponent(20, 15, std::u16string_view(u"Edit me"),
                                                    h.view.scaleX(), h.view.scaleY(), 8));
    // The text has to be selected already when the right click comes, since a click on a selected
    // text is what could start an edit.
    h.click(h.centre(t));
    ASSERT_EQ(h.selection(), std::vector<ComponentId>{t});
    QMenu* menu = openMenu(h, h.centre(t));
    ASSERT_TRUE(menu);
    // Longer than the delay a left click on it would wait before editing.
    QTest::qWait(100);
    EXPECT_FALSE(h.view.isEditingInPlace());
    // Its Delete takes the text away with nothing left open over it.
    ASSERT_TRUE(clickItem(menu, int(ViewCommand::Delete)));
    EXPECT_TRUE(h.doc().components().empty());
    QTest::qWait(50);
    EXPECT_FALSE(h.view.isEditingInPlace());
}
