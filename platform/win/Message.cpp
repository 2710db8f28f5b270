#include "platform/win/Message.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <condition_variable>
#include <mutex>

namespace tk::win {

struct MessageEvent::Reply
{
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    LResult result = 0;
};

namespace {

// Held while a message or call is queued, and taken by the receiving thread
// before it reads one (see the header). Recursive: a call dropped while it is
// being queued is destroyed under the poster's hold.
std::recursive_mutex& handOverLock()
{
    static std::recursive_mutex m;
    return m;
}

void takeOver()
{
    std::lock_guard g(handOverLock());
}

// A posted function, taken over on the receiving thread before it is run
// or destroyed there.
class HandedCall
{
public:
    explicit HandedCall(std::function<void()> call)
        : call_(std::make_unique<std::function<void()>>(std::move(call)))
    {
    }
    HandedCall(HandedCall&&) = default;
    HandedCall& operator=(HandedCall&&) = delete;
    ~HandedCall() { takeOver(); }

    void operator()()
    {
        takeOver();
        if (*call_)
            (*call_)();
    }

private:
    std::unique_ptr<std::function<void()>> call_;
};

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
        takeOver();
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
    takeOver();
    if (reply_) {
        {
            std::lock_guard lock(reply_->mutex);
            reply_->result = result_;
            reply_->done = true;
        }
        reply_->cv.notify_all();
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
    {
        std::lock_guard g(handOverLock());
        QCoreApplication::postEvent(receiver, e);
    }
    std::unique_lock lock(reply->mutex);
    reply->cv.wait(lock, [&] { return reply->done; });
    return reply->result;
}

bool PostMessage(QObject* receiver, MessageId message, WParam wParam, LParam lParam)
{
    if (!receiver)
        return false;
    std::lock_guard g(handOverLock());
    QCoreApplication::postEvent(receiver, new MessageEvent(message, wParam, lParam));
    return true;
}

bool PostCall(QObject* context, std::function<void()> call)
{
    if (!context)
        return false;
    std::lock_guard g(handOverLock());
    return QMetaObject::invokeMethod(context, HandedCall(std::move(call)), Qt::QueuedConnection);
}

} // namespace tk::win
