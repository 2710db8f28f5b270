#pragma once
// The human-readable text page of the barcode dialog: none, full or partial.

#include "properties/attrib/CBarcodeChoicePage.h"

namespace tk {

class CDlgCodeBarReadability : public CBarcodeChoicePage
{
    Q_OBJECT
public:
    // Button ids; a button stores its id less kNoneId.
    static constexpr int kNoneId = 1146;
    static constexpr int kFullId = 1147;
    static constexpr int kPartialId = 1148;

    explicit CDlgCodeBarReadability(BarcodeAttributeRecord& record, QWidget* parent = nullptr);
    void applyTexts() override;
};

} // namespace tk
