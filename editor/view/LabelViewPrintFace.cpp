#include "editor/view/LabelViewPrintFace.h"

#include "editor/view/LabelView.h"

#include "platform/win/Message.h"

namespace tk {

namespace {

std::function<void()> repaintOf(QWidget* window)
{
    // Queued with the window as its context: the call runs on the window's
    // thread, and is dropped if the window goes first.
    return [window] { win::PostCall(window, [window] { window->update(); }); };
}

} // namespace

LabelViewPrintFace::LabelViewPrintFace(CLabelView& view, KeyboardPrompt prompt,
                                       std::uintptr_t statusUser)
    : DocumentPrintFace(view.document(), std::move(prompt), repaintOf(view.viewport()), statusUser)
{
}

} // namespace tk
