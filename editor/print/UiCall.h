#pragma once
// A call run on the thread of a Qt object while the calling thread waits for
// it: how the print job asks the interface thread for keyboard input and hands
// its reports to the progress dialog.
//
// The hand-over is made with the standard library's mutex and condition
// variable, which a thread checker sees, rather than with the toolkit's own
// blocking connection. When the object is gone before the call has run, the
// call is dropped and the caller goes on. On the object's own thread the call
// runs at once.

#include "platform/win/Message.h"

#include <functional>

class QObject;

namespace tk::print {

// False when the call was dropped (no object, or the object went away).
bool RunOnThreadOf(QObject* context, const std::function<void()>& call);

// SendMessage through RunOnThreadOf: the receiver handles the message on its
// own thread while the sender waits; 0 when it could not be delivered.
win::LResult SendBlocking(QObject* receiver, win::MessageId message, win::WParam wParam = 0,
                          win::LParam lParam = 0);

} // namespace tk::print
