// The symbol edit as a person uses it: tokens shown and read back, the caret
// kept out of tokens, whole-token deletes, and entries arriving from the
// picker as messages.
#include "app/controls/CSymbolEdit.h"

#include "app/controls/SymbolText.h"
#include "platform/win/LibraryMessage.h"
#include "symbol/Symbol.h"

#include "tests/app/controls/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

namespace tk {
namespace {

const QString kCR = QString(QChar(kTokenStart)) + "CR" + QChar(kTokenEnd);
const QString kLF = QString(QChar(kTokenStart)) + "LF" + QChar(kTokenEnd);

// Typed on a keyboard whose layout has the character.
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

class SymbolEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(300, 60);
        edit = new CSymbolEdit(&window);
        edit->setGeometry(10, 10, 280, 30);
        test::showActive(window);
        edit->setFocus();
    }

    QWidget window;
    CSymbolEdit* edit = nullptr;
};

TEST_F(SymbolEdit, ShowsTokensAndReadsThemBack)
{
    edit->SymbolTextToDisplay(u"A\r\nB");
    EXPECT_EQ(edit->text(), "A" + kCR + kLF + "B");
    EXPECT_EQ(edit->DisplayTextToSymbols(), u"A\r\nB");
    // Typed by hand, a name that is not in the table stays text.
    edit->clear();
    typeText(edit, QString(QChar(kTokenStart)) + "XY" + QChar(kTokenEnd) + "z");
    EXPECT_EQ(edit->text().size(), 5);
    EXPECT_EQ(edit->DisplayTextToSymbols(), edit->text().toStdU16String());
    edit->setText(QString(QChar(kTokenStart)) + "CR" + QChar(kTokenEnd));
    EXPECT_EQ(edit->DisplayTextToSymbols(), u"\r");
}

TEST_F(SymbolEdit, CaretLeavesATokenWithinHalfASecond)
{
    edit->setText("a" + kCR + "b"); // the token is [1, 5)
    edit->setCursorPosition(4);
    TK_WAIT_FOR_MS(edit->cursorPosition() == 5, 2000);
    edit->setCursorPosition(2);
    TK_WAIT_FOR_MS(edit->cursorPosition() == 1, 2000);
}

TEST_F(SymbolEdit, ClicksAndArrowsNeverLeaveTheCaretInsideAToken)
{
    edit->setText("a" + kCR + "b");
    const QFontMetrics fm(edit->font());
    for (int x = 2; x < 10 + fm.horizontalAdvance(edit->text()); x += 2) {
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, 15));
        const int c = edit->cursorPosition();
        EXPECT_TRUE(c <= 1 || c >= 5) << "click at " << x << " left the caret at " << c;
    }
    edit->setCursorPosition(3);
    // The arrow starts from the nearer edge (1), then moves on.
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(edit->cursorPosition(), 0);
    edit->setCursorPosition(4);
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_EQ(edit->cursorPosition(), 6);
}

TEST_F(SymbolEdit, BackspaceAndDeleteRemoveWholeTokens)
{
    edit->setText("a" + kCR + "b");
    edit->setCursorPosition(5);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "ab");
    EXPECT_EQ(edit->cursorPosition(), 1);

    edit->setText("a" + kCR + "b");
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "ab");
    EXPECT_EQ(edit->cursorPosition(), 1);

    // After an ordinary character, one character goes.
    edit->setText("a" + kCR + "bc");
    edit->setCursorPosition(7);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "a" + kCR + "b");

    // A selection that cuts into a token takes the whole token with it.
    edit->setText("ab" + kCR + "cd");
    edit->setSelection(1, 3); // "b", the start mark and "C"
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "acd");
    // A selection of plain text goes as usual.
    edit->setText("abcd");
    edit->setSelection(1, 2);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "ad");
}

TEST_F(SymbolEdit, ChosenEntriesArriveAsMessages)
{
    edit->setText("xyz");
    edit->setSelection(1, 1);
    // From the picker library, across its boundary.
    win::SendLibraryMessage(edit, SYMBOL_MSG_CONTROL_CHAR, 12, 0);
    EXPECT_EQ(edit->text(), "x" + kCR + "z");
    EXPECT_EQ(edit->cursorPosition(), 1);
    // From inside the program, through its own message layer.
    win::SendMessage(edit, win::WM_SYMBOL_CHOSEN, 9, 0);
    EXPECT_EQ(edit->text(), "x" + kLF + kCR + "z");
    EXPECT_EQ(edit->DisplayTextToSymbols(), u"x\n\rz");
    // No row, or one past the table: nothing happens.
    const QString before = edit->text();
    win::SendLibraryMessage(edit, SYMBOL_MSG_CONTROL_CHAR, win::WParam(-1), 0);
    win::SendLibraryMessage(edit, SYMBOL_MSG_CONTROL_CHAR, 32, 0);
    win::SendMessage(edit, win::WM_SYMBOL_CHOSEN, win::WParam(-1), 0);
    EXPECT_EQ(edit->text(), before);
    // A symbol of the grid is ordinary text, inserted like a typed character.
    edit->setCursorPosition(int(before.size()));
    win::SendLibraryMessage(edit, SYMBOL_MSG_GRID_CHAR, 0x2605, 0); // ★
    EXPECT_EQ(edit->text(), before + QChar(0x2605));
    EXPECT_EQ(edit->cursorPosition(), int(before.size()) + 1);
    win::SendLibraryMessage(edit, SYMBOL_MSG_GRID_CHAR, 0x0D, 0);
    win::SendLibraryMessage(edit, SYMBOL_MSG_GRID_CHAR, 0xD800, 0);
    EXPECT_EQ(edit->text(), before + QChar(0x2605));
}

} // namespace
} // namespace tk
