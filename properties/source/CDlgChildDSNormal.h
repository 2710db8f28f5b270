#pragma once
// Processing: the prefix, the suffix and the case of a source's text.

#include "properties/source/ProcessingPage.h"

class QLabel;

namespace tk {

class CDlgChildDSNormal : public ProcessingPage
{
    Q_OBJECT
public:
    // The record's fields less their terminators.
    static constexpr int kAffixUnits = 15;

    explicit CDlgChildDSNormal(QWidget* parent = nullptr);
    void applyTexts() override;

protected:
    void load(const DataSourceRecord& record) override;

private:
    CEditEx* prefix_;
    CEditEx* suffix_;
    QCheckBox* upper_;
    QCheckBox* lower_;
    QLabel* prefixLabel_;
    QLabel* suffixLabel_;
};

} // namespace tk
