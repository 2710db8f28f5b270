#pragma once
// The labelled grid of stepping fields that the counter page and the database
// stepping page show: the current value, the direction, the step, the change
// frequency, the automatic reset, the reset limit and the value a reset goes
// back to, each field beside its label.
//
// The grid makes the labels (1003 to 1008). The page makes its controls as
// children of the grid, in the order of its tab stops: the five edits its
// record needs (numbers or texts, with or without spin arrows), the direction
// box and the automatic-reset box. place() names them by their ids, gives the
// direction box its two entries (forward, backward), lays the rows out in the
// page's order and sets the texts. The page connects every control to its
// record: the grid itself writes nothing. The spin edits' messages reach the
// page that hosts the grid, as if the edits were its own children.

#include "platform/win/Message.h"

#include <QWidget>

#include <array>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;

namespace tk {

class SteppingFields : public QWidget, public win::MessageReceiver
{
    Q_OBJECT
public:
    // The rows; each but the automatic reset has a label in the first column
    // and its control in the second.
    enum class Row { Current, Direction, Frequency, Step, ResetLimit, ResetValue, AutoReset };

    // A row and the page's control in it: a QComboBox for the direction, a
    // QCheckBox for the automatic reset, an edit for each of the others.
    struct Field
    {
        Row row;
        QWidget* control;
    };

    explicit SteppingFields(QWidget* parent = nullptr);

    // The grid, without margins of its own: the page's own rows go below the
    // stepping rows.
    QGridLayout* grid() const { return grid_; }

    // Takes the page's controls, once, and lays the rows out from the top in
    // the order of `rows`. The automatic reset spans both columns unless
    // `besideAutoReset` takes the second.
    void place(std::initializer_list<Field> rows, QWidget* besideAutoReset = nullptr);

    void applyTexts();

    // Passes every message on to the hosting page.
    win::LResult onMessage(win::MessageId message, win::WParam wParam, win::LParam lParam) override;

private:
    QGridLayout* grid_;
    // By row, from the current value's to the reset value's.
    std::array<QLabel*, 6> labels_{};
    QComboBox* direction_ = nullptr;
    QCheckBox* autoReset_ = nullptr;
};

} // namespace tk
