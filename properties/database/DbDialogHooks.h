#pragma once
// What the database dialogs ask of the desktop: a file chooser, messages,
// a yes-or-no question and running a nested dialog. The defaults use Qt's
// own dialogs (the non-native file dialog, so that it looks alike on every
// desktop); tests put in their own to drive the dialogs without blocking.

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace tk {

struct DbDialogHooks
{
    // The chosen path, or empty when the user cancelled. The filter is in
    // Qt's form ("Text (*.txt);;All (*)").
    std::function<QString(QWidget* parent, const QString& title, const QString& filter)> chooseFile;
    // Tells the user something and returns once it was seen.
    std::function<void(QWidget* parent, const QString& text)> message;
    // True when the user answered yes.
    std::function<bool(QWidget* parent, const QString& text)> confirm;
    // Runs a nested modal dialog (the name dialog, the wizard from the
    // settings dialog) and returns its result code.
    std::function<int(QDialog& dialog)> run;

    // Every hook left empty gets its desktop default.
    DbDialogHooks withDefaults() const;
};

} // namespace tk
