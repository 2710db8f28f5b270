// Sending and posting window messages: on one thread, across threads, in
// order, and to receivers that are gone.

#include "platform/win/Message.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace tk::win;

namespace {

constexpr MessageId kEndReceiver = 1;

struct Seen
{
    MessageId message;
    WParam wParam;
    LParam lParam;
    QThread* thread;
};

class Receiver : public QObject, public MessageReceiver
{
public:
    Receiver() { receiveMessagesOn(this); }

    LResult onMessage(MessageId m, WParam w, LParam l) override
    {
        seen.push_back({m, w, l, QThread::currentThread()});
        if (m == WM_WA_RULER_ORIGIN) {
            // The sender's two ints, read while the sender waits.
            const int* x = fromWParam<int>(w);
            const int* y = fromLParam<int>(l);
            return LResult(*x) * 1000 + *y;
        }
        if (m == WM_PRINT_PAGE_DONE)
            return LResult(w + WParam(l));
        if (m == kEndReceiver)
            deleteLater();
        return 0;
    }

    std::vector<Seen> seen;
};

// A QObject that never asked for messages.
class Deaf : public QObject
{
};

void drain()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST(Message, SendOnTheSameThreadRunsTheHandlerInsideTheCall)
{
    Receiver r;
    int x = 12, y = 34;
    EXPECT_EQ(SendMessage(&r, WM_WA_RULER_ORIGIN, toWParam(&x), toLParam(&y)), 12034);
    ASSERT_EQ(r.seen.size(), 1u);
    EXPECT_EQ(r.seen[0].message, WM_WA_RULER_ORIGIN);
    EXPECT_EQ(r.seen[0].thread, QThread::currentThread());
    // Parameters keep all their bits, pointers and negative values alike.
    EXPECT_EQ(SendMessage(&r, 99, WParam(~WParam(0)), LParam(-5)), 0);
    EXPECT_EQ(r.seen[1].wParam, ~WParam(0));
    EXPECT_EQ(r.seen[1].lParam, -5);
}

TEST(Message, NullAndDeafReceiversAnswerZero)
{
    EXPECT_EQ(SendMessage(nullptr, WM_WA_VIEW_COUNT, 1, 0), 0);
    EXPECT_FALSE(PostMessage(nullptr, WM_WA_VIEW_COUNT, 1, 0));
    Deaf d;
    EXPECT_EQ(SendMessage(&d, WM_PRINT_PAGE_DONE, 1, 2), 0);
    EXPECT_TRUE(PostMessage(&d, WM_PRINT_PAGE_DONE, 1, 2));
    drain();
}

TEST(Message, PostedMessagesArriveLaterAndInOrder)
{
    Receiver r;
    for (WParam i = 0; i < 5; ++i)
        ASSERT_TRUE(PostMessage(&r, WM_PRINT_TICK, i, 0));
    EXPECT_TRUE(r.seen.empty()) << "a post must not run the handler inside the call";
    // A send in between is handled at once, ahead of what is queued.
    SendMessage(&r, WM_PRINT_SENDING);
    ASSERT_EQ(r.seen.size(), 1u);
    EXPECT_EQ(r.seen[0].message, WM_PRINT_SENDING);
    drain();
    ASSERT_EQ(r.seen.size(), 6u);
    for (WParam i = 0; i < 5; ++i) {
        EXPECT_EQ(r.seen[1 + i].message, WM_PRINT_TICK);
        EXPECT_EQ(r.seen[1 + i].wParam, i);
    }
}

TEST(Message, SendFromAWorkerWaitsForTheHandlerOnTheReceiversThread)
{
    Receiver r;
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    LResult pageResult = -1;
    LResult originResult = -1;
    std::thread worker([&] {
        started = true;
        pageResult = SendMessage(&r, WM_PRINT_PAGE_DONE, 3, 7);
        // The worker's own stack data is safe to hand over: the handler has
        // read it by the time the call returns.
        int x = -4, y = 9;
        originResult = SendMessage(&r, WM_WA_RULER_ORIGIN, toWParam(&x), toLParam(&y));
        finished = true;
    });
    while (!started)
        std::this_thread::yield();
    // Until the receiver's thread handles events the worker stays blocked.
    EXPECT_FALSE(finished.load());
    while (!finished) {
        QCoreApplication::sendPostedEvents(&r);
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_EQ(pageResult, 10);
    EXPECT_EQ(originResult, -4 * 1000 + 9);
    ASSERT_EQ(r.seen.size(), 2u);
    for (const Seen& s : r.seen)
        EXPECT_EQ(s.thread, QThread::currentThread()) << "handled on the receiver's thread";
}

TEST(Message, AWaitingSenderIsReleasedWhenItsMessageIsDropped)
{
    // Destroying a receiver drops the messages queued to it, as this does;
    // the sender must not wait for ever.
    Receiver r;
    std::atomic<bool> finished{false};
    LResult result = -1;
    std::thread worker([&] {
        result = SendMessage(&r, WM_PRINT_PAGE_DONE, 1, 1);
        finished = true;
    });
    while (!finished) {
        QCoreApplication::removePostedEvents(&r, MessageEvent::eventType());
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(r.seen.empty());
}

TEST(Message, AReceiverOnAnotherThreadHandlesPostsAndSendsThere)
{
    QThread thread;
    thread.start();
    auto* r = new Receiver;
    r->moveToThread(&thread);
    for (WParam i = 0; i < 3; ++i)
        PostMessage(r, WM_PRINT_TICK, i, 0);
    // A blocking send behind the posts returns after all of them ran.
    EXPECT_EQ(SendMessage(r, WM_PRINT_PAGE_DONE, 2, 2), 4);
    ASSERT_EQ(r->seen.size(), 4u);
    for (WParam i = 0; i < 3; ++i)
        EXPECT_EQ(r->seen[i].wParam, i);
    for (const Seen& s : r->seen)
        EXPECT_EQ(s.thread, &thread);
    // Ended on its own thread, by a message like any other.
    SendMessage(r, kEndReceiver);
    thread.quit();
    thread.wait();
}

TEST(PostCall, RunsOnTheContextsThreadAndSeesWhatTheWorkerWroteBefore)
{
    // The worker's plain writes, read by the call without a lock of the
    // test's own: under the thread checker this fails if the hand-over is
    // only Qt's.
    QObject context;
    std::vector<int> written;
    std::vector<int> seen;
    QThread* ranOn = nullptr;
    std::atomic<int> posted{0};
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) {
            written.push_back(i);
            auto copy = std::make_shared<std::vector<int>>(written);
            EXPECT_TRUE(PostCall(&context, [copy, &seen, &ranOn] {
                seen.push_back(copy->back());
                ranOn = QThread::currentThread();
            }));
            ++posted;
        }
    });
    // Bounded, so that calls that never come fail the test below.
    QDeadlineTimer deadline(10000);
    while ((posted < 50 || seen.size() < 50) && !deadline.hasExpired()) {
        QCoreApplication::sendPostedEvents(&context);
        std::this_thread::yield();
    }
    worker.join();
    ASSERT_EQ(seen.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(seen[std::size_t(i)], i) << "in the order posted";
    EXPECT_EQ(ranOn, QThread::currentThread());
    EXPECT_FALSE(PostCall(nullptr, [] {}));
}

TEST(PostCall, ACallWhoseContextGoesIsDroppedAndFreed)
{
    auto token = std::make_shared<int>(1);
    bool ran = false;
    {
        QObject context;
        std::thread worker([&] { PostCall(&context, [token, &ran] { ran = true; }); });
        worker.join();
        EXPECT_EQ(token.use_count(), 2) << "held by the queued call";
    }
    drain();
    EXPECT_FALSE(ran);
    EXPECT_EQ(token.use_count(), 1) << "the dropped call was destroyed";
}
