#pragma once
// The effect page of the text dialog: white on black, and mirror (which the
// page keeps but does not offer).

#include "properties/attrib/CAttribPage.h"

class QCheckBox;

namespace tk {

class TextAttributeRecord;

class CDlgChildTextEffect : public CAttribPage
{
    Q_OBJECT
public:
    explicit CDlgChildTextEffect(TextAttributeRecord& record, QWidget* parent = nullptr);
    void applyTexts() override;

protected:
    void load() override;

private:
    TextAttributeRecord& record_;
    QCheckBox* reverse_;
    QCheckBox* mirror_;
};

} // namespace tk
