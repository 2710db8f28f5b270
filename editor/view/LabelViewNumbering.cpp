// CLabelView: the order-numbering mode. The components' list order is their
// z-order and the order they print in; in this mode the user gives it by
// clicking the components in turn, and the painted numbers (LabelViewPaint.cpp)
// show the order as it stands.
//
// A click takes the lowest component under the pointer, not the topmost one
// a selecting click takes: that one goes on top, so clicking the same spot
// again reaches the one that was under it, and a stack of components can be
// ordered where they overlap.

#include "editor/view/LabelView.h"

namespace tk {

void CLabelView::StartOrderNumbering()
{
    EndInPlaceEdit(InPlaceEnd::Commit);
    CancelPointerMode();
    {
        auto lock = doc_.lock();
        doc_.clearSelection();
        for (const LabelComponent& c : doc_.components())
            doc_.select(c.id);
        doc_.numbering = true;
    }
    ReportSelection();
    updateCursor();
    viewport()->update();
}

void CLabelView::EndOrderNumbering()
{
    doc_.numbering = false;
    viewport()->update();
}

void CLabelView::numberingPress(QPoint logical)
{
    {
        auto lock = doc_.lock();
        const auto& list = doc_.components();
        for (const LabelComponent& c : list)
            if (JQX_PointInSelf(c.manager->component(), logical.x(), logical.y()) > 0) {
                reorderAsOneStep({{c.id, int(list.size()) - 1}});
                break;
            }
    }
    viewport()->update();
}

} // namespace tk
