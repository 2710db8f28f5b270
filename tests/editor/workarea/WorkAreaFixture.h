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

// Runs `action` on the modal window that `match` accepts, once it is up, has
// the focus and its loop runs: how a person answers a dialog that a call
// under test opens and waits for. On an X server the focus comes a moment
// after the window shows. When a dialog opened over another closes, the
// server leaves the focus on no window and, without a window manager, no one
// hands it back; a window manager gives it to the dialog left on top, and so
// does this, but only when no window has the focus. A window that does not
// come, or never gets the focus, within `ms` fails the test; the modal window
// then up, the awaited one or another, is closed.
inline void whenModal(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> action,
                      int ms = 10000)
{
    auto* timer = new QTimer;
    auto deadline = std::make_shared<QDeadlineTimer>(ms);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, match, action, deadline] {
        QWidget* w = QApplication::activeModalWidget();
        const bool up = w && w->isVisible() && match(w);
        if (up && !w->isActiveWindow() && !QGuiApplication::focusWindow())
            w->activateWindow();
        if (!up || !w->isActiveWindow()) {
            if (deadline->hasExpired()) {
                timer->stop();
                timer->deleteLater();
                if (up)
                    ADD_FAILURE() << "the window came up but never got the focus";
                else if (w)
                    ADD_FAILURE() << "another window came up instead: "
                                  << w->metaObject()->className() << " \""
                                  << w->windowTitle().toStdString() << "\"";
                else
                    ADD_FAILURE() << "no such window came up";
                // The call waiting on the window returns, and the test with it.
                if (w)
                    w->close();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        action(w);
    });
    timer->start();
}

template <class T> void whenModal(std::function<void(T*)> action, int ms = 10000)
{
    whenModal([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
              [action](QWidget* w) { action(qobject_cast<T*>(w)); }, ms);
}

} // namespace tk::test
