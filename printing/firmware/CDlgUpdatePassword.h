#pragma once
// CDlgUpdatePassword: asks for the online update's password and checks it
// against the text the update server gave (see UpdatePasswordMatches). A
// wrong password shows its message and the prompt stays; the right one ends
// with OK. What is typed is never shown (the edit is in password mode).

#include "printing/page/PageMessages.h"

#include <QByteArray>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tk {

class CDlgUpdatePassword : public QDialog
{
    Q_OBJECT
public:
    // serverText is wiped when the dialog goes.
    CDlgUpdatePassword(QByteArray serverText, PageMessage showMessage, QWidget* parent = nullptr);
    ~CDlgUpdatePassword() override;

    QLineEdit* passwordEdit() const { return edit_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    void accept() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();

    QByteArray serverText_;
    PageMessage showMessage_;
    QLabel* label_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace tk
