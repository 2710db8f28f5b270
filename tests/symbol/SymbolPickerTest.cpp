// The symbol picker, opened through the library's exports as the program
// opens it, and driven by the keyboard and the mouse: the chosen entry
// reaches the edit that registered last, and never an edit that is gone.
#include "app/controls/CSymbolEdit.h"

#include "app/controls/SymbolText.h"
#include "symbol/GridChars.h"
#include "symbol/Symbol.h"

#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <dlfcn.h>

#include <memory>

namespace tk {
namespace {

// The library's exports, looked up by name in the built library.
struct SymbolLibrary
{
    SymbolLibrary()
    {
        handle = dlopen(TK_BIN_DIR "/libSymbol.so", RTLD_NOW);
        if (!handle)
            return;
        create = reinterpret_cast<void (*)(void*)>(dlsym(handle, "CreateSymbolDialogInstance"));
        show = reinterpret_cast<void (*)()>(dlsym(handle, "ShowSymbolDialog"));
        showDlg = reinterpret_cast<void (*)(int)>(dlsym(handle, "ShowSymbolDlg"));
        setInput = reinterpret_cast<void (*)(void*)>(dlsym(handle, "SetSymbolDialogInputHwnd"));
    }
    ~SymbolLibrary()
    {
        if (handle)
            dlclose(handle);
    }
    bool ok() const { return handle && create && show && showDlg && setInput; }

    void* handle = nullptr;
    void (*create)(void*) = nullptr;
    void (*show)() = nullptr;
    void (*showDlg)(int) = nullptr;
    void (*setInput)(void*) = nullptr;
};

const QString kCR = QString(QChar(kTokenStart)) + "CR" + QChar(kTokenEnd);
const QString kSOH = QString(QChar(kTokenStart)) + "SOH" + QChar(kTokenEnd);

// The picker's dialogs among the application's windows.
QList<QDialog*> pickers()
{
    QList<QDialog*> found;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->objectName() == QLatin1String("1010"))
            found.push_back(d);
    return found;
}

QDialog* picker()
{
    const auto all = pickers();
    return all.size() == 1 ? all.first() : nullptr;
}

// Keys as the window system delivers them: to the focused widget of the
// window, and not at all to a window that a modal dialog blocks.
void press(QDialog* d, Qt::Key key, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(d->windowHandle(), key);
}

// A window with two symbol edits, shown and active.
struct EditWindow
{
    EditWindow()
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        a = new CSymbolEdit;
        b = new CSymbolEdit;
        layout->addWidget(a);
        layout->addWidget(b);
        window->resize(300, 100);
        window->show();
        window->activateWindow();
        TK_WAIT_FOR(QApplication::activeWindow() == window.get());
    }

    void focus(CSymbolEdit* edit)
    {
        window->activateWindow();
        TK_WAIT_FOR(QApplication::activeWindow() == window.get());
        edit->setFocus();
        TK_WAIT_FOR(edit->hasFocus());
    }

    std::unique_ptr<QWidget> window;
    CSymbolEdit* a;
    CSymbolEdit* b;
};

class SymbolPicker : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(lib.ok()) << dlerror(); }
    void TearDown() override
    {
        if (QDialog* d = picker())
            d->hide();
        lib.setInput(nullptr);
    }

    // Shows the picker (through ShowSymbolDlg) on one of its pages.
    QDialog* showPicker(int page)
    {
        lib.showDlg(0);
        QDialog* d = picker();
        if (d)
            d->findChild<QTabWidget*>()->setCurrentIndex(page);
        return d;
    }

    // Shows the picker and picks row `row` of the control characters with
    // the keyboard: down the list, then Enter for Insert.
    QDialog* pickControlChar(int row)
    {
        QDialog* d = showPicker(1);
        if (!d)
            return nullptr;
        auto* list = d->findChild<QTreeWidget*>("1003");
        list->setFocus();
        list->setCurrentItem(nullptr);
        list->clearSelection();
        press(d, Qt::Key_Home);
        press(d, Qt::Key_Down, row);
        press(d, Qt::Key_Return);
        return d;
    }

    SymbolLibrary lib;
};

TEST_F(SymbolPicker, ShowingMakesOneDialogAndShowsItAgain)
{
    lib.showDlg(7);
    QDialog* d = picker();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QString("插入特殊符号或字符"));
    d->findChild<QPushButton*>("2")->click(); // Close only hides it
    EXPECT_FALSE(d->isVisible());
    lib.show();
    lib.create(nullptr); // the dialog exists: nothing happens
    EXPECT_EQ(picker(), d);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(SymbolPicker, ControlCharacterChosenByKeyboardReachesTheFocusedEdit)
{
    EditWindow w;
    w.focus(w.a);
    w.a->setText("ab");
    w.a->setCursorPosition(1);
    QDialog* d = pickControlChar(12);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(w.a->text(), "a" + kCR + "b");
    EXPECT_EQ(w.a->DisplayTextToSymbols(), u"a\rb");
    EXPECT_EQ(w.a->cursorPosition(), 1);
    // The list holds the whole table.
    auto* list = d->findChild<QTreeWidget*>("1003");
    ASSERT_EQ(list->topLevelItemCount(), 32);
    const QTreeWidgetItem* del = list->topLevelItem(31);
    EXPECT_EQ(del->text(0), "DEL");
    EXPECT_EQ(del->text(1), QString("删除"));
    EXPECT_EQ(del->text(2), "127");
    EXPECT_EQ(del->text(3), "7f");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "01");
}

TEST_F(SymbolPicker, SecondRegistrationReplacesTheFirst)
{
    EditWindow w;
    w.focus(w.a);
    w.focus(w.b);
    pickControlChar(1);
    EXPECT_EQ(w.a->text(), "");
    EXPECT_EQ(w.b->DisplayTextToSymbols(), u"\x02");
    // And back: focusing the first edit makes it the input again.
    w.focus(w.a);
    pickControlChar(0);
    EXPECT_EQ(w.a->text(), kSOH);
    EXPECT_EQ(w.b->DisplayTextToSymbols(), u"\x02");
}

TEST_F(SymbolPicker, ClosedEditIsDroppedNeverCalled)
{
    auto w = std::make_unique<EditWindow>();
    w->focus(w->a);
    void* gone = w->a;
    w.reset(); // the registered edit is destroyed
    QDialog* d = pickControlChar(3);
    ASSERT_NE(d, nullptr);
    // A handle of a widget that no longer exists, or of no widget at all, is
    // never followed.
    lib.setInput(gone);
    int notAWidget = 0;
    lib.setInput(&notAWidget);
    pickControlChar(4);
    // Still usable afterwards.
    EditWindow w2;
    w2.focus(w2.b);
    pickControlChar(12);
    EXPECT_EQ(w2.b->text(), kCR);
}

TEST_F(SymbolPicker, InsertWithoutARowSendsNothing)
{
    EditWindow w;
    w.focus(w.a);
    QDialog* d = showPicker(1);
    ASSERT_NE(d, nullptr);
    d->findChild<QTreeWidget*>("1003")->clearSelection();
    QTest::mouseClick(d->findChild<QPushButton*>("1004"), Qt::LeftButton);
    EXPECT_EQ(w.a->text(), "");
}

TEST_F(SymbolPicker, GridSymbolChosenByMouseAndKeyboardIsInsertedAsText)
{
    EditWindow w;
    w.focus(w.a);
    QDialog* d = showPicker(1);
    ASSERT_NE(d, nullptr);
    auto* tabs = d->findChild<QTabWidget*>();
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    ASSERT_EQ(tabs->currentIndex(), 0);
    QWidget* grid = tabs->currentWidget();
    grid->setFocus();
    // Click the second cell of the first row, then one to the right.
    const int cw = (grid->width() - 18) / 10, ch = grid->height() / 10;
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(cw + cw / 2, ch / 2));
    press(d, Qt::Key_Right);
    // The selected cell is filled dark grey.
    const QImage shown = grid->grab().toImage();
    EXPECT_EQ(shown.pixelColor(2 * cw + 3, 3), QColor(0x50, 0x50, 0x50));
    press(d, Qt::Key_Return);
    const auto& chars = symbol::GridCharacters();
    EXPECT_EQ(w.a->text(), QString(QChar(chars[2])));
    // A double-click chooses a cell at once.
    QTest::mouseDClick(grid, Qt::LeftButton, {}, QPoint(cw / 2, ch + ch / 2));
    EXPECT_EQ(w.a->text(), QString(QChar(chars[2])) + QChar(chars[10]));
    // The scroll bar pages through every character.
    auto* scroll = grid->findChild<QScrollBar*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->maximum(), symbol::LastGridPage(chars.size()));
}

TEST_F(SymbolPicker, PickerOverAModalDialogTakesKeysAndComesBackAfterIt)
{
    // An attribute dialog, modal, with its symbol edit.
    auto host = std::make_unique<QDialog>();
    host->setWindowModality(Qt::ApplicationModal);
    auto* edit = new CSymbolEdit(host.get());
    (new QVBoxLayout(host.get()))->addWidget(edit);
    host->show();
    host->activateWindow();
    TK_WAIT_FOR(QApplication::activeWindow() == host.get());
    edit->setFocus();
    TK_WAIT_FOR(edit->hasFocus());
    ASSERT_EQ(QApplication::activeModalWidget(), host.get());

    // The picker opened from it is not blocked by it.
    pickControlChar(12);
    EXPECT_EQ(edit->text(), kCR);

    // The dialog goes, and the picker with it; the registered edit too.
    host.reset();
    EXPECT_TRUE(pickers().isEmpty());

    // An input window set before the dialog exists gets the next choice.
    EditWindow w;
    lib.setInput(w.b);
    pickControlChar(9);
    EXPECT_EQ(w.b->DisplayTextToSymbols(), u"\n");
}

TEST(SymbolGrid, CharactersFollowTheKeptRanges)
{
    const auto& chars = symbol::GridCharacters();
    ASSERT_FALSE(chars.empty());
    EXPECT_EQ(chars.front(), u'\u3000');
    for (char16_t c : chars) {
        EXPECT_FALSE(c >= 0xE000 && c <= 0xF8FF) << "private use " << int(c);
        EXPECT_NE(c, u' ');
    }
    // The 641 special symbols of the first rows (the pinyin letters at A8BC
    // and A8BF among them: our code page has them), then the 6763 hanzi of
    // GB2312; the five empty cells at the end of row D7 are left out.
    EXPECT_EQ(chars.size(), 641u + 6763u);
    EXPECT_EQ(chars[chars.size() - 1], u'\u9F44'); // F7FE
    EXPECT_FALSE(symbol::IsKeptGridCell(0xA2, 0xAB));
    EXPECT_TRUE(symbol::IsKeptGridCell(0xA2, 0xB1));
    EXPECT_FALSE(symbol::IsKeptGridCell(0xA8, 0xC2));
    EXPECT_FALSE(symbol::IsKeptGridCell(0xA9, 0xA3));
    EXPECT_FALSE(symbol::IsKeptGridCell(0xAA, 0xA1));
    EXPECT_TRUE(symbol::IsKeptGridCell(0xF7, 0xFE));
    EXPECT_FALSE(symbol::IsKeptGridCell(0xF8, 0xA1));
}

TEST(SymbolGrid, LastPageHoldsCharacters)
{
    EXPECT_EQ(symbol::LastGridPage(0), 0);
    EXPECT_EQ(symbol::LastGridPage(1), 0);
    EXPECT_EQ(symbol::LastGridPage(100), 0);
    EXPECT_EQ(symbol::LastGridPage(101), 1);
    EXPECT_EQ(symbol::LastGridPage(7402), 74);
}

} // namespace
} // namespace tk
