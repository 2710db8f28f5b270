/*
 * Shows one wrapped line of text and edits nothing; the text is set at construction and again
 * whenever the interface language changes.
 */
#include "properties/source/CDlgEmpty.h"

#include "platform/language/Language.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tk {

CDlgEmpty::CDlgEmpty(QWidget* parent) : SourceSubPage(parent), label_(new QLabel(this))
{
    label_->setObjectName("1068");
    label_->setWordWrap(true);
    auto* box = new QVBoxLayout(this);
    box->addWidget(label_);
    box->addStretch();
    applyTexts();
}

void CDlgEmpty::applyTexts()
{
    label_->setText(LangText(30597));
}

} // namespace tk
