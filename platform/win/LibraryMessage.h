#pragma once
// Window messages that cross a shared-library boundary.
//
// Every binary that links the message layer has a copy of it, and each copy
// registers its own event type (Message.h): a MessageEvent made inside a
// shared library is not one the program's receivers take. A message sent
// from a library to a window of the program therefore travels in an event of
// a fixed type, which both sides compile from this header. The receiver
// takes it in its event() with takeLibraryMessage and answers it through its
// own onMessage, exactly as a message sent inside the program.
//
// Sent only on the receiver's thread, synchronously, like SendMessage on one
// thread. Header only and without state, so both copies agree.

#include "platform/win/Message.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

namespace tk::win {

// Chosen below the range that QEvent::registerEventType hands out (it counts
// down from QEvent::MaxUser), so no registered type can take it.
inline constexpr QEvent::Type kLibraryMessageEventType = QEvent::Type(QEvent::User + 0x0588);

class LibraryMessageEvent : public QEvent
{
public:
    LibraryMessageEvent(MessageId message, WParam wParam, LParam lParam)
        : QEvent(kLibraryMessageEventType), message_(message), wParam_(wParam), lParam_(lParam)
    {
    }

    MessageId message() const { return message_; }
    WParam wParam() const { return wParam_; }
    LParam lParam() const { return lParam_; }
    LResult result() const { return result_; }
    void setResult(LResult r) { result_ = r; }

private:
    MessageId message_;
    WParam wParam_;
    LParam lParam_;
    LResult result_ = 0;
};

// The receiver's answer; 0 for a null receiver, one on another thread, or
// one that does not take library messages.
inline LResult SendLibraryMessage(QObject* receiver, MessageId message, WParam wParam = 0,
                                  LParam lParam = 0)
{
    if (!receiver || !QCoreApplication::instance() ||
        receiver->thread() != QThread::currentThread())
        return 0;
    LibraryMessageEvent e(message, wParam, lParam);
    QCoreApplication::sendEvent(receiver, &e);
    return e.result();
}

// For a receiver's event(): true when the event was a library message, which
// has then been answered by the receiver's onMessage.
inline bool takeLibraryMessage(QEvent* event, MessageReceiver& receiver)
{
    if (!event || event->type() != kLibraryMessageEventType)
        return false;
    auto* m = static_cast<LibraryMessageEvent*>(event);
    m->setResult(receiver.onMessage(m->message(), m->wParam(), m->lParam()));
    return true;
}

} // namespace tk::win
