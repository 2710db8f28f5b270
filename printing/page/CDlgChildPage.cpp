/*
 * Edits the size, orientation, resolution and two-face flags of a page record through spin edits,
 * combos and buttons. Most handlers only set the text of a spin edit; its change report then comes
 * back through onMessage to OnPaperValueChanged, which writes the record. load fills the controls
 * with loading_ set, so that those reports are dropped. Sizes are kept twice, as printable size
 * and as paper size, and writeEdge and OnOrientationChosen keep the two in step. tellHost reads
 * the record, so it has to come after the writing.
 */
#include "printing/page/CDlgChildPage.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "app/controls/CStaticEx.h"
#include "platform/language/Language.h"
#include "platform/records/PageRecord.h"
#include "printing/page/PageMessages.h"
#include "printing/page/PaperSizeTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace tk {

namespace {

// These ids come back in the spin edits' messages and tell the handlers which edit is meant.
constexpr int kWidthId = 1117;
constexpr int kHeightId = 1118;
constexpr int kDpiId = 1120;
// The last entry of the size combo: a size of the user's own.
constexpr int kUserDefinedEntry = int(PaperSizeTable.size());

QString whole(int value)
{
    return QString::number(value);
}

QString oneDecimal(float value)
{
    return QString::asprintf("%0.1f", double(value));
}

QLabel* label(QWidget* parent, const char* id)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(id));
    return l;
}

} // namespace

CDlgChildPage::CDlgChildPage(PageRecord* page, QObject* host, QWidget* parent)
    : QWidget(parent), page_(page), host_(host), width_(new CSpinEditEx(kWidthId, this)),
      height_(new CSpinEditEx(kHeightId, this)), dpi_(new CSpinEditEx(kDpiId, this)),
      size_(new QComboBox(this)), dpiCombo_(new QComboBox(this)), portrait_(new QRadioButton(this)),
      landscape_(new QRadioButton(this)), twoPart_(new QCheckBox(this)),
      applyAll_(new QCheckBox(this)), sizeGroup_(label(this, "1177")),
      widthLabel_(label(this, "1115")), heightLabel_(label(this, "1116")),
      dpiGroup_(label(this, "1178")), dpiLabel_(label(this, "1119"))
{
    receiveMessagesOn(this);
    width_->setObjectName("1117");
    height_->setObjectName("1118");
    dpi_->setObjectName("1120");
    size_->setObjectName("1030");
    dpiCombo_->setObjectName("1031");
    portrait_->setObjectName("1016");
    landscape_->setObjectName("1017");
    twoPart_->setObjectName("1038");
    applyAll_->setObjectName("1037");
    for (CSpinEditEx* e : {width_, height_, dpi_})
        e->edit()->setInputMode(InputMode::UnsignedInteger);
    auto* orientation = new QButtonGroup(this);
    orientation->addButton(portrait_);
    orientation->addButton(landscape_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(sizeGroup_, 0, 0, 1, 2);
    grid->addWidget(size_, 1, 0, 1, 2);
    grid->addWidget(widthLabel_, 2, 0);
    grid->addWidget(width_, 2, 1);
    grid->addWidget(heightLabel_, 3, 0);
    grid->addWidget(height_, 3, 1);
    grid->addWidget(portrait_, 4, 0);
    grid->addWidget(landscape_, 4, 1);
    grid->addWidget(dpiGroup_, 5, 0, 1, 2);
    grid->addWidget(dpiCombo_, 6, 0, 1, 2);
    grid->addWidget(dpiLabel_, 7, 0);
    grid->addWidget(dpi_, 7, 1);
    grid->addWidget(twoPart_, 8, 0);
    grid->addWidget(applyAll_, 8, 1);
    grid->setRowStretch(9, 1);
    for (CSpinEditEx* e : {width_, height_, dpi_})
        e->setMinimumHeight(22);

    // Only what the user does: filling the combos and radios must not write.
    connect(size_, &QComboBox::activated, this, &CDlgChildPage::OnPaperSizeChosen);
    connect(dpiCombo_, &QComboBox::activated, this, &CDlgChildPage::OnDpiChosen);
    connect(landscape_, &QRadioButton::clicked, this, [this] { OnOrientationChosen(true); });
    connect(portrait_, &QRadioButton::clicked, this, [this] { OnOrientationChosen(false); });
    connect(twoPart_, &QCheckBox::clicked, this, &CDlgChildPage::OnTwoPartClicked);
    connect(applyAll_, &QCheckBox::clicked, this, [this](bool on) { applyToAll_ = on ? 1 : 0; });

    // Texts first, then load: the size combo is still empty here, so applyTexts skips its last
    // entry and load adds that one already translated.
    applyTexts();
    load();
}

void CDlgChildPage::applyTexts()
{
    sizeGroup_->setText(LangText(10115));
    widthLabel_->setText(LangText(10116));
    heightLabel_->setText(LangText(10117));
    dpiGroup_->setText(LangText(10118));
    dpiLabel_->setText(LangText(10118));
    twoPart_->setText(LangText(40185));
    applyAll_->setText(LangText(40186));
    landscape_->setText(LangText(10189));
    portrait_->setText(LangText(10190));
    width_->unitLabel()->setText(LangText(30006));
    height_->unitLabel()->setText(LangText(30006));
    dpi_->unitLabel()->setText(QStringLiteral("DPI"));
    // Laid out again once the unit text is set, since its width can change with the language.
    for (CSpinEditEx* e : {width_, height_, dpi_})
        e->RecalcLayout();
    if (size_->count() > kUserDefinedEntry)
        size_->setItemText(kUserDefinedEntry, LangText(30007));
}

void CDlgChildPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

void CDlgChildPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A size of one's own opens with the width to be typed.
    if (focusWidthOnShow_) {
        // Cleared so that hiding and showing the page again does not pull the focus back to the
        // width.
        focusWidthOnShow_ = false;
        width_->edit()->setFocus();
    }
}

// Meant to run once, from the constructor: addItems appends, so a second call would double the
// combo entries.
void CDlgChildPage::load()
{
    // While this is set, onMessage ignores the reports of the SetText calls below. Otherwise
    // opening the page would write the shown, rounded values into the record and message the host.
    loading_ = true;
    const PageRecord& r = *page_;
    (r.get(PageRecord::Orientation) == 1 ? landscape_ : portrait_)->setChecked(true);
    // The paper as entered; a second size that disagrees with the page
    // (never set, as on a new page) is not shown, so OK keeps the page.
    width_->SetText(oneDecimal(EnteredPaperWidth(r)));
    height_->SetText(oneDecimal(EnteredPaperHeight(r)));
    dpi_->SetText(whole(r.get(PageRecord::Dpi)));
    dpi_->Enable(false); // the resolution is chosen with the combo only

    dpiCombo_->addItems(DpiTexts());
    dpiCombo_->setCurrentIndex(DpiEntry(r.get(PageRecord::Dpi)));

    // TwoViews alone decides the box, although a click writes TwoPart as well. applyToAll_ stays 0
    // here, so the second box appears unchecked when the page opens with two faces.
    const bool twoFaces = r.get(PageRecord::TwoViews) == 1;
    twoPart_->setChecked(twoFaces);
    twoPartShown_ = twoFaces ? 1 : 0;
    applyAll_->setVisible(twoFaces);

    size_->addItems(PaperSizeTexts());
    size_->addItem(LangText(30007));
    // A size found in the table locks both edits; any other size selects the last entry and leaves
    // them open for typing.
    if (const auto entry = PaperSizeEntry(r)) {
        size_->setCurrentIndex(*entry);
        width_->Enable(false);
        height_->Enable(false);
    } else {
        size_->setCurrentIndex(kUserDefinedEntry);
        width_->Enable(true);
        height_->Enable(true);
        focusWidthOnShow_ = true;
    }
    loading_ = false;
}

win::LResult CDlgChildPage::onMessage(win::MessageId message, win::WParam wParam, win::LParam)
{
    if (!loading_)
        RouteSpinEditMessage(
            message, wParam, [this](int id) { OnPaperValueChanged(id); },
            [this](int id, bool up) { OnArrow(id, up); });
    return 0;
}

void CDlgChildPage::readOrientation()
{
    page_->set(PageRecord::Orientation, landscape_->isChecked() ? 1 : 0);
}

// Stores one edge in three fields: page and label take the printable length, the second size takes
// the paper length. Portrait with a width of 110 stores 104, 104 and 110; a height of 150 is not
// limited and stores 150 three times.
bool CDlgChildPage::writeEdge(bool width, float value)
{
    PageRecord& r = *page_;
    // The orientation must be in the record before the next line, which uses it to decide which
    // edge is limited.
    readOrientation();
    // True for the edge across the print head: the width in portrait, the height in landscape.
    const bool limited = width == (r.get(PageRecord::Orientation) != 1);
    float second = value;
    float printable = value;
    if (limited) {
        second = std::min(value, kMaxPaperWidthMm);
        printable = std::min(value, kMaxPrintableWidthMm);
    }
    // Compared with the size as entered, not with the printable one: going
    // from 110 to 105 changes the paper even though both print 104 wide.
    const float entered = width ? EnteredPaperWidth(r) : EnteredPaperHeight(r);
    const auto page = width ? PageRecord::PageWidth : PageRecord::PageHeight;
    const auto label = width ? PageRecord::LabelWidth : PageRecord::LabelHeight;
    const auto paper = width ? PageRecord::SecondWidth : PageRecord::SecondHeight;
    // Taken before the writes below, which would make it true every time. The fields are compared
    // as well as the entered size, because a stale second size can hide behind an entered size
    // that looks right.
    const bool same = entered == second && r.get(page) == printable && r.get(label) == printable &&
                      r.get(paper) == second;
    r.set(page, printable);
    r.set(label, printable);
    r.set(paper, second);
    // A typed 120 is shown as 115. If that text is reported in turn, the record already holds 115
    // and 104, so writeEdge finds no change and the round ends there.
    if (value > second) // the text shows the widest paper taken
        (width ? width_ : height_)->SetText(whole(int(kMaxPaperWidthMm)));
    return !same;
}

void CDlgChildPage::OnPaperValueChanged(int id)
{
    if (id == kDpiId) {
        page_->set(PageRecord::Dpi, dpi_->GetIntValue(-65535));
        return;
    }
    if (id != kWidthId && id != kHeightId)
        return;
    // -65535 lies below the smallest edge, so an edit that yields it is dropped by the test below.
    const int v = (id == kWidthId ? width_ : height_)->GetIntValue(-65535);
    // An empty edit or a size below 1 mm leaves the page as it was.
    if (v < kMinPageEdgeMm)
        return;
    // The host hears only of real changes; retyping the same size sends nothing.
    if (writeEdge(id == kWidthId, float(v)))
        tellHost(win::WM_PAGE_PREVIEW_RESIZED);
}

// Steps the width or height by one arrow click; the resolution has no arrows to follow, so its id
// is ignored.
void CDlgChildPage::OnArrow(int id, bool up)
{
    if (id != kWidthId && id != kHeightId)
        return;
    CSpinEditEx* e = id == kWidthId ? width_ : height_;
    const int now = e->GetIntValue(-65535);
    // The down arrow stops at the smallest page edge.
    const int step = StepSpinValue(now, up);
    const int v = up ? step : std::max(kMinPageEdgeMm, step);
    e->SetText(whole(v)); // the change report writes the record
    // Sent for up even when writeEdge finds nothing new, as at the widest paper. A down step
    // relies on the change report alone.
    if (up)
        tellHost(win::WM_PAGE_PREVIEW_CHANGED);
}

// Swaps the edges if needed and writes all six size fields itself. Portrait 50 x 80 turned to
// landscape shows 80 x 50 and stores 80 for the width and 50 for the height.
void CDlgChildPage::OnOrientationChosen(bool landscape)
{
    PageRecord& r = *page_;
    readOrientation();
    // Both values are read before any text changes, since the swap below overwrites the edits. An
    // empty or zero edit counts as the smallest edge, so the record gets no size below it.
    const int w = std::max(kMinPageEdgeMm, width_->GetIntValue(-65535));
    const int h = std::max(kMinPageEdgeMm, height_->GetIntValue(-65535));
    // Landscape lays the paper's long side across, portrait down; the
    // shorter side is the one across the print head.
    if (landscape ? h > w : w > h) {
        width_->SetText(whole(h));
        height_->SetText(whole(w));
    }
    const float smaller = float(std::min(w, h));
    const float larger = float(std::max(w, h));
    const bool across = !landscape; // the width is the shorter side
    // Writes one edge whole: the printable length into page and label, the paper length into the
    // second size. These writes replace what the reports of the swapped texts may have stored.
    // With 110 x 150 the long edge gets 150 throughout, the short one 104 printable and 110 paper.
    const auto set = [&r](bool width, float printable, float paper) {
        r.set(width ? PageRecord::PageWidth : PageRecord::PageHeight, printable);
        r.set(width ? PageRecord::LabelWidth : PageRecord::LabelHeight, printable);
        r.set(width ? PageRecord::SecondWidth : PageRecord::SecondHeight, paper);
    };
    set(!across, larger, larger);
    set(across, std::min(smaller, kMaxPrintableWidthMm), std::min(smaller, kMaxPaperWidthMm));
    // The short edge shows the limit once it reaches it: 130 x 150 reads 115 x 150 afterwards.
    if (smaller >= kMaxPaperWidthMm)
        (across ? width_ : height_)->SetText(whole(int(kMaxPaperWidthMm)));
    tellHost(win::WM_PAGE_PREVIEW_CHANGED);
}

void CDlgChildPage::OnPaperSizeChosen(int index)
{
    // The user's own size opens both edits and starts at 72 x 76; the change reports carry these
    // values into the record.
    if (index == kUserDefinedEntry) {
        width_->Enable(true);
        width_->SetText(QStringLiteral("72"));
        width_->edit()->setFocus();
        height_->Enable(true);
        height_->SetText(QStringLiteral("76"));
        return;
    }
    // The size is parsed from the entry's own text. If that text does not split in two, the edits
    // and the record stay as they were.
    const auto parts = SplitPaperSizeText(size_->itemText(index));
    if (!parts)
        return;
    width_->SetText(parts->first);
    height_->SetText(parts->second);
    width_->Enable(false);
    height_->Enable(false);
}

void CDlgChildPage::OnDpiChosen(int index)
{
    // Cuts the unit off, so an entry reading 300DPI leaves 300; a text without DPI is taken whole.
    QString text = dpiCombo_->itemText(index);
    const qsizetype at = text.indexOf(QStringLiteral("DPI"));
    if (at >= 0)
        text.truncate(at);
    dpi_->SetText(text); // the change report sets the resolution
}

void CDlgChildPage::OnTwoPartClicked()
{
    const bool on = twoPart_->isChecked();
    // Both flags move together, so the record never says two views without two parts after a
    // click.
    page_->set(PageRecord::TwoViews, on ? 1 : 0);
    page_->set(PageRecord::TwoPart, on ? 1 : 0);
    twoPartShown_ = on ? 1 : 0;
    // Two faces go to every label by default; the box shows that choice.
    applyToAll_ = on ? 1 : 0;
    // setChecked does not emit clicked, so the box's own handler does not run; that is why
    // applyToAll_ is set by hand above.
    applyAll_->setChecked(on);
    applyAll_->setVisible(on);
}

void CDlgChildPage::tellHost(win::MessageId message)
{
    // Sends the printable page size, not the paper: a portrait width of 110 goes out as 104.
    const PageRecord& r = *page_;
    win::SendMessage(host_, message, win::WParam(TruncatedMm(r.get(PageRecord::PageWidth))),
                     win::LParam(TruncatedMm(r.get(PageRecord::PageHeight))));
}

} // namespace tk
