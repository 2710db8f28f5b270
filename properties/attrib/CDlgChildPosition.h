#pragma once
// The position page: the component's left and top (mm) and its angle, shown
// in degrees and kept in radians.

#include "properties/attrib/CAttribPage.h"

class QLabel;

namespace tk {

class CComponentManager;

class CDlgChildPosition : public CAttribPage
{
    Q_OBJECT
public:
    static constexpr int kXId = 1050;
    static constexpr int kYId = 1051;
    static constexpr int kAngleId = 1052;

    explicit CDlgChildPosition(CComponentManager& manager, QWidget* parent = nullptr);
    void applyTexts() override;

protected:
    void load() override;
    void spinChanged(int id) override;

private:
    CComponentManager& manager_;
    CSpinEditEx* x_;
    CSpinEditEx* y_;
    CSpinEditEx* angle_;
    QLabel* positionGroup_;
    QLabel* rotationGroup_;
    QLabel* angleLabel_;
    QLabel* xLabel_;
    QLabel* yLabel_;
};

} // namespace tk
