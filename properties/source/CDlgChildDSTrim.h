#pragma once
// Processing: trimming spaces, and cutting and keeping characters on either side.

#include "properties/source/ProcessingPage.h"

#include <array>

class QLabel;

namespace tk {

class CDlgChildDSTrim : public ProcessingPage
{
    Q_OBJECT
public:
    explicit CDlgChildDSTrim(QWidget* parent = nullptr);
    void applyTexts() override;

protected:
    void load(const DataSourceRecord& record) override;

private:
    // Trim left, trim right, cut left, cut right, keep left, keep right.
    std::array<QCheckBox*, 6> checks_{};
    // Cut left, cut right, keep left, keep right.
    std::array<CEditEx*, 4> counts_{};
    std::array<QLabel*, 4> countLabels_{};
};

} // namespace tk
