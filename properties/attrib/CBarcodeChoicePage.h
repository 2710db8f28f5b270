#pragma once
// A page of radio buttons that choose one value of a barcode record field:
// the button of control id firstId + n stands for the value n.

#include "platform/core/ByteRecord.h"
#include "properties/attrib/CAttribPage.h"

#include <vector>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

namespace tk {

class BarcodeAttributeRecord;

class CBarcodeChoicePage : public CAttribPage
{
    Q_OBJECT
protected:
    CBarcodeChoicePage(BarcodeAttributeRecord& record, I32Field field, int firstId, int count,
                       QWidget* parent);

    QRadioButton* radio(int value) const { return radios_[std::size_t(value)]; }
    // The page's column, the buttons at its top.
    QVBoxLayout* column() const { return column_; }
    void load() override;

private:
    BarcodeAttributeRecord& record_;
    I32Field field_;
    int firstId_;
    QButtonGroup* group_;
    QVBoxLayout* column_;
    std::vector<QRadioButton*> radios_;
};

} // namespace tk
