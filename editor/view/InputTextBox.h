#pragma once
// CInputTextBox: the one-line edit box a label view lays over a text to edit
// its fixed content in place. Its colours are the system's window text and
// window colours (the palette's Text and Base); its first font is 15 pixels
// high, normal weight, of our sans face, until the view gives it the text's
// own font.
//
// The box only reports: the view decides what an edit does. Return commits
// and goes on to the view (which may act on it in turn), Esc cancels and goes
// on likewise, and losing the focus to another window or widget commits.

#include <QFont>
#include <QLineEdit>

namespace tk {

class CInputTextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit CInputTextBox(QWidget* parent = nullptr);

    // Replaces the font and redraws.
    void SetEditFont(const QFont& font);

signals:
    void commitRequested();
    void cancelRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace tk
