// The main window's commands on the label views, driven as a person does:
// which commands can run with and without a label and a selection, what each
// does to the active view and which ones show checked, the seven Ctrl keys,
// Undo and Redo over both faces of a label, and the font boxes and style
// buttons on the selection.

#include "FrameTestSupport.h"

#include "app/frame/CMainFrame.h"
#include "app/frame/CommandIds.h"
#include "app/shell/FontLists.h"
#include "editor/workarea/CChildFrame.h"
#include "model/components/ComponentFactory.h"
#include "model/components/ContentLinks.h"
#include "platform/language/Language.h"
#include "printing/download/CDlgDownloadTemplate.h"
#include "printing/firmware/CDlgPrinterAppUpdate.h"
#include "printing/page/CDlgPageSetting.h"
#include "tests/editor/workarea/WorkAreaFixture.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <map>

namespace tk {
namespace {

using frame::CMainFrame;
namespace cmd = frame::cmd;

struct MainFrameCommandsTest : ::testing::Test
{
    void SetUp() override
    {
        // Paste can run only after a copy of this test.
        QGuiApplication::clipboard()->clear();
        Lang_LoadLanguage(u"English");
        frame.setHooks(test::QuietHooks(&told));
        frame.SetLanguageName(QStringLiteral("English"));
        frame.show();
        QApplication::setActiveWindow(&frame);
    }

    CWorkAreaView* area() { return frame.FindActiveWorkArea(); }
    CLabelView* view(int i = 0) { return area()->view(i); }

    // A text placed on a view, laid out as the label shows it.
    ComponentId addText(CLabelView* v, float x, float y)
    {
        auto m = CreateTextComponent(x, y, u"Text", v->scaleX(), v->scaleY(),
                                     float(v->document().dotsPerMm()));
        RefreshComponentContent(m.get());
        ComponentId id = v->document().addComponent(std::move(m));
        v->viewport()->update();
        return id;
    }
    JqxHandle handle(CLabelView* v, ComponentId id)
    {
        return v->document().component(id)->component();
    }
    // A left click on the component's middle, as a person selects it.
    void clickOn(CLabelView* v, ComponentId id)
    {
        JqxRect r;
        JQX_GetCrisisRectPx(handle(v, id), &r);
        const QPoint p = v->toViewport(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        QTest::mouseMove(v->viewport(), p);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
    }
    LogFontW font(CLabelView* v, ComponentId id)
    {
        LogFontW f;
        JQX_GetLogFont(handle(v, id), &f);
        return f;
    }
    bool enabled(int id) { return frame.action(id)->isEnabled(); }
    bool checked(int id) { return frame.action(id)->isChecked(); }
    // The states as they stand once the events of the input are handled.
    void settle() { QCoreApplication::processEvents(); }

    std::vector<QString> told;
    CMainFrame frame;
};

// Which commands can run: without a label, with one and nothing selected,
// with a text selected.
TEST_F(MainFrameCommandsTest, CommandsRunWhenTheLabelAndItsSelectionAllowThem)
{
    const struct
    {
        int id;
        bool label;    // a label open, nothing selected
        bool selected; // a text selected
    } rows[] = {
        {cmd::Save, true, true},
        {cmd::SaveAs, true, true},
        {cmd::Print, true, true},
        {cmd::PageSetting, true, true},
        {cmd::DatabaseSetting, true, true},
        {cmd::Select, true, true},
        {cmd::Text, true, true},
        {cmd::Barcode, true, true},
        {cmd::ZoomIn, true, true},
        {cmd::ZoomOut, true, true},
        {cmd::FitWindow, true, true},
        {cmd::ZoomRectangle, true, true},
        {cmd::Grid, true, true},
        {cmd::AlignLeft, true, true},
        {cmd::OrderNumbering, true, true},
        {cmd::Cut, false, true},
        {cmd::Copy, false, true},
        {cmd::Delete, false, true},
        {cmd::Paste, false, false},
        {cmd::RotateLeft90, false, true},
        {cmd::RotateLeft180, false, true},
        {cmd::RotateLeft1, false, true},
        {cmd::RotateRight1, false, true},
        {cmd::Bold, false, true},
        {cmd::Italic, false, true},
        {cmd::Underline, false, true},
        {cmd::Undo, false, false},
        {cmd::Redo, false, false},
    };
    settle();
    for (const auto& r : rows) {
        EXPECT_FALSE(enabled(r.id)) << r.id << " without a label";
        EXPECT_FALSE(frame.runCommand(r.id)) << r.id;
    }
    EXPECT_FALSE(frame.fontNameBox()->isEnabled());
    EXPECT_FALSE(frame.fontSizeBox()->isEnabled());
    EXPECT_TRUE(enabled(cmd::NewLabel));
    EXPECT_TRUE(enabled(cmd::NewTemplate));
    EXPECT_TRUE(enabled(cmd::OpenLabel));

    frame.OnNewLabel();
    const ComponentId text = addText(view(), 5, 5);
    settle();
    for (const auto& r : rows)
        EXPECT_EQ(enabled(r.id), r.label) << r.id << " with nothing selected";
    EXPECT_FALSE(frame.fontNameBox()->isEnabled());

    clickOn(view(), text);
    TK_WAIT_FOR(enabled(cmd::Cut));
    for (const auto& r : rows)
        EXPECT_EQ(enabled(r.id), r.selected) << r.id << " with a text selected";
    EXPECT_TRUE(frame.fontNameBox()->isEnabled());
    EXPECT_TRUE(frame.fontSizeBox()->isEnabled());

    // Copy: Paste can run; the label closed: nothing can.
    ASSERT_TRUE(frame.runCommand(cmd::Copy));
    EXPECT_TRUE(enabled(cmd::Paste));
    {
        auto lock = view()->document().lock();
        view()->document().modified = false;
    }
    ASSERT_TRUE(frame.runCommand(cmd::Close));
    TK_WAIT_FOR(frame.children().empty());
    settle();
    for (const auto& r : rows)
        EXPECT_FALSE(enabled(r.id)) << r.id << " after closing";
    EXPECT_FALSE(frame.fontNameBox()->isEnabled());
    EXPECT_FALSE(checked(cmd::Select));
}

// What each command does to the active label view, and what shows checked.
TEST_F(MainFrameCommandsTest, EachCommandActsOnTheActiveView)
{
    frame.OnNewLabel();
    CLabelView* v = view();
    const ComponentId text = addText(v, 5, 5);
    clickOn(v, text);
    TK_WAIT_FOR(enabled(cmd::RotateLeft90));
    const auto angle = [&] { return JQX_GetComponentAngle(handle(v, text)); };
    const auto count = [&] { return v->document().components().size(); };

    const struct
    {
        const char* name;
        int id;
        std::function<void()> check;
    } rows[] = {
        {"zoom in", cmd::ZoomIn, [&] { EXPECT_EQ(v->zoom(), 2.0f); }},
        {"zoom in again", cmd::ZoomIn, [&] { EXPECT_EQ(v->zoom(), 3.0f); }},
        {"zoom out", cmd::ZoomOut, [&] { EXPECT_EQ(v->zoom(), 2.0f); }},
        {"fit window", cmd::FitWindow, [&] { EXPECT_EQ(v->zoom(), 1.0f); }},
        {"grid on", cmd::Grid,
         [&] {
             EXPECT_TRUE(v->grid());
             EXPECT_TRUE(checked(cmd::Grid));
         }},
        {"grid off", cmd::Grid,
         [&] {
             EXPECT_FALSE(v->grid());
             EXPECT_FALSE(checked(cmd::Grid));
         }},
        {"zoom rectangle", cmd::ZoomRectangle,
         [&] {
             EXPECT_EQ(v->mode(), ViewMode::ZoomRectangle);
             EXPECT_TRUE(checked(cmd::ZoomRectangle));
         }},
        {"select", cmd::Select,
         [&] {
             EXPECT_EQ(v->mode(), ViewMode::Idle);
             EXPECT_TRUE(checked(cmd::Select));
             EXPECT_FALSE(checked(cmd::ZoomRectangle));
         }},
        {"text tool", cmd::Text,
         [&] {
             EXPECT_EQ(v->mode(), ViewMode::ToolText);
             EXPECT_TRUE(checked(cmd::Text));
             EXPECT_FALSE(checked(cmd::Select));
         }},
        {"barcode tool", cmd::Barcode,
         [&] {
             EXPECT_EQ(v->mode(), ViewMode::ToolBarcode);
             EXPECT_TRUE(checked(cmd::Barcode));
             EXPECT_FALSE(checked(cmd::Text));
         }},
        {"select again", cmd::Select, [&] { EXPECT_TRUE(checked(cmd::Select)); }},
        // The engine gives the angle in degrees; a text keeps it within a turn.
        {"left 90", cmd::RotateLeft90, [&] { EXPECT_NEAR(angle(), 90.0f, 1e-3); }},
        {"right 1", cmd::RotateRight1, [&] { EXPECT_NEAR(angle(), 89.0f, 1e-3); }},
        {"left 180", cmd::RotateLeft180, [&] { EXPECT_NEAR(angle(), 269.0f, 1e-3); }},
        {"left 1", cmd::RotateLeft1, [&] { EXPECT_NEAR(angle(), 270.0f, 1e-3); }},
        {"bold", cmd::Bold,
         [&] {
             EXPECT_EQ(font(v, text).get(LogFontW::Weight), 700);
             EXPECT_TRUE(checked(cmd::Bold));
         }},
        {"bold again", cmd::Bold,
         [&] {
             EXPECT_EQ(font(v, text).get(LogFontW::Weight), 400);
             EXPECT_FALSE(checked(cmd::Bold));
         }},
        {"italic", cmd::Italic,
         [&] {
             EXPECT_NE(font(v, text).get(LogFontW::Italic), 0);
             EXPECT_TRUE(checked(cmd::Italic));
         }},
        {"underline", cmd::Underline,
         [&] {
             EXPECT_NE(font(v, text).get(LogFontW::fUnderline), 0);
             EXPECT_TRUE(checked(cmd::Underline));
         }},
        {"copy", cmd::Copy, [&] { EXPECT_EQ(count(), 1u); }},
        {"paste", cmd::Paste, [&] { EXPECT_EQ(count(), 2u); }},
        {"delete", cmd::Delete, [&] { EXPECT_EQ(count(), 1u); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(frame.runCommand(r.id)) << r.id;
        settle();
        r.check();
    }
}

// Ctrl and D, L, N, O, P, R, Z run their commands from the label view that
// has the focus.
TEST_F(MainFrameCommandsTest, TheSevenCtrlKeysRunTheirCommands)
{
    int chosen = 0;
    auto hooks = test::QuietHooks(&told);
    hooks.chooseLabel = [&](QWidget*) {
        ++chosen;
        return std::optional<std::pair<QString, bool>>();
    };
    frame.setHooks(hooks);
    frame.OnNewLabel();
    const ComponentId text = addText(view(), 5, 5);
    clickOn(view(), text);
    settle();
    ASSERT_TRUE(frame.runCommand(cmd::Delete));
    settle();

    std::map<int, int> ran;
    for (int id : {cmd::DatabaseSetting, cmd::PageSetting, cmd::NewLabel, cmd::OpenLabel,
                   cmd::Print, cmd::Redo, cmd::Undo})
        QObject::connect(frame.action(id), &QAction::triggered, [&ran, id] { ++ran[id]; });
    // Cancels the next `count` modal dialogs, one after the other.
    std::function<void(int)> rejectDialogs = [&rejectDialogs](int count) {
        test::whenModal([](QWidget* w) { return qobject_cast<QDialog*>(w) != nullptr; },
                        [&rejectDialogs, count](QWidget* w) {
                            if (count > 1)
                                rejectDialogs(count - 1);
                            static_cast<QDialog*>(w)->reject();
                        });
    };
    const struct
    {
        Qt::Key key;
        int id;
        int dialogs; // the modal dialogs it opens
    } rows[] = {
        {Qt::Key_Z, cmd::Undo, 0},
        {Qt::Key_R, cmd::Redo, 0},
        // The settings of a label without connections start with the wizard.
        {Qt::Key_D, cmd::DatabaseSetting, 2},
        {Qt::Key_L, cmd::PageSetting, 1},
        {Qt::Key_P, cmd::Print, 1},
        {Qt::Key_O, cmd::OpenLabel, 0},
        {Qt::Key_N, cmd::NewLabel, 0},
    };
    CLabelView* first = view();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        QApplication::setActiveWindow(&frame);
        first->setFocus();
        if (r.dialogs > 0)
            rejectDialogs(r.dialogs);
        QTest::keyClick(first, r.key, Qt::ControlModifier);
        EXPECT_EQ(ran[r.id], 1);
        if (r.id == cmd::Undo) {
            EXPECT_EQ(first->document().components().size(), 1u);
        }
        if (r.id == cmd::Redo) {
            EXPECT_EQ(first->document().components().size(), 0u);
        }
        settle();
    }
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(frame.children().size(), 2u);
    // Without Ctrl the letters run nothing.
    QApplication::setActiveWindow(&frame);
    view()->setFocus();
    for (const auto& r : rows)
        QTest::keyClick(view(), r.key);
    EXPECT_EQ(frame.children().size(), 2u);
    EXPECT_EQ(chosen, 1);
}

// Undo and Redo step each face of a two-face label by one entry.
TEST_F(MainFrameCommandsTest, UndoAndRedoStepEveryFaceByOneEntry)
{
    frame.OnNewLabel();
    area()->SetLabelViewCount(true);
    ASSERT_EQ(area()->labelViews().size(), 2u);
    CLabelView* front = view(0);
    CLabelView* back = view(1);
    const ComponentId a = addText(front, 5, 5);
    const ComponentId b = addText(front, 5, 20);
    const ComponentId c = addText(back, 5, 5);
    const auto count = [](CLabelView* v) { return v->document().components().size(); };

    // Two deletions on the front, one on the back.
    front->document().select(a);
    back->document().select(c);
    frame.updateCommandStates();
    ASSERT_TRUE(frame.runCommand(cmd::Delete));
    front->document().select(b);
    frame.updateCommandStates();
    ASSERT_TRUE(frame.runCommand(cmd::Delete));
    ASSERT_EQ(count(front), 0u);
    ASSERT_EQ(count(back), 0u);

    ASSERT_TRUE(frame.runCommand(cmd::Undo));
    EXPECT_EQ(count(front), 1u); // b back, a still gone
    EXPECT_NE(front->document().component(b), nullptr);
    EXPECT_EQ(count(back), 1u);
    EXPECT_TRUE(enabled(cmd::Undo)); // the front has one more
    EXPECT_TRUE(enabled(cmd::Redo));

    ASSERT_TRUE(frame.runCommand(cmd::Undo));
    EXPECT_EQ(count(front), 2u);
    EXPECT_EQ(count(back), 1u);
    EXPECT_FALSE(enabled(cmd::Undo));

    ASSERT_TRUE(frame.runCommand(cmd::Redo));
    EXPECT_EQ(count(front), 1u);
    EXPECT_EQ(count(back), 0u);
    ASSERT_TRUE(frame.runCommand(cmd::Redo));
    EXPECT_EQ(count(front), 0u);
    EXPECT_EQ(count(back), 0u);
    EXPECT_FALSE(enabled(cmd::Redo));
}

// A name or size typed into the boxes goes to the selected texts as one undo
// step; the back face of a label shows its selection's font in them too.
TEST_F(MainFrameCommandsTest, TheFontBoxesApplyToTheSelection)
{
    shell::FontLists fonts;
    fonts.LoadBitmapFonts();
    frame.FillFontBoxes(fonts);
    frame.OnNewLabel();
    area()->SetLabelViewCount(true);
    CLabelView* v = view(0);
    const ComponentId first = addText(v, 5, 5);
    const ComponentId second = addText(v, 5, 20);
    const ComponentId other = addText(v, 40, 5);
    clickOn(v, first);
    clickOn(v, second);
    ASSERT_EQ(v->document().selection().size(), 1u);
    // Both selected (Ctrl adds to the selection).
    {
        JqxRect r;
        JQX_GetCrisisRectPx(handle(v, first), &r);
        const QPoint p = v->toViewport(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, p);
    }
    ASSERT_EQ(v->document().selection().size(), 2u);
    TK_WAIT_FOR(frame.fontSizeBox()->isEnabled());
    const std::size_t entries = v->document().history().entries().size();

    QLineEdit* size = frame.fontSizeBox()->lineEdit();
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("23"));
    QTest::keyClick(size, Qt::Key_Return);
    EXPECT_EQ(font(v, first).get(LogFontW::Height), 23);
    EXPECT_EQ(font(v, second).get(LogFontW::Height), 23);
    EXPECT_NE(font(v, other).get(LogFontW::Height), 23);
    EXPECT_GT(v->document().history().entries().size(), entries);

    QLineEdit* name = frame.fontNameBox()->lineEdit();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Tarnwick Test Face"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(font(v, first).get(LogFontW::FaceName), u"Tarnwick Test Face");
    EXPECT_EQ(font(v, second).get(LogFontW::FaceName), u"Tarnwick Test Face");
    EXPECT_NE(font(v, other).get(LogFontW::FaceName), u"Tarnwick Test Face");

    // Each box is one step: Undo takes the name back, then the size.
    ASSERT_TRUE(frame.runCommand(cmd::Undo));
    EXPECT_NE(font(v, first).get(LogFontW::FaceName), u"Tarnwick Test Face");
    EXPECT_EQ(font(v, second).get(LogFontW::Height), 23);
    ASSERT_TRUE(frame.runCommand(cmd::Undo));
    EXPECT_NE(font(v, first).get(LogFontW::Height), 23);
    EXPECT_NE(font(v, second).get(LogFontW::Height), 23);

    // The back face: its text's font shows when it is selected there.
    CLabelView* back = view(1);
    const ComponentId onBack = addText(back, 5, 5);
    JQX_SetFontName(handle(back, onBack), u"Back Face", u"", 0, 0);
    back->document().component(onBack)->PullAttributes();
    clickOn(back, onBack);
    TK_WAIT_FOR(frame.fontNameBox()->currentText() == QStringLiteral("Back Face"));
}

// Enter on a selected component opens its attribute dialog from the main
// window's label, on either face.
TEST_F(MainFrameCommandsTest, EnterOpensTheSelectedComponentsDialog)
{
    frame.OnNewLabel();
    area()->SetLabelViewCount(true);
    for (int face = 0; face < 2; ++face) {
        SCOPED_TRACE(face);
        CLabelView* v = view(face);
        const ComponentId text = addText(v, 5, 5);
        clickOn(v, text);
        ASSERT_EQ(v->document().selection(), std::vector<ComponentId>{text});
        bool shown = false;
        test::whenModal([](QWidget* w) { return qobject_cast<QDialog*>(w) != nullptr; },
                        [&](QWidget* w) {
                            shown = true;
                            static_cast<QDialog*>(w)->reject();
                        });
        QApplication::setActiveWindow(&frame);
        v->setFocus();
        QTest::keyClick(v, Qt::Key_Return);
        TK_WAIT_FOR(shown);
    }
}

// The template download opens once for every face of the label and needs a
// label; the firmware update opens without one.
TEST_F(MainFrameCommandsTest, TemplateDownloadForEachFaceAndTheFirmwareUpdate)
{
    EXPECT_FALSE(frame.action(cmd::DownloadTemplates)->isEnabled());
    EXPECT_TRUE(frame.action(cmd::FirmwareUpdate)->isEnabled());
    int updates = 0;
    CMainFrame::Hooks hooks = test::QuietHooks(&told);
    hooks.updateDialogOpened = [&](CDlgPrinterAppUpdate& d) {
        ++updates;
        d.reject();
    };
    int downloads = 0;
    hooks.downloadDialogOpened = [&](CDlgDownloadTemplate& d) {
        ++downloads;
        d.reject();
    };
    frame.setHooks(hooks);
    EXPECT_TRUE(frame.runCommand(cmd::FirmwareUpdate));
    EXPECT_EQ(updates, 1);

    frame.OnNewLabel();
    frame.updateCommandStates();
    ASSERT_TRUE(frame.action(cmd::DownloadTemplates)->isEnabled());
    EXPECT_TRUE(frame.runCommand(cmd::DownloadTemplates));
    EXPECT_EQ(downloads, 1);
    win::SendMessage(area(), win::WM_WA_VIEW_COUNT, 1);
    ASSERT_EQ(area()->viewCount(), 2);
    EXPECT_TRUE(frame.runCommand(cmd::DownloadTemplates));
    EXPECT_EQ(downloads, 3);
}

} // namespace
} // namespace tk
