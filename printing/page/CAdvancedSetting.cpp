/*
 * Lets the user pick one of two sensor values in a small modal dialog. Both constructors go
 * through build, which fills the combo and ends with applyTexts; a language change runs applyTexts
 * again. With a block, accept stores the choice in it; without one, the caller reads the choice
 * through sensor(), as ChooseOutPaperSensor does.
 */
#include "printing/page/CAdvancedSetting.h"

#include "platform/language/Language.h"
#include "platform/records/PrintSettingsBlock.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tk {

namespace {

// The sensors and the texts that name them, in the combo's order.
constexpr std::int32_t kSensors[] = {1, 2};
constexpr int kSensorTexts[] = {10192, 10193};

} // namespace

CAdvancedSetting::CAdvancedSetting(PrintSettingsBlock* block, QWidget* parent)
    : QDialog(parent), block_(block)
{
    // Without a block the first sensor is shown, and accept later has nothing to write to.
    build(block ? block->get(PrintSettingsBlock::OutPaperSensor) : 1);
}

CAdvancedSetting::CAdvancedSetting(std::int32_t current, QWidget* parent) : QDialog(parent)
{
    build(current);
}

void CAdvancedSetting::build(std::int32_t current)
{
    label_ = new QLabel(this);
    combo_ = new QComboBox(this);
    ok_ = new QPushButton(this);
    cancel_ = new QPushButton(this);
    label_->setObjectName("1262");
    combo_->setObjectName("1030");
    ok_->setObjectName("1");
    cancel_->setObjectName("2");
    // The entries start without a text. applyTexts names them by index, so it must run after this
    // loop, and kSensorTexts needs a text for each entry.
    for (std::int32_t sensor : kSensors)
        combo_->addItem(QString(), sensor);
    // 2 or more is the second sensor; anything else the first.
    value_ = current >= 2 ? 2 : 1;
    combo_->setCurrentIndex(combo_->findData(value_));
    // activated reports the user's choice, not an index set by code. value_ follows at once, even
    // if Cancel comes later.
    connect(combo_, &QComboBox::activated, this,
            [this](int index) { value_ = combo_->itemData(index).toInt(); });
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CAdvancedSetting::accept);
    connect(cancel_, &QPushButton::clicked, this, &CAdvancedSetting::reject);

    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(label_);
    row->addWidget(combo_, 1);
    column->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    column->addLayout(buttons);
    applyTexts();
}

void CAdvancedSetting::applyTexts()
{
    setWindowTitle(LangText(10275));
    label_->setText(LangText(10191));
    for (int i = 0; i < combo_->count(); ++i)
        combo_->setItemText(i, LangText(kSensorTexts[i]));
    ok_->setText(LangText(10010));
    cancel_->setText(LangText(10012));
}

void CAdvancedSetting::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QDialog::changeEvent(event);
}

void CAdvancedSetting::accept()
{
    // Read from the combo once more, so an index set by code counts too. With no entry selected
    // the data converts to 0, which gives 1.
    value_ = combo_->currentData().toInt() >= 2 ? 2 : 1;
    if (block_)
        block_->set(PrintSettingsBlock::OutPaperSensor, value_);
    QDialog::accept();
}

std::optional<std::int32_t> ChooseOutPaperSensor(QWidget* parent, std::int32_t current)
{
    CAdvancedSetting dialog(current, parent);
    // value_ may have moved before a Cancel, so the result is checked before sensor() is read.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.sensor();
}

} // namespace tk
