#pragma once
// Keyboard input at print time: before each page the values of every
// keyboard source of a label are asked for at once, one row per source (its
// prompt and an edit holding its text), in a scrolling form.

#include "platform/records/DataSourceRecords.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

namespace tk {

class KeyboardInputDialog : public QDialog
{
    Q_OBJECT
public:
    // Edit ids count up from here, one per row.
    static constexpr int kFirstEditId = 10031;
    // The record's text holds this many units before its terminator.
    static constexpr int kMaxTextUnits = 1023;

    // The records are asked for in this order; Print writes their texts back.
    explicit KeyboardInputDialog(std::vector<KeyboardSourceRecord*> records,
                                 QWidget* parent = nullptr);

    QWidget* form() const { return form_; }
    const std::vector<QLineEdit*>& edits() const { return edits_; }
    QPushButton* printButton() const { return print_; }   // 1240
    QPushButton* cancelButton() const { return cancel_; } // 2

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildRows();
    void takeTexts();

    std::vector<KeyboardSourceRecord*> records_;
    QScrollArea* frame_ = nullptr; // static 1004
    QWidget* form_ = nullptr;
    std::vector<QLineEdit*> edits_;
    QPushButton* print_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool built_ = false;
};

// PromptKeyboardData for the data-source lists of a label's components, in
// list order: 0 when none holds a keyboard source, 1 after Print (the
// records then hold the answers), -1 after Cancel (the records unchanged).
// run shows the dialog and returns its result (exec() when empty).
int PromptKeyboardData(const std::vector<DataSourceList*>& lists, QWidget* parent = nullptr,
                       const std::function<int(KeyboardInputDialog&)>& run = {});

} // namespace tk
