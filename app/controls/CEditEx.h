#pragma once
// An edit that filters typed characters by an input mode (EditFilter.h):
// signed or unsigned decimals, signed or unsigned integers, or free text.
// In the number modes only characters that pass the filter change the text:
// the clipboard keys, pasting from the context menu or the selection, input
// methods and drops are refused there. Text set by the program is not
// filtered.

#include "app/controls/EditFilter.h"

#include <QLineEdit>

#include <optional>

namespace tk {

class CEditEx : public QLineEdit
{
    Q_OBJECT
public:
    explicit CEditEx(QWidget* parent = nullptr);

    int inputMode() const { return mode_; }
    // Pages set the mode right after making the edit; the text is kept.
    void setInputMode(int mode);
    void setInputMode(InputMode mode) { setInputMode(int(mode)); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The character a key press types, as the filter sees it, or nothing for
    // keys that move the caret, delete forward or belong to the dialog.
    static std::optional<char16_t> typedCharacter(const QKeyEvent& event);
    // In the number modes: ignores the event and answers true.
    bool refuses(QEvent* event) const;

    int mode_ = int(InputMode::FreeText);
};

} // namespace tk
