#include "properties/source/CDlgChildSerialObject.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "platform/datasource/Counter.h"
#include "platform/language/Language.h"
#include "properties/SteppingTexts.h"
#include "properties/source/SourcePageText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace tk {

using namespace sourcepage;

namespace {

// The value and reset texts hold 128 units with the terminator.
constexpr int kTextUnits = 127;

} // namespace

CDlgChildSerialObject::CDlgChildSerialObject(QWidget* parent)
    : SourceSubPage(parent), value_(new CSpinEditEx(1105, this)), limit_(new CEditEx(this)),
      reset_(new CEditEx(this)), direction_(new QComboBox(this)), step_(new CEditEx(this)),
      frequency_(new CEditEx(this)), autoReset_(new QCheckBox(this)),
      keepLength_(new QCheckBox(this)), next_(new QLabel(this))
{
    value_->setObjectName("1105");
    limit_->setObjectName("1093");
    reset_->setObjectName("1111");
    direction_->setObjectName("1106");
    step_->setObjectName("1107");
    frequency_->setObjectName("1109");
    autoReset_->setObjectName("1108");
    keepLength_->setObjectName("1110");
    next_->setObjectName("nextValues");
    value_->edit()->setMaxLength(kTextUnits);
    value_->RecalcLayout();
    limit_->setMaxLength(kTextUnits);
    reset_->setMaxLength(kTextUnits);
    step_->setInputMode(InputMode::SignedInteger);
    frequency_->setInputMode(InputMode::UnsignedInteger);
    direction_->addItem(QString());
    direction_->addItem(QString());

    auto* grid = new QGridLayout(this);
    const char* ids[] = {"1003", "1004", "1005", "1006", "1007", "1008", "nextLabel"};
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setObjectName(ids[i]);
    }
    grid->addWidget(labels_[0], 0, 0);
    grid->addWidget(value_, 0, 1);
    grid->addWidget(labels_[1], 1, 0);
    grid->addWidget(direction_, 1, 1);
    grid->addWidget(labels_[3], 2, 0);
    grid->addWidget(step_, 2, 1);
    grid->addWidget(labels_[2], 3, 0);
    grid->addWidget(frequency_, 3, 1);
    grid->addWidget(autoReset_, 4, 0);
    grid->addWidget(keepLength_, 4, 1);
    grid->addWidget(labels_[4], 5, 0);
    grid->addWidget(limit_, 5, 1);
    grid->addWidget(labels_[5], 6, 0);
    grid->addWidget(reset_, 6, 1);
    grid->addWidget(labels_[6], 7, 0);
    grid->addWidget(next_, 7, 1);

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
        if (auto* c = writable<SerialSourceRecord>(); c && index >= 0) {
            c->set(SerialSourceRecord::Direction,
                   index == 0 ? SerialSourceRecord::kUp : SerialSourceRecord::kDown);
            showNextValues();
        }
    });
    // The arrows do not change the value: it changes only by typing.
    applyTexts();
}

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
    direction_->setCurrentIndex(
        c->get(SerialSourceRecord::Direction) == SerialSourceRecord::kUp ? 0 : 1);
    autoReset_->setChecked(c->get(SerialSourceRecord::AutoReset) != 0);
    keepLength_->setChecked(c->get(SerialSourceRecord::KeepLength) != 0);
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
    for (int i = 0; i < kShownSteps; ++i) {
        ds::stepCounter(copy);
        values << toQt(copy.get(SerialSourceRecord::CurrentValue));
    }
    next_->setText(values.join(u' '));
}

void CDlgChildSerialObject::applyTexts()
{
    labels_[0]->setText(LangText(30413));
    labels_[6]->setText(LangText(30627));
    keepLength_->setText(LangText(30417));
    ApplySteppingTexts({.direction = labels_[1],
                        .step = labels_[3],
                        .frequency = labels_[2],
                        .resetLimit = labels_[4],
                        .resetValue = labels_[5],
                        .autoReset = autoReset_,
                        .directionBox = direction_});
}

} // namespace tk
