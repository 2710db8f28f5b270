#pragma once
// The general page: the component's name, its print-as-variable flag and,
// in the text dialog only, white on black.

#include "properties/attrib/CAttribPage.h"

class QCheckBox;
class QLabel;

namespace tk {

class CComponentManager;
class CEditEx;
class TextAttributeRecord;

class CDlgChildNormal : public CAttribPage
{
    Q_OBJECT
public:
    // The name field's room: 79 units and the terminator.
    static constexpr int kMaxNameUnits = 79;

    // `text` is the text record for the text dialog (its reverse check box
    // is shown), null for every other kind.
    CDlgChildNormal(CComponentManager& manager, TextAttributeRecord* text,
                    QWidget* parent = nullptr);
    void applyTexts() override;

    CEditEx* nameEdit() const { return name_; }

protected:
    void load() override;

private:
    CComponentManager& manager_;
    TextAttributeRecord* text_;
    QLabel* nameLabel_;
    CEditEx* name_;
    QCheckBox* printVariable_;
    QCheckBox* reverse_;
    QCheckBox* unbound_;
};

} // namespace tk
