#pragma once
// The shape page of lines: start and end points, length and line width in
// millimetres, and whether the line is dashed.

#include "properties/attrib/CAttribPage.h"

class QCheckBox;
class QLabel;

namespace tk {

class LineAttributeRecord;

class CDlgChildLine : public CAttribPage
{
    Q_OBJECT
public:
    static constexpr int kStartXId = 1143;
    static constexpr int kStartYId = 1144;
    static constexpr int kEndXId = 1145;
    static constexpr int kEndYId = 1146;
    static constexpr int kLengthId = 1147;
    static constexpr int kLineWidthId = 1119;

    explicit CDlgChildLine(LineAttributeRecord& record, QWidget* parent = nullptr);
    void applyTexts() override;

protected:
    void load() override;
    void spinChanged(int id) override;

private:
    LineAttributeRecord& record_;
    CSpinEditEx* spins_[6];
    QLabel* labels_[6];
    QCheckBox* dash_;
};

} // namespace tk
