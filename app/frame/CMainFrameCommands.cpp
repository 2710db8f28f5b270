// CMainFrame: what its commands do and when they can run. Commands that need
// a label do nothing without an open child; those whose dialogs the program
// does not have yet stay disabled. The label view's own commands (zoom, the
// grid, turning, the font boxes) go to the active view and take their states
// from it; the editing commands go to every view of the label, each view on
// its own selection and history.

#include "app/frame/CMainFrame.h"

#include "app/frame/CommandIds.h"
#include "app/frame/NewLabelPage.h"
#include "app/frame/ToolCommands.h"
#include "editor/view/LabelView.h"
#include "editor/workarea/CChildFrame.h"
#include "editor/workarea/CWorkAreaView.h"
#include "model/Page.h"
#include "platform/language/Language.h"
#include "printing/page/PageDefaults.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace tk::frame {

namespace {

// Commands that want a label open.
constexpr int kNeedLabel[] = {
    cmd::DownloadTemplates,
    cmd::Save,
    cmd::SaveAs,
    cmd::SavePrinterTemplate,
    cmd::Print,
    cmd::Close,
    cmd::Select,
    cmd::Text,
    cmd::Rectangle,
    cmd::Line,
    cmd::Ellipse,
    cmd::Picture,
    cmd::Barcode,
    cmd::Rfid,
    cmd::Lace,
    cmd::Swallowtail,
    cmd::ShopName,
    cmd::AlignLeft,
    cmd::AlignRight,
    cmd::AlignTop,
    cmd::AlignBottom,
    cmd::CenterVertically,
    cmd::CenterHorizontally,
    cmd::SpaceVertically,
    cmd::SpaceHorizontally,
    cmd::OrderNumbering,
    cmd::PageSetting,
};

// The active view's own commands, enabled and checked as it says.
constexpr int kActiveViewCommands[] = {
    cmd::ZoomIn,       cmd::ZoomOut,       cmd::FitWindow,   cmd::ZoomRectangle, cmd::Grid,
    cmd::RotateLeft90, cmd::RotateLeft180, cmd::RotateLeft1, cmd::RotateRight1,
};

// Commands every view of the label runs; enabled while one of them can.
constexpr int kEveryViewCommands[] = {
    cmd::Cut, cmd::Copy, cmd::Paste, cmd::Delete, cmd::DatabaseSetting,
};

// The style buttons and the view's style for each.
constexpr std::pair<int, CLabelView::FontStyle> kStyleCommands[] = {
    {cmd::Bold, CLabelView::FontStyle::Bold},
    {cmd::Italic, CLabelView::FontStyle::Italic},
    {cmd::Underline, CLabelView::FontStyle::Underline},
};

// Commands whose dialogs the program does not have yet.
constexpr int kNotYet[] = {
    cmd::VisitHome,
};

// The build stamp the About dialog shows.
constexpr const char* kBuildStamp = "2021/01/27.13.29.19.03";

} // namespace

void CMainFrame::connectCommands()
{
    auto on = [this](int id, std::function<void()> fn) {
        connect(action(id), &QAction::triggered, this, [fn = std::move(fn)] { fn(); });
    };
    auto area = [this] { return FindActiveWorkArea(); };

    on(cmd::NewLabel, [this] { OnNewLabel(); });
    on(cmd::NewTemplate, [this] { OnNewTemplate(); });
    on(cmd::OpenLabel, [this] { OnOpenLabel(); });
    on(cmd::Save, [area] {
        if (CWorkAreaView* a = area())
            a->SaveWorkArea(false);
    });
    on(cmd::SaveAs, [area] {
        if (CWorkAreaView* a = area())
            a->SaveWorkArea(true);
    });
    on(cmd::SavePrinterTemplate, [area] {
        if (CWorkAreaView* a = area())
            a->SavePrinterTemplateAs();
    });
    on(cmd::Print, [this] { OnPrint(); });
    on(cmd::DownloadTemplates, [this] { OnDownloadTemplates(); });
    on(cmd::FirmwareUpdate, [this] { OnFirmwareUpdate(); });
    on(cmd::Close, [this] {
        if (QMdiSubWindow* w = activeChild())
            w->close();
    });
    on(cmd::Exit, [this] { close(); });
    // Each view of the label one entry back or forth.
    on(cmd::Undo, [this] { forEachView([](CLabelView& v) { v.UndoRedo(UndoDirection::Undo); }); });
    on(cmd::Redo, [this] { forEachView([](CLabelView& v) { v.UndoRedo(UndoDirection::Redo); }); });
    for (int id : kEveryViewCommands)
        on(id, [this, id] { forEachView([id](CLabelView& v) { v.RunCommand(id); }); });
    for (int id : kActiveViewCommands)
        on(id, [this, id] {
            if (CLabelView* v = activeView())
                v->RunCommand(id);
            updateCommandStates();
        });
    // The buttons check themselves when pressed; the check is the style.
    for (const auto& [id, style] : kStyleCommands)
        connect(action(id), &QAction::triggered, this, [this, style = style](bool on) {
            forEachView([&](CLabelView& v) { v.ApplyFontStyle(style, on); });
        });
    // What a person chooses from a font box's list, or types and ends with
    // Enter or by leaving the box; filling the boxes sends neither.
    for (const auto& [id, box] :
         {std::pair{cmd::FontNameBox, fontName_}, std::pair{cmd::FontSizeBox, fontSize_}}) {
        connect(box, &QComboBox::textActivated, this,
                [this, id = id](const QString& text) { applyFontBox(id, text); });
        connect(box->lineEdit(), &QLineEdit::editingFinished, this,
                [this, id = id, box = box] { applyFontBox(id, box->currentText()); });
    }

    for (const auto& [id, tool] : kToolCommands)
        on(id,
           [this, tool = tool] { forEachView([tool](CLabelView& v) { v.setDrawingTool(tool); }); });
    on(cmd::Lace, [this] {
        lace_ = !lace_;
        QString error;
        forEachView([&](CLabelView& v) {
            if (!v.SetLace(lace_, &error) && !error.isEmpty())
                hooks_.tell(this, error);
        });
        action(cmd::Lace)->setChecked(lace_);
    });
    on(cmd::Swallowtail, [this] {
        QString error;
        forEachView([&](CLabelView& v) {
            if (!v.PlaceTail(&error) && !error.isEmpty())
                hooks_.tell(this, error);
        });
    });
    on(cmd::ShopName, [this] { forEachView([](CLabelView& v) { v.PlaceShopName(); }); });

    using Align = CLabelView::AlignMode;
    using Dir = CLabelView::Direction;
    const std::pair<int, Align> aligns[] = {{cmd::AlignLeft, Align::Left},
                                            {cmd::AlignRight, Align::Right},
                                            {cmd::AlignTop, Align::Top},
                                            {cmd::AlignBottom, Align::Bottom}};
    for (const auto& [id, mode] : aligns)
        on(id,
           [this, mode = mode] { forEachView([mode](CLabelView& v) { v.AlignSelection(mode); }); });
    on(cmd::CenterVertically,
       [this] { forEachView([](CLabelView& v) { v.CenterSelection(Dir::Horizontal); }); });
    on(cmd::CenterHorizontally,
       [this] { forEachView([](CLabelView& v) { v.CenterSelection(Dir::Vertical); }); });
    on(cmd::SpaceVertically,
       [this] { forEachView([](CLabelView& v) { v.SpaceSelectionEvenly(Dir::Vertical); }); });
    on(cmd::SpaceHorizontally,
       [this] { forEachView([](CLabelView& v) { v.SpaceSelectionEvenly(Dir::Horizontal); }); });
    on(cmd::PageSetting, [area] {
        if (CWorkAreaView* a = area())
            a->EditPageSettings();
    });
    on(cmd::OrderNumbering, [area] {
        if (CWorkAreaView* a = area())
            a->StartOrderNumbering();
    });

    on(cmd::LanguageEnglish, [this] { OnLanguage(QStringLiteral("English")); });
    on(cmd::LanguageChinese, [this] { OnLanguage(QStringLiteral("Chinese")); });
    on(cmd::Help, [this] { showHelp(); });
    on(cmd::About, [this] { showAbout(); });
    for (int look = cmd::LookFirst; look <= cmd::LookLast; ++look)
        if (action(look))
            on(look, [this, look] { OnApplicationLook(look); });
}

void CMainFrame::forEachView(const std::function<void(CLabelView&)>& fn)
{
    CWorkAreaView* area = FindActiveWorkArea();
    if (!area)
        return;
    for (CLabelView* v : area->labelViews())
        fn(*v);
    updateCommandStates();
}

CLabelView* CMainFrame::activeView() const
{
    CWorkAreaView* area = FindActiveWorkArea();
    return area && !area->printing() ? area->activeView() : nullptr;
}

void CMainFrame::applyFontBox(int commandId, const QString& text)
{
    CLabelView* v = activeView();
    if (!v)
        return;
    v->RunCommand(commandId, text);
    updateCommandStates();
}

void CMainFrame::updateCommandStates()
{
    statesPending_ = false;
    CWorkAreaView* area = FindActiveWorkArea();
    // While a label prints, its views are the print job's: nothing asks them.
    const bool ready = area && !area->printing();
    const std::vector<CLabelView*> views = ready ? area->labelViews() : std::vector<CLabelView*>();
    CLabelView* active = ready ? area->activeView() : nullptr;
    for (int id : kNeedLabel)
        action(id)->setEnabled(ready);
    for (int id : kNotYet)
        action(id)->setEnabled(false);

    for (int id : kActiveViewCommands) {
        const std::optional<ViewCommandState> state =
            active ? active->commandState(id) : std::nullopt;
        QAction* a = action(id);
        a->setEnabled(state && state->enabled);
        if (a->isCheckable())
            a->setChecked(state && state->checked);
    }
    for (int id : kEveryViewCommands) {
        bool enabled = false;
        for (CLabelView* v : views)
            if (const std::optional<ViewCommandState> state = v->commandState(id))
                enabled = enabled || state->enabled;
        action(id)->setEnabled(enabled);
    }
    bool canUndo = false;
    bool canRedo = false;
    for (CLabelView* v : views) {
        canUndo = canUndo || v->canUndo();
        canRedo = canRedo || v->canRedo();
    }
    action(cmd::Undo)->setEnabled(canUndo);
    action(cmd::Redo)->setEnabled(canRedo);

    // The font boxes and style buttons while a text or barcode is selected.
    const std::optional<ViewCommandState> fonts =
        active ? active->commandState(cmd::FontNameBox) : std::nullopt;
    const bool fontsOn = fonts && fonts->enabled;
    fontName_->setEnabled(fontsOn);
    fontSize_->setEnabled(fontsOn);
    for (const auto& [id, style] : kStyleCommands) {
        action(id)->setEnabled(fontsOn);
        if (!fontsOn)
            action(id)->setChecked(false);
    }

    // The tool the active view has armed; none without a label.
    const ViewMode mode = active ? active->mode() : ViewMode::Idle;
    for (const auto& [id, tool] : kToolCommands)
        action(id)->setChecked(
            active && (isToolMode(mode) ? modeForTool(tool) == mode : tool == DrawingTool::Select));
}

void CMainFrame::OnNewLabel()
{
    // The page of the settings, as the page setting dialog leaves it; its
    // OK keeps the page for the next new label. Cancel still makes the label.
    CPage page;
    page.setRecord(NewLabelPageFromSettings());
    if (const std::optional<PageRecord> chosen = hooks_.newLabelPage(this, page)) {
        page.setRecord(*chosen);
        StorePageSettingDefaults(*chosen);
    }
    CChildFrame* child = NewDocument();
    child->setWindowTitle(LangText(40203) + QString::number(newLabels_++));
    win::SendMessage(child->workArea(), win::WM_WA_APPLY_PAGE, win::toWParam(&page));
}

void CMainFrame::OnNewTemplate()
{
    CChildFrame* child = NewDocument();
    child->setWindowTitle(LangText(46224).arg(newTemplates_++));
    child->workArea()->setTemplate(true);
}

void CMainFrame::OnOpenLabel()
{
    const auto chosen = hooks_.chooseLabel(this);
    if (chosen)
        OpenLabelFile(chosen->first, chosen->second);
}

bool CMainFrame::OpenLabelFile(const QString& path, bool isTemplate)
{
    if (!activeChild())
        NewDocument();
    CWorkAreaView* area = FindActiveWorkArea();
    if (!area || !area->QuerySaveWorkArea())
        return false;
    if (!area->LoadLabelFile(path))
        return false;
    if (isTemplate)
        area->setTemplate(true);
    updateCommandStates();
    return true;
}

void CMainFrame::showHelp()
{
    const QString path = QDir(programDir_).absoluteFilePath(QStringLiteral("Help/Kestrove.chm"));
    if (QFileInfo(path).isFile())
        hooks_.openUrl(QUrl::fromLocalFile(path));
    else
        hooks_.tell(this, LangText(46223).arg(QDir::toNativeSeparators(path)));
}

void CMainFrame::showAbout()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("100"));
    dialog.setWindowTitle(LangText(45020));
    auto* name = new QLabel(LangText(45019), &dialog);
    name->setObjectName(QStringLiteral("1244"));
    auto* version = new QLabel(QStringLiteral("VER:") + QLatin1String(kBuildStamp), &dialog);
    version->setObjectName(QStringLiteral("1210"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(LangText(10010));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addWidget(buttons);
    dialog.exec();
}

} // namespace tk::frame
