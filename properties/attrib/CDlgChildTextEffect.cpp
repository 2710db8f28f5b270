/*
 * Ties two check boxes to the Inverse and Mirror fields of a text record, which must outlive the
 * page. A click stores 1 or 0 and then emits recordEdited.
 */
#include "properties/attrib/CDlgChildTextEffect.h"

#include "platform/language/Language.h"
#include "platform/records/AttributeRecords.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace tk {

CDlgChildTextEffect::CDlgChildTextEffect(TextAttributeRecord& record, QWidget* parent)
    : CAttribPage(parent), record_(record)
{
    reverse_ = make<QCheckBox>(1066);
    mirror_ = make<QCheckBox>(1065);
    // Hidden, yet still loaded and connected like the other box.
    mirror_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reverse_);
    layout->addWidget(mirror_);
    layout->addStretch();
    connect(reverse_, &QCheckBox::clicked, this, [this](bool on) {
        record_.set(TextAttributeRecord::Inverse, on ? 1 : 0);
        emit recordEdited();
    });
    connect(mirror_, &QCheckBox::clicked, this, [this](bool on) {
        record_.set(TextAttributeRecord::Mirror, on ? 1 : 0);
        emit recordEdited();
    });
    applyTexts();
    reload();
}

void CDlgChildTextEffect::applyTexts()
{
    reverse_->setText(LangText(45016));
    mirror_->setText(LangText(45017));
}

// Only a stored 1 counts as checked. setChecked does not send clicked, so the record is not
// written here.
void CDlgChildTextEffect::load()
{
    reverse_->setChecked(record_.get(TextAttributeRecord::Inverse) == 1);
    mirror_->setChecked(record_.get(TextAttributeRecord::Mirror) == 1);
}

} // namespace tk
