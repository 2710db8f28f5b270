// The main window: its menus and toolbars from the tables, the language
// commands, dropped files, shortcuts under a modal dialog, closing with
// several labels open, the visual styles and the help command.

#include "FrameTestSupport.h"

#include "app/frame/CMainFrame.h"
#include "app/frame/CommandIds.h"
#include "app/frame/CommandTables.h"
#include "app/shell/FontLists.h"
#include "editor/workarea/CChildFrame.h"
#include "model/SettingsStore.h"
#include "platform/language/Language.h"
#include "printing/page/CDlgPageSetting.h"
#include "tests/editor/workarea/WorkAreaFixture.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QToolBar>

namespace tk {
namespace {

using frame::CMainFrame;
namespace cmd = frame::cmd;

// Gives a test its own main window, shown and active, with hooks that answer in place of a person,
// so no test waits at a message box. GoogleTest builds a new fixture object for each test, so open
// labels and told messages do not carry over.
struct MainFrameTest : ::testing::Test
{
    void SetUp() override
    {
        // The frame member is already built when SetUp runs, so the language is loaded first and
        // then named to the existing window.
        Lang_LoadLanguage(u"English");
        frame.setHooks(test::QuietHooks(&told));
        frame.SetLanguageName(QStringLiteral("English"));
        frame.show();
        // Qt matches window shortcuts against the active window, so without this the Ctrl keys
        // sent by the tests could run nothing.
        QApplication::setActiveWindow(&frame);
    }
    // The loaded language belongs to the process and not to the frame. A test that stops at a
    // failed assertion while Chinese is loaded would otherwise leave it to the next one.
    void TearDown() override { Lang_LoadLanguage(u"English"); }

    // Declared before the frame because the hooks keep its address. Members are destroyed in
    // reverse order, so the list still exists while the window goes down.
    std::vector<QString> told;
    CMainFrame frame;
};

// Looks up the table entries in the built window by id, then runs through both languages and ends
// in English, since the literal texts checked last are English.
TEST_F(MainFrameTest, MenusAndToolbarsComeFromTheTables)
{
    const auto menus = frame.menuBar()->actions();
    // The count is compared exactly, so a menu in the bar that the table does not list fails as
    // well as a missing one.
    ASSERT_EQ(menus.size(), qsizetype(frame::MainMenus().size()));
    for (const frame::MenuTable& m : frame::MainMenus()) {
        QMenu* menu = frame.menu(m.titleId);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), LangText(m.titleId));
    }
    for (int id : {330, 310, 319, 325, 358})
        ASSERT_NE(frame.toolBar(id), nullptr) << id;
    // Every text the tables name has both languages.
    std::vector<int> ids;
    // The ids of the three tables go into one list for a single check. An id that appears twice is
    // just checked twice.
    for (const frame::CommandInfo& c : frame::Commands())
        ids.push_back(c.textId);
    for (const frame::MenuTable& m : frame::MainMenus())
        ids.push_back(m.titleId);
    for (const frame::ToolbarTable& t : frame::Toolbars())
        ids.push_back(t.nameId);
    for (int id : ids)
        EXPECT_TRUE(lang::Has(id)) << id;
    // One action per command wherever it shows.
    EXPECT_TRUE(frame.toolBar(330)->actions().contains(frame.action(cmd::NewLabel)));
    // The menu and the toolbar must hold the same QAction object. Enabling, checking or renaming
    // it then changes both places at once.
    EXPECT_TRUE(frame.menu(46201)->actions().contains(frame.action(cmd::NewLabel)));
    // The format bar starts with the two font boxes.
    EXPECT_EQ(frame.fontNameBox()->width(), 180);
    EXPECT_EQ(frame.fontSizeBox()->width(), 60);
    EXPECT_EQ(frame.toolBar(310)->allowedAreas(), Qt::TopToolBarArea);
    // Status tip before the line break; 32812 has an empty tool tip after it.
    EXPECT_EQ(frame.action(cmd::NewLabel)->statusTip(), QStringLiteral("Create a New Label"));
    // A text that carries a status tip and a tool tip shows in the menu and
    // its tool tip without the line break, in both languages.
    for (const char* language : {"English", "Chinese", "English"}) {
        // English is loaded already, so the first round also proves that choosing the current
        // language again succeeds. The third round checks the texts after a change back.
        ASSERT_TRUE(frame.runCommand(QString::fromLatin1(language) == QStringLiteral("English")
                                         ? cmd::LanguageEnglish
                                         : cmd::LanguageChinese));
        for (const frame::CommandInfo& c : frame::Commands()) {
            const QAction* a = frame.action(c.id);
            EXPECT_FALSE(a->text().contains(QLatin1Char('\n'))) << language << " " << c.id;
            EXPECT_FALSE(a->toolTip().contains(QLatin1Char('\n'))) << language << " " << c.id;
            EXPECT_FALSE(a->text().isEmpty()) << language << " " << c.id;
        }
    }
    EXPECT_EQ(frame.action(cmd::RotateLeft90)->text(), QStringLiteral("Left 90 degrees"));
    EXPECT_EQ(frame.positionPane()->width(), 180);
    // Positions are shown with three decimals, so 1.5 becomes 1.500 and 20.25 becomes 20.250.
    frame.SetPointerPositionText(1.5, 20.25);
    EXPECT_EQ(frame.positionPane()->text(), QStringLiteral("x:1.500mm y:20.250mm"));
    frame.SetPaintTimeText(7);
    EXPECT_EQ(frame.paintTimePane()->text(), QStringLiteral("7ms"));
}

// The label is opened before the language changes, so the test covers texts already on screen and
// not just those of windows made later.
TEST_F(MainFrameTest, TheLanguageCommandsSetEveryTextAgain)
{
    frame.OnNewLabel();
    CWorkAreaView* area = frame.FindActiveWorkArea();
    ASSERT_NE(area, nullptr);
    const QString englishPrinterText = area->printerModelText()->text();
    // The pointer is kept across both changes, which means the menu has to be given a new title in
    // place. Rebuilding the menus would leave this pointer dangling.
    QMenu* file = frame.menu(46201);
    EXPECT_EQ(file->title(), QStringLiteral("File"));

    // From the menu, as a person would: the Language menu, then its item.
    ASSERT_TRUE(frame.runCommand(cmd::LanguageChinese));
    EXPECT_EQ(frame.languageName(), QStringLiteral("Chinese"));
    EXPECT_EQ(file->title(), QStringLiteral("文件"));
    EXPECT_EQ(frame.action(cmd::NewLabel)->text(), QStringLiteral("新建标签"));
    EXPECT_EQ(frame.action(cmd::Undo)->statusTip(), QStringLiteral("撤销"));
    EXPECT_EQ(frame.toolBar(358)->windowTitle(), QStringLiteral("格式"));
    // The two language items act as a pair: checking one has to clear the other.
    EXPECT_TRUE(frame.action(cmd::LanguageChinese)->isChecked());
    EXPECT_FALSE(frame.action(cmd::LanguageEnglish)->isChecked());
    // An open label's window follows.
    EXPECT_NE(area->printerModelText()->text(), englishPrinterText);

    ASSERT_TRUE(frame.runCommand(cmd::LanguageEnglish));
    EXPECT_EQ(file->title(), QStringLiteral("File"));
    EXPECT_EQ(frame.action(cmd::Save)->text(), QStringLiteral("Save Label"));
    EXPECT_EQ(area->printerModelText()->text(), englishPrinterText);
}

// Tests the file name rule by itself first, then sends real drag and drop events through the
// window.
TEST_F(MainFrameTest, OnlyLabelFilesOpenWhenDropped)
{
    QTemporaryDir dir;
    const struct
    {
        // The last extension decides and its case does not matter: "i.zrf.txt" is refused for its
        // txt, and "zrf" has no dot and so no extension at all.
        const char* name;
        bool opens;
    } rows[] = {
        {"a.zrf", true},      {"B.ZRF", true},  {"c.Zrx", true},  {"d.ZRX", true},
        {"e.zrt", false},     {"f.ztx", false}, {"g.txt", false}, {"h", false},
        {"i.zrf.txt", false}, {"zrf", false},   {"j.zr", false},
    };
    for (const auto& r : rows) {
        const QUrl url = QUrl::fromLocalFile(dir.filePath(QString::fromLatin1(r.name)));
        EXPECT_EQ(CMainFrame::IsDroppableLabelFile(url), r.opens) << r.name;
    }
    // The name ends correctly, but the address is not a local file, so it is refused.
    EXPECT_FALSE(
        CMainFrame::IsDroppableLabelFile(QUrl(QStringLiteral("https://example.com/a.zrf"))));

    // A real drop of three files: the two label files open, one after the other.
    const QString upper =
        test::CopyFixture(dir, QStringLiteral("two_views.zrf"), QStringLiteral("UPPER.ZRF"));
    const QString lower =
        test::CopyFixture(dir, QStringLiteral("two_views.zrx"), QStringLiteral("lower.zrx"));
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    // The text file is really created, so its being passed over cannot be put down to a missing
    // file.
    QFile(text).open(QIODevice::WriteOnly);
    QMimeData data;
    data.setUrls(
        {QUrl::fromLocalFile(upper), QUrl::fromLocalFile(text), QUrl::fromLocalFile(lower)});
    const QPoint at = frame.mdiArea()->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &enter);
    // The drag holds two label files and one text file. It is accepted as a whole, and the drop
    // then sorts out the text file.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &drop);
    ASSERT_EQ(frame.children().size(), 1u); // no label was open: one is made
    // Both label files go into the same work area in the order of the list, so the path left at
    // the end is that of the last one, lower.zrx.
    EXPECT_EQ(frame.FindActiveWorkArea()->filePath(), lower);

    QMimeData onlyText;
    onlyText.setUrls({QUrl::fromLocalFile(text)});
    QDragEnterEvent refused(at, Qt::CopyAction, &onlyText, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(MainFrameTest, ShortcutsDoNotRunWhileAModalDialogIsOpen)
{
    QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
    // Shows that Ctrl+N works before the dialog opens. Without this the unchanged count further
    // down would prove nothing.
    ASSERT_EQ(frame.children().size(), 1u);

    QDialog dialog(&frame);
    dialog.setModal(true);
    bool pressed = false;
    // Has to be set up before exec(), which does not return until the dialog closes. The keys go
    // to the dialog, as they would when it has the focus.
    test::whenModal<QDialog>([&](QDialog* d) {
        QTest::keyClick(d, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(d, Qt::Key_O, Qt::ControlModifier);
        pressed = true;
        d->reject();
    });
    dialog.exec();
    // Makes sure the keys were really pressed; otherwise the count below would hold even if the
    // callback had not run.
    EXPECT_TRUE(pressed);
    EXPECT_EQ(frame.children().size(), 1u);

    // The dialog may have taken the activation, so the frame is made active again before the
    // shortcut is tried.
    QApplication::setActiveWindow(&frame);
    QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(frame.children().size(), 2u);
}

// Follows the window from no label to three children, checking at each stage the commands, the
// page taken from the settings, the titles and the drawing tools.
TEST_F(MainFrameTest, CommandsThatNeedALabelWaitForOne)
{
    EXPECT_FALSE(frame.action(cmd::Save)->isEnabled());
    EXPECT_FALSE(frame.action(cmd::Print)->isEnabled());
    EXPECT_FALSE(frame.runCommand(cmd::Cut));
    EXPECT_TRUE(frame.action(cmd::NewLabel)->isEnabled());
    QTemporaryDir settings;
    // The settings go to a temporary directory, so the values written here do not reach the
    // settings of a real installation.
    OpenSettingsFile(settings.filePath(QStringLiteral("Kestrove.xml")).toStdString());
    ASSERT_TRUE(SetSettingPageWidth(55));
    ASSERT_TRUE(SetSettingDpi(300));
    frame.OnNewLabel();
    EXPECT_TRUE(frame.action(cmd::Save)->isEnabled());
    // The new label's page comes from the settings.
    const PageRecord& page = frame.FindActiveWorkArea()->view(0)->document().page().record();
    EXPECT_EQ(page.get(PageRecord::LabelWidth), float(GetSettingPageWidth()));
    EXPECT_EQ(page.get(PageRecord::PageHeight), float(GetSettingPageHeight()));
    EXPECT_EQ(page.get(PageRecord::Dpi), GetSettingDpi());
    EXPECT_EQ(page.get(PageRecord::Rows), 1);
    // The comparisons with the getters would also pass if the setters had done nothing. The
    // literal 55 and 300 prove that the written values reached the page.
    EXPECT_EQ(page.get(PageRecord::LabelWidth), 55.0f);
    EXPECT_EQ(page.get(PageRecord::Dpi), 300);
    EXPECT_EQ(page.get(PageRecord::SecondWidth), float(GetSettingPageWidthPI()));
    // Closed while the temporary directory still exists, since that directory is deleted at the
    // end of the test.
    CloseSettingsFile();
    EXPECT_TRUE(frame.action(cmd::Print)->isEnabled());
    // Titles count up; a new template has its own count.
    frame.OnNewLabel();
    // The label made above took number 1, so this one is 2. The template that follows is the third
    // window but is numbered 1.
    EXPECT_EQ(frame.activeChild()->windowTitle(), LangText(40203) + QStringLiteral("2"));
    frame.OnNewTemplate();
    EXPECT_EQ(frame.activeChild()->windowTitle(), LangText(46224).arg(1));
    EXPECT_TRUE(frame.FindActiveWorkArea()->isTemplate());
    // The tools arm every view of the active label.
    ASSERT_TRUE(frame.runCommand(cmd::Rectangle));
    // A view's mode and the drawing tool are different enums that share their numbers for the
    // tools, hence the casts to int.
    for (CLabelView* v : frame.FindActiveWorkArea()->labelViews())
        EXPECT_EQ(int(v->mode()), int(DrawingTool::Rectangle));
    ASSERT_TRUE(frame.runCommand(cmd::Close));
    // Close acts on the active child, here the template, and leaves the two labels. The child goes
    // away through the event loop, so the count is waited for.
    TK_WAIT_FOR(frame.children().size() == 2u);
}

// Sends the view's selection report by hand, so the boxes and buttons are tested without a real
// selection.
TEST_F(MainFrameTest, TheSelectedComponentsFontIsShownInTheBoxes)
{
    shell::FontLists fonts;
    fonts.LoadBitmapFonts();
    frame.FillFontBoxes(fonts);
    frame.OnNewLabel();
    CLabelView* view = frame.FindActiveWorkArea()->view(0);
    CLabelView::SelectionReport report;
    report.hasFont = true;
    report.dpi = 203;
    report.font.set(LogFontW::FaceName, u"No Such Face");
    report.font.set(LogFontW::Height, 24);
    report.font.set(LogFontW::Weight, 700);
    const int items = frame.fontNameBox()->count();
    emit view->selectionReported(report);
    EXPECT_EQ(frame.fontNameBox()->currentText(), QStringLiteral("No Such Face"));
    EXPECT_EQ(frame.fontSizeBox()->currentText(), QStringLiteral("24"));
    // A face missing from the list is shown as typed text. Adding it would make the list grow with
    // each unknown font selected.
    EXPECT_EQ(frame.fontNameBox()->count(), items); // shown, not added
    // Weight 700 counts as bold. Italic was not set in the report, so its button stays up.
    EXPECT_TRUE(frame.action(cmd::Bold)->isChecked());
    EXPECT_FALSE(frame.action(cmd::Italic)->isChecked());
    // The font fields still hold weight 700, so Bold can go off here only because of hasFont.
    report.hasFont = false;
    emit view->selectionReported(report);
    EXPECT_FALSE(frame.action(cmd::Bold)->isChecked());
}

TEST_F(MainFrameTest, EveryLabelViewOpensItsOwnDialogs)
{
    frame.OnNewLabel();
    CWorkAreaView* area = frame.FindActiveWorkArea();
    ASSERT_NE(area, nullptr);
    area->SetLabelViewCount(true);
    ASSERT_EQ(area->viewCount(), 2);
    // The second face as the first: its database settings command runs a
    // dialog, and a request for a component's attributes opens its dialog.
    for (CLabelView* view : area->labelViews()) {
        EXPECT_TRUE(view->commandState(32816)->enabled);
        const ComponentId id = view->PlaceRectangle(5, 5);
        ASSERT_NE(id, 0u);
        bool opened = false;
        test::whenModal<QDialog>([&](QDialog* d) {
            opened = true;
            d->reject();
        });
        // The signal is handled during the emit and the dialog runs inside it, so `opened` is
        // already set on return and no waiting is needed.
        emit view->attributesRequested(id);
        EXPECT_TRUE(opened);
    }
}

TEST_F(MainFrameTest, ANewLabelIsMadeAfterItsPageDialogWhateverItsAnswer)
{
    QTemporaryDir settings;
    OpenSettingsFile(settings.filePath(QStringLiteral("Kestrove.xml")).toStdString());
    std::vector<float> offered;
    // The hook reads this by reference, so the test changes the answer between labels without
    // setting the hooks again. Empty stands for Cancel.
    std::optional<PageRecord> answer;
    auto hooks = test::QuietHooks(&told);
    hooks.newLabelPage = [&](QWidget*, const CPage& page) {
        // Keeps the width the dialog would start from, which is how the third label can show what
        // the second one left behind.
        offered.push_back(page.record().get(PageRecord::LabelWidth));
        return answer;
    };
    frame.setHooks(hooks);

    // Cancel: the label is made with the page of the settings.
    frame.OnNewLabel();
    ASSERT_EQ(frame.children().size(), 1u);
    EXPECT_EQ(
        frame.FindActiveWorkArea()->view(0)->document().page().record().get(PageRecord::LabelWidth),
        float(GetSettingPageWidth()));

    // OK: the label takes the page chosen, and the next new label starts from it.
    PageRecord chosen = CPage::defaultRecord();
    chosen.set(PageRecord::PageWidth, 40.0f);
    chosen.set(PageRecord::LabelWidth, 40.0f);
    answer = chosen;
    frame.OnNewLabel();
    ASSERT_EQ(frame.children().size(), 2u);
    EXPECT_EQ(
        frame.FindActiveWorkArea()->view(0)->document().page().record().get(PageRecord::LabelWidth),
        40.0f);
    // Back to Cancel for the third label: its page dialog is offered 40 from the choice before,
    // not from an answer of its own.
    answer.reset();
    frame.OnNewLabel();
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[2], 40.0f);
    CloseSettingsFile();

    // The page settings command opens the page setting dialog of the label.
    bool shown = false;
    test::whenModal<CDlgPageSetting>([&](CDlgPageSetting* d) {
        shown = true;
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    // The command counts as run even though its dialog is cancelled.
    ASSERT_TRUE(frame.runCommand(cmd::PageSetting));
    EXPECT_TRUE(shown);
}

TEST_F(MainFrameTest, ClosingAsksEveryOpenLabelAndStopsAtTheFirstKeptOpen)
{
    std::vector<QString> asked;
    // Each question takes the answer at the front and removes it, so the list must hold at least
    // as many answers as there will be questions.
    std::vector<QMessageBox::StandardButton> answers;
    auto hooks = test::QuietHooks(&told);
    hooks.prepareWorkArea = [&](CWorkAreaView* area) {
        test::QuietWorkArea(area, &told);
        CWorkAreaView::Prompts p;
        // `area` is captured by value because it is a parameter of the hook and ends with that
        // call, while the prompt is used much later. The captured lists live as long as the test.
        p.ask = [&, area](QWidget*, const QString&, const QString&, QMessageBox::StandardButtons) {
            asked.push_back(area->window()->windowTitle());
            const auto a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
        p.tell = [](QWidget*, const QString&) {};
        area->setPrompts(p);
    };
    // Set before the labels are made, so that their work areas come with the prompts that record
    // the questions.
    frame.setHooks(hooks);
    for (int i = 0; i < 3; ++i) {
        frame.OnNewLabel();
        CLabelView* v = frame.FindActiveWorkArea()->view(0);
        // The document is locked while its flag is written, and the lock is released at the end of
        // each pass, before the next label is made.
        auto lock = v->document().lock();
        v->document().modified = true;
    }
    ASSERT_EQ(frame.children().size(), 3u);

    // The first is given up, the second kept: the program stays, the third
    // is not asked.
    answers = {QMessageBox::No, QMessageBox::Cancel};
    frame.close();
    EXPECT_EQ(asked.size(), 2u);
    // No closes the first label and Cancel stops the rest, so two of the three remain. The closed
    // child disappears later, through the event loop.
    TK_WAIT_FOR(frame.children().size() == 2u);
    EXPECT_TRUE(frame.isVisible());

    // Every modified label is asked for, not only the active one.
    asked.clear();
    // The two labels left are still modified. Answering No to both lets the window close.
    answers = {QMessageBox::No, QMessageBox::No};
    frame.close();
    EXPECT_EQ(asked.size(), 2u);
    TK_WAIT_FOR(frame.children().empty());
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(MainFrameTest, HelpOpensTheFileBesideTheProgramOrSaysItIsMissing)
{
    QTemporaryDir dir;
    // The temporary directory starts empty, so the first Help command finds no file and the second
    // finds the one created in between.
    frame.setProgramDir(dir.path());
    std::vector<QUrl> opened;
    auto hooks = test::QuietHooks(&told);
    hooks.openUrl = [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    frame.setHooks(hooks);
    ASSERT_TRUE(frame.runCommand(cmd::Help));
    // The command still returns true: reporting the missing file is one of its normal outcomes,
    // and no address is opened.
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told.front().contains(QStringLiteral("Kestrove.chm")));

    QDir(dir.path()).mkdir(QStringLiteral("Help"));
    QFile chm(dir.filePath(QStringLiteral("Help/Kestrove.chm")));
    // An empty file is enough, as the command's hook records the address instead of opening it.
    ASSERT_TRUE(chm.open(QIODevice::WriteOnly));
    chm.close();
    ASSERT_TRUE(frame.runCommand(cmd::Help));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), QUrl::fromLocalFile(chm.fileName()));
}

TEST_F(MainFrameTest, AVisualStyleIsKeptForTheNextStart)
{
    for (int look : frame::LookCommands()) {
        ASSERT_TRUE(frame.runCommand(look)) << look;
        EXPECT_EQ(frame.applicationLook(), look);
        EXPECT_TRUE(frame.action(look)->isChecked());
        // Read through a static function that is given no window, so this checks the stored choice
        // and not the state of this frame.
        EXPECT_EQ(CMainFrame::StoredApplicationLook(), look);
    }
    // The style belongs to the whole application and outlives this frame, so the test finishes on
    // a fixed one. The name is compared in lower case so that its spelling does not matter.
    ASSERT_TRUE(frame.runCommand(210));
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
}

} // namespace
} // namespace tk
