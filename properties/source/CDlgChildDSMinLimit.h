#pragma once
// Processing: the minimum length of a source's text, the side filled and the
// fill text.

#include "properties/source/LengthLimitPage.h"

namespace tk {

class CDlgChildDSMinLimit : public LengthLimitPage
{
    Q_OBJECT
public:
    // The fill text's field less its terminator.
    static constexpr int kFillUnits = 9;

    explicit CDlgChildDSMinLimit(QWidget* parent = nullptr);

protected:
    void load(const DataSourceRecord& record) override;
    void applyLimitTexts(QCheckBox* on, QLabel* length, QLabel* side) override;

private:
    CEditEx* fill_;
    QLabel* fillLabel_;
};

} // namespace tk
