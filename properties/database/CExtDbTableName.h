#pragma once
// Asks the name of a new database connection. Components find their
// connection by this name, so an empty name or one the label already uses
// is refused with a message and the dialog stays open.

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tk {

class CExtDbTableName : public QDialog
{
    Q_OBJECT
public:
    // The record's name field holds 128 units with the terminator.
    static constexpr int kNameUnits = 127;

    CExtDbTableName(std::vector<std::u16string> takenNames,
                    std::function<void(QWidget*, const QString&)> message,
                    QWidget* parent = nullptr);

    std::u16string name() const { return name_; }
    QLineEdit* nameEdit() const { return edit_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    void applyTexts();

protected:
    void changeEvent(QEvent* event) override;

private:
    void takeName();

    std::vector<std::u16string> taken_;
    std::function<void(QWidget*, const QString&)> message_;
    std::u16string name_;
    QLabel* label_;
    QLineEdit* edit_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace tk
