#pragma once
// Waiting in tests: runs the event loop until a condition holds or the time is
// up, and fails the running GoogleTest test when it is. Use it in place of
// QtTest's QTRY_* macros, which report to QtTest's own log and let a
// GoogleTest test pass.
//
//   TK_WAIT_FOR(window.count() == 3);             // default 10 s
//   TK_WAIT_FOR_MS(!dialog.isVisible(), 2000);
//   ASSERT_TRUE(tk::test::waitFor([&] { ... }));  // the bare helper

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

#include <functional>

namespace tk::test {

inline constexpr int kDefaultWaitMs = 10000;

// True as soon as `condition` holds; false when `timeoutMs` passed without it.
// Posted events, deferred deletes and queued calls are delivered meanwhile.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = kDefaultWaitMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return condition();
        if (QCoreApplication::instance()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QThread::msleep(2);
    }
}

} // namespace tk::test

#define TK_WAIT_FOR_MS(condition, timeoutMs)                                            \
    do {                                                                                \
        if (!::tk::test::waitFor([&]() -> bool { return static_cast<bool>(condition); }, \
                                 (timeoutMs)))                                          \
            ADD_FAILURE() << "still false after " << (timeoutMs) << " ms: " #condition; \
    } while (0)

#define TK_WAIT_FOR(condition) TK_WAIT_FOR_MS(condition, ::tk::test::kDefaultWaitMs)
