#pragma once
// The library-wide input window: where the picker's choices go. Held as a
// QPointer, so a window that is destroyed is forgotten, never sent to.

class QWidget;

namespace tk::symbol {

QWidget* InputWindow();

} // namespace tk::symbol
