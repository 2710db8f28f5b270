// Stepping the undo history of a label view.

#include "editor/view/LabelView.h"

#include <QApplication>

namespace tk {

bool CLabelView::UndoRedo(UndoDirection direction)
{
    if (QApplication::activeModalWidget())
        return false;
    // What is typed in the edit box is the latest change: it is committed
    // (and becomes the step this undo takes back) before the component it
    // is bound to can change or go.
    EndInPlaceEdit(InPlaceEnd::Commit);
    bool applied = false;
    {
        auto lock = doc_.lock();
        UndoApplyContext context;
        context.pxPerMmX = scaleX_;
        context.pxPerMmY = scaleY_;
        context.dotsPerMm = float(doc_.dotsPerMm());
        applied = doc_.history().apply(doc_, direction, context);
    }
    if (applied)
        viewport()->update();
    return applied;
}

bool CLabelView::canUndo() const
{
    auto lock = doc_.lock();
    return doc_.history().canUndo();
}

bool CLabelView::canRedo() const
{
    auto lock = doc_.lock();
    return doc_.history().canRedo();
}

bool UndoRedoViews(const std::vector<CLabelView*>& views, UndoDirection direction)
{
    bool applied = false;
    for (CLabelView* view : views)
        if (view && view->UndoRedo(direction))
            applied = true;
    return applied;
}

} // namespace tk
