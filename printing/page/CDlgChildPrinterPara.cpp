/*
 * Edits the printer parameters of a page record owned by the host, writing through page_ as the
 * user works. Combo choices arrive as Qt signals and are written by their own slots, while the
 * spin edits report by messages that onMessage routes by control id to OnValueChanged or OnArrow.
 * An arrow only changes the text; the change report that follows does the writing. load() fills
 * the controls with loading_ set, which makes onMessage drop the reports it causes. After a write
 * from the user, pageChanged tells the host.
 */
#include "printing/page/CDlgChildPrinterPara.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "app/controls/CStaticEx.h"
#include "app/controls/SpinValue.h"
#include "platform/language/Language.h"
#include "platform/records/PageRecord.h"
#include "printing/page/PageMessages.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace tk {

namespace {

constexpr int kGapId = 1122;
constexpr int kDensityId = 1123;
constexpr int kOffsetId = 1124;
constexpr int kSpeedId = 1125;
constexpr int kOriginXId = 1126;
constexpr int kOriginYId = 1127;
constexpr int kCutEveryId = 1261;
// The cutter entry that cuts after a number of labels.
constexpr int kCutEachLabel = 1;

QString whole(int value)
{
    return QString::number(value);
}

QString twoDecimals(float value)
{
    return QString::fromStdU16String(FormatSpinFloat(value, 2));
}

// The combo's entry for a stored index; none (-1) for a value it lacks.
void selectStored(QComboBox* combo, std::int32_t value)
{
    // In a combo of three entries a stored 2 selects the last one, while a stored 3 leaves the
    // combo blank. The record keeps its 3 until the user picks an entry, because selecting from
    // code does not emit activated.
    combo->setCurrentIndex(value >= 0 && value < combo->count() ? int(value) : -1);
}

} // namespace

CDlgChildPrinterPara::CDlgChildPrinterPara(PageRecord* page, QWidget* parent)
    : QWidget(parent), page_(page), paperType_(new QComboBox(this)),
      printMode_(new QComboBox(this)), cutter_(new QComboBox(this)),
      gap_(new CSpinEditEx(kGapId, this)), density_(new CSpinEditEx(kDensityId, this)),
      offset_(new CSpinEditEx(kOffsetId, this)), speed_(new CSpinEditEx(kSpeedId, this)),
      originX_(new CSpinEditEx(kOriginXId, this)), originY_(new CSpinEditEx(kOriginYId, this)),
      cutEvery_(new CSpinEditEx(kCutEveryId, this)), cutEveryLabel_(new QLabel(this))
{
    receiveMessagesOn(this);
    paperType_->setObjectName("1030");
    printMode_->setObjectName("1031");
    cutter_->setObjectName("1032");
    cutEveryLabel_->setObjectName("1260");
    // The input mode decides what can be typed: only the feed offset and the origin take a sign,
    // and only the origin takes decimals. The object name repeats the control id, so both come
    // from the same constant.
    const std::pair<CSpinEditEx*, InputMode> edits[] = {
        {gap_, InputMode::UnsignedInteger},     {density_, InputMode::UnsignedInteger},
        {offset_, InputMode::SignedInteger},    {speed_, InputMode::UnsignedInteger},
        {originX_, InputMode::SignedDecimal},   {originY_, InputMode::SignedDecimal},
        {cutEvery_, InputMode::UnsignedInteger}};
    for (const auto& [edit, mode] : edits) {
        edit->setObjectName(QString::number(edit->controlId()));
        edit->edit()->setInputMode(mode);
        edit->setMinimumHeight(22);
    }
    // The origin is typed; it has no arrows.
    originX_->spinButton()->hide();
    originY_->spinButton()->hide();
    // The entries are added empty and must exist before the two calls at the end: applyTexts only
    // renames entries by index, and selectStored compares the stored value with the entry count.
    for (int i = 0; i < 3; ++i)
        paperType_->addItem(QString());
    for (int i = 0; i < 2; ++i)
        printMode_->addItem(QString());
    for (int i = 0; i < 3; ++i)
        cutter_->addItem(QString());

    // Runs parallel to labels_ and to the text ids in applyTexts; all three need the same length
    // and order.
    const char* ids[] = {"1193", "1194", "1195", "1196", "1197", "1198", "1199", "1200", "1201"};
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setObjectName(QString::fromLatin1(ids[i]));
    }
    auto* grid = new QGridLayout(this);
    // Row order is display order, not label order: the cutter's label is the last in labels_ but
    // stands in the third row.
    QWidget* rows[][2] = {{labels_[0], paperType_}, {labels_[1], printMode_},
                          {labels_[8], cutter_},    {labels_[2], gap_},
                          {labels_[3], density_},   {labels_[4], speed_},
                          {labels_[5], offset_},    {labels_[6], originX_},
                          {labels_[7], originY_},   {cutEveryLabel_, cutEvery_}};
    int row = 0;
    for (auto& r : rows) {
        grid->addWidget(r[0], row, 0);
        grid->addWidget(r[1], row, 1);
        ++row;
    }
    grid->setRowStretch(row, 1);
    // Cutting after a number of labels is not offered: the count stays
    // hidden, and is one label.
    cutEveryLabel_->hide();
    cutEvery_->hide();

    // Only what the user does: filling the combos must not write.
    connect(paperType_, &QComboBox::activated, this, &CDlgChildPrinterPara::OnPaperTypeChosen);
    connect(printMode_, &QComboBox::activated, this, &CDlgChildPrinterPara::OnPrintModeChosen);
    connect(cutter_, &QComboBox::activated, this, &CDlgChildPrinterPara::OnCutterChosen);

    applyTexts();
    // Comes last, once every control exists and the combos have their entries.
    load();
}

void CDlgChildPrinterPara::applyTexts()
{
    // One text id for each entry of labels_, in the same order; the last one, for the cutter,
    // falls outside the run of the others.
    const int labelIds[] = {10145, 10146, 10147, 10148, 10149, 10150, 10151, 10152, 10181};
    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->setText(LangText(labelIds[i]));
    paperType_->setItemText(0, LangText(10142));
    paperType_->setItemText(1, LangText(10143));
    paperType_->setItemText(2, LangText(10144));
    printMode_->setItemText(0, LangText(10153));
    printMode_->setItemText(1, LangText(10154));
    cutter_->setItemText(0, LangText(10182));
    cutter_->setItemText(1, LangText(10183));
    cutter_->setItemText(2, LangText(10184));
    for (CSpinEditEx* e : {gap_, offset_, originX_, originY_})
        e->unitLabel()->setText(LangText(30006));
    cutEvery_->unitLabel()->setText(LangText(30008));
    // Done after the unit texts are set, so that each edit is laid out with its current unit.
    // Density and speed get no unit text here but are laid out again as well.
    for (CSpinEditEx* e : {gap_, density_, offset_, speed_, originX_, originY_, cutEvery_})
        e->RecalcLayout();
}

void CDlgChildPrinterPara::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

void CDlgChildPrinterPara::load()
{
    // Each SetText below can raise a change report. While this flag is set onMessage ignores them,
    // so opening the page does not write rounded or capped values back into the record.
    loading_ = true;
    const PageRecord& r = *page_;
    selectStored(paperType_, r.get(PageRecord::GapKind));
    selectStored(printMode_, r.get(PageRecord::Ribbon));
    selectStored(cutter_, r.get(PageRecord::CutterMode));
    gap_->SetText(whole(r.get(PageRecord::GapSize)));
    density_->SetText(whole(r.get(PageRecord::Density)));
    speed_->SetText(whole(r.get(PageRecord::Speed)));
    offset_->SetText(whole(r.get(PageRecord::Offset)));
    originX_->SetText(twoDecimals(r.get(PageRecord::ReferenceX)));
    originY_->SetText(twoDecimals(r.get(PageRecord::ReferenceY)));
    // Shows 1 whatever count the record holds; the stored count is replaced only when a cutter
    // entry is chosen or the edit itself reports a change.
    cutEvery_->SetText(QStringLiteral("1"));
    cutEvery_->Enable(r.get(PageRecord::CutterMode) == kCutEachLabel);
    loading_ = false;
}

void CDlgChildPrinterPara::OnPaperTypeChosen(int index)
{
    page_->set(PageRecord::GapKind, index);
    // A gap or a black mark is 2 mm unless the user says otherwise.
    gap_->SetText(index == 0 ? QStringLiteral("0") : QStringLiteral("2"));
    // Reads the size back from the edit, so the record and the text agree: entry 0 stores 0,
    // entries 1 and 2 store 2. A size typed earlier is overwritten by each choice of paper type,
    // even when the same entry is chosen again.
    page_->set(PageRecord::GapSize, gap_->GetIntValue(-65535));
    emit pageChanged();
}

void CDlgChildPrinterPara::OnPrintModeChosen(int index)
{
    page_->set(PageRecord::Ribbon, index);
    emit pageChanged();
}

void CDlgChildPrinterPara::OnCutterChosen(int index)
{
    cutEvery_->Enable(index == kCutEachLabel);
    page_->set(PageRecord::CutterMode, index);
    // The count is written along with the mode, and never below 1: an edit that yields 0 or a
    // negative number stores 1.
    page_->set(PageRecord::CutterCount, std::max(1, cutEvery_->GetIntValue(-65535)));
    emit pageChanged();
}

win::LResult CDlgChildPrinterPara::onMessage(win::MessageId message, win::WParam wParam,
                                             win::LParam)
{
    // Handles reports only outside load(). The id passed on is the control id given to each edit
    // in the constructor, which is why the switches below use the same constants.
    if (!loading_)
        RouteSpinEditMessage(
            message, wParam, [this](int id) { OnValueChanged(id); },
            [this](int id, bool up) { OnArrow(id, up); });
    return 0;
}

void CDlgChildPrinterPara::OnValueChanged(int id)
{
    PageRecord& r = *page_;
    // Limits a value to its ceiling: the text then shows the ceiling.
    const auto capped = [](CSpinEditEx* e, int ceiling) {
        // With the density ceiling of 15, a typed 12 is returned untouched, while a typed 20
        // changes the text to 15 and returns 15, so the record does not receive the 20. There is
        // no lower limit here; OnArrow applies its own.
        const int v = e->GetIntValue(-65535);
        if (v <= ceiling)
            return v;
        e->SetText(whole(ceiling));
        return ceiling;
    };
    switch (id) {
    case kGapId:
        r.set(PageRecord::GapSize, gap_->GetIntValue(-65535));
        break;
    case kDensityId:
        r.set(PageRecord::Density, capped(density_, kMaxDensity));
        break;
    case kSpeedId:
        r.set(PageRecord::Speed, capped(speed_, kMaxSpeed));
        break;
    case kOffsetId:
        r.set(PageRecord::Offset, offset_->GetIntValue(-65535));
        break;
    case kOriginXId:
        // Read with two decimals, matching the two that load() shows.
        r.set(PageRecord::ReferenceX, originX_->GetFloatValue(2));
        break;
    case kOriginYId:
        r.set(PageRecord::ReferenceY, originY_->GetFloatValue(2));
        break;
    case kCutEveryId: {
        const int v = cutEvery_->GetIntValue(-65535);
        // Typing 0 puts 1 into the edit and leaves without writing or signalling. The report for
        // the new text comes back here with v at 1, passes this test and is stored.
        if (v < 1) {
            cutEvery_->SetText(QStringLiteral("1"));
            return; // the change report of "1" writes it
        }
        r.set(PageRecord::CutterCount, v);
        break;
    }
    default:
        // An unknown id changes nothing, so it must not reach the signal below.
        return;
    }
    emit pageChanged();
}

void CDlgChildPrinterPara::OnArrow(int id, bool up)
{
    // The floor applies to arrow steps only: gap, density and speed stop at 0, the cut count at 1,
    // and the feed offset may go negative.
    CSpinEditEx* e = nullptr;
    int floor = 0;
    bool hasFloor = true;
    switch (id) {
    case kGapId:
        e = gap_;
        break;
    case kDensityId:
        e = density_;
        break;
    case kSpeedId:
        e = speed_;
        break;
    case kCutEveryId:
        e = cutEvery_;
        floor = 1;
        break;
    case kOffsetId:
        e = offset_;
        hasFloor = false;
        break;
    default:
        return; // the origin has no arrows
    }
    const int now = e->GetIntValue(-65535);
    int v = StepSpinValue(now, up);
    // If a step down from a gap of 0 gives a negative value, the edit stays at 0. For the feed
    // offset the negative value is kept.
    if (hasFloor)
        v = std::max(v, floor);
    e->SetText(whole(v)); // the change report applies the ceilings and writes
}

} // namespace tk
