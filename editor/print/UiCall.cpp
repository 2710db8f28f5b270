#include "editor/print/UiCall.h"

#include <QObject>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace tk::print {

namespace {

struct Waiter
{
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    bool ran = false;
};

// Ends the wait when the queued call is destroyed, run or not.
struct Release
{
    std::shared_ptr<Waiter> waiter;
    ~Release()
    {
        if (!waiter)
            return;
        std::lock_guard<std::mutex> g(waiter->mutex);
        waiter->done = true;
        waiter->cv.notify_all();
    }
};

} // namespace

bool RunOnThreadOf(QObject* context, const std::function<void()>& call)
{
    if (!context)
        return false;
    if (context->thread() == QThread::currentThread()) {
        call();
        return true;
    }
    auto waiter = std::make_shared<Waiter>();
    {
        auto release = std::make_shared<Release>();
        release->waiter = waiter;
        const bool queued = win::PostCall(context, [release, call] {
            call();
            std::lock_guard<std::mutex> g(release->waiter->mutex);
            release->waiter->ran = true;
        });
        if (!queued)
            return false;
    }
    std::unique_lock<std::mutex> lk(waiter->mutex);
    waiter->cv.wait(lk, [&] { return waiter->done; });
    return waiter->ran;
}

win::LResult SendBlocking(QObject* receiver, win::MessageId message, win::WParam wParam,
                          win::LParam lParam)
{
    // The queued call runs only while the receiver lives: Qt drops the calls
    // of an object it destroys, and the wait then ends with 0.
    win::LResult result = 0;
    RunOnThreadOf(receiver, [&] { result = win::SendMessage(receiver, message, wParam, lParam); });
    return result;
}

} // namespace tk::print
