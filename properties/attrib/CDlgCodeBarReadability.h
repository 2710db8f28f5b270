#pragma once
// The human-readable text page of the barcode dialog: none, full or partial.

#include "properties/attrib/CAttribPage.h"

#include <array>

class QButtonGroup;
class QRadioButton;

namespace tk {

class BarcodeAttributeRecord;

class CDlgCodeBarReadability : public CAttribPage
{
    Q_OBJECT
public:
    // Button ids; a button stores its id less kNoneId.
    static constexpr int kNoneId = 1146;
    static constexpr int kFullId = 1147;
    static constexpr int kPartialId = 1148;

    explicit CDlgCodeBarReadability(BarcodeAttributeRecord& record, QWidget* parent = nullptr);
    void applyTexts() override;

protected:
    void load() override;

private:
    BarcodeAttributeRecord& record_;
    QButtonGroup* group_;
    std::array<QRadioButton*, 3> radios_{};
};

} // namespace tk
