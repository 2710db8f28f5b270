// CMainFrame: building the window from the tables, its texts, the status
// panes and closing.

#include "app/frame/CMainFrame.h"

#include "app/controls/InterfaceLanguage.h"
#include "app/frame/CommandIds.h"
#include "app/frame/CommandTables.h"
#include "app/frame/ToolCommands.h"
#include "app/shell/CDlgLoadLabel.h"
#include "app/shell/FontLists.h"
#include "editor/workarea/CChildFrame.h"
#include "editor/workarea/CWorkAreaView.h"
#include "platform/language/Language.h"
#include "printing/page/CDlgPageSetting.h"
#include "printing/print/ConnectedPrinters.h"
#include "properties/launch/ViewDialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

static void initFrameIcons()
{
    Q_INIT_RESOURCE(mainframe_icons);
}

namespace tk::frame {

namespace {

QIcon commandIcon(const char* name)
{
    if (!*name)
        return {};
    const QString n = QString::fromLatin1(name);
    const QString ours = QStringLiteral(":/frame/icons/%1.svg").arg(n);
    if (QFile::exists(ours))
        return QIcon::fromTheme(n, QIcon(ours));
    return QIcon::fromTheme(n);
}

// The drawing tools, one of them checked at a time. The style buttons, the
// grid and the zoom rectangle check on their own.
bool isDrawingToolCommand(int id)
{
    for (const auto& command : kToolCommands)
        if (id == command.first)
            return true;
    return false;
}

} // namespace

CMainFrame::Hooks CMainFrame::DefaultHooks()
{
    Hooks h;
    h.chooseLabel = [](QWidget* parent) -> std::optional<std::pair<QString, bool>> {
        shell::CDlgLoadLabel dialog(parent);
        if (dialog.exec() != QDialog::Accepted || dialog.chosenPath().isEmpty())
            return std::nullopt;
        return std::make_pair(dialog.chosenPath(), dialog.isTemplate());
    };
    h.tell = [](QWidget* parent, const QString& text) {
        QMessageBox::information(parent, LangText(46101), text);
    };
    h.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    h.newLabelPage = [](QWidget* parent, const CPage& page) -> std::optional<PageRecord> {
        const auto result = RunPageSetting(page, {}, parent);
        if (!result)
            return std::nullopt;
        return result->page.record();
    };
    return h;
}

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), hooks_(DefaultHooks())
{
    initFrameIcons();
    // Outside a desktop session Qt may name no theme, or one without our
    // pictures: the theme of our package list then.
    if (!QIcon::hasThemeIcon(QStringLiteral("document-open")))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    setObjectName(QStringLiteral("CMainFrame"));
    receiveMessagesOn(this);
    setAcceptDrops(true);
    printers_ = new ConnectedPrinters(this);

    mdi_ = new QMdiArea(this);
    mdi_->setViewMode(QMdiArea::TabbedView);
    mdi_->setTabsClosable(true);
    mdi_->setTabsMovable(true);
    mdi_->setDocumentMode(true);
    setCentralWidget(mdi_);

    createActions();
    buildMenus();
    buildToolBars();
    buildStatusBar();
    connectCommands();
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { updateCommandStates(); });
    // The views change their selection, mode and history without telling:
    // the states are taken again after each batch of the person's input.
    qApp->installEventFilter(this);

    OnApplicationLook(StoredApplicationLook());
    applyTexts();
    updateCommandStates();
    resize(1280, 800);
}

CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
    // The labels go with the frame: what they and the tab area signal while
    // they are taken down no longer reaches it.
    QObject::disconnect(mdi_, nullptr, this, nullptr);
    for (QObject* o : mdi_->findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

void CMainFrame::setHooks(Hooks hooks)
{
    const Hooks d = DefaultHooks();
    hooks_ = std::move(hooks);
    if (!hooks_.chooseLabel)
        hooks_.chooseLabel = d.chooseLabel;
    if (!hooks_.tell)
        hooks_.tell = d.tell;
    if (!hooks_.openUrl)
        hooks_.openUrl = d.openUrl;
    if (!hooks_.newLabelPage)
        hooks_.newLabelPage = d.newLabelPage;
}

void CMainFrame::setPortFunctions(const print::PortFunctions* port)
{
    port_ = port;
    for (CChildFrame* c : children())
        if (CWorkAreaView* a = c->workArea())
            a->setPortFunctions(port);
}

QAction* CMainFrame::action(int commandId) const
{
    auto it = actions_.find(commandId);
    return it == actions_.end() ? nullptr : it->second;
}

bool CMainFrame::runCommand(int commandId)
{
    QAction* a = action(commandId);
    if (!a || !a->isEnabled())
        return false;
    a->trigger();
    return true;
}

QMenu* CMainFrame::menu(int titleId) const
{
    auto it = menus_.find(titleId);
    return it == menus_.end() ? nullptr : it->second;
}

QToolBar* CMainFrame::toolBar(int id) const
{
    auto it = toolBars_.find(id);
    return it == toolBars_.end() ? nullptr : it->second;
}

void CMainFrame::createActions()
{
    auto* tools = new QActionGroup(this);
    // No tool shows checked while no label is open.
    tools->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    auto* languages = new QActionGroup(this);
    auto* looks = new QActionGroup(this);
    for (const CommandInfo& c : Commands()) {
        auto* a = new QAction(this);
        a->setObjectName(QString::number(c.id));
        a->setData(c.id);
        a->setIcon(commandIcon(c.icon));
        a->setCheckable(c.checkable);
        if (*c.shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(c.shortcut)));
            // The main window's own: a modal dialog over it keeps them off.
            a->setShortcutContext(Qt::WindowShortcut);
        }
        if (isDrawingToolCommand(c.id))
            tools->addAction(a);
        if (c.id == cmd::LanguageEnglish || c.id == cmd::LanguageChinese)
            languages->addAction(a);
        if (c.id >= cmd::LookFirst && c.id <= cmd::LookLast)
            looks->addAction(a);
        addAction(a);
        actions_[c.id] = a;
    }
}

void CMainFrame::buildMenus()
{
    for (const MenuTable& m : MainMenus()) {
        QMenu* menu = menuBar()->addMenu(QString());
        menu->setObjectName(QString::number(m.titleId));
        menus_[m.titleId] = menu;
        for (int id : m.items) {
            if (id == 0) {
                menu->addSeparator();
            } else if (id == kLookSubmenu) {
                lookMenu_ = menu->addMenu(QString());
                lookMenu_->setObjectName(QStringLiteral("46209"));
                for (int look : LookCommands())
                    lookMenu_->addAction(action(look));
            } else if (QAction* a = action(id)) {
                menu->addAction(a);
            }
        }
    }
}

void CMainFrame::buildToolBars()
{
    for (const ToolbarTable& t : Toolbars()) {
        auto* bar = new QToolBar(this);
        bar->setObjectName(QString::number(t.id));
        toolBars_[t.id] = bar;
        if (t.id == 358) {
            fontName_ = new QComboBox(bar);
            fontName_->setObjectName(QString::number(cmd::FontNameBox));
            fontName_->setFixedWidth(180);
            shell::ConfigureFontBox(fontName_);
            fontSize_ = new QComboBox(bar);
            fontSize_->setObjectName(QString::number(cmd::FontSizeBox));
            fontSize_->setFixedWidth(60);
            shell::ConfigureFontBox(fontSize_);
            bar->addWidget(fontName_);
            bar->addWidget(fontSize_);
            // Enabled only while a component with a font is selected.
            fontName_->setEnabled(false);
            fontSize_->setEnabled(false);
        }
        for (int id : t.buttons) {
            if (id == 0)
                bar->addSeparator();
            else if (QAction* a = action(id))
                bar->addAction(a);
        }
    }
    // The object bar on top, then the layout and format bars, then the
    // arranging and view bars; the object bar stays at the top.
    toolBar(310)->setAllowedAreas(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, toolBar(310));
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, toolBar(330));
    addToolBar(Qt::TopToolBarArea, toolBar(358));
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, toolBar(325));
    addToolBar(Qt::TopToolBarArea, toolBar(319));
}

void CMainFrame::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("59393"));
    position_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("10013"));
    position_->setFixedWidth(180);
    paintTime_ = new QLabel(this);
    paintTime_->setObjectName(QStringLiteral("10014"));
    paintTime_->setFixedWidth(180);
    paintTime_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    statusBar()->addPermanentWidget(position_);
    statusBar()->addPermanentWidget(paintTime_);
}

void CMainFrame::applyTexts()
{
    for (const CommandInfo& c : Commands()) {
        QAction* a = action(c.id);
        // A command's text may carry its tool tip after a line break; the
        // menu shows what stands before it.
        a->setText(LangText(c.textId).section(QLatin1Char('\n'), 0, 0));
        a->setStatusTip(PromptText(c.id));
        const QString tip = ToolTipText(c.id);
        a->setToolTip(tip.isEmpty() ? a->text() : tip);
    }
    for (const MenuTable& m : MainMenus())
        menu(m.titleId)->setTitle(LangText(m.titleId));
    if (lookMenu_)
        lookMenu_->setTitle(LangText(46209));
    for (const ToolbarTable& t : Toolbars())
        toolBar(t.id)->setWindowTitle(LangText(t.nameId));
    action(cmd::LanguageEnglish)->setChecked(language_ == QStringLiteral("English"));
    action(cmd::LanguageChinese)->setChecked(language_ == QStringLiteral("Chinese"));
    CChildFrame* child = activeChild();
    const QString name = child ? child->windowTitle() : QString();
    setWindowTitle(name.isEmpty() ? QStringLiteral("Kestrove")
                                  : QStringLiteral("Kestrove - %1").arg(name));
}

void CMainFrame::FillFontBoxes(const shell::FontLists& fonts)
{
    fonts_ = &fonts;
    fonts.FillFontNameCombo(fontName_);
    fonts.BuildFontSizeList(fontSize_, shell::FontKind::System, 0, 0);
}

void CMainFrame::ShowSelectionFont(const CLabelView::SelectionReport& report)
{
    if (!fonts_)
        return;
    const shell::FontControlState state =
        fonts_->UpdateFontControls(fontName_, fontSize_, report.hasFont, report.font, report.dpi);
    action(cmd::Bold)->setChecked(state.bold);
    action(cmd::Italic)->setChecked(state.italic);
    action(cmd::Underline)->setChecked(state.underline);
}

void CMainFrame::SetLanguageName(const QString& name)
{
    language_ = name;
    applyTexts();
}

void CMainFrame::OnLanguage(const QString& name)
{
    if (name != QStringLiteral("English") && name != QStringLiteral("Chinese"))
        return;
    language_ = name;
    // Every window, this one included, sets its texts again in its
    // changeEvent.
    if (ApplyInterfaceLanguage(name))
        emit languageChanged(name);
}

void CMainFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QMainWindow::changeEvent(event);
}

void CMainFrame::SetPointerPositionText(double xMm, double yMm)
{
    position_->setText(QString::asprintf("x:%0.3fmm y:%0.3fmm", xMm, yMm));
}

void CMainFrame::SetPaintTimeText(qint64 ms)
{
    paintTime_->setText(QStringLiteral("%1ms").arg(ms));
}

// --- Documents -------------------------------------------------------------

CChildFrame* CMainFrame::NewDocument()
{
    auto* child = new CChildFrame;
    child->setAttribute(Qt::WA_DeleteOnClose);
    mdi_->addSubWindow(child);
    CWorkAreaView* area = child->workArea();
    area->setPortFunctions(port_);
    // The page setting dialog over the active view's page.
    area->setPageSettingDialog([](CLabelView& owner, const PageRecord& record,
                                  const std::vector<DbConnectionRecord>& connections)
                                   -> std::optional<CWorkAreaView::PageSettingResult> {
        CPage page = owner.document().page();
        page.record() = record;
        const auto result = RunPageSetting(page, connections, &owner);
        if (!result)
            return std::nullopt;
        return CWorkAreaView::PageSettingResult{result->page.record(), result->connections,
                                                result->applyToAll};
    });
    // Each view's own dialogs: a component's attributes, the label's
    // database settings.
    for (CLabelView* v : area->labelViews())
        InstallViewDialogs(*v);
    connect(area, &CWorkAreaView::labelViewAdded, this,
            [](CLabelView* v) { InstallViewDialogs(*v); });
    if (hooks_.prepareWorkArea)
        hooks_.prepareWorkArea(area);
    watchWorkArea(area);
    area->ShowPrinterModels(printers_->records());
    connect(child, &QWidget::windowTitleChanged, this, [this] { applyTexts(); });
    child->show();
    mdi_->setActiveSubWindow(child);
    updateCommandStates();
    return child;
}

CChildFrame* CMainFrame::activeChild() const
{
    QMdiSubWindow* w = mdi_->activeSubWindow();
    if (!w) {
        // Offscreen or while the window is not active, the area may name no
        // active window: the current tab then.
        w = mdi_->currentSubWindow();
    }
    return qobject_cast<CChildFrame*>(w);
}

std::vector<CChildFrame*> CMainFrame::children() const
{
    std::vector<CChildFrame*> out;
    for (QMdiSubWindow* w : mdi_->subWindowList())
        if (auto* c = qobject_cast<CChildFrame*>(w))
            out.push_back(c);
    return out;
}

CWorkAreaView* CMainFrame::FindActiveWorkArea() const
{
    CChildFrame* c = activeChild();
    return c ? c->workArea() : nullptr;
}

void CMainFrame::watchWorkArea(CWorkAreaView* area)
{
    connect(area, &CWorkAreaView::activeViewChanged, this, [this] { updateCommandStates(); });
    connect(area, &CWorkAreaView::viewCountChanged, this, [this] { updateCommandStates(); });
    connect(area, &CWorkAreaView::printingChanged, this, [this] { updateCommandStates(); });
    // The second face of a label comes and goes with its page.
    connect(area, &CWorkAreaView::labelViewAdded, this, &CMainFrame::watchLabelView);
    for (CLabelView* v : area->labelViews())
        watchLabelView(v);
}

void CMainFrame::watchLabelView(CLabelView* v)
{
    connect(v, &CLabelView::pointerPositionChanged, this,
            [this](QPointF mm) { SetPointerPositionText(mm.x(), mm.y()); });
    connect(v, &CLabelView::paintTimeMeasured, this, &CMainFrame::SetPaintTimeText);
    connect(v, &CLabelView::selectionReported, this, &CMainFrame::ShowSelectionFont);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
        scheduleCommandStates();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::scheduleCommandStates()
{
    if (statesPending_)
        return;
    statesPending_ = true;
    QMetaObject::invokeMethod(this, &CMainFrame::updateCommandStates, Qt::QueuedConnection);
}

// --- Closing ----------------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Every open label is asked for, not only the active one; the first that
    // is kept open keeps the program open.
    for (CChildFrame* c : children()) {
        mdi_->setActiveSubWindow(c);
        if (!c->close()) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}

} // namespace tk::frame
