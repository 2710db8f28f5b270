#include "platform/win/Message.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <condition_variable>
#include <mutex>

#if defined(__SANITIZE_THREAD__)
#define TK_WIN_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TK_WIN_TSAN 1
#endif
#endif

#ifdef TK_WIN_TSAN
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace tk::win {

struct MessageEvent::Reply
{
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    LResult result = 0;
};

namespace {

// Qt's event queue hands an event from the posting thread to the receiving
// one under locks the thread checker cannot see; these two marks tell it
// that a posted message is complete before its receiver reads it.
#ifdef TK_WIN_TSAN
char gHandOver;
void handOver()
{
    __tsan_release(&gHandOver);
}
void takeOver()
{
    __tsan_acquire(&gHandOver);
}
#else
void handOver() {}
void takeOver() {}
#endif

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
        takeOver();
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
    handOver();
    QCoreApplication::postEvent(receiver, e);
    std::unique_lock lock(reply->mutex);
    reply->cv.wait(lock, [&] { return reply->done; });
    return reply->result;
}

bool PostMessage(QObject* receiver, MessageId message, WParam wParam, LParam lParam)
{
    if (!receiver)
        return false;
    auto* e = new MessageEvent(message, wParam, lParam);
    handOver();
    QCoreApplication::postEvent(receiver, e);
    return true;
}

} // namespace tk::win
