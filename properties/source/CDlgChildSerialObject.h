#pragma once
// The page of a counter source: its value text, step, direction, change
// frequency, automatic reset with its limit and reset value, and keeping the
// text's length; under them the values the next labels will print.

#include "properties/source/SourceSubPage.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace tk {

class CEditEx;
class CSpinEditEx;
class SteppingFields;

class CDlgChildSerialObject : public SourceSubPage
{
    Q_OBJECT
public:
    // How many next values the page shows.
    static constexpr int kShownSteps = 3;

    explicit CDlgChildSerialObject(QWidget* parent = nullptr);

    // The values after each of the next steps, as shown.
    QString nextValues() const;
    void applyTexts() override;

protected:
    void load() override;

private:
    void showNextValues();
    SerialSourceRecord* counter() const;

    SteppingFields* fields_;
    CSpinEditEx* value_;
    CEditEx* limit_;
    CEditEx* reset_;
    QComboBox* direction_;
    CEditEx* step_;
    CEditEx* frequency_;
    QCheckBox* autoReset_;
    QCheckBox* keepLength_;
    QLabel* next_;
    QLabel* nextLabel_;
};

} // namespace tk
