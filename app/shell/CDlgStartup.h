#pragma once
// The start-up dialog: the first window when the program was not started to
// open a file. Its answer is a new label, opening a label, or ending the
// program.

#include <QDialog>

class QEvent;
class QLabel;
class QPushButton;

namespace tk::shell {

class CDlgStartup : public QDialog
{
    Q_OBJECT
public:
    // The dialog's results (any other, such as closing it, ends the program).
    enum Answer { Quit = 0, NewLabel = 1, OpenLabel = 2 };

    explicit CDlgStartup(QWidget* parent = nullptr);

    QPushButton* newButton() const { return new_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* quitButton() const { return quit_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();

    QLabel* prompt_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* quit_ = nullptr;
};

// Shows the start-up dialog and returns its answer: 1 for a new label, 2 for
// opening a label, anything else for ending the program.
int ShowStartupDialog(QWidget* parent = nullptr);

} // namespace tk::shell
