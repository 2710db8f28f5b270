#pragma once
// A label view as the print job sees it: one face of the label, whose
// records, components and variable data the job reads and steps on its own
// thread while it holds the view's document lock (see LabelView.h for why the
// view's painting then never reads what the job changes). It is the job's
// view of the document, with repaints sent to the view's window.

#include "editor/print/DocumentPrintFace.h"

namespace tk {

class CLabelView;

class LabelViewPrintFace : public print::DocumentPrintFace
{
public:
    // The view must outlive the job; the face holds no reference count.
    // Repaint requests are posted to the view's window: safe from any thread,
    // dropped when the window is gone.
    explicit LabelViewPrintFace(CLabelView& view, KeyboardPrompt prompt = {},
                                std::uintptr_t statusUser = 0);
};

} // namespace tk
