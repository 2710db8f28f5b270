// The service password before the out-of-paper setting, the sensor setting,
// and the defaults for new labels stored from a page.
#include "printing/page/CAdvancedSetting.h"
#include "printing/page/CDlgOutPaperPassWord.h"
#include "printing/page/PageDefaults.h"

#include "model/SettingsStore.h"
#include "platform/language/Language.h"
#include "platform/records/PrintSettingsBlock.h"
#include "tests/printing/PageDialogTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace tk {
namespace {

using test::stepByKeys;

// A settings file of the test's own.
class WithSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The folder is new, so the file cannot exist yet and Missing is the expected answer; the
        // settings then start from their defaults.
        ASSERT_EQ(OpenSettingsFile(dir.filePath("Kestrove.xml").toStdString()),
                  SettingsOpenResult::Missing);
    }
    void TearDown() override
    {
        // The file is closed while its folder still exists, as dir is destroyed only after
        // TearDown. The language is global to the process, so it is put back for the tests that
        // follow.
        CloseSettingsFile();
        Lang_LoadLanguage(u"English");
    }
    QTemporaryDir dir;
};

// Everything Qt's message handler is given while it lives.
class LogCapture
{
public:
    // Qt returns the handler it replaces, and the destructor puts that one back. Messages are kept
    // and not passed on in between.
    LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    // Static because Qt takes a plain function as handler, with no object to go with it. The lines
    // therefore outlive the capture: a test clears them first and can read them after the capture
    // has ended.
    static QStringList& lines()
    {
        static QStringList all;
        return all;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        lines() << text;
    }
    QtMessageHandler previous_ = nullptr;
};

struct Prompt
{
    // The callback stands in for the message box, so a refusal is recorded in shown and does not
    // block the test. shown is declared before dialog and so exists for as long as the dialog may
    // call it.
    Prompt() : dialog(nullptr, [this](const QString& t) { shown << t; })
    {
        test::showActive(dialog);
    }
    // Typed key by key, then OK pressed with the Enter key.
    void answer(const QString& text)
    {
        // The edit is cleared first, so a second answer on the same prompt does not add to what
        // was left there. Characters are sent as single chars, which suits the plain ASCII texts
        // used here.
        QLineEdit* e = dialog.passwordEdit();
        e->setFocus();
        e->clear();
        for (QChar c : text)
            QTest::keyClick(e, char(c.unicode()));
        QTest::keyClick(e, Qt::Key_Return);
    }
    QStringList shown;
    CDlgOutPaperPassWord dialog;
};

using ServicePassword = WithSettings;

TEST_F(ServicePassword, DefaultIsAcceptedInAnyCase)
{
    for (const char* typed : {"pelud", "PELUD", "PeLuD", "pELUd"}) {
        SCOPED_TRACE(typed);
        Prompt p;
        EXPECT_EQ(p.dialog.passwordEdit()->echoMode(), QLineEdit::Password);
        p.answer(QString::fromLatin1(typed));
        EXPECT_EQ(p.dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(p.dialog.isVisible());
        EXPECT_TRUE(p.shown.isEmpty());
        // The typed text must not stay in the edit once it has been accepted.
        EXPECT_TRUE(p.dialog.passwordEdit()->text().isEmpty());
    }
}

TEST_F(ServicePassword, WrongTextIsRefusedAndThePromptStays)
{
    Lang_LoadLanguage(u"Chinese");
    // An empty text, one letter short, one letter too many, a leading space and another word: the
    // comparison ignores case but trims nothing and accepts no part of the word.
    for (const char* typed : {"", "pelu", "peludx", " pelud", "secret"}) {
        SCOPED_TRACE(typed);
        Prompt p;
        p.answer(QString::fromLatin1(typed));
        // A dialog that was never finished also has a result other than Accepted, so the
        // visibility check below is what shows that it stayed open.
        EXPECT_NE(p.dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(p.dialog.isVisible());
        EXPECT_EQ(p.shown, QStringList{QString::fromUtf8("密码错误")});
        // A second try with the right text goes through.
        p.answer(QStringLiteral("Pelud"));
        EXPECT_EQ(p.dialog.result(), QDialog::Accepted);
    }
    Lang_LoadLanguage(u"English");
    Prompt p;
    p.answer(QStringLiteral("x"));
    EXPECT_EQ(p.shown, QStringList{QStringLiteral("Wrong password")});
}

// A stored word takes the place of the default and does not add to it: the default is refused
// while another word is set, and the new word is matched without regard to case.
TEST_F(ServicePassword, ChangedSettingIsHonoured)
{
    ASSERT_TRUE(SetSettingServicePassword("Kestrel7"));
    {
        Prompt p;
        p.answer(QStringLiteral("pelud"));
        EXPECT_TRUE(p.dialog.isVisible());
        EXPECT_EQ(p.shown.size(), 1);
    }
    for (const char* typed : {"kestrel7", "KESTREL7", "Kestrel7"}) {
        SCOPED_TRACE(typed);
        Prompt p;
        p.answer(QString::fromLatin1(typed));
        EXPECT_EQ(p.dialog.result(), QDialog::Accepted);
    }
    // Read back from the file as a new start of the program would.
    CloseSettingsFile();
    // Loaded, where SetUp saw Missing, shows that the setting had reached the disk. The checks
    // after it read the file and not what was left in memory.
    ASSERT_EQ(OpenSettingsFile(dir.filePath("Kestrove.xml").toStdString()),
              SettingsOpenResult::Loaded);
    EXPECT_TRUE(CDlgOutPaperPassWord::MatchesServicePassword(QStringLiteral("KESTREL7")));
    EXPECT_FALSE(CDlgOutPaperPassWord::MatchesServicePassword(QStringLiteral("pelud")));
    // An emptied setting falls back to the default.
    ASSERT_TRUE(SetSettingServicePassword(""));
    EXPECT_TRUE(CDlgOutPaperPassWord::MatchesServicePassword(QStringLiteral("PELUD")));
}

// Makes one wrong and one right try with the message handler replaced, then searches the log and
// the visible texts for the word.
TEST_F(ServicePassword, NeverReachesTheLogOrTheScreen)
{
    ASSERT_TRUE(SetSettingServicePassword("Quill42"));
    // The list is shared by the whole process, so lines from an earlier capture have to go first.
    LogCapture::lines().clear();
    QStringList shown;
    {
        // The inner block ends the capture before the lines are checked, so the normal handler is
        // back when a failure is reported.
        LogCapture capture;
        // The two tries differ only in case and in the last character, so one search for their
        // common letters finds either of them in any line.
        for (const char* typed : {"quill41", "QUILL42"}) {
            Prompt p;
            p.answer(QString::fromLatin1(typed));
            // What a person could read is gathered as well: the refusal message, the window title
            // and, below, the button texts.
            shown << p.shown << p.dialog.windowTitle();
            for (QWidget* w : p.dialog.findChildren<QWidget*>())
                if (auto* b = qobject_cast<QPushButton*>(w))
                    shown << b->text();
        }
    }
    for (const QString& line : LogCapture::lines() + shown) {
        EXPECT_FALSE(line.contains("quill", Qt::CaseInsensitive)) << line.toStdString();
    }
}

TEST(OutPaperSensor, OpensOnTheStoredSensor)
{
    struct Row
    {
        std::int32_t stored;
        int index;
    };
    // Stored values outside the two choices still open on an entry: 0 and -4 fall to the first, 3
    // to the second. The combo keeps two entries whatever was stored.
    for (const Row row : {Row{0, 0}, Row{1, 0}, Row{2, 1}, Row{3, 1}, Row{-4, 0}}) {
        SCOPED_TRACE(row.stored);
        PrintSettingsBlock block;
        block.set(PrintSettingsBlock::OutPaperSensor, row.stored);
        CAdvancedSetting d(&block);
        EXPECT_EQ(d.sensorCombo()->currentIndex(), row.index);
        EXPECT_EQ(d.sensorCombo()->count(), 2);
    }
}

TEST(OutPaperSensor, OkWritesTheChoiceAndCancelNothing)
{
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese);
        Lang_LoadLanguage(chinese ? u"Chinese" : u"English");
        PrintSettingsBlock block;
        block.set(PrintSettingsBlock::OutPaperSensor, 1);
        {
            CAdvancedSetting d(&block);
            test::showActive(d);
            // The second sensor is the entry that names it, in either language.
            const int second = d.sensorCombo()->findText(LangText(10193));
            ASSERT_GE(second, 0);
            // The entry's data holds the stored value, which is one more than its index: index 1
            // stands for sensor 2.
            EXPECT_EQ(d.sensorCombo()->itemData(second).toInt(), 2);
            EXPECT_EQ(d.sensorCombo()->itemText(0), LangText(10192));
            stepByKeys(d.sensorCombo(), 1);
            EXPECT_EQ(d.sensor(), 2);
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
            EXPECT_EQ(d.result(), QDialog::Accepted);
        }
        EXPECT_EQ(block.get(PrintSettingsBlock::OutPaperSensor), 2);
        // The whole block is copied and compared, so Cancel is shown to leave the other fields
        // alone as well as the sensor.
        const PrintSettingsBlock before = block;
        {
            CAdvancedSetting d(&block);
            test::showActive(d);
            stepByKeys(d.sensorCombo(), 0);
            QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
            EXPECT_EQ(d.result(), QDialog::Rejected);
        }
        EXPECT_TRUE(block == before);
        // Built from a value, the dialog has no block to write to, and the caller reads sensor()
        // after OK. It opens on index 1 for value 2, and stepping to index 0 gives 1.
        CAdvancedSetting byValue(2);
        test::showActive(byValue);
        stepByKeys(byValue.sensorCombo(), 0);
        QTest::mouseClick(byValue.okButton(), Qt::LeftButton);
        EXPECT_EQ(byValue.sensor(), 1);
    }
    // This test has no fixture to reset the language, so it does so itself.
    Lang_LoadLanguage(u"English");
}

// The modal runs the print dialog gives its out-of-paper button.
TEST_F(ServicePassword, ModalRunsAnswerThePrintDialog)
{
    const auto answer = [](const char* text, bool ok) {
        // The call under test blocks in its own event loop until the dialog closes. A timer of 0
        // queued beforehand fires inside that loop and finds the dialog as the active modal
        // widget. The values are captured by copy because answer() has returned by then.
        QTimer::singleShot(0, [=] {
            auto* d = qobject_cast<CDlgOutPaperPassWord*>(QApplication::activeModalWidget());
            // An assertion in here leaves only the timer's lambda, not the test.
            ASSERT_NE(d, nullptr);
            test::showActive(*d);
            for (const char* c = text; *c; ++c)
                QTest::keyClick(d->passwordEdit(), *c);
            QTest::mouseClick(ok ? d->okButton() : d->cancelButton(), Qt::LeftButton);
        });
    };
    answer("PELUD", true);
    EXPECT_TRUE(AskServicePassword(nullptr));
    // The right word followed by Cancel still gives false: the button decides, not the text.
    answer("pelud", false);
    EXPECT_FALSE(AskServicePassword(nullptr));

    const auto choose = [](int index, bool ok) {
        QTimer::singleShot(0, [=] {
            auto* d = qobject_cast<CAdvancedSetting*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            test::showActive(*d);
            stepByKeys(d->sensorCombo(), index);
            QTest::mouseClick(ok ? d->okButton() : d->cancelButton(), Qt::LeftButton);
        });
    };
    choose(1, true);
    EXPECT_EQ(ChooseOutPaperSensor(nullptr, 1), std::optional<std::int32_t>(2));
    choose(0, true);
    EXPECT_EQ(ChooseOutPaperSensor(nullptr, 2), std::optional<std::int32_t>(1));
    // Cancel gives no value at all, so the caller can tell it from a confirmed choice of the
    // sensor it started with.
    choose(1, false);
    EXPECT_EQ(ChooseOutPaperSensor(nullptr, 1), std::nullopt);
}

using NewLabelDefaults = WithSettings;

TEST_F(NewLabelDefaults, PageSettingStoresThePageAndThePrinterParameters)
{
    PageRecord r = test::pageOf(104, 60).record();
    // Differs from the page width of 104, so the check for 110 below shows that the PI width is
    // taken from this field. The second height stays at the 60 given by pageOf.
    r.set(PageRecord::SecondWidth, 110.0f);
    r.set(PageRecord::Dpi, 300);
    r.set(PageRecord::GapKind, 2);
    r.set(PageRecord::GapSize, 3);
    r.set(PageRecord::Ribbon, 1);
    r.set(PageRecord::Speed, 6);
    r.set(PageRecord::Density, 13);
    // The settings hold whole numbers and the fraction is dropped towards zero: 2.75 becomes 2 and
    // -1.5 becomes -1, where rounding would give 3 and rounding down would give -2.
    r.set(PageRecord::ReferenceX, 2.75f);
    r.set(PageRecord::ReferenceY, -1.5f);
    r.set(PageRecord::CutterMode, 1);
    r.set(PageRecord::CutterCount, 4);
    r.set(PageRecord::Offset, -7);
    StorePageSettingDefaults(r);
    EXPECT_EQ(GetSettingPageWidth(), 104);
    EXPECT_EQ(GetSettingPageHeight(), 60);
    EXPECT_EQ(GetSettingPageWidthPI(), 110);
    EXPECT_EQ(GetSettingPageHeightPI(), 60);
    EXPECT_EQ(GetSettingPagePI(), 0);
    EXPECT_EQ(GetSettingDpi(), 300);
    EXPECT_EQ(GetSettingPageType(), 2);
    EXPECT_EQ(GetSettingGap(), 3);
    EXPECT_EQ(GetSettingPrintMode1(), 1);
    EXPECT_EQ(GetSettingSpeed(), 6);
    EXPECT_EQ(GetSettingDensity(), 13);
    EXPECT_EQ(GetSettingPrintShiftX(), 2);
    EXPECT_EQ(GetSettingPrintShiftY(), -1);
    EXPECT_EQ(GetSettingCutterMode(), 1);
    EXPECT_EQ(GetSettingPrintOffset(), -7);
}

// The record carries a page of 50 by 30, yet the stored width must remain at its default, so that
// printing one label does not change the size of new ones.
TEST_F(NewLabelDefaults, PrintDialogStoresThePrinterParametersOnly)
{
    PageRecord r = test::pageOf(50, 30).record();
    r.set(PageRecord::GapKind, 0);
    r.set(PageRecord::Speed, 3);
    StorePrinterParameterDefaults(r);
    EXPECT_EQ(GetSettingPageType(), 0);
    EXPECT_EQ(GetSettingSpeed(), 3);
    EXPECT_EQ(GetSettingDensity(), 8);
    EXPECT_EQ(GetSettingPageWidth(), 72); // the default: the page is not stored
    EXPECT_EQ(GetSettingDpi(), 203);
}

} // namespace
} // namespace tk
