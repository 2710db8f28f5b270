#pragma once
// What every page of the attribute dialogs shares: its texts set in
// applyTexts (on opening and when the language changes), its controls filled
// from the working record in load() each time it is shown, and a loading flag
// under which no change a control reports is written back, so showing a page
// never changes a record.

#include "platform/win/Message.h"

#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace tk {

class CSpinEditEx;

class CAttribPage : public QWidget, public win::MessageReceiver
{
    Q_OBJECT
public:
    explicit CAttribPage(QWidget* parent = nullptr);

    virtual void applyTexts() = 0;
    // Fills the controls from the record (the loading flag is set).
    void reload();

    win::LResult onMessage(win::MessageId message, win::WParam wParam, win::LParam lParam) override;

signals:
    // A control wrote into the working record.
    void recordEdited();

protected:
    virtual void load() = 0;
    // WM_SPINEDIT_CHANGED from the spin edit with this id, outside loading.
    virtual void spinChanged(int /*id*/) {}

    bool loading() const { return loading_; }
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // A spin edit child of this page (its reports come here) with the input
    // mode and the unit text.
    CSpinEditEx* makeSpin(int id, int inputMode);
    // A child widget named by its control id.
    template <class W> W* make(int id)
    {
        auto* w = new W(this);
        w->setObjectName(QString::number(id));
        return w;
    }
    // Checks the button of `id` in the group, or none when no button has it.
    static void checkOnly(QButtonGroup& group, int id);

private:
    bool loading_ = false;
};

} // namespace tk
