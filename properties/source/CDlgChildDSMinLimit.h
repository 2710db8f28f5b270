#pragma once
// Processing: the minimum length of a source's text, the side filled and the fill text.

#include "properties/source/ProcessingPage.h"

class QComboBox;
class QLabel;

namespace tk {

class CDlgChildDSMinLimit : public ProcessingPage
{
    Q_OBJECT
public:
    // The fill text's field less its terminator.
    static constexpr int kFillUnits = 9;

    explicit CDlgChildDSMinLimit(QWidget* parent = nullptr);
    void applyTexts() override;

protected:
    void load(const DataSourceRecord& record) override;

private:
    QCheckBox* on_;
    CSpinEditEx* length_;
    QComboBox* side_;
    QLabel* lengthLabel_;
    QLabel* sideLabel_;
    CEditEx* fill_;
    QLabel* fillLabel_;
};

} // namespace tk
