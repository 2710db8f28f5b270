/*
 * Shows the manager's RFID link flag as one check box and stores 1 or 0 when the user clicks it.
 */
#include "properties/attrib/CDlgChildRfid.h"

#include "model/components/ComponentManager.h"
#include "platform/language/Language.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace tk {

CDlgChildRfid::CDlgChildRfid(CComponentManager& manager, QWidget* parent)
    : CAttribPage(parent), manager_(manager)
{
    show_ = make<QCheckBox>(1036);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(show_);
    layout->addStretch();
    connect(show_, &QCheckBox::clicked, this, [this](bool on) {
        manager_.SetRfidLink(on ? 1 : 0);
        emit recordEdited();
    });
    applyTexts();
    reload();
}

void CDlgChildRfid::applyTexts()
{
    show_->setText(LangText(45018));
}

void CDlgChildRfid::load()
{
    // Any value other than 1 shows as unchecked. setChecked does not send clicked, so loading
    // stores nothing.
    show_->setChecked(manager_.GetRfidLink() == 1);
}

} // namespace tk
