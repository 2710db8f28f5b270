/*
 * Builds a label-and-control grid in two stages and relays messages to its host. The constructor
 * makes the labels; place then adopts the page's controls, remembers the direction and
 * automatic-reset boxes, and fills in the texts. applyTexts relies on those two pointers, so it
 * may run only after place.
 */
#include "properties/SteppingFields.h"

#include "platform/language/Language.h"
#include "properties/SteppingTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace tk {

namespace {

using Row = SteppingFields::Row;

// The id of each row's control, in the order of the rows.
constexpr const char* kControlIds[] = {"1105", "1106", "1109", "1107", "1093", "1111", "1108"};

} // namespace

SteppingFields::SteppingFields(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this))
{
    grid_->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setObjectName(QString::number(1003 + int(i)));
    }
    receiveMessagesOn(this);
}

// The rows must include a Direction holding a QComboBox and an AutoReset holding a QCheckBox,
// since both pointers are used unchecked afterwards.
void SteppingFields::place(std::initializer_list<Field> rows, QWidget* besideAutoReset)
{
    int at = 0;
    for (const Field& f : rows) {
        // The id table is indexed by the enum's value, not by the position in rows: Frequency is 2
        // and gets "1109" wherever it stands.
        f.control->setObjectName(QString::fromLatin1(kControlIds[std::size_t(f.row)]));
        // AutoReset is 6, one past the last of the six labels, so it must never index labels_.
        if (f.row != Row::AutoReset) {
            grid_->addWidget(labels_[std::size_t(f.row)], at, 0);
            grid_->addWidget(f.control, at, 1);
        } else if (besideAutoReset) {
            grid_->addWidget(f.control, at, 0);
            grid_->addWidget(besideAutoReset, at, 1);
        } else {
            grid_->addWidget(f.control, at, 0, 1, 2);
        }
        if (f.row == Row::Direction)
            direction_ = qobject_cast<QComboBox*>(f.control);
        if (f.row == Row::AutoReset)
            autoReset_ = qobject_cast<QCheckBox*>(f.control);
        ++at;
    }
    // The entries start empty because setting an item's text changes existing entries only; both
    // must exist before applyTexts.
    direction_->addItem(QString());
    direction_->addItem(QString());
    applyTexts();
}

void SteppingFields::applyTexts()
{
    labels_[std::size_t(Row::Current)]->setText(LangText(30413));
    ApplySteppingTexts({.direction = labels_[std::size_t(Row::Direction)],
                        .step = labels_[std::size_t(Row::Step)],
                        .frequency = labels_[std::size_t(Row::Frequency)],
                        .resetLimit = labels_[std::size_t(Row::ResetLimit)],
                        .resetValue = labels_[std::size_t(Row::ResetValue)],
                        .autoReset = autoReset_,
                        .directionBox = direction_});
}

win::LResult SteppingFields::onMessage(win::MessageId message, win::WParam wParam,
                                       win::LParam lParam)
{
    return win::SendMessage(parentWidget(), message, wParam, lParam);
}

} // namespace tk
