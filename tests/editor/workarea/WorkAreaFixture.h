#pragma once
// A work area inside a shown host window, built as its frame builds it.

#include "editor/workarea/CWorkAreaView.h"
#include "platform/language/Language.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace tk::test {

struct ShownWorkArea
{
    explicit ShownWorkArea(QSize size = QSize(620, 500))
    {
        host.resize(size);
        area = new CWorkAreaView(&host);
        area->setGeometry(0, 0, size.width(), size.height());
        area->OnInitialUpdate();
        host.show();
    }
    // One face or two, by the message a label view sends.
    void faces(int n) { area->SetLabelViewCount(n == 2); }

    QWidget host;
    CWorkAreaView* area = nullptr;
};

// Runs `action` on the modal window that `match` accepts, once it is up and
// its loop runs: how a test answers a dialog that a call under test opens
// and waits for. A window that does not come within 10 s fails the test.
inline void whenModal(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    auto deadline = std::make_shared<QDeadlineTimer>(10000);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, match, action, deadline] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || !match(w)) {
            if (deadline->hasExpired()) {
                timer->stop();
                timer->deleteLater();
                ADD_FAILURE() << "no such window came up";
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        action(w);
    });
    timer->start();
}

template <class T> void whenModal(std::function<void(T*)> action)
{
    whenModal([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
              [action](QWidget* w) { action(qobject_cast<T*>(w)); });
}

} // namespace tk::test
