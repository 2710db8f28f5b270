/*
 * Provides the frame of an attribute dialog: tabs, OK and Cancel, an optional symbol button and a
 * side panel that widens the window. Pages are added first and finishPages is called last, because
 * it applies the tab texts and measures the narrow width on which later widening is based. Pages
 * then steer the dialog through messages for OK, cancel, focus and width. Every OK, from button or
 * page, passes through accept and its name check on the working component.
 */
#include "properties/attrib/CAttribHost.h"

#include "platform/language/Language.h"
#include "properties/attrib/AttribServices.h"
#include "properties/attrib/DataSourceTab.h"
#include "symbol/Symbol.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tk {
namespace {

DataSourcePageFactory& sourcePageFactory()
{
    static DataSourcePageFactory factory;
    return factory;
}

} // namespace

// The dialog takes ownership of the working component and its own copy of the context.
CAttribHost::CAttribHost(std::unique_ptr<CComponentManager> working, int tabControlId,
                         int captionId, bool withSymbolButton, AttribLabelContext context,
                         QWidget* parent)
    : QDialog(parent), working_(std::move(working)), context_(std::move(context)),
      captionId_(captionId), tabs_(new QTabWidget(this)), panelArea_(new QWidget(this)),
      ok_(new QPushButton(this)), cancel_(new QPushButton(this))
{
    receiveMessagesOn(this);
    setModal(true);
    tabs_->setObjectName(QString::number(tabControlId));
    panelArea_->setObjectName(QString::number(kPanelAreaId));
    panelArea_->setFixedWidth(kPanelWidth);
    panelArea_->setLayout(new QVBoxLayout);
    panelArea_->layout()->setContentsMargins(0, 0, 0, 0);
    // While hidden, the panel takes no room in the layout; setWide shows it.
    panelArea_->hide();
    ok_->setObjectName(QString::number(kOkId));
    cancel_->setObjectName(QString::number(kCancelId));
    ok_->setDefault(true);
    cancel_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &CAttribHost::accept);
    connect(cancel_, &QPushButton::clicked, this, &CAttribHost::reject);

    auto* buttons = new QHBoxLayout;
    if (withSymbolButton) {
        symbol_ = new QPushButton(this);
        symbol_->setObjectName(QString::number(kSymbolButtonId));
        symbol_->setAutoDefault(false);
        connect(symbol_, &QPushButton::clicked, this, [] { ShowSymbolDlg(0); });
        buttons->addWidget(symbol_);
    }
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* left = new QVBoxLayout;
    left->addWidget(tabs_);
    left->addLayout(buttons);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addWidget(panelArea_);
}

CAttribHost::~CAttribHost() = default;

void CAttribHost::setDataSourcePageFactory(DataSourcePageFactory factory)
{
    sourcePageFactory() = std::move(factory);
}

int CAttribHost::tabOf(QWidget* page) const
{
    return tabs_->indexOf(page);
}

// Tab texts are matched to tabs by index, so every page must be added here to keep tabTextIds_ in
// step with the tabs. The tab stays blank until applyTexts runs.
void CAttribHost::addPage(QWidget* page, int tabTextId)
{
    tabs_->addTab(page, QString());
    tabTextIds_.push_back(tabTextId);
    // No push button of a page may take Enter from OK.
    for (QPushButton* b : page->findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

// An installed factory takes the place of the built-in page maker; both get the same arguments.
QWidget* CAttribHost::addDataSourcePage(int tabTextId)
{
    QWidget* page =
        sourcePageFactory()
            ? sourcePageFactory()(working_->GetDataSourceList(), context_, *this, panelArea_)
            : makeDataSourcePage(working_->GetDataSourceList(), context_, *this, panelArea_);
    page->setObjectName(QStringLiteral("376"));
    addPage(page, tabTextId);
    return page;
}

// Call it once all pages are in. The search covers nested children, so it also reaches buttons
// added to a page after addPage had looked.
void CAttribHost::finishPages(int startTab)
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b != ok_)
            b->setAutoDefault(false);
    tabs_->setCurrentIndex(startTab);
    applyTexts();
    adjustSize();
    // Must be taken after the texts are set and the size adjusted, and while the panel is hidden,
    // or the narrow width would come out wrong.
    narrowWidth_ = width();
}

void CAttribHost::applyTexts()
{
    if (captionId_ != 0)
        setWindowTitle(LangText(captionId_));
    else
        setWindowTitle(caption_);
    // A tab of text id 0 keeps the fixed text its host gave it.
    for (int i = 0; i < int(tabTextIds_.size()); ++i)
        if (tabTextIds_[std::size_t(i)] != 0)
            tabs_->setTabText(i, LangText(tabTextIds_[std::size_t(i)]));
    ok_->setText(LangText(10010));
    cancel_->setText(LangText(10012));
    if (symbol_)
        symbol_->setText(LangText(30344));
}

// Only the frame's own texts are renewed here; the event then goes on to QDialog.
void CAttribHost::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QDialog::changeEvent(event);
}

// The layout's spacing is included because a visible panel is set apart from the tabs by that gap.
int CAttribHost::wideWidth() const
{
    return narrowWidth_ + kPanelWidth + layout()->spacing();
}

// Both widths derive from narrowWidth_, so repeated calls do not add up, but a width the user
// dragged is lost. The height is kept, and the position is put back after the resize.
void CAttribHost::setWide(bool wide)
{
    wide_ = wide;
    const QPoint at = pos();
    panelArea_->setVisible(wide);
    // The layout's minimum follows the panel before the new width is set.
    layout()->activate();
    resize(wide ? wideWidth() : narrowWidth_, height());
    move(at);
}

// The record is ignored: only the width matters to this host.
void CAttribHost::onPanelRequested(bool wide, DataSourceRecord*)
{
    setWide(wide);
}

void CAttribHost::onFocusedEditChanged(QWidget* edit)
{
    focusedEdit_ = edit;
}

// Returns 1 for a message it handled and 0 for any other. An OK that validation turned down still
// counts as handled.
win::LResult CAttribHost::onMessage(win::MessageId message, win::WParam wParam, win::LParam)
{
    switch (message) {
    case win::WM_PAGE_OK:
        accept();
        return 1;
    case win::WM_PAGE_CANCEL:
        reject();
        return 1;
    // wParam carries the edit's pointer, which is stored without taking ownership.
    case win::WM_DSPAGE_FOCUS:
        onFocusedEditChanged(win::fromWParam<QWidget>(wParam));
        return 1;
    case win::WM_DSPAGE_WIDEN:
        setWide(wParam != 0);
        return 1;
    default:
        return 0;
    }
}

// Names are compared exactly, so "Text1" and "text1" may stand side by side. An empty name is
// never taken, however many components lack one.
bool CAttribHost::nameIsTaken() const
{
    const QString name = QString::fromStdU16String(working_->GetName());
    if (name.isEmpty())
        return false;
    for (const QString& other : context_.otherNames)
        if (other == name)
            return true;
    return false;
}

bool CAttribHost::validate()
{
    if (nameIsTaken()) {
        attrib::warn(this, LangText(30809));
        return false;
    }
    return true;
}

// When validation fails the dialog simply stays open, with the working component as it was.
void CAttribHost::accept()
{
    if (validate())
        QDialog::accept();
}

} // namespace tk
