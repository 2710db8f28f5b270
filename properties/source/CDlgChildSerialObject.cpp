/*
 * Edits a counter source and previews the values that follow the current one. Each control has a
 * handler that asks writable() for the record, stores its one field and then refreshes the
 * preview. The preview steps a copy of the record, so looking ahead never advances the real
 * counter. During loading the handlers do nothing, and load() refreshes the preview once at the
 * end.
 */
#include "properties/source/CDlgChildSerialObject.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "platform/datasource/Counter.h"
#include "platform/language/Language.h"
#include "properties/SteppingFields.h"
#include "properties/source/SourcePageText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tk {

using namespace sourcepage;

namespace {

// The value and reset texts hold 128 units with the terminator.
constexpr int kTextUnits = 127;

} // namespace

// The stepping fields widget is created first because it is the parent of the other controls.
CDlgChildSerialObject::CDlgChildSerialObject(QWidget* parent)
    : SourceSubPage(parent), fields_(new SteppingFields(this)),
      value_(new CSpinEditEx(1105, fields_)), limit_(new CEditEx(fields_)),
      reset_(new CEditEx(fields_)), direction_(new QComboBox(fields_)), step_(new CEditEx(fields_)),
      frequency_(new CEditEx(fields_)), autoReset_(new QCheckBox(fields_)),
      keepLength_(new QCheckBox(fields_)), next_(new QLabel(fields_)),
      nextLabel_(new QLabel(fields_))
{
    keepLength_->setObjectName("1110");
    next_->setObjectName("nextValues");
    nextLabel_->setObjectName("nextLabel");
    value_->edit()->setMaxLength(kTextUnits);
    value_->RecalcLayout();
    limit_->setMaxLength(kTextUnits);
    reset_->setMaxLength(kTextUnits);
    // A step may be typed with a sign, a frequency may not.
    step_->setInputMode(InputMode::SignedInteger);
    frequency_->setInputMode(InputMode::UnsignedInteger);

    // The page's margins around the grid.
    (new QVBoxLayout(this))->addWidget(fields_);
    using Row = SteppingFields::Row;
    fields_->place({{Row::Current, value_},
                    {Row::Direction, direction_},
                    {Row::Step, step_},
                    {Row::Frequency, frequency_},
                    {Row::AutoReset, autoReset_},
                    {Row::ResetLimit, limit_},
                    {Row::ResetValue, reset_}},
                   keepLength_);
    QGridLayout* grid = fields_->grid();
    // The row count is read after place() has filled the grid, so the preview lands below the rows
    // already there.
    const int nextRow = grid->rowCount();
    grid->addWidget(nextLabel_, nextRow, 0);
    grid->addWidget(next_, nextRow, 1);

    // The helper lives only as long as the constructor, so the connected handler captures the
    // field by value. It also fetches the record on each change, since retyping the source
    // replaces it.
    auto text = [this](CEditEx* edit, Text16Field field) {
        connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& t) {
            if (auto* c = writable<SerialSourceRecord>()) {
                c->set(field, fromQt(t));
                showNextValues();
            }
        });
    };
    text(value_->edit(), SerialSourceRecord::CurrentValue);
    text(limit_, SerialSourceRecord::ResetLimitText);
    text(reset_, SerialSourceRecord::ResetValueText);
    // Text without a leading integer is stored as 0, so clearing the edit writes 0.
    auto number = [this](CEditEx* edit, I32Field field) {
        connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& t) {
            if (auto* c = writable<SerialSourceRecord>()) {
                c->set(field, intOf(t));
                showNextValues();
            }
        });
    };
    number(step_, SerialSourceRecord::Step);
    number(frequency_, SerialSourceRecord::ChangeFrequency);
    auto check = [this](QCheckBox* box, I32Field field) {
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            if (auto* c = writable<SerialSourceRecord>()) {
                c->set(field, on ? 1 : 0);
                showNextValues();
            }
        });
    };
    check(autoReset_, SerialSourceRecord::AutoReset);
    check(keepLength_, SerialSourceRecord::KeepLength);
    connect(direction_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means that no entry is selected, and the stored direction is then kept.
        if (auto* c = writable<SerialSourceRecord>(); c && index >= 0) {
            c->set(SerialSourceRecord::Direction,
                   index == 0 ? SerialSourceRecord::kUp : SerialSourceRecord::kDown);
            showNextValues();
        }
    });
    // The arrows do not change the value: it changes only by typing.
    applyTexts();
}

// Unlike writable(), this also returns the record while the page is loading. load() and the
// preview it ends with depend on that. The result is null when the page is unbound or the source
// is of another type.
SerialSourceRecord* CDlgChildSerialObject::counter() const
{
    return source() ? source()->typedAs<SerialSourceRecord>() : nullptr;
}

void CDlgChildSerialObject::load()
{
    const SerialSourceRecord* c = counter();
    if (!c) {
        next_->clear();
        return;
    }
    value_->SetText(toQt(c->get(SerialSourceRecord::CurrentValue)));
    step_->setText(decimal(c->get(SerialSourceRecord::Step)));
    frequency_->setText(decimal(c->get(SerialSourceRecord::ChangeFrequency)));
    limit_->setText(toQt(c->get(SerialSourceRecord::ResetLimitText)));
    reset_->setText(toQt(c->get(SerialSourceRecord::ResetValueText)));
    // A stored direction other than kUp shows as the second entry. Showing it does not change the
    // record.
    direction_->setCurrentIndex(
        c->get(SerialSourceRecord::Direction) == SerialSourceRecord::kUp ? 0 : 1);
    autoReset_->setChecked(c->get(SerialSourceRecord::AutoReset) != 0);
    keepLength_->setChecked(c->get(SerialSourceRecord::KeepLength) != 0);
    // The handlers fired by the lines above found no writable record and skipped their refresh, so
    // the preview is built here from the complete record.
    showNextValues();
}

QString CDlgChildSerialObject::nextValues() const
{
    return next_->text();
}

void CDlgChildSerialObject::showNextValues()
{
    const SerialSourceRecord* c = counter();
    if (!c) {
        next_->clear();
        return;
    }
    // Steps a copy: the page only shows what printing will do.
    SerialSourceRecord copy = *c;
    QStringList values;
    // Each pass steps the same copy further, so the values build on one another and the current
    // value itself is not listed. If the steps turn 5 into 6, 6 into 7 and 7 into 8, the label
    // reads "6 7 8".
    for (int i = 0; i < kShownSteps; ++i) {
        ds::stepCounter(copy);
        values << toQt(copy.get(SerialSourceRecord::CurrentValue));
    }
    next_->setText(values.join(u' '));
}

void CDlgChildSerialObject::applyTexts()
{
    nextLabel_->setText(LangText(30627));
    keepLength_->setText(LangText(30417));
    fields_->applyTexts();
}

} // namespace tk
