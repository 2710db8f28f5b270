/*
 * Edits the stepping fields of one DbConnectionRecord, which bind hands in and the page writes to
 * directly. fill copies the record into the controls with signals blocked; the other way, a spin
 * edit reports its control id by message and store writes the matching field. The arrows do not
 * touch the record themselves: stepBy writes the edit, and the change this causes leads to store.
 * Without a record the controls are disabled and changes go nowhere.
 */
#include "properties/database/CDlgDbPrintSetting.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "app/controls/SpinValue.h"
#include "properties/SteppingFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace tk {

namespace {

// A sign and the ten digits of the widest 32-bit number.
constexpr int kNumberChars = 11;

CSpinEditEx* numberEdit(int id, InputMode mode, QWidget* parent)
{
    auto* spin = new CSpinEditEx(id, parent);
    spin->edit()->setInputMode(mode);
    // "-2147483648" takes all 11 characters. This limits the length only: 99999999999 fits as
    // well, so the range of the value is left to ReadSpinInt.
    spin->edit()->setMaxLength(kNumberChars);
    spin->RecalcLayout();
    return spin;
}

} // namespace

CDlgDbPrintSetting::CDlgDbPrintSetting(QWidget* parent)
    : QWidget(parent), fields_(new SteppingFields(this)),
      current_(numberEdit(1105, InputMode::UnsignedInteger, fields_)),
      frequency_(numberEdit(1109, InputMode::UnsignedInteger, fields_)),
      step_(numberEdit(1107, InputMode::UnsignedInteger, fields_)),
      limit_(numberEdit(1093, InputMode::SignedInteger, fields_)),
      resetValue_(numberEdit(1111, InputMode::UnsignedInteger, fields_)),
      direction_(new QComboBox(fields_)), autoReset_(new QCheckBox(fields_))
{
    // The page's margins around the grid.
    (new QVBoxLayout(this))->addWidget(fields_);
    using Row = SteppingFields::Row;
    fields_->place({{Row::Current, current_},
                    {Row::Direction, direction_},
                    {Row::Frequency, frequency_},
                    {Row::Step, step_},
                    {Row::AutoReset, autoReset_},
                    {Row::ResetLimit, limit_},
                    {Row::ResetValue, resetValue_}});
    QGridLayout* grid = fields_->grid();
    // The stretch goes to the empty row below the last one, so the filled rows stay together at
    // the top.
    grid->setRowStretch(grid->rowCount(), 1);
    for (CSpinEditEx* s : {current_, frequency_, step_, limit_, resetValue_})
        s->setMinimumHeight(24);

    // Index 0 is stored as 1 and index 1 as -1; the index -1 of a combo with nothing selected is
    // ignored.
    connect(direction_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (record_ && index >= 0)
            record_->set(DbConnectionRecord::Direction, index == 0 ? 1 : -1);
    });
    connect(autoReset_, &QCheckBox::toggled, this, [this](bool on) {
        if (record_)
            record_->set(DbConnectionRecord::AutoReset, on ? 1 : 0);
    });
    receiveMessagesOn(this);
    applyTexts();
    fill();
}

// Gives null for an id that none of the five edits has; stepBy and store rely on this to ignore
// such messages.
CSpinEditEx* CDlgDbPrintSetting::spin(int controlId) const
{
    for (CSpinEditEx* s : {current_, frequency_, step_, limit_, resetValue_})
        if (s->controlId() == controlId)
            return s;
    return nullptr;
}

// Only the pointer is kept, so the record must outlive the binding; bind(nullptr) ends it,
// emptying the edits and disabling the controls.
void CDlgDbPrintSetting::bind(DbConnectionRecord* record)
{
    record_ = record;
    fill();
}

void CDlgDbPrintSetting::fill()
{
    using R = DbConnectionRecord;
    const std::pair<CSpinEditEx*, I32Field> edits[] = {{current_, R::CurrentRecord},
                                                       {frequency_, R::ChangeFrequency},
                                                       {step_, R::Step},
                                                       {limit_, R::ResetLimit},
                                                       {resetValue_, R::ResetValue}};
    for (const auto& [spin, field] : edits) {
        // The edit's signals are held back while it is filled, so that a value shown is not
        // mistaken for one typed.
        const QSignalBlocker blocker(spin->edit());
        spin->SetText(record_ ? QString::number(record_->get(field)) : QString());
        spin->Enable(record_ != nullptr);
    }
    const QSignalBlocker b1(direction_);
    const QSignalBlocker b2(autoReset_);
    // Only -1 selects the second entry; any other value, 0 included, shows the first without
    // changing the record.
    direction_->setCurrentIndex(record_ && record_->get(R::Direction) == -1 ? 1 : 0);
    autoReset_->setChecked(record_ && record_->get(R::AutoReset) != 0);
    direction_->setEnabled(record_ != nullptr);
    autoReset_->setEnabled(record_ != nullptr);
}

win::LResult CDlgDbPrintSetting::onMessage(win::MessageId message, win::WParam wParam, win::LParam)
{
    if (message == win::WM_SPINEDIT_CHANGED)
        store(int(wParam));
    else if (message == win::WM_SPINEDIT_UP || message == win::WM_SPINEDIT_DOWN)
        stepBy(int(wParam), message == win::WM_SPINEDIT_UP ? 1 : -1);
    return 0;
}

void CDlgDbPrintSetting::stepBy(int controlId, int delta)
{
    CSpinEditEx* spin = this->spin(controlId);
    if (!record_ || !spin)
        return;
    // The arrows write the next value into the edit, which stores it as
    // typed text is stored; only the limit goes below 0.
    const int minimum = controlId == 1093 ? INT_MIN : 0;
    const long long value = ReadSpinInt(spin->text().toStdU16String(), minimum).value;
    // The sum is made in long long, so the up arrow at 2147483647 gives 2147483648 and is clamped
    // back instead of overflowing. The down arrow at 0 stays at 0, except in 1093, where it gives
    // -1.
    const long long next = std::clamp<long long>(value + delta, minimum, INT_MAX);
    spin->SetText(QString::number(next));
}

void CDlgDbPrintSetting::store(int controlId)
{
    CSpinEditEx* spin = this->spin(controlId);
    if (!record_ || !spin)
        return;
    const std::u16string text = spin->text().toStdU16String();
    // Half-typed numbers store nothing: the user may be on the way to "-5".
    if (text.empty() || text == u"-")
        return;
    const bool isSigned = controlId == 1093;
    const SpinReading<int> read = ReadSpinInt(text, isSigned ? INT_MIN : 0);
    using R = DbConnectionRecord;
    switch (controlId) {
    // The current record and the frequency return before the rewrite below, so their edits keep
    // the text just as typed, while the record gets the number read from it.
    case 1105:
        record_->set(R::CurrentRecord, read.value);
        return;
    case 1109:
        record_->set(R::ChangeFrequency, read.value);
        return;
    case 1107:
        record_->set(R::Step, read.value);
        break;
    case 1093:
        record_->set(R::ResetLimit, read.value);
        break;
    case 1111:
        record_->set(R::ResetValue, read.value);
        break;
    default:
        return;
    }
    // The step, the limit and the reset value show the number they hold:
    // "007" becomes "7", with the caret at its end.
    if (read.rewrite)
        spin->SetText(QString::fromStdU16String(*read.rewrite));
}

void CDlgDbPrintSetting::applyTexts()
{
    fields_->applyTexts();
}

void CDlgDbPrintSetting::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

} // namespace tk
