// CMainFrame: what its commands do. Commands that need a label do nothing
// without an open child; those whose dialogs the program does not have yet
// stay disabled.

#include "app/frame/CMainFrame.h"

#include "app/frame/CommandIds.h"
#include "app/frame/NewLabelPage.h"
#include "editor/view/LabelView.h"
#include "editor/workarea/CChildFrame.h"
#include "editor/workarea/CWorkAreaView.h"
#include "model/Page.h"
#include "platform/language/Language.h"
#include "printing/page/PageDefaults.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace tk::frame {

namespace {

// Commands that want a label open.
constexpr int kNeedLabel[] = {
    cmd::Save,
    cmd::SaveAs,
    cmd::SavePrinterTemplate,
    cmd::Print,
    cmd::Close,
    cmd::Cut,
    cmd::Copy,
    cmd::Paste,
    cmd::Delete,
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

// Commands whose dialogs or view operations the program does not have yet.
constexpr int kNotYet[] = {
    cmd::DatabaseSetting, cmd::ZoomIn,        cmd::ZoomOut,
    cmd::FitWindow,       cmd::RotateLeft90,  cmd::RotateLeft180,
    cmd::RotateLeft1,     cmd::RotateRight90, cmd::Bold,
    cmd::Italic,          cmd::Underline,     cmd::DownloadTemplates,
    cmd::FirmwareUpdate,  cmd::VisitHome,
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
    on(cmd::Close, [this] {
        if (QMdiSubWindow* w = activeChild())
            w->close();
    });
    on(cmd::Exit, [this] { close(); });
    on(cmd::Undo, [this] { forEachView([](CLabelView& v) { v.UndoRedo(UndoDirection::Undo); }); });
    on(cmd::Redo, [this] { forEachView([](CLabelView& v) { v.UndoRedo(UndoDirection::Redo); }); });
    on(cmd::Cut, [this] { forEachView([](CLabelView& v) { v.CutSelection(); }); });
    on(cmd::Copy, [this] { forEachView([](CLabelView& v) { v.CopySelection(); }); });
    on(cmd::Paste, [this] { forEachView([](CLabelView& v) { v.PasteClipboard(); }); });
    on(cmd::Delete, [this] { forEachView([](CLabelView& v) { v.DeleteSelectionWithUndo(); }); });

    const std::pair<int, DrawingTool> tools[] = {
        {cmd::Select, DrawingTool::Select},       {cmd::Text, DrawingTool::Text},
        {cmd::Rectangle, DrawingTool::Rectangle}, {cmd::Line, DrawingTool::Line},
        {cmd::Ellipse, DrawingTool::Ellipse},     {cmd::Picture, DrawingTool::Picture},
        {cmd::Barcode, DrawingTool::Barcode},     {cmd::Rfid, DrawingTool::Rfid},
    };
    for (const auto& [id, tool] : tools)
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

void CMainFrame::updateCommandStates()
{
    CWorkAreaView* area = FindActiveWorkArea();
    const bool busy = area && area->printing();
    for (int id : kNeedLabel)
        action(id)->setEnabled(area && !busy);
    for (int id : kNotYet)
        action(id)->setEnabled(false);
    bool canUndo = false;
    bool canRedo = false;
    if (area && !busy)
        for (CLabelView* v : area->labelViews()) {
            canUndo = canUndo || v->canUndo();
            canRedo = canRedo || v->canRedo();
        }
    action(cmd::Undo)->setEnabled(canUndo);
    action(cmd::Redo)->setEnabled(canRedo);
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
