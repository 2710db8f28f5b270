#pragma once
// Keys as a person types them go to the widget that has the keyboard focus,
// not to a widget of the test's choosing: keyTarget(w) is the application's
// focus widget once it is `w`, and fails the running test when `w` does not
// get the focus (a window without it, a widget that takes none). On an X
// server the focus follows the window's activation, a moment after it shows.

#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

namespace tk::test {

inline QWidget* keyTarget(QWidget* w)
{
    if (waitFor([w] { return QApplication::focusWidget() == w; }))
        return QApplication::focusWidget();
    QWidget* focus = QApplication::focusWidget();
    ADD_FAILURE() << "keys for " << w->metaObject()->className() << " '"
                  << w->objectName().toStdString() << "' would go to "
                  << (focus ? focus->metaObject()->className() : "no widget");
    return w;
}

} // namespace tk::test
