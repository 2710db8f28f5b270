#pragma once
// What the database dialogs ask of the desktop: a file chooser, messages,
// a yes-or-no question, running a nested dialog and making a connection of
// the Database library. The defaults use Qt's own dialogs (the non-native
// file dialog, so that it looks alike on every desktop) and the library
// itself; tests put in their own to drive the dialogs without blocking.

#include <QString>

#include <cstdint>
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
    // A new connection of the library, as Ado_CreateInstance makes one: 0
    // when none can be made. The wizard's own, each preview's and the one the
    // settings dialog tests a connection on.
    std::function<std::int32_t()> createConnection;

    // Every hook left empty gets its desktop default.
    DbDialogHooks withDefaults() const;
};

} // namespace tk
