// The program end to end, as a person meets it: started with an empty
// settings folder and the real port library, a new label from the start-up
// dialog, its page set, a text and a barcode placed with the tools, both
// bound to a counter through their attribute dialogs, saved through the save
// dialog, printed five times through the print dialog to the test printer
// over loopback; the printed barcodes decode to the counter's numbers.

#include "app/frame/CBrovanelApp.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/CommandIds.h"
#include "app/shell/CDlgStartup.h"
#include "editor/view/LabelView.h"
#include "editor/workarea/CWorkAreaView.h"
#include "platform/component/Jqx.h"
#include "printing/page/CDlgChildPage.h"
#include "printing/page/CDlgPageSetting.h"
#include "printing/print/CDlgChildNetPrint.h"
#include "printing/print/CDlgChildPrint.h"
#include "printing/print/CDlgPrint.h"
#include "printing/progress/PrintProgressDialog.h"
#include "properties/attrib/CDlgBarcodeAttrib.h"
#include "properties/attrib/CDlgTextAttrib.h"
#include "properties/source/CDlgChildDataSource.h"
#include "tests/editor/workarea/WorkAreaFixture.h"
#include "tests/printing/PageDialogTestSupport.h"
#include "tests/printing/PrintDialogDriver.h"
#include "tests/support/BarcodeReader.h"
#include "tests/support/WaitFor.h"
#include "tools/printer-emulator/lib/PrinterEmulator.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

extern "C" const char* __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}

namespace tk {
namespace {

using frame::CBrovanelApp;
using frame::CMainFrame;
namespace cmd = frame::cmd;

// The button of a command on whichever toolbar shows it.
QWidget* toolButton(CMainFrame& frame, int id)
{
    QAction* action = frame.action(id);
    for (QToolBar* bar : frame.findChildren<QToolBar*>())
        if (QWidget* w = bar->widgetForAction(action))
            return w;
    return nullptr;
}

// A command chosen from the menu bar: a click on the menu's title, one on
// its entry.
void chooseFromMenu(CMainFrame& frame, int id)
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
void placeWithTool(CMainFrame& frame, int tool, CLabelView* view, float x, float y)
{
    if (QWidget* button = toolButton(frame, tool))
        test::click(button);
    else
        chooseFromMenu(frame, tool);
    ASSERT_TRUE(frame.action(tool)->isChecked()) << tool;
    const float dots = float(view->document().dotsPerMm());
    const QPoint p = view->toViewport(QPoint(int(x * dots), int(y * dots)));
    QTest::mouseMove(view->viewport(), p);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, p);
}

// Where a component shows on the view: the middle of its rectangle.
QPoint middleOf(CLabelView* view, std::size_t index)
{
    JqxRect r{};
    {
        auto lock = view->document().lock();
        JQX_GetCrisisRectPx(view->document().components().at(index).manager->component(), &r);
    }
    return view->toViewport(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

// The entry `index` of a combo box: a click opens its list, the arrow keys
// walk to the entry, Return takes it.
void chooseInList(QComboBox* box, int index)
{
    ASSERT_NE(box, nullptr);
    ASSERT_LT(index, box->count());
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    TK_WAIT_FOR(list->isVisible());
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    TK_WAIT_FOR(!list->isVisible());
    ASSERT_EQ(box->currentIndex(), index);
}

// The component's attribute dialog, opened by a double click on it: on its
// data-source page a counter added after what the component shows, then OK.
template <class Dialog> void bindToCounter(CLabelView* view, std::size_t index)
{
    bool bound = false;
    test::whenModal<Dialog>([&bound](Dialog* d) {
        QTabBar* tabs = d->tabs()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(Dialog::kSourceTab).center());
        ASSERT_EQ(d->tabs()->currentIndex(), int(Dialog::kSourceTab));
        auto* list = d->template findChild<QTreeWidget*>(QStringLiteral("1045"));
        ASSERT_NE(list, nullptr);
        const int before = list->topLevelItemCount();
        // The last row adds a source of the kind chosen below it.
        const QModelIndex add = list->model()->index(before - 1, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(add).center());
        chooseInList(d->template findChild<QComboBox*>(QStringLiteral("1054")),
                     kSourceSerial - CDlgChildDataSource::kFirstKind);
        EXPECT_EQ(list->topLevelItemCount(), before + 1);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        bound = !d->isVisible();
        if (!bound)
            d->reject();
    });
    const QPoint p = middleOf(view, index);
    QTest::mouseMove(view->viewport(), p);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(bound);
}

// One folder for every run of this program, removed only when the program
// ends: the toolkit writes its settings once more at its very end. The save
// dialog opens in the working folder, and after that in the folder it saved
// in last, so every run saves here; each run has its own settings folder and
// file name in it.
QString processFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

int runNumber()
{
    static int runs = 0;
    return ++runs;
}

// Save As from the File menu: the file's name typed into the save dialog,
// then Return.
void saveAs(CMainFrame& frame, const QString& path)
{
    bool chosen = false;
    test::whenModal<QFileDialog>([&](QFileDialog* d) {
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // The dialog opens in the working folder: the name alone.
        EXPECT_EQ(d->directory().absolutePath(), QFileInfo(path).absolutePath());
        name->setFocus();
        QTest::keyClicks(name, QFileInfo(path).fileName());
        // The list of names that start alike, when it shows, closes first.
        if (QCompleter* names = name->completer(); names && names->popup()->isVisible()) {
            QTest::keyClick(names->popup(), Qt::Key_Escape);
            TK_WAIT_FOR(!names->popup()->isVisible());
        }
        QTest::keyClick(name, Qt::Key_Return);
        chosen = !d->isVisible();
        if (!chosen)
            d->reject();
    });
    const QString before = QDir::currentPath();
    QDir::setCurrent(QFileInfo(path).absolutePath());
    chooseFromMenu(frame, cmd::SaveAs);
    QDir::setCurrent(before);
    EXPECT_TRUE(chosen);
}

class EndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // An empty settings folder of this run alone.
        run = runNumber();
        const QString config = processFolder() + QStringLiteral("/config-%1").arg(run);
        ASSERT_TRUE(QDir().mkpath(config));
        const QByteArray old = qgetenv("XDG_CONFIG_HOME");
        hadConfig = !old.isNull();
        oldConfig = old;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        // The program's folder: the real port library beside it.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("bin")));
        ASSERT_TRUE(QFile::link(QStringLiteral(TK_BIN_DIR "/libPrentiq.so"),
                                dir.filePath(QStringLiteral("bin/libPrentiq.so"))));
        std::string error;
        ASSERT_TRUE(printer.startTcp(0, &error)) << error;
    }
    void TearDown() override
    {
        printer.stop();
        if (hadConfig)
            qputenv("XDG_CONFIG_HOME", oldConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    // The system's own services, but for the desktop's file types; what
    // the program tells the user is kept.
    CBrovanelApp::Services services()
    {
        CBrovanelApp::Services s = CBrovanelApp::DefaultServices();
        const QString program = dir.filePath(QStringLiteral("bin/tarnwick"));
        s.programPath = [program] { return program; };
        s.uiLanguages = [] { return QStringList{QStringLiteral("en-US")}; };
        s.registerFileType = [](const QString&, const QString&) {};
        s.showMessage = [this](QWidget*, const QString& text) { told.push_back(text); };
        s.prepareFrame = [this](CMainFrame& f) {
            CMainFrame::Hooks h = CMainFrame::DefaultHooks();
            h.tell = [this](QWidget*, const QString& text) { told.push_back(text); };
            h.openUrl = [](const QUrl&) { return true; };
            h.prepareWorkArea = [this](CWorkAreaView* area) {
                CWorkAreaView::Prompts p = CWorkAreaView::DefaultPrompts();
                p.ask = [](QWidget*, const QString&, const QString&, QMessageBox::StandardButtons) {
                    return QMessageBox::No;
                };
                p.tell = [this](QWidget*, const QString& text) { told.push_back(text); };
                area->setPrompts(p);
            };
            f.setHooks(h);
        };
        return s;
    }

    QTemporaryDir dir;
    int run = 0;
    bool hadConfig = false;
    QByteArray oldConfig;
    emu::PrinterEmulator printer;
    std::vector<QString> told;
};

TEST_F(EndToEnd, ANewLabelWithACounterTextAndABarcodeIsSavedAndPrintsFiveLabels)
{
    // The start-up dialog: a new label; its page: 60 x 40 mm from the table.
    bool started = false;
    test::whenModal<shell::CDlgStartup>([&](shell::CDlgStartup* d) {
        started = true;
        test::click(d->newButton());
    });
    bool paged = false;
    test::whenModal<CDlgPageSetting>([&](CDlgPageSetting* d) {
        paged = true;
        QComboBox* sizes = d->paperPage()->sizeCombo();
        int entry = -1;
        for (int i = 0; i < sizes->count(); ++i)
            if (sizes->itemText(i).contains(QStringLiteral("60")) &&
                sizes->itemText(i).contains(QStringLiteral("40")))
                entry = i;
        ASSERT_GE(entry, 0);
        test::chooseEntry(sizes, entry);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    CBrovanelApp app(services());
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_TRUE(started);
    EXPECT_TRUE(paged);
    EXPECT_TRUE(told.empty()) << told.front().toStdString();
    EXPECT_EQ(app.portLibrary().boundCount(), 15);
    CMainFrame& frame = *app.mainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    CWorkAreaView* area = frame.FindActiveWorkArea();
    ASSERT_NE(area, nullptr);
    CLabelView* view = area->view(0);
    {
        auto lock = view->document().lock();
        EXPECT_FLOAT_EQ(view->document().pageRecord().get(PageRecord::PageWidth), 60.f);
        EXPECT_FLOAT_EQ(view->document().pageRecord().get(PageRecord::PageHeight), 40.f);
    }

    // A text and a barcode, each with its tool.
    placeWithTool(frame, cmd::Text, view, 5, 4);
    placeWithTool(frame, cmd::Barcode, view, 5, 18);
    ASSERT_EQ(view->document().components().size(), 2u);
    bindToCounter<CDlgTextAttrib>(view, 0);
    bindToCounter<CDlgBarcodeAttrib>(view, 1);

    // Saved as our XML form through the save dialog.
    const QString file = processFolder() + QStringLiteral("/counted-%1.ZRX").arg(run);
    saveAs(frame, file);
    EXPECT_EQ(area->filePath(), file);
    EXPECT_FALSE(area->isModified());
    EXPECT_GT(QFileInfo(file).size(), 0);

    // Five labels through the print dialog to the test printer's port.
    bool asked = false;
    test::whenModal<CDlgPrint>([&](CDlgPrint* d) {
        asked = true;
        CDlgChildPrint* page = d->printPage();
        test::typeInto(page->serialCountEdit(), QStringLiteral("5"));
        test::clickTab(page->portTabs(), 1);
        test::retype(page->netPage()->addressEdit(), QStringLiteral("127.0.0.1"));
        test::retype(page->netPage()->portEdit(), QString::number(printer.port()));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        // A refusal leaves the dialog open: it is told, and the dialog ends.
        if (d->isVisible()) {
            ADD_FAILURE() << "the print dialog stayed open";
            d->reject();
        }
    });
    bool progressed = false;
    test::whenModal<PrintProgressDialog>([&](PrintProgressDialog* d) {
        progressed = true;
        TK_WAIT_FOR(!d->running());
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    test::click(toolButton(frame, cmd::Print));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(progressed);
    ASSERT_TRUE(printer.waitForLabels(5, std::chrono::seconds(20)));
    const auto labels = printer.session().labels;
    // The printer is told the page as it runs through it: turned by a
    // quarter for an odd print direction.
    bool turned = false;
    {
        auto lock = view->document().lock();
        turned = view->document().pageRecord().get(PageRecord::PrintDirection) % 2 != 0;
    }
    ASSERT_EQ(labels.size(), 5u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        const QImage image = labels[i].image.toQImage();
        // The page of the page setting dialog, as the printer was told it.
        EXPECT_DOUBLE_EQ(labels[i].setup.widthMm, turned ? 40.0 : 60.0);
        EXPECT_DOUBLE_EQ(labels[i].setup.heightMm, turned ? 60.0 : 40.0);
        // The barcode: Code 128, its counter at the label's number.
        const auto found = test::readBarcodes(image, false);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found.front().format(), ZXing::BarcodeFormat::Code128);
        const std::string number =
            QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')).toStdString();
        const std::string code = test::resultText(found.front());
        EXPECT_TRUE(code.size() > number.size() && code.ends_with(number)) << code;
        // The counter runs: no label is the same as the one before it.
        if (i > 0) {
            EXPECT_FALSE(image == labels[i - 1].image.toQImage());
        }
    }
    EXPECT_TRUE(told.empty()) << told.front().toStdString();
    app.ExitInstance();
}

} // namespace
} // namespace tk
