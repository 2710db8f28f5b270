#include "properties/database/CExtDbTableName.h"

#include "platform/language/Language.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tk {

CExtDbTableName::CExtDbTableName(std::vector<std::u16string> takenNames,
                                 std::function<void(QWidget*, const QString&)> message,
                                 QWidget* parent)
    : QDialog(parent), taken_(std::move(takenNames)), message_(std::move(message)),
      label_(new QLabel(this)), edit_(new QLineEdit(this)), ok_(new QPushButton(this)),
      cancel_(new QPushButton(this))
{
    label_->setObjectName(QStringLiteral("1002"));
    edit_->setObjectName(QStringLiteral("1042"));
    ok_->setObjectName(QStringLiteral("1043"));
    cancel_->setObjectName(QStringLiteral("2"));
    edit_->setMaxLength(kNameUnits);
    ok_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(edit_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &CExtDbTableName::takeName);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    applyTexts();
}

void CExtDbTableName::takeName()
{
    const std::u16string name = edit_->text().trimmed().toStdU16String();
    if (name.empty()) {
        if (message_)
            message_(this, LangText(50082));
        return;
    }
    if (std::find(taken_.begin(), taken_.end(), name) != taken_.end()) {
        if (message_)
            message_(this, LangText(50083));
        return;
    }
    name_ = name;
    accept();
}

void CExtDbTableName::applyTexts()
{
    setWindowTitle(LangText(50001));
    label_->setText(LangText(50019));
    ok_->setText(LangText(10010));
    cancel_->setText(LangText(10012));
}

void CExtDbTableName::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QDialog::changeEvent(event);
}

} // namespace tk
