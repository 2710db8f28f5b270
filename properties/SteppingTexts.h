#pragma once
// The texts of the stepping fields that the counter page, the database-field
// page and the database stepping page all show: direction and its two
// entries, step, change frequency, automatic reset, reset limit and reset
// value. Each page sets its other texts itself.

class QCheckBox;
class QComboBox;
class QLabel;

namespace tk {

struct SteppingTextWidgets
{
    QLabel* direction = nullptr;
    QLabel* step = nullptr;
    QLabel* frequency = nullptr;
    QLabel* resetLimit = nullptr;
    QLabel* resetValue = nullptr;
    QCheckBox* autoReset = nullptr;
    // Its first entry is forward, its second backward.
    QComboBox* directionBox = nullptr;
};

void ApplySteppingTexts(const SteppingTextWidgets& widgets);

} // namespace tk
