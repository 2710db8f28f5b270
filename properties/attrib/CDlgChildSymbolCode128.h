#pragma once
// The Code 128 options inside the symbology page: how the content is read
// (the record's input mode).

#include "properties/attrib/CAttribPage.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace tk {

class BarcodeAttributeRecord;

class CDlgChildSymbolCode128 : public CAttribPage
{
    Q_OBJECT
public:
    // Button ids; a button stores its id less kDataModeId.
    static constexpr int kDataModeId = 1001;
    static constexpr int kModeCount = 5;

    explicit CDlgChildSymbolCode128(BarcodeAttributeRecord& record, QWidget* parent = nullptr);
    void applyTexts() override;

protected:
    void load() override;

private:
    BarcodeAttributeRecord& record_;
    QButtonGroup* group_;
    std::array<QRadioButton*, kModeCount> radios_{};
    QCheckBox* gs1_;
};

} // namespace tk
