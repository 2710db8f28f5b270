#pragma once
// How the page dialogs show a message: the host gives the function (a
// message box in the program, a recorder in tests); and how their pages take
// their spin edits' reports.

#include "platform/win/Message.h"

#include <QString>

#include <functional>

class QWidget;

namespace tk {

using PageMessage = std::function<void(const QString& text)>;

// The given function, or a message box over `parent` when it is empty.
void ShowPageMessage(const PageMessage& show, QWidget* parent, const QString& text);

// A spin edit's report to its page: a change of its text goes to `changed`,
// an arrow to `arrow` (true for up), each with the spin edit's control id.
// False for any other message.
bool RouteSpinEditMessage(win::MessageId message, win::WParam wParam,
                          const std::function<void(int id)>& changed,
                          const std::function<void(int id, bool up)>& arrow);

// The value one arrow step (1) up or down from `value`; the ends of int are
// kept, so that a number typed as large as it reads stays where it is.
int StepSpinValue(int value, bool up);

} // namespace tk
