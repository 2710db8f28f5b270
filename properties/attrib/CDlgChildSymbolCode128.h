#pragma once
// The Code 128 options inside the symbology page: how the content is read
// (the record's input mode).

#include "properties/attrib/CBarcodeChoicePage.h"

class QCheckBox;

namespace tk {

class CDlgChildSymbolCode128 : public CBarcodeChoicePage
{
    Q_OBJECT
public:
    // Button ids; a button stores its id less kDataModeId.
    static constexpr int kDataModeId = 1001;
    static constexpr int kModeCount = 5;

    explicit CDlgChildSymbolCode128(BarcodeAttributeRecord& record, QWidget* parent = nullptr);
    void applyTexts() override;

private:
    QCheckBox* gs1_;
};

} // namespace tk
