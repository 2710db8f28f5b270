#pragma once
// CDlgOutPaperPassWord: the service password asked before the out-of-paper
// sensor setting. The password is a setting (the settings store's service
// password, "pelud" unless changed) and is compared without regard to case.
// What is typed is never logged, shown or kept after the check.

#include "printing/page/PageMessages.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tk {

class CDlgOutPaperPassWord : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgOutPaperPassWord(QWidget* parent = nullptr, PageMessage show = {});

    // True when `typed` is the service password of the settings, in any case.
    static bool MatchesServicePassword(const QString& typed);

    QLineEdit* passwordEdit() const { return edit_; } // 1263
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

public slots:
    // OK: closes when the password is right; otherwise says so and stays.
    void accept() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();

    PageMessage show_;
    QLabel* label_;   // 1265
    QLineEdit* edit_; // 1263
    QPushButton* ok_;
    QPushButton* cancel_;
};

// Runs the prompt modally over `parent`: true when the right password was
// given.
bool AskServicePassword(QWidget* parent);

} // namespace tk
