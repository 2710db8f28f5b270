// CLabelView: the attribute dialog of a component.
//
// The dialogs belong to the properties layer, which runs them through
// EditAttributes (see properties/launch/AttribDialogLaunch.h, connected to
// attributesRequested). The view's part is what every kind shares: the edit
// in place ended first, the state before taken from the engine, and after an
// OK that changed the component the two undo entries of one step, the links
// and the content made again and the repaint.

#include "editor/view/ComponentPlacing.h"
#include "editor/view/LabelView.h"

#include "model/components/ContentLinks.h"

namespace tk {

void CLabelView::ShowAttributeDialog()
{
    ComponentId first = 0;
    {
        auto lock = doc_.lock();
        if (!doc_.selection().empty())
            first = doc_.selection().front();
    }
    // The dialog that answers ends an edit in place (EditAttributes).
    if (first)
        emit attributesRequested(first);
}

bool CLabelView::EditAttributes(ComponentId id, const AttributeDialogRunner& run)
{
    if (!run)
        return false;
    // The dialog edits the component: what was typed in place goes first.
    EndInPlaceEdit(InPlaceEnd::Commit);
    ComponentData before;
    {
        auto lock = doc_.lock();
        CComponentManager* m = doc_.component(id);
        if (!m)
            return false;
        // The dialog starts from what the engine shows.
        m->PullAttributes();
        before = SnapshotComponent(*m);
    }
    if (!run(*this, id))
        return false;
    bool changed = false;
    {
        auto lock = doc_.lock();
        CComponentManager* m = doc_.component(id);
        if (!m)
            return false;
        changed = !(SnapshotComponent(*m) == before);
        if (changed) {
            RelinkObjectSources(doc_, *m);
            RefreshComponentContent(m);
            doc_.history().pushChange(doc_, id, before, doc_.history().newStep());
        }
    }
    viewport()->update();
    return changed;
}

} // namespace tk
