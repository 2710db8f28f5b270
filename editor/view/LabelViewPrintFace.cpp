#include "editor/view/LabelViewPrintFace.h"

#include "editor/view/LabelView.h"

#include <QMetaObject>

namespace tk {

namespace {

std::function<void()> repaintOf(QWidget* window)
{
    // Queued with the window as its context: the call runs on the window's
    // thread, and Qt drops it if the window goes first.
    return [window] {
        QMetaObject::invokeMethod(
            window, [window] { window->update(); }, Qt::QueuedConnection);
    };
}

} // namespace

LabelViewPrintFace::LabelViewPrintFace(CLabelView& view, KeyboardPrompt prompt,
                                       std::uintptr_t statusUser)
    : DocumentPrintFace(view.document(), std::move(prompt), repaintOf(view.viewport()), statusUser)
{
}

} // namespace tk
