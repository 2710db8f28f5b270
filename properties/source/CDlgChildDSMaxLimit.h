#pragma once
// Processing: the maximum length of a source's text and which side is kept.

#include "properties/source/ProcessingPage.h"

class QComboBox;
class QLabel;

namespace tk {

class CDlgChildDSMaxLimit : public ProcessingPage
{
    Q_OBJECT
public:
    explicit CDlgChildDSMaxLimit(QWidget* parent = nullptr);
    void applyTexts() override;

protected:
    void load(const DataSourceRecord& record) override;

private:
    QCheckBox* on_;
    CSpinEditEx* length_;
    QComboBox* side_;
    QLabel* lengthLabel_;
    QLabel* sideLabel_;
};

} // namespace tk
