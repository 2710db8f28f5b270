// Keyboard input at print time: one row per keyboard source, answers written
// back on Print and bounded to the record, nothing changed on Cancel.
#include "printing/keyboard/KeyboardInputDialog.h"

#include "editor/print/UiCall.h"

#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <thread>

namespace tk {
namespace {

// The kind goes into rec and the matching record into typed. Both are set because textOf reaches
// the text through typedAs, while the kind is a separate field that would otherwise not agree with
// it.
DataSource keyboard(std::u16string_view text, std::u16string_view prompt)
{
    DataSource s;
    s.rec.set(DataSourceRecord::Kind, kSourceKeyboard);
    KeyboardSourceRecord k;
    k.set(KeyboardSourceRecord::Text, text);
    k.set(KeyboardSourceRecord::Prompt, prompt);
    s.typed = k;
    return s;
}

// A source of another kind, put in the lists to show that it gets no row and moves no answer to
// the wrong place.
DataSource screen()
{
    DataSource s;
    s.rec.set(DataSourceRecord::Kind, kSourceScreen);
    s.typed = ScreenSourceRecord{};
    return s;
}

// The index counts list entries, not dialog rows, and must name a keyboard source, since the
// result of typedAs is used without a check.
std::u16string textOf(const DataSourceList& list, std::size_t i)
{
    return list[i].typedAs<KeyboardSourceRecord>()->get(KeyboardSourceRecord::Text);
}

// The callback takes the place of the modal run. It would report Accepted, so a result of 0
// together with shown still false means that it was not called at all.
TEST(KeyboardInput, NoKeyboardSourceAsksNothing)
{
    DataSourceList a{screen()};
    bool shown = false;
    EXPECT_EQ(PromptKeyboardData({&a}, nullptr,
                                 [&](KeyboardInputDialog&) {
                                     shown = true;
                                     return int(QDialog::Accepted);
                                 }),
              0);
    EXPECT_FALSE(shown);
}

TEST(KeyboardInput, OneRowPerSourceInOrderAndAnswersWrittenBack)
{
    // The screen source comes first on purpose: the keyboard source at list index 1 must still
    // become row 0, and its answer must go back to index 1.
    DataSourceList a{screen(), keyboard(u"first", u"Batch?")};
    DataSourceList b{keyboard(u"second", u"Operator?")};
    const std::u16string longText(2000, u'x');
    const int r = PromptKeyboardData({&a, &b}, nullptr, [&](KeyboardInputDialog& d) {
        d.show();
        const auto& edits = d.edits();
        EXPECT_EQ(edits.size(), 2u);
        // Object names count on from 10031 by row across both lists, so the first row of the
        // second list is 10032 and does not start again.
        EXPECT_EQ(edits[0]->objectName(), "10031");
        EXPECT_EQ(edits[1]->objectName(), "10032");
        EXPECT_EQ(edits[0]->text(), "first");
        EXPECT_EQ(edits[1]->text(), "second");
        // Rows are 72 apart from a top of 10, and the edit sits 24 below its label: row 0 has 10
        // and 34, row 1 has 82 and 106.
        EXPECT_EQ(edits[0]->geometry().top(), 10 + 24);
        EXPECT_EQ(edits[1]->geometry().top(), 82 + 24);
        const auto labels = d.form()->findChildren<QLabel*>();
        EXPECT_EQ(labels.size(), 2);
        // EXPECT_EQ does not leave the callback, so the size is tested again before the labels are
        // indexed.
        if (labels.size() == 2) {
            EXPECT_EQ(labels[0]->text(), "Batch?");
            EXPECT_EQ(labels[0]->geometry().top(), 10);
            EXPECT_EQ(labels[1]->geometry().top(), 82);
        }
        // Two rows give 10 + 144 + 24 = 178.
        EXPECT_EQ(d.form()->height(), 10 + 72 * 2 + 24);
        edits[0]->clear();
        QTest::keyClicks(edits[0], "LOT-7");
        // The edit takes 2000 units, far more than the record can hold, so the cut has to happen
        // when the answer is written back.
        edits[1]->setText(QString::fromStdU16String(longText));
        QTest::mouseClick(d.printButton(), Qt::LeftButton);
        // PromptKeyboardData turns the dialog result into its own code: 1 after Print here, -1
        // after Cancel in the next test, and 0 when there was nothing to ask.
        return d.result();
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(textOf(a, 1), u"LOT-7");
    // The record holds 1023 units and its terminator; the prompt after it stays.
    EXPECT_EQ(textOf(b, 0), longText.substr(0, 1023));
    EXPECT_EQ(b[0].typedAs<KeyboardSourceRecord>()->get(KeyboardSourceRecord::Prompt),
              u"Operator?");
}

TEST(KeyboardInput, CancelKeepsEveryText)
{
    DataSourceList a{keyboard(u"first", u"Batch?")};
    const int r = PromptKeyboardData({&a}, nullptr, [&](KeyboardInputDialog& d) {
        d.show();
        // The edit must differ from the stored text before Cancel, or the check below would pass
        // even if answers were written back.
        d.edits()[0]->setText("changed");
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
        return d.result();
    });
    EXPECT_EQ(r, -1);
    EXPECT_EQ(textOf(a, 0), u"first");
}

TEST(KeyboardInput, AskedFromTheJobThreadRunsOnTheInterfaceThread)
{
    DataSourceList a{keyboard(u"first", u"Batch?")};
    int r = 0;
    bool onUi = false;
    // Atomic because the job thread sets it while the test thread polls it. r and onUi can be
    // plain, since the dialog code writes them on the interface thread, which is also the one that
    // reads them.
    std::atomic<bool> done{false};
    std::thread job([&] {
        print::RunOnThreadOf(qApp, [&] {
            r = PromptKeyboardData({&a}, nullptr, [&](KeyboardInputDialog& d) {
                onUi = QThread::currentThread() == qApp->thread();
                d.show();
                d.edits()[0]->setText("from job");
                QTest::mouseClick(d.printButton(), Qt::LeftButton);
                return d.result();
            });
        });
        done = true;
    });
    // The wait comes before the join: the dialog needs this thread to run it, and a thread blocked
    // in join could not, so the job would never finish.
    TK_WAIT_FOR(done.load());
    job.join();
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(onUi);
    EXPECT_EQ(textOf(a, 0), u"from job");
}

} // namespace
} // namespace tk
