#pragma once
// The RFID page: whether the field's content is shown on the label.

#include "properties/attrib/CAttribPage.h"

class QCheckBox;

namespace tk {

class CComponentManager;

class CDlgChildRfid : public CAttribPage
{
    Q_OBJECT
public:
    explicit CDlgChildRfid(CComponentManager& manager, QWidget* parent = nullptr);
    void applyTexts() override;

protected:
    void load() override;

private:
    CComponentManager& manager_;
    QCheckBox* show_;
};

} // namespace tk
