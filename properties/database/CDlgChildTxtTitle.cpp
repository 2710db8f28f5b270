/*
 * Keeps a yes/no choice in two radio buttons and reports it as headerFlag, which the wizard stores
 * in the record before it refreshes the preview.
 */
#include "properties/database/CDlgChildTxtTitle.h"

#include "platform/language/Language.h"
#include "properties/database/DbPreviewTable.h"

#include <QEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tk {

CDlgChildTxtTitle::CDlgChildTxtTitle(QWidget* parent)
    : QWidget(parent), yes_(new QRadioButton(this)), no_(new QRadioButton(this)),
      preview_(new DbPreviewTable(this))
{
    yes_->setObjectName(QStringLiteral("1094"));
    no_->setObjectName(QStringLiteral("1095"));
    yes_->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(yes_);
    layout->addWidget(no_);
    layout->addWidget(preview_, 1);
    // Watching one button is enough: the two exclude each other, so choosing no switches yes off
    // and toggles it too, and a change sends one headerChanged.
    connect(yes_, &QRadioButton::toggled, this, &CDlgChildTxtTitle::headerChanged);
    applyTexts();
}

int CDlgChildTxtTitle::headerFlag() const
{
    return yes_->isChecked() ? 1 : 0;
}

void CDlgChildTxtTitle::applyTexts()
{
    yes_->setText(LangText(50065));
    no_->setText(LangText(50066));
}

void CDlgChildTxtTitle::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

} // namespace tk
