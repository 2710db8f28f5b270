#pragma once
// Processing: the maximum length of a source's text and which side is kept.

#include "properties/source/LengthLimitPage.h"

namespace tk {

class CDlgChildDSMaxLimit : public LengthLimitPage
{
    Q_OBJECT
public:
    explicit CDlgChildDSMaxLimit(QWidget* parent = nullptr);

protected:
    void applyLimitTexts(QCheckBox* on, QLabel* length, QLabel* side) override;
};

} // namespace tk
