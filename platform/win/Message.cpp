#include "platform/win/Message.h"

#include <QCoreApplication>
#include <QObject>
#include <QSemaphore>
#include <QThread>

namespace tk::win {

struct MessageEvent::Reply
{
    QSemaphore done;
    LResult result = 0;
};

namespace {

// A child of the receiving object that hands its message events to the
// receiver. Being a child, it follows the object to another thread.
class MessagePump : public QObject
{
public:
    MessagePump(QObject* owner, MessageReceiver* receiver) : QObject(owner), receiver_(receiver)
    {
        setObjectName(QStringLiteral("tk.win.MessagePump"));
        owner->installEventFilter(this);
    }

    void forget() { receiver_ = nullptr; }

    LResult dispatch(const MessageEvent& e)
    {
        return receiver_ ? receiver_->onMessage(e.message(), e.wParam(), e.lParam()) : 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent() || event->type() != MessageEvent::eventType())
            return false;
        auto* m = static_cast<MessageEvent*>(event);
        m->setResult(dispatch(*m));
        return true;
    }

private:
    MessageReceiver* receiver_;
};

MessagePump* pumpOf(QObject* receiver)
{
    return receiver->findChild<MessagePump*>(QStringLiteral("tk.win.MessagePump"),
                                             Qt::FindDirectChildrenOnly);
}

} // namespace

QEvent::Type MessageEvent::eventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

MessageEvent::MessageEvent(MessageId message, WParam wParam, LParam lParam)
    : QEvent(eventType()), message_(message), wParam_(wParam), lParam_(lParam)
{
}

MessageEvent::~MessageEvent()
{
    // Handled or dropped, the event ends here: the waiting sender goes on.
    if (reply_) {
        reply_->result = result_;
        reply_->done.release();
    }
}

MessageReceiver::~MessageReceiver()
{
    if (auto* pump = static_cast<MessagePump*>(pump_.data()))
        pump->forget();
}

void MessageReceiver::receiveMessagesOn(QObject* self)
{
    if (!self || pump_)
        return;
    pump_ = new MessagePump(self, this);
}

LResult SendMessage(QObject* receiver, MessageId message, WParam wParam, LParam lParam)
{
    if (!receiver)
        return 0;
    if (receiver->thread() == QThread::currentThread()) {
        MessageEvent e(message, wParam, lParam);
        if (QCoreApplication::instance()) {
            QCoreApplication::sendEvent(receiver, &e);
        } else if (MessagePump* pump = pumpOf(receiver)) {
            // Without an application object Qt delivers no events; the
            // handler is still run, as the message is meant for it.
            e.setResult(pump->dispatch(e));
        }
        return e.result();
    }
    auto reply = std::make_shared<MessageEvent::Reply>();
    auto* e = new MessageEvent(message, wParam, lParam);
    e->reply_ = reply;
    QCoreApplication::postEvent(receiver, e);
    reply->done.acquire();
    return reply->result;
}

bool PostMessage(QObject* receiver, MessageId message, WParam wParam, LParam lParam)
{
    if (!receiver)
        return false;
    QCoreApplication::postEvent(receiver, new MessageEvent(message, wParam, lParam));
    return true;
}

} // namespace tk::win
