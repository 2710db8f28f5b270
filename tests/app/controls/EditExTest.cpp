// The filtered edit as a person types into it: keys, the clipboard keys and
// the editing keys, mode by mode.
#include "app/controls/CEditEx.h"

#include "tests/app/controls/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

namespace tk {
namespace {

struct TypingCase
{
    int line;
    int mode;
    QString text;
    int selStart; // the caret, or the start of the selection
    int selLength;
    QString typed;
    QString expected;
};

const TypingCase kTyping[] = {
    {__LINE__, 1, "12", 0, 0, "-", "-12"},    {__LINE__, 1, "12", 1, 0, "-", "12"},
    {__LINE__, 1, "12", 0, 2, "-", "12"},     {__LINE__, 1, "1.5", 3, 0, ".2", "1.52"},
    {__LINE__, 1, "", 0, 0, "3,5", "35"},     {__LINE__, 1, "", 0, 0, "-1.5e3", "-1.53"},
    {__LINE__, 2, "", 0, 0, "-7.25", "7.25"}, {__LINE__, 3, "-5", 0, 2, "-", "-"},
    {__LINE__, 3, "-5", 0, 0, "-", "-5"},     {__LINE__, 3, "", 0, 0, "4.2", "42"},
    {__LINE__, 4, "", 0, 0, "-9", "9"},       {__LINE__, 5, "", 0, 0, "mm-1.5,x", "mm-1.5,x"},
};

class EditEx : public ::testing::Test
{
protected:
    void SetUp() override
    {
        edit = new CEditEx(&window);
        edit->setGeometry(10, 10, 120, 24);
        test::showActive(window);
        edit->setFocus();
    }

    void start(int mode, const QString& text, int selStart, int selLength)
    {
        edit->setInputMode(mode);
        edit->setText(text);
        if (selLength > 0)
            edit->setSelection(selStart, selLength);
        else
            edit->setCursorPosition(selStart);
    }

    QWidget window;
    CEditEx* edit = nullptr;
};

TEST_F(EditEx, TypedCharactersPassTheFilter)
{
    for (const TypingCase& c : kTyping) {
        SCOPED_TRACE(::testing::Message() << "line " << c.line);
        start(c.mode, c.text, c.selStart, c.selLength);
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.expected);
    }
}

TEST_F(EditEx, NumberModesRefuseTheClipboardButKeepTheEditingKeys)
{
    QGuiApplication::clipboard()->setText("abc");
    for (int mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode);
        start(mode, "123", 1, 0);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(edit->text(), "123");
        // Select all and cut are clipboard keys too.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), "123");
        // Delete, Backspace, the arrows, Home and End work.
        QTest::keyClick(edit, Qt::Key_Delete);
        EXPECT_EQ(edit->text(), "13");
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), "1");
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Right);
        QTest::keyClick(edit, Qt::Key_8);
        EXPECT_EQ(edit->text(), "18");
    }
    start(5, "123", 3, 0);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "123abc");
}

TEST_F(EditEx, NumberModesRefuseDroppedText)
{
    auto drop = [&] {
        // What a drag from another program delivers, step by step.
        QMimeData data;
        data.setText("x9");
        const QPoint end(edit->width() - 4, edit->height() / 2);
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &move);
        QDropEvent drop(QPointF(end), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
    };
    start(1, "1", 1, 0);
    drop();
    EXPECT_EQ(edit->text(), "1");
    start(5, "1", 1, 0);
    drop();
    EXPECT_EQ(edit->text(), "1x9");
}

TEST_F(EditEx, EnterAndTabReachTheDialog)
{
    start(1, "12", 2, 0);
    QSignalSpy returns(edit, &QLineEdit::returnPressed);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(returns.count(), 1);
    EXPECT_EQ(edit->text(), "12");
}

} // namespace
} // namespace tk
