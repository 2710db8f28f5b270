#pragma once
// A number edit with its unit and a spin button, side by side in one child
// window of a dialog page: an edit (CEditEx, id 1002), a unit label
// (CStaticEx, id 1001) and the two arrows (id 1000), 20 pixels wide.
//
// It reports to its parent page, as window messages sent with wParam = its
// control id and lParam 0: WM_SPINEDIT_UP for the upper arrow,
// WM_SPINEDIT_DOWN for the lower one, WM_SPINEDIT_CHANGED whenever the edit's
// text changes, also when the program sets it. The page owns ranges, steps
// and units; it steps its value on the arrows, writes it back with SetText
// and reads the edit with GetIntValue or GetFloatValue.

#include <QWidget>

class QToolButton;

namespace tk {

class CEditEx;
class CStaticEx;

class CSpinEditEx : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSpinId = 1000;
    static constexpr int kUnitId = 1001;
    static constexpr int kEditId = 1002;
    // The width of the spin button.
    static constexpr int kSpinWidth = 20;

    CSpinEditEx(int controlId, QWidget* parent = nullptr);

    int controlId() const { return id_; }

    // The page sets the edit's input mode and the label's text and colours
    // directly, then calls RecalcLayout.
    CEditEx* edit() const { return edit_; }
    CStaticEx* unitLabel() const { return unit_; }
    QWidget* spinButton() const { return spin_; }
    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

    // The edit's text, with the caret after its last character.
    void SetText(const QString& text);
    QString text() const;
    // The unit label as wide as its text needs, the edit the rest.
    void RecalcLayout();
    // The edit and the spin button; the unit label keeps its state.
    void Enable(bool on);

    // The edit's integer, at least `minimum`; the edit is rewritten to show it
    // (the text "-" reads as 0 and stays). See SpinValue.h.
    int GetIntValue(int minimum);
    // The edit's number cut after `decimals` (1 or 2) digits behind the point.
    float GetFloatValue(int decimals);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void report(unsigned message);

    int id_;
    CEditEx* edit_;
    CStaticEx* unit_;
    QWidget* spin_;
    QToolButton* up_;
    QToolButton* down_;
    // The unit label's width as RecalcLayout last measured it.
    int unitWidth_ = 0;
};

} // namespace tk
