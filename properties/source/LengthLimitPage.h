#pragma once
// What the maximum and minimum length pages share: the check that turns the
// limit on, the length and the side (kept or filled), one of two entries.

#include "properties/source/ProcessingPage.h"

class QComboBox;
class QFormLayout;
class QLabel;

namespace tk {

class LengthLimitPage : public ProcessingPage
{
    Q_OBJECT
public:
    struct Fields
    {
        const char* checkId;
        I32Field on;
        int spinId;
        I32Field length;
        const char* sideId;
        I32Field side;
    };

    void applyTexts() override;

protected:
    LengthLimitPage(const Fields& fields, QWidget* parent);
    void load(const DataSourceRecord& record) override;
    // The three texts of the page's own ids.
    virtual void applyLimitTexts(QCheckBox* on, QLabel* length, QLabel* side) = 0;

    QFormLayout* form() const { return form_; }

private:
    Fields fields_;
    QCheckBox* on_;
    CSpinEditEx* length_;
    QComboBox* side_;
    QLabel* lengthLabel_;
    QLabel* sideLabel_;
    QFormLayout* form_;
};

} // namespace tk
