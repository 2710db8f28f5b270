#include "tests/e2e/EndToEndPath.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/CommandIds.h"
#include "app/shell/CDlgLoadLabel.h"
#include "app/shell/CDlgStartup.h"
#include "editor/files/LabelViewFiles.h"
#include "editor/print/DocumentPrintFace.h"
#include "editor/print/LabelRender.h"
#include "editor/print/PrintCommands.h"
#include "editor/view/LabelView.h"
#include "editor/workarea/CWorkAreaView.h"
#include "model/components/ByteCursor.h"
#include "platform/component/Jqx.h"
#include "platform/language/Language.h"
#include "printing/page/CDlgChildPage.h"
#include "printing/page/CDlgPageSetting.h"
#include "printing/print/CDlgChildNetPrint.h"
#include "printing/print/CDlgChildPrint.h"
#include "printing/print/CDlgPrint.h"
#include "printing/progress/PrintProgressDialog.h"
#include "properties/attrib/CDlgBarcodeAttrib.h"
#include "properties/attrib/CDlgTextAttrib.h"
#include "properties/database/CDlgChildDBPlat.h"
#include "properties/database/CDlgChildExcelTable.h"
#include "properties/database/CDlgDBWizard.h"
#include "properties/database/CDlgDbSetting.h"
#include "properties/database/CExtDbTableName.h"
#include "properties/database/DbFilePage.h"
#include "properties/database/DbPreviewTable.h"
#include "properties/source/CDlgChildDataSource.h"
#include "properties/source/CDlgChildExtDbField.h"
#include "tests/e2e/MainWindowDriver.h"
#include "tests/e2e/ProgramServices.h"
#include "tests/editor/workarea/WorkAreaFixture.h"
#include "tests/printing/PrintDialogDriver.h"
#include "tests/support/BarcodeReader.h"
#include "tests/support/ComboBoxDriver.h"
#include "tests/support/ItemViewDriver.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMimeData>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace tk::test {

const std::vector<std::string> kFirstAssetNumbers = {"30050", "30051", "30052", "30053", "30054"};

namespace {

using frame::CBrovanelApp;
using frame::CMainFrame;
namespace cmd = frame::cmd;

// The entry chosen from the box's list, and the box showing it.
void chooseAndKeep(QComboBox* box, int index)
{
    chooseInList(box, index);
    ASSERT_EQ(box->currentIndex(), index);
}

const QString kAccessFile = QStringLiteral(TK_TEST_DATA_DIR "/db/assets.accdb");
const QString kAssetTable = QStringLiteral("Asset Items");
const QString kAssetField = QStringLiteral("Asset No");

// A window that came up takes the keyboard: the platform activates it
// after it is shown. A person starts on it once it has.
void untilItHasTheKeyboard(QWidget* window)
{
    if (!waitFor([window] { return QApplication::activeWindow() == window; }))
        ADD_FAILURE() << window->metaObject()->className() << " never took the keyboard from "
                      << (QApplication::activeWindow()
                              ? QApplication::activeWindow()->metaObject()->className()
                              : "no window");
}

// Keys go where a person's keys go: to the widget that has the focus in
// the window that has the keyboard, once that is `window`. When a dialog or
// a menu over it has gone, a desktop's window manager gives the keyboard
// back to the window below; a platform without one (offscreen) leaves it
// with no window, or with the hidden menu: it is given back here as the
// window manager would give it (on a desktop the window has it already).
void pressKeys(QWidget* window, int key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget* active = QApplication::activeWindow(); !active || !active->isVisible())
        window->activateWindow();
    untilItHasTheKeyboard(window);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "no widget has the focus";
    QTest::keyClick(focused, Qt::Key(key), modifiers);
}

JqxRect rectOf(CLabelView* view, std::size_t index)
{
    JqxRect r{};
    auto lock = view->document().lock();
    JQX_GetCrisisRectPx(view->document().components().at(index).manager->component(), &r);
    return r;
}

// Where a component shows on the view: the middle of its rectangle.
QPoint middleOf(CLabelView* view, std::size_t index)
{
    const JqxRect r = rectOf(view, index);
    return view->toViewport(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

// A click on a component's middle: it is selected, and the view has the focus.
void clickOn(CLabelView* view, std::size_t index)
{
    const QPoint p = middleOf(view, index);
    QTest::mouseMove(view->viewport(), p);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, p);
}

// An edit's text replaced as a person replaces it: a click in it, then the
// new text typed over the old.
void typeOver(QLineEdit* edit, const QString& text)
{
    click(edit);
    retype(edit, text);
}

// The component's attribute dialog, opened by a double click on it; `edit`
// works on its data-source page; then OK.
template <class Dialog>
void onSourcePage(CLabelView* view, std::size_t index,
                  const std::function<void(Dialog*, QTreeWidget*)>& edit)
{
    bool done = false;
    whenModal<Dialog>([&done, &edit](Dialog* d) {
        untilItHasTheKeyboard(d);
        QTabBar* tabs = d->tabs()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(Dialog::kSourceTab).center());
        ASSERT_EQ(d->tabs()->currentIndex(), int(Dialog::kSourceTab));
        auto* list = d->template findChild<QTreeWidget*>(QStringLiteral("1045"));
        ASSERT_NE(list, nullptr);
        edit(d, list);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        done = !d->isVisible();
        if (!done) {
            ADD_FAILURE() << "the attribute dialog stayed open";
            d->reject();
        }
    });
    const QPoint p = middleOf(view, index);
    QTest::mouseMove(view->viewport(), p);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(done);
}

QComboBox* kindBox(QWidget* d)
{
    return d->findChild<QComboBox*>(QStringLiteral("1054"));
}

// On the data-source page: a counter added after what the component shows.
template <class Dialog> void addCounter(Dialog* d, QTreeWidget* list)
{
    const int before = list->topLevelItemCount();
    // The last row adds a source of the kind chosen below it.
    clickItem(list, list->topLevelItem(before - 1));
    chooseAndKeep(kindBox(d), kSourceSerial - CDlgChildDataSource::kFirstKind);
    EXPECT_EQ(list->topLevelItemCount(), before + 1);
}

// On the data-source page: what the component shows becomes the database
// field, chosen by its name.
template <class Dialog> void showDatabaseField(Dialog* d, QTreeWidget* list)
{
    ASSERT_GE(list->topLevelItemCount(), 2);
    clickItem(list, list->topLevelItem(0));
    chooseAndKeep(kindBox(d), kSourceDatabase - CDlgChildDataSource::kFirstKind);
    auto* page = d->template findChild<CDlgChildExtDbField*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    chooseAndKeep(page->connections(), page->connections()->findText(QStringLiteral("assets")));
    chooseAndKeep(page->fields(), page->fields()->findText(kAssetField));
}

// Types a name into a file dialog's name edit, closes the list of names
// that start alike when it shows, and ends with Return.
void typeFileName(QFileDialog* d, const QString& name)
{
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    click(edit);
    QTest::keyClicks(edit, name);
    if (QCompleter* names = edit->completer(); names && names->popup()->isVisible()) {
        QTest::keyClick(names->popup(), Qt::Key_Escape);
        TK_WAIT_FOR(!names->popup()->isVisible());
    }
    QTest::keyClick(edit, Qt::Key_Return);
}

// Save As from the File menu: the file type chosen in the save dialog's
// type box (0 our XML form, 1 the binary form), the file's path typed
// without its extension, then Return.
void saveAs(CMainFrame& frame, const QString& path, int fileType)
{
    bool chosen = false;
    whenModal<QFileDialog>([&](QFileDialog* d) {
        untilItHasTheKeyboard(d);
        auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        chooseAndKeep(types, fileType);
        const QFileInfo file(path);
        typeFileName(d, file.absolutePath() + QLatin1Char('/') + file.completeBaseName());
        chosen = !d->isVisible();
        if (!chosen)
            d->reject();
    });
    chooseFromMenu(frame, cmd::SaveAs);
    EXPECT_TRUE(chosen);
}

// An entry of the label browser's list, by its name on disk.
QListWidgetItem* entryNamed(QListWidget* list, const QString& name)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (item->text() == name || item->toolTip() == name)
            return item;
    }
    return nullptr;
}

// File > Open: in the label browser the disk's root is clicked among the
// places, the folders down to the file are opened with double clicks, the
// file is clicked and OK pressed.
void openFromBrowser(CMainFrame& frame, const QString& path)
{
    bool chosen = false;
    whenModal<shell::CDlgLoadLabel>([&](shell::CDlgLoadLabel* d) {
        untilItHasTheKeyboard(d);
        QListWidget* places = d->placesList();
        QListWidgetItem* root = nullptr;
        for (int i = 0; i < places->count(); ++i)
            if (places->item(i)->text() == LangText(45010) + QStringLiteral("/"))
                root = places->item(i);
        ASSERT_NE(root, nullptr) << "no disk among the places";
        clickItem(places, root);
        ASSERT_EQ(d->currentFolder(), QStringLiteral("/"));
        const QFileInfo file(path);
        const QStringList folders = file.absolutePath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString& folder : folders) {
            QListWidgetItem* item = entryNamed(d->entryList(), folder);
            ASSERT_NE(item, nullptr) << folder.toStdString();
            doubleClickItem(d->entryList(), item);
        }
        ASSERT_EQ(QDir(d->currentFolder()).absolutePath(), file.absolutePath());
        QListWidgetItem* item = entryNamed(d->entryList(), file.fileName());
        ASSERT_NE(item, nullptr) << file.fileName().toStdString();
        clickItem(d->entryList(), item);
        click(d->okButton());
        chosen = !d->isVisible();
        if (!chosen)
            d->reject();
    });
    chooseFromMenu(frame, cmd::OpenLabel);
    EXPECT_TRUE(chosen);
}

// Every record of a label as its files store it: the page record, then each
// component's binary component record, then each connection with its live
// handle left out. The page fields that the binary form takes from the
// program's settings when it is opened, and not from the file, are left
// out too: Offset, Orientation, the second size and the cutter mode.
std::vector<std::vector<std::uint8_t>> storedRecords(CLabelView& view)
{
    const files::LabelViewData data = files::CollectLabelView(view);
    std::vector<std::vector<std::uint8_t>> out;
    PageRecord page = data.page.record();
    page.set(PageRecord::Offset, 0);
    page.set(PageRecord::Orientation, 0);
    page.set(PageRecord::SecondWidth, 0.f);
    page.set(PageRecord::SecondHeight, 0.f);
    page.set(PageRecord::CutterMode, 0);
    out.emplace_back(page.bytes().begin(), page.bytes().end());
    for (const ComponentData& c : data.components) {
        ByteWriter w;
        EXPECT_TRUE(AppendComponentRecord(c, w));
        out.push_back(w.take());
    }
    for (DbConnectionRecord c : data.connections) {
        c.set(DbConnectionRecord::Handle, 0);
        out.emplace_back(c.bytes().begin(), c.bytes().end());
    }
    return out;
}

using Records = std::vector<std::vector<std::uint8_t>>;

// Where two lists of records differ: each record that differs, with the
// offsets of its first differing bytes. Empty when they are the same.
std::string differences(const Records& a, const Records& b)
{
    std::string out;
    if (a.size() != b.size())
        out += std::to_string(a.size()) + " records against " + std::to_string(b.size()) + "\n";
    for (std::size_t r = 0; r < std::min(a.size(), b.size()); ++r) {
        if (a[r] == b[r])
            continue;
        out += "record " + std::to_string(r) + " (" + std::to_string(a[r].size()) + " and " +
               std::to_string(b[r].size()) + " bytes) differs at";
        int shown = 0;
        for (std::size_t i = 0; i < std::min(a[r].size(), b[r].size()) && shown < 12; ++i)
            if (a[r][i] != b[r][i]) {
                out += " +" + std::to_string(i) + " (" + std::to_string(a[r][i]) + "/" +
                       std::to_string(b[r][i]) + ")";
                ++shown;
            }
        out += "\n";
    }
    return out;
}

std::vector<ComponentKind> kindsOf(CLabelView* view)
{
    std::vector<ComponentKind> out;
    for (const LabelComponent& c : view->document().components())
        out.push_back(c.manager->kind());
    return out;
}

// A printed label in the form the printer rebuilds it: 1 = ink, rows as the
// paper runs.
QImage monochrome(const QImage& drawn, int direction)
{
    print::MonoBitmap mono;
    EXPECT_TRUE(print::ImageToMonochrome(drawn, direction, false, mono));
    QImage out(std::max(1, mono.bytesPerRow * 8), std::max(1, mono.rows), QImage::Format_Mono);
    out.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    out.fill(0);
    for (int y = 0; y < mono.rows; ++y)
        std::memcpy(out.scanLine(y), mono.bits.data() + std::size_t(y) * mono.bytesPerRow,
                    std::size_t(mono.bytesPerRow));
    return out;
}

bool inkAt(const QImage& image, int x, int y)
{
    return x < image.width() && y < image.height() && image.pixelIndex(x, y) == 1;
}

// The dots of `a` and `b` that differ, within `mask` (its ink) or
// everywhere.
int differingDots(const QImage& a, const QImage& b, const QImage* mask = nullptr)
{
    int n = 0;
    const int w = std::max(a.width(), b.width());
    const int h = std::max(a.height(), b.height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((!mask || inkAt(*mask, x, y)) && inkAt(a, x, y) != inkAt(b, x, y))
                ++n;
    return n;
}

int inkDots(const QImage& a)
{
    return differingDots(a, QImage());
}

} // namespace

void EndToEndPath::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    // An empty settings folder of this run alone.
    run = runNumber();
    ASSERT_TRUE(settings.use(processFolder() + QStringLiteral("/config-%1").arg(run)));
    // The program's folder: the real port library beside it.
    ASSERT_TRUE(placePortLibrary(dir.path()));
    std::string error;
    ASSERT_TRUE(printer.startTcp(0, &error)) << error;
    xmlFile = processFolder() + QStringLiteral("/assets-%1.ZRX").arg(run);
    binaryFile = processFolder() + QStringLiteral("/assets-%1.ZRF").arg(run);
}

void EndToEndPath::TearDown()
{
    if (app)
        app->ExitInstance();
    app.reset();
    printer.stop();
    settings.restore();
}

CBrovanelApp::Services EndToEndPath::services()
{
    return programServices(
        dir.path(), [this](const QString& text) { told.push_back(text); },
        [](CWorkAreaView::Prompts& p) {
            p.ask = [](QWidget*, const QString&, const QString&, QMessageBox::StandardButtons) {
                return QMessageBox::No;
            };
        });
}

CMainFrame& EndToEndPath::frame()
{
    return *app->mainFrame();
}

CWorkAreaView* EndToEndPath::area()
{
    return frame().FindActiveWorkArea();
}

CLabelView* EndToEndPath::view()
{
    CWorkAreaView* a = area();
    return a ? a->view(0) : nullptr;
}

void EndToEndPath::walk()
{
    for (void (EndToEndPath::*step)() :
         {&EndToEndPath::startWithANewLabel, &EndToEndPath::placeTextBarcodeAndRectangle,
          &EndToEndPath::connectTheDatabase, &EndToEndPath::bindTextAndBarcode,
          &EndToEndPath::copyPasteAndUndoTheRectangle, &EndToEndPath::saveCloseAndReopen,
          &EndToEndPath::printFiveLabels, &EndToEndPath::compareWithTheProgramsOwnDrawing,
          &EndToEndPath::saveAsBinaryReopenAndCompareRecords}) {
        (this->*step)();
        if (HasFatalFailure() || HasFailure())
            return;
    }
    EXPECT_TRUE(told.empty()) << told.front().toStdString();
}

void EndToEndPath::startWithANewLabel()
{
    // The start-up dialog: a new label; its page: 60 x 40 mm from the table.
    bool started = false;
    whenModal<shell::CDlgStartup>([&](shell::CDlgStartup* d) {
        untilItHasTheKeyboard(d);
        started = true;
        click(d->newButton());
    });
    bool paged = false;
    whenModal<CDlgPageSetting>([&](CDlgPageSetting* d) {
        untilItHasTheKeyboard(d);
        paged = true;
        QComboBox* sizes = d->paperPage()->sizeCombo();
        const int entry = sizeEntry(sizes, 60, 40);
        ASSERT_GE(entry, 0);
        chooseAndKeep(sizes, entry);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    app = std::make_unique<CBrovanelApp>(services());
    ASSERT_TRUE(app->InitInstance({}));
    EXPECT_TRUE(started);
    EXPECT_TRUE(paged);
    ASSERT_TRUE(told.empty()) << told.front().toStdString();
    EXPECT_EQ(app->portLibrary().boundCount(), 15);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame()));
    // The window gets the keyboard once the start-up dialogs have gone.
    untilItHasTheKeyboard(&frame());
    ASSERT_NE(view(), nullptr);
    auto lock = view()->document().lock();
    EXPECT_FLOAT_EQ(view()->document().pageRecord().get(PageRecord::PageWidth), 60.f);
    EXPECT_FLOAT_EQ(view()->document().pageRecord().get(PageRecord::PageHeight), 40.f);
}

void EndToEndPath::placeTextBarcodeAndRectangle()
{
    const struct
    {
        int tool;
        float x, y; // mm
    } placed[] = {{cmd::Text, 5, 4}, {cmd::Barcode, 5, 18}, {cmd::Rectangle, 58, 38}};
    for (const auto& p : placed)
        placeWithTool(frame(), p.tool, view(), p.x, p.y);
    // Back to the pointer, which selects and opens what it is on.
    click(toolButton(frame(), cmd::Select));
    ASSERT_TRUE(frame().action(cmd::Select)->isChecked());
    ASSERT_EQ(kindsOf(view()),
              (std::vector<ComponentKind>{ComponentKind::Text, ComponentKind::Barcode,
                                          ComponentKind::Box}));
    // Each where it was clicked: its corner at the millimetres asked, at
    // whatever scale the view's window gives the label.
    for (std::size_t i = 0; i < std::size(placed); ++i) {
        const JqxRect r = rectOf(view(), i);
        EXPECT_NEAR(r.left / view()->scaleX(), placed[i].x, 0.5) << i;
        EXPECT_NEAR(r.top / view()->scaleY(), placed[i].y, 0.5) << i;
    }
    // Apart from each other, so that each shows in its own part of the label.
    const auto box = [&](std::size_t i) {
        const JqxRect r = rectOf(view(), i);
        return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    };
    EXPECT_FALSE(box(0).intersects(box(1)));
    EXPECT_FALSE(box(0).intersects(box(2)));
    EXPECT_FALSE(box(1).intersects(box(2)));
}

void EndToEndPath::connectTheDatabase()
{
    // The database settings, by their keys. A label without connections
    // starts them with the wizard: the Access platform, its file chosen in
    // the file dialog by its path, the table added, Finish, the
    // connection's name. Then OK in the settings.
    bool wizardDone = false;
    whenModal<CDlgDBWizard>([&](CDlgDBWizard* w) {
        untilItHasTheKeyboard(w);
        click(w->platformPage()->button(1016));
        click(w->nextButton());
        auto* page = qobject_cast<DbFilePage*>(w->page(w->step()));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->browseButton(), nullptr);
        bool picked = false;
        whenModal<QFileDialog>([&](QFileDialog* d) {
            untilItHasTheKeyboard(d);
            typeFileName(d, kAccessFile);
            picked = !d->isVisible();
            if (!picked)
                d->reject();
        });
        click(page->browseButton());
        ASSERT_TRUE(picked);
        ASSERT_EQ(QDir::cleanPath(page->pathEdit()->text()), kAccessFile);
        click(w->nextButton());
        QTreeWidget* tables = w->tablePage()->availableList();
        const auto found = tables->findItems(kAssetTable, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1);
        clickItem(tables, found.front());
        // The preview shows the first records as printing reads them.
        const QTableWidget* preview = w->tablePage()->preview()->table();
        int column = -1;
        for (int c = 0; c < preview->columnCount(); ++c)
            if (preview->horizontalHeaderItem(c) &&
                preview->horizontalHeaderItem(c)->text() == kAssetField)
                column = c;
        ASSERT_GE(column, 0);
        ASSERT_GE(preview->rowCount(), int(kFirstAssetNumbers.size()));
        for (int r = 0; r < int(kFirstAssetNumbers.size()); ++r)
            EXPECT_EQ(preview->item(r, column)->text().toStdString(),
                      kFirstAssetNumbers[std::size_t(r)]);
        click(w->tablePage()->addButton());
        whenModal<CExtDbTableName>([](CExtDbTableName* ask) {
            untilItHasTheKeyboard(ask);
            click(ask->nameEdit());
            QTest::keyClicks(ask->nameEdit(), QStringLiteral("assets"));
            click(ask->okButton());
        });
        click(w->finishButton());
        wizardDone = !w->isVisible();
        if (!wizardDone)
            w->reject();
    });
    bool settingsDone = false;
    whenModal<CDlgDbSetting>([&](CDlgDbSetting* settings) {
        EXPECT_EQ(settings->records().size(), 1u);
        click(settings->okButton());
        settingsDone = !settings->isVisible();
        if (!settingsDone)
            settings->reject();
    });
    pressKeys(&frame(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(wizardDone);
    EXPECT_TRUE(settingsDone);
    const auto& connections = view()->document().connections().records();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0].get(DbConnectionRecord::Name), u"assets");
    EXPECT_EQ(QString::fromStdU16String(connections[0].get(DbConnectionRecord::Path)), kAccessFile);
}

void EndToEndPath::bindTextAndBarcode()
{
    onSourcePage<CDlgTextAttrib>(view(), 0, addCounter<CDlgTextAttrib>);
    onSourcePage<CDlgBarcodeAttrib>(view(), 1, showDatabaseField<CDlgBarcodeAttrib>);
    auto lock = view()->document().lock();
    const auto& components = view()->document().components();
    const auto& text = components[0].manager->GetDataSourceList();
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[1].kind(), kSourceSerial);
    const auto& code = components[1].manager->GetDataSourceList();
    ASSERT_EQ(code.size(), 1u);
    ASSERT_EQ(code[0].kind(), kSourceDatabase);
    EXPECT_EQ(code[0].typedAs<DatabaseSourceRecord>()->get(DatabaseSourceRecord::FieldName),
              kAssetField.toStdU16String());
}

void EndToEndPath::copyPasteAndUndoTheRectangle()
{
    const auto before = storedRecords(*view());
    QApplication::clipboard()->clear();
    clickOn(view(), 2);
    pressKeys(&frame(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->formats().isEmpty());
    afterTheCopy();
    pressKeys(&frame(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(kindsOf(view()),
              (std::vector<ComponentKind>{ComponentKind::Text, ComponentKind::Barcode,
                                          ComponentKind::Box, ComponentKind::Box}));
    // The copy is the rectangle: of its size.
    JqxRectF a{};
    JqxRectF b{};
    {
        auto lock = view()->document().lock();
        JQX_GetCrisisRect(view()->document().components()[2].manager->component(), &a);
        JQX_GetCrisisRect(view()->document().components()[3].manager->component(), &b);
    }
    EXPECT_FLOAT_EQ(a.right - a.left, b.right - b.left);
    EXPECT_FLOAT_EQ(a.bottom - a.top, b.bottom - b.top);
    pressKeys(&frame(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(kindsOf(view()),
              (std::vector<ComponentKind>{ComponentKind::Text, ComponentKind::Barcode,
                                          ComponentKind::Box}));
    EXPECT_EQ(differences(storedRecords(*view()), before), "");
}

void EndToEndPath::saveCloseAndOpen(const QString& path, int fileType)
{
    saveAs(frame(), path, fileType);
    EXPECT_EQ(area()->filePath(), path);
    EXPECT_FALSE(area()->isModified());
    EXPECT_GT(QFileInfo(path).size(), 0);

    chooseFromMenu(frame(), cmd::Close);
    TK_WAIT_FOR(frame().findChild<QMdiArea*>()->subWindowList().isEmpty());
    ASSERT_EQ(area(), nullptr);

    openFromBrowser(frame(), path);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(area()->filePath(), path);
    EXPECT_FALSE(area()->isModified());
}

void EndToEndPath::saveCloseAndReopen()
{
    ASSERT_NO_FATAL_FAILURE(saveCloseAndOpen(xmlFile, 0));
    // Our XML form keeps lengths to the micrometre and no page orientation:
    // what it holds is checked by the drawing of every record below.
    ASSERT_EQ(kindsOf(view()),
              (std::vector<ComponentKind>{ComponentKind::Text, ComponentKind::Barcode,
                                          ComponentKind::Box}));
    ASSERT_EQ(view()->document().connections().size(), 1u);
}

void EndToEndPath::printFiveLabels()
{
    // Five labels through the print dialog to the test printer's port.
    bool asked = false;
    whenModal<CDlgPrint>([&](CDlgPrint* d) {
        untilItHasTheKeyboard(d);
        asked = true;
        CDlgChildPrint* page = d->printPage();
        typeOver(page->serialCountEdit()->edit(), QStringLiteral("5"));
        toTestPrinter(d, printer.port());
        printFromDialog(d);
    });
    bool progressed = false;
    whenModal<PrintProgressDialog>([&](PrintProgressDialog* d) {
        untilItHasTheKeyboard(d);
        progressed = true;
        TK_WAIT_FOR(!d->running());
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    click(toolButton(frame(), cmd::Print));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(progressed);
    ASSERT_TRUE(printer.waitForLabels(5, std::chrono::seconds(20)));
    ASSERT_EQ(printer.session().labels.size(), 5u);
}

void EndToEndPath::compareWithTheProgramsOwnDrawing()
{
    // The program's own drawing of each record is that of its print job:
    // the saved file read headless into a label of its own, each record
    // drawn by the job's label drawing at the printer's resolution, turned
    // into dots by the job's 1-bit conversion in the print direction, and
    // the data stepped on between labels as the job steps it. What the test
    // printer rebuilt from the bytes on the wire must be that, dot for dot:
    // every stage from the job to the printer's image lies between the two.
    files::LabelViewList own;
    QString message;
    QStringList notices;
    bool isTemplate = false;
    ASSERT_TRUE(files::LoadLabelFile(xmlFile, own, &message, &notices, &isTemplate))
        << message.toStdString();
    LabelDocument& doc = own.view(0)->document();
    ASSERT_EQ(doc.connections().size(), 1u);
    ASSERT_EQ(doc.components().size(), 3u);
    print::DocumentPrintFace face(doc);

    // The counter's text is proved apart from the job's stepping: a second
    // copy of the label whose text is given each expected content through
    // the drawing engine and drawn alone. Where that text lies (its
    // rectangle at the printer's resolution, turned as the paper runs) the
    // printed label must show exactly it.
    files::LabelViewList reference;
    ASSERT_TRUE(files::LoadLabelFile(xmlFile, reference, &message, &notices, &isTemplate));
    LabelDocument& refDoc = reference.view(0)->document();
    std::u16string screenText;
    {
        const auto& sources = refDoc.components()[0].manager->GetDataSourceList();
        ASSERT_EQ(sources.size(), 2u);
        ASSERT_EQ(sources[0].kind(), kSourceScreen);
        screenText = sources[0].typedAs<ScreenSourceRecord>()->get(ScreenSourceRecord::Text);
    }

    const auto labels = printer.session().labels;
    const PageRecord page = doc.pageRecord();
    const int direction = page.get(PageRecord::PrintDirection);
    const int dpm = doc.dotsPerMm();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        const QImage printed = labels[i].image.toQImage();
        // The page of the page setting dialog, as the printer was told it.
        const bool turned = direction % 2 != 0;
        EXPECT_DOUBLE_EQ(labels[i].setup.widthMm, turned ? 40.0 : 60.0);
        EXPECT_DOUBLE_EQ(labels[i].setup.heightMm, turned ? 60.0 : 40.0);

        QImage drawn;
        {
            auto lock = face.lock();
            drawn = print::RenderLabelBitmap(page, dpm, face.decorationHandles(),
                                             face.componentHandles());
        }
        const QImage expected = monochrome(drawn, direction);
        EXPECT_GT(inkDots(expected), 0);
        EXPECT_EQ(differingDots(printed, expected), 0);

        // The counter: 0001 to 0005 after the text typed on the screen.
        const std::u16string shown =
            screenText + QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')).toStdU16String();
        JqxHandle text = refDoc.components()[0].manager->component();
        ASSERT_EQ(JQX_SetContent(text, shown), 0);
        JQX_Encode(text);
        const std::vector<JqxHandle> alone{text};
        const QImage textAlone =
            monochrome(print::RenderLabelBitmap(page, dpm, {}, alone), direction);
        JqxRect r{};
        JQX_GetCrisisRectPx(text, &r);
        QImage area(drawn.size(), QImage::Format_RGB32);
        area.fill(Qt::white);
        for (int y = std::max(0, r.top); y <= std::min(area.height() - 1, r.bottom); ++y)
            for (int x = std::max(0, r.left); x <= std::min(area.width() - 1, r.right); ++x)
                area.setPixel(x, y, qRgb(0, 0, 0));
        const QImage mask = monochrome(area, direction);
        EXPECT_GT(inkDots(textAlone), 0);
        EXPECT_EQ(differingDots(printed, textAlone, &mask), 0)
            << QString::fromStdU16String(shown).toStdString();

        // The barcode: Code 128 of the database's record.
        const auto found = readBarcodes(printed, false);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found.front().format(), ZXing::BarcodeFormat::Code128);
        EXPECT_EQ(resultText(found.front()), kFirstAssetNumbers[i]);

        auto lock = face.lock();
        face.increaseSerialData();
        face.refreshContent();
    }
}

void EndToEndPath::saveAsBinaryReopenAndCompareRecords()
{
    // The label as it was opened from our XML form (and printed), saved in
    // the binary form, closed and opened again: every record the same.
    const auto opened = storedRecords(*view());
    ASSERT_NO_FATAL_FAILURE(saveCloseAndOpen(binaryFile, 1));
    EXPECT_EQ(differences(storedRecords(*view()), opened), "");
}

} // namespace tk::test
