#pragma once
// A window handle that crosses a shared-library boundary.
//
// Across a C interface a window is named by an opaque pointer: the widget of
// the program that owns it. The side that receives a handle never follows it
// blindly: windowFromHandle answers the widget only while a widget of that
// address is alive in the application (as a window handle is only good while
// its window exists), and null otherwise. A receiver that keeps the window
// holds it in a QPointer, which forgets it when the widget is destroyed.
//
// Header only, and without state of its own, so that the program and a
// library each compile their copy and still agree: the list of live widgets
// is the application's. Needs Qt Widgets and the UI thread.

#include <QApplication>
#include <QWidget>

namespace tk::win {

using WindowHandle = void*;

inline WindowHandle handleOf(QWidget* window)
{
    return static_cast<WindowHandle>(window);
}

// The live widget named by the handle, or null: null handles, handles of
// destroyed widgets and pointers to anything else. The handle is compared
// with the addresses of the live widgets and never dereferenced before.
inline QWidget* windowFromHandle(WindowHandle handle)
{
    if (!handle || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    const auto widgets = QApplication::allWidgets();
    for (QWidget* w : widgets)
        if (static_cast<WindowHandle>(w) == handle)
            return w;
    return nullptr;
}

} // namespace tk::win
