#pragma once
// A shown, active top-level window for widget tests, so that focus, keys and
// the mouse reach its children as they reach them for a person.

#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QWidget>

namespace tk::test {

inline void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    TK_WAIT_FOR(QApplication::activeWindow() == &window);
}

} // namespace tk::test
