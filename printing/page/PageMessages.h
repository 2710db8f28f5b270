#pragma once
// How the page dialogs show a message: the host gives the function (a
// message box in the program, a recorder in tests).

#include <QString>

#include <functional>

class QWidget;

namespace tk {

using PageMessage = std::function<void(const QString& text)>;

// The given function, or a message box over `parent` when it is empty.
void ShowPageMessage(const PageMessage& show, QWidget* parent, const QString& text);

} // namespace tk
