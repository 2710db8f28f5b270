#pragma once
// The wizard's first page: the database platform, one radio button per
// kind (1016 to 1023), and a note under them when the chosen kind cannot be
// connected on this platform.

#include <QWidget>

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace tk {

class CDlgChildDBPlat : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFirstButton = 1016;
    static constexpr int kLastButton = 1023;

    explicit CDlgChildDBPlat(QWidget* parent = nullptr);

    QRadioButton* button(int id) const;
    int checkedButton() const;
    // Checks the button without telling anyone.
    void check(int id);
    QLabel* note() const { return note_; }
    void applyTexts();

signals:
    // The user chose the platform of this button.
    void platformChosen(int buttonId);

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* label_;
    QButtonGroup* group_;
    QLabel* note_;
};

} // namespace tk
