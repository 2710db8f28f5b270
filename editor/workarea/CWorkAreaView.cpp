// CWorkAreaView: children, layout, the label views' messages and the page.

#include "editor/workarea/CWorkAreaView.h"

#include "editor/view/LabelViewPrintFace.h"
#include "editor/workarea/CRulerView.h"
#include "editor/workarea/CTipsView.h"
#include "model/SettingsStore.h"
#include "platform/language/Language.h"
#include "printing/progress/PrintProgressDialog.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tk {

namespace {

// The program-wide counter of label view ids; never reset.
int gViewIdCounter = 1000;

// A float of a record as a whole number of the settings store: truncated,
// NaN as 0, beyond an int at its limits.
int truncated(float v)
{
    if (!std::isfinite(v))
        return std::isnan(v)
                   ? 0
                   : (v > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min());
    // The literal is rounded to 2147483648 as a float, so the largest value that passes is
    // 2147483520, which fits an int. The conversion at the end would be undefined for anything
    // beyond the int range, hence both limit tests come before it.
    if (v >= 2147483647.0f)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return int(v);
}

// The page setting dialog's record as the defaults of new labels.
void StorePageDefaults(const PageRecord& r)
{
    // The sizes and shifts are floats in the record and lose their fraction here: a width of 99.9
    // is stored as 99, a shift of -2.5 as -2. The fields passed on without truncated() go as the
    // record gives them.
    SetSettingPageWidth(truncated(r.get(PageRecord::LabelWidth)));
    SetSettingPageHeight(truncated(r.get(PageRecord::LabelHeight)));
    SetSettingDpi(r.get(PageRecord::Dpi));
    SetSettingGap(r.get(PageRecord::GapSize));
    SetSettingPageType(r.get(PageRecord::GapKind));
    SetSettingPrintMode1(r.get(PageRecord::Ribbon));
    SetSettingSpeed(r.get(PageRecord::Speed));
    SetSettingDensity(r.get(PageRecord::Density));
    SetSettingPageWidthPI(truncated(r.get(PageRecord::SecondWidth)));
    SetSettingPageHeightPI(truncated(r.get(PageRecord::SecondHeight)));
    SetSettingPagePI(r.get(PageRecord::Orientation));
    SetSettingPrintShiftX(truncated(r.get(PageRecord::ReferenceX)));
    SetSettingPrintShiftY(truncated(r.get(PageRecord::ReferenceY)));
    SetSettingCutterMode(r.get(PageRecord::CutterMode));
    SetSettingCutterNum(r.get(PageRecord::CutterCount));
    SetSettingPrintOffset(r.get(PageRecord::Offset));
}

// A shown child control named by its id.
template <class T> T* child(QWidget* parent, int id)
{
    // The parent owns the control and deletes it. The explicit show() is needed because a child
    // made under a parent that is already visible stays hidden until it is shown.
    auto* w = new T(parent);
    w->setObjectName(QString::number(id));
    w->show();
    return w;
}

} // namespace

// The id the next label view will get. Reading it does not use it up; only AddLabelView advances
// the counter.
int CWorkAreaView::nextViewId()
{
    return gViewIdCounter;
}

CWorkAreaView::CWorkAreaView(QWidget* parent) : QWidget(parent), prompts_(DefaultPrompts())
{
    setObjectName(QStringLiteral("312"));
    receiveMessagesOn(this);
    statusToken_ = print::RegisterStatusReceiver(this);
}

CWorkAreaView::~CWorkAreaView()
{
    // A job still running is waited for: its faces are our views.
    if (runner_)
        runner_->join();
    print::UnregisterStatusReceiver(statusToken_);
    // The views are child widgets and outlive this body: the QWidget destructor deletes them after
    // this class's members are gone. They must have no work area left to send messages to by then.
    for (Entry& e : views_)
        e.view->setWorkAreaWindow(nullptr);
}

// Fills each prompt left empty with the toolkit's own, so that the rest of the class can call all
// three without testing them. Calling an empty std::function would throw.
void CWorkAreaView::setPrompts(Prompts prompts)
{
    const Prompts defaults = DefaultPrompts();
    if (!prompts.saveFileName)
        prompts.saveFileName = defaults.saveFileName;
    if (!prompts.ask)
        prompts.ask = defaults.ask;
    if (!prompts.tell)
        prompts.tell = defaults.tell;
    prompts_ = std::move(prompts);
}

// Builds the children once; a second call returns at once. The label area comes before the first
// view because AddLabelView raises the new container only when that area exists, and the layout
// comes last because it places every child made here.
void CWorkAreaView::OnInitialUpdate()
{
    if (initialised_)
        return;
    const QRect area = InitialLabelArea(size());
    labelArea_ = child<QLabel>(this, 1003);
    labelArea_->setGeometry(area);

    AddLabelView();

    tipArea_ = child<QLabel>(this, 1004);
    tipArea_->setGeometry(area);
    tips_ = new CTipsView(tipArea_);
    tips_->setGeometry(tipArea_->rect());
    tips_->OnInitialUpdate();
    // Replaces the 30000 x 30000 that OnInitialUpdate has just set with a size 10 pixels smaller
    // than the tip area each way. The order matters: the other way round the large size would win.
    tips_->setScrollSizes(tipArea_->width() - 10, tipArea_->height() - 10);
    tips_->show();
    tipArea_->hide();

    // Both rulers start as small squares in the top left corner, one below the other.
    // LayoutWorkArea gives them their real length at the end of this method.
    const auto ruler = [this](RulerOrientation o, int y) {
        auto* r = new CRulerView(this);
        r->setGeometry(0, y, kRulerWidth, kRulerWidth);
        r->OnInitialUpdate();
        r->setOrientation(o);
        r->show();
        return r;
    };
    hRuler_ = ruler(RulerOrientation::Horizontal, 0);
    vRuler_ = ruler(RulerOrientation::Vertical, kRulerWidth);

    bottomBar_ = child<QLabel>(this, 1156);
    showButton_ = child<QPushButton>(this, 1158);
    connect(showButton_, &QPushButton::clicked, this, &CWorkAreaView::ShowLabelArea);
    otherButton_ = child<QPushButton>(this, 1157);
    printerModels_ = child<QLabel>(this, 1162);

    // Set before applyTexts, which does nothing while the flag is off and would leave the buttons
    // without text.
    initialised_ = true;
    ShowPrinterModels();
    applyTexts();
    LayoutWorkArea();
}

void CWorkAreaView::applyTexts()
{
    // A language change can arrive before OnInitialUpdate has made the buttons, whose pointers are
    // null until then.
    if (!initialised_)
        return;
    showButton_->setText(LangText(45014));
    otherButton_->setText(LangText(45015));
    ShowPrinterModels(printers_);
}

void CWorkAreaView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

CLabelView* CWorkAreaView::AddLabelView()
{
    // The view takes the present number and its container that number plus 200: the first view of
    // the program is 1000 in container 1200, the next 1001 in 1201. The counter is shared by all
    // work areas.
    const int id = gViewIdCounter++;
    auto* box = new QWidget(this);
    box->setObjectName(QString::number(id + 200));
    box->setGeometry(0, 0, 100, 100);
    auto* v = new CLabelView(box);
    v->setObjectName(QString::number(id));
    v->setGeometry(0, 0, 100, 100);
    v->setWorkAreaWindow(this);
    v->setTemplateFlag(template_);
    v->OnInitialUpdate();
    v->setActive(false);
    // The filter sits on the viewport because a scroll area's mouse events are delivered there,
    // not to the view itself. eventFilter compares against the same viewport.
    v->viewport()->installEventFilter(this);
    // Ctrl+S in a view saves the label under a name asked for.
    connect(v, &CLabelView::saveAsRequested, this, [this] { SaveAs(); });
    // The entry is added before the flags are updated, so that the new view and the ones already
    // there all learn the new count.
    views_.push_back({box, v});
    updateTwoViewsFlags();
    box->show();
    v->show();
    if (labelArea_)
        box->raise();
    emit labelViewAdded(v);
    emit viewCountChanged(viewCount());
    return v;
}

void CWorkAreaView::RemoveSecondLabelView()
{
    if (views_.size() < 2)
        return;
    // Each document is locked on its own while its page's two-faces field is cleared, so that the
    // label that stays no longer asks for a second face.
    for (int i = 0; i < 2; ++i) {
        LabelDocument& doc = views_[std::size_t(i)].view->document();
        auto lock = doc.lock();
        doc.pageRecord().set(PageRecord::TwoViews, 0);
    }
    // The entry is copied out first, since erase ends the one in the list. The widgets themselves
    // stay alive until deleteLater takes effect.
    Entry second = views_[1];
    views_.erase(views_.begin() + 1);
    // The second view may be the one whose message is being handled: it is
    // destroyed once that is over, and nothing it sends meanwhile arrives.
    second.view->setWorkAreaWindow(nullptr);
    second.view->viewport()->removeEventFilter(this);
    second.container->hide();
    second.container->deleteLater();
    // The remaining view becomes the active one even if the removed view was, and the signals go
    // out only when list and flags agree again.
    views_.front().view->setActive(true);
    updateTwoViewsFlags();
    emit viewCountChanged(viewCount());
    emit activeViewChanged(views_.front().view);
}

void CWorkAreaView::removeViewsAfterFirst()
{
    // Views beyond the second are dropped from the back, without signals; the last step goes
    // through RemoveSecondLabelView, which also clears the page fields and emits them. With four
    // views, two are popped here and the third pass handles the second view.
    while (views_.size() > 1) {
        if (views_.size() == 2) {
            RemoveSecondLabelView();
            break;
        }
        Entry last = views_.back();
        views_.pop_back();
        last.view->setWorkAreaWindow(nullptr);
        last.container->hide();
        last.container->deleteLater();
    }
}

void CWorkAreaView::updateTwoViewsFlags()
{
    for (Entry& e : views_)
        e.view->setTwoViews(views_.size() > 1);
}

CLabelView* CWorkAreaView::view(int index)
{
    return index >= 0 && index < viewCount() ? views_[std::size_t(index)].view : nullptr;
}

std::vector<CLabelView*> CWorkAreaView::labelViews() const
{
    std::vector<CLabelView*> out;
    for (const Entry& e : views_)
        out.push_back(e.view);
    return out;
}

QWidget* CWorkAreaView::container(int index) const
{
    return index >= 0 && index < viewCount() ? views_[std::size_t(index)].container : nullptr;
}

CLabelView* CWorkAreaView::activeView() const
{
    for (const Entry& e : views_)
        if (e.view->isActive())
            return e.view;
    return views_.empty() ? nullptr : views_.front().view;
}

// The containers are placed first because each view then takes its size from its container. Scroll
// position and zoom go back to their start values on every call, and so on every resize too.
void CWorkAreaView::LayoutWorkArea()
{
    if (views_.empty() || !labelArea_)
        return;
    const int count = viewCount();
    const WorkAreaLayout l = ComputeWorkAreaLayout(size(), count);
    labelArea_->clear();
    for (int n = 0; n < count; ++n)
        views_[std::size_t(n)].container->setGeometry(l.containers[std::size_t(n)]);
    for (Entry& e : views_) {
        CLabelView* v = e.view;
        v->setScrollPosition(kInitialScroll);
        v->setZoom(1.0f);
        const QSize c = e.container->size();
        v->setGeometry(0, 0, c.width(), c.height());
        // The view fills its container, but the label is laid out for a size smaller by one ruler
        // width each way: 400 x 300 with 20 pixel rulers gives 380 x 280.
        v->RelayoutForSize(c.width() - kRulerWidth, c.height() - kRulerWidth);
        v->setTwoViews(count > 1);
    }
    tipArea_->clear();
    tipArea_->setGeometry(l.tipArea);
    if (tips_)
        tips_->setGeometry(tipArea_->rect());
    hRuler_->setGeometry(l.horizontalRuler);
    vRuler_->setGeometry(l.verticalRuler);
    bottomBar_->setGeometry(l.bottomBar);
    showButton_->setGeometry(l.showButton);
    otherButton_->setGeometry(l.otherButton);
    printerModels_->setGeometry(l.printerModels);
    // The buttons and the text stand on the bar.
    showButton_->raise();
    otherButton_->raise();
    printerModels_->raise();
}

void CWorkAreaView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (labelArea_ && !views_.empty())
        LayoutWorkArea();
}

void CWorkAreaView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), QColor(200, 200, 200));
}

void CWorkAreaView::ShowPrinterModels(const std::vector<UsbPrinterRecord>& printers)
{
    // applyTexts passes printers_ itself to rebuild the text, which needs no copy. A call without
    // an argument passes a new empty list and so forgets the printers known before.
    if (&printers != &printers_)
        printers_ = printers;
    // Before OnInitialUpdate the list is only stored.
    if (!printerModels_)
        return;
    // Without a printer only the text changes; the views keep the resolution they had.
    if (printers_.empty()) {
        printerModels_->setText(LangText(40204));
        return;
    }
    // Each printer adds one part after the leading text: model "A" at 300 adds ":A-300DPI".
    QString text = LangText(40205);
    for (const UsbPrinterRecord& r : printers_)
        text += QStringLiteral(":%1-%2DPI")
                    .arg(QString::fromStdU16String(r.get(UsbPrinterRecord::Model)))
                    .arg(r.get(UsbPrinterRecord::Dpi));
    printerModels_->setText(text);
    // A resolution of 0 or less is no resolution: the views ignore it.
    const int dpi = printers_.front().get(UsbPrinterRecord::Dpi);
    for (Entry& e : views_)
        e.view->SetPrinterDpi(dpi);
}

void CWorkAreaView::ShowLabelArea()
{
    for (Entry& e : views_)
        e.container->show();
    if (tipArea_)
        tipArea_->hide();
}

// Each ruler takes the point only when the coordinate along its own axis differs. Going from (5,
// 5) to (5, 9) sets the vertical ruler alone, and the horizontal one keeps (5, 5). The rulers do
// not exist while the first view is being set up, and an origin sent then is dropped.
void CWorkAreaView::SetRulerOrigin(int x, int y)
{
    if (!hRuler_)
        return;
    if (hRuler_->origin().x() != x)
        hRuler_->setOrigin(QPoint(x, y));
    if (vRuler_->origin().y() != y)
        vRuler_->setOrigin(QPoint(x, y));
}

void CWorkAreaView::SetRulerScale(float horizontal, float vertical)
{
    if (!hRuler_)
        return;
    hRuler_->setScale(horizontal, vertical);
    vRuler_->setScale(horizontal, vertical);
}

void CWorkAreaView::MarkActiveView(CLabelView* view)
{
    // Only a view of this work area: the pointer came in a message.
    const auto it = std::find_if(views_.begin(), views_.end(),
                                 [view](const Entry& e) { return e.view == view; });
    if (it == views_.end())
        return;
    // activeView() falls back to the first view when no flag is on, so comparing pointers is not
    // enough: the first view would look active already. The second test catches that case, and the
    // signal still goes out.
    const bool changed = activeView() != view || !view->isActive();
    for (Entry& e : views_)
        e.view->setActive(e.view == view);
    if (changed)
        emit activeViewChanged(view);
}

// Lays out only when the count has to change. Its callers lay out again themselves, after the page
// has reached the views.
void CWorkAreaView::setViewCount(bool two)
{
    if (two) {
        if (viewCount() < 2) {
            AddLabelView();
            LayoutWorkArea();
        }
    } else if (viewCount() != 1) {
        RemoveSecondLabelView();
        LayoutWorkArea();
    }
}

void CWorkAreaView::ApplyPageToViews(const CPage& page)
{
    // The page may be the sender's own, which survives its view's removal.
    const CPage copy = page;
    setViewCount(copy.record().get(PageRecord::TwoViews) == 1);
    // The sender has this page already. It is left out either by its active flag or by the address
    // of its page, which is why the reference is still compared although the copy is applied.
    for (Entry& e : views_)
        if (!e.view->isActive() && &e.view->document().page() != &page)
            e.view->ApplyPageRecord(copy);
    LayoutWorkArea();
}

void CWorkAreaView::SetLabelViewCount(bool two)
{
    // Returning early when the count is already right also spares the views the reset of zoom and
    // scroll position that a layout brings.
    if (two ? viewCount() > 1 : viewCount() == 1)
        return;
    if (two)
        AddLabelView();
    else
        RemoveSecondLabelView();
    LayoutWorkArea();
}

void CWorkAreaView::EditPageSettings()
{
    CLabelView* v = activeView();
    if (!v || !pageDialog_)
        return;
    PageRecord page;
    // The dialog works on copies taken under the document's lock. The lock is released before the
    // dialog opens, so it is not held for as long as the user takes.
    std::vector<DbConnectionRecord> connections;
    {
        auto lock = v->document().lock();
        page = v->document().pageRecord();
        connections = v->document().connections().copy();
    }
    const std::optional<PageSettingResult> result = pageDialog_(*v, page, connections);
    if (!result)
        return;
    v->ApplyPageRecord(result->page);
    {
        auto lock = v->document().lock();
        v->document().connections().replace(result->connections);
    }
    setViewCount(result->page.get(PageRecord::TwoViews) == 1);
    if (result->applyToAllLabels) {
        // Taken after the result has gone into the view, so that the other views receive the page
        // as that view now holds it.
        const CPage applied = v->document().page();
        for (Entry& e : views_)
            if (!e.view->isActive() && e.view != v)
                e.view->ApplyPageRecord(applied);
    }
    // The accepted settings become the defaults for new labels whether or not they were applied to
    // all views.
    StorePageDefaults(result->page);
    LayoutWorkArea();
}

void CWorkAreaView::StartOrderNumbering()
{
    for (Entry& e : views_)
        e.view->StartOrderNumbering();
}

bool CWorkAreaView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && hRuler_) {
        // The pointer over a label view: both rulers mark it, in the view's
        // client coordinates.
        for (Entry& e : views_)
            if (watched == e.view->viewport()) {
                const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
                hRuler_->setCursorPoint(p);
                vRuler_->setCursorPoint(p);
                break;
            }
    }
    // The base class filter returns false, so the view still gets the mouse move; the rulers only
    // listen in.
    return QWidget::eventFilter(watched, event);
}

win::LResult CWorkAreaView::onMessage(win::MessageId message, win::WParam wParam,
                                      win::LParam lParam)
{
    switch (message) {
    case win::WM_WA_RULER_ORIGIN: {
        // The parameters carry pointers to the sender's values, which are read here before the
        // message returns and not kept. A null in either one makes the message do nothing.
        const int* x = win::fromWParam<int>(wParam);
        const int* y = win::fromLParam<int>(lParam);
        if (x && y)
            SetRulerOrigin(*x, *y);
        return 0;
    }
    case win::WM_WA_RULER_SCALE: {
        const float* h = win::fromWParam<float>(wParam);
        const float* v = win::fromLParam<float>(lParam);
        if (h && v)
            SetRulerScale(*h, *v);
        return 0;
    }
    case win::WM_WA_RESERVED_2027:
    case win::WM_WA_RESERVED_2029:
        return 0;
    case win::WM_WA_ACTIVE_VIEW:
        MarkActiveView(win::fromWParam<CLabelView>(wParam));
        return 0;
    case win::WM_WA_APPLY_PAGE:
        if (const CPage* page = win::fromWParam<CPage>(wParam))
            ApplyPageToViews(*page);
        return 0;
    case win::WM_WA_START_PRINT:
        ShowPrintProgress();
        return 0;
    case win::WM_WA_VIEW_COUNT:
        // 1 asks for two views, any other value for one.
        SetLabelViewCount(wParam == 1);
        return 0;
    case win::WM_WA_PAGE_SETTING:
        EditPageSettings();
        return 0;
    case win::WM_PRINT_TICK:
        // Every view's part of a page ticks once; the dialog counts pages.
        if (++ticks_ >= viewCount()) {
            ticks_ = 0;
            win::SendMessage(progress_.data(), win::WM_PRINT_TICK, 0, 0);
        }
        return 0;
    case win::WM_PRINT_PROGRESS_READY:
        StartPrintJob(win::fromWParam<PrintProgressDialog>(wParam));
        return 0;
    case win::WM_PRINTER_STATUS:
        // Only lParam is passed on to the dialog; wParam is replaced by 0.
        win::SendMessage(progress_.data(), win::WM_PRINTER_STATUS, 0, lParam);
        return 0;
    default:
        return 0;
    }
}

} // namespace tk
