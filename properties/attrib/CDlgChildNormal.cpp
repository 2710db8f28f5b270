/*
 * Edits a component's name and flags through the component manager, and the white on black flag
 * directly in the text record when there is one. load fills the controls, and the connected
 * handlers store a change and then emit recordEdited.
 */
#include "properties/attrib/CDlgChildNormal.h"

#include "app/controls/CEditEx.h"
#include "model/components/ComponentManager.h"
#include "platform/language/Language.h"
#include "platform/records/AttributeRecords.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace tk {

// Both the manager and the text record are kept by reference or pointer, so they must outlive the
// page.
CDlgChildNormal::CDlgChildNormal(CComponentManager& manager, TextAttributeRecord* text,
                                 QWidget* parent)
    : CAttribPage(parent), manager_(manager), text_(text)
{
    nameLabel_ = make<QLabel>(1079);
    name_ = make<CEditEx>(1124);
    // The limit counts UTF-16 units, so a character outside the basic plane uses two of the 79.
    name_->setMaxLength(kMaxNameUnits);
    printVariable_ = make<QCheckBox>(1037);
    // The box stays hidden but is still loaded and connected, so other methods can use it without
    // a check.
    printVariable_->hide();
    reverse_ = make<QCheckBox>(1038);
    reverse_->setVisible(text_ != nullptr);
    unbound_ = make<QCheckBox>(1084);

    // Only what the person types is written: filling the edit is not an edit.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& t) {
        manager_.SetName(t.left(kMaxNameUnits).toStdU16String());
        emit recordEdited();
    });
    connect(printVariable_, &QCheckBox::clicked, this, [this](bool on) {
        manager_.SetPrintVariable(on ? 1 : 0);
        emit recordEdited();
    });
    connect(reverse_, &QCheckBox::clicked, this, [this](bool on) {
        // Without a text record the box is hidden, and this test keeps the null pointer from being
        // used.
        if (text_)
            text_->set(TextAttributeRecord::Inverse, on ? 1 : 0);
        emit recordEdited();
    });

    auto* grid = new QGridLayout(this);
    grid->addWidget(nameLabel_, 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(printVariable_, 1, 0, 1, 2);
    grid->addWidget(reverse_, 2, 0, 1, 2);
    grid->addWidget(unbound_, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    applyTexts();
    reload();
}

void CDlgChildNormal::applyTexts()
{
    nameLabel_->setText(LangText(30800));
    printVariable_->setText(LangText(30801));
    unbound_->setText(LangText(30802));
    reverse_->setText(LangText(30803));
}

void CDlgChildNormal::load()
{
    name_->setText(QString::fromStdU16String(manager_.GetName()));
    printVariable_->setChecked(manager_.IsPrintVariable());
    // Just the value 1 shows as checked; for other component kinds there is no flag to read.
    if (text_)
        reverse_->setChecked(text_->get(TextAttributeRecord::Inverse) == 1);
}

} // namespace tk
