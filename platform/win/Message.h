#pragma once
// Window messages between the program's objects.
//
// A message is a number with two pointer-sized parameters, carried by a
// MessageEvent to a QObject that listens for messages (a MessageReceiver):
//
//  - SendMessage runs the receiver's handler and returns its result. On the
//    receiver's own thread the handler runs at once, inside the call. From
//    another thread the message is queued to the receiver's thread and the
//    caller waits until it has been handled, so a worker can hand a pointer
//    to its own data and rely on the receiver having finished with it.
//  - PostMessage queues the message and returns at once; queued messages to
//    one receiver are handled in the order they were posted.
//
// A cross-thread send needs the receiver's thread to run its event loop, and
// that thread must not itself be waiting for the sender: the sender blocks
// until the message is handled. A message whose receiver is destroyed before
// it is handled is dropped; a waiting sender is then released with 0.
//
// Sending or posting to a null receiver does nothing (result 0, false).
// A receiver that does not know a message answers 0.
//
// PostCall queues a function to run on an object's thread, like a posted
// message; it is dropped, and destroyed on that thread, when the object goes
// first.
//
// Qt's event queue hands an event from one thread to another under locks a
// thread checker cannot see. Every post here is made under one lock of our
// own that the receiving side takes before it reads what was posted, so that
// the checker sees what the poster wrote as written before it is read.

#include "platform/win/WinMessages.h"

#include <QEvent>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

class QObject;

namespace tk::win {

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

// Pointers travel in the parameters as they do in the window procedure.
template <class T> WParam toWParam(T* p)
{
    return reinterpret_cast<WParam>(p);
}
template <class T> LParam toLParam(T* p)
{
    return reinterpret_cast<LParam>(p);
}
template <class T> T* fromWParam(WParam w)
{
    return reinterpret_cast<T*>(w);
}
template <class T> T* fromLParam(LParam l)
{
    return reinterpret_cast<T*>(l);
}

class MessageEvent : public QEvent
{
public:
    // The event type of every message, registered once with Qt.
    static QEvent::Type eventType();

    MessageEvent(MessageId message, WParam wParam, LParam lParam);
    ~MessageEvent() override;
    MessageEvent(const MessageEvent&) = delete;
    MessageEvent& operator=(const MessageEvent&) = delete;

    MessageId message() const { return message_; }
    WParam wParam() const { return wParam_; }
    LParam lParam() const { return lParam_; }

    LResult result() const { return result_; }
    void setResult(LResult r) { result_ = r; }

private:
    friend LResult SendMessage(QObject*, MessageId, WParam, LParam);
    struct Reply;

    MessageId message_;
    WParam wParam_;
    LParam lParam_;
    LResult result_ = 0;
    // Set for a message sent from another thread: the waiting sender.
    std::shared_ptr<Reply> reply_;
};

// The handler side of an object that takes messages. The object derives
// from a QObject class and from MessageReceiver, and calls
// receiveMessagesOn(this) once from its constructor.
class MessageReceiver
{
public:
    // Runs on the receiver's thread. Unknown messages answer 0.
    virtual LResult onMessage(MessageId message, WParam wParam, LParam lParam) = 0;

protected:
    MessageReceiver() = default;
    virtual ~MessageReceiver();
    MessageReceiver(const MessageReceiver&) = delete;
    MessageReceiver& operator=(const MessageReceiver&) = delete;

    // Routes the messages delivered to self to onMessage. Messages that
    // arrive before this call are answered with 0.
    void receiveMessagesOn(QObject* self);

private:
    QPointer<QObject> pump_;
};

// Synchronous: the handler's result (0 for a null or deaf receiver).
LResult SendMessage(QObject* receiver, MessageId message, WParam wParam = 0, LParam lParam = 0);
// Asynchronous: false only for a null receiver.
bool PostMessage(QObject* receiver, MessageId message, WParam wParam = 0, LParam lParam = 0);
// Asynchronous: false for a null context or when Qt refused the call.
bool PostCall(QObject* context, std::function<void()> call);

} // namespace tk::win
