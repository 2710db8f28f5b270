#pragma once
// The attribute dialogs of a label view's components: which dialog a kind
// has, what it is told about the label around the component, and how it is
// run over the live document.
//
//   InstallAttributeDialogs(view);   // a double click, Enter or Attrib opens one
//
// The view keeps the undo entries and the refresh (CLabelView::EditAttributes);
// here the dialog takes its working copy of the component under the
// document's lock, runs modally without it (a print job never waits on a
// person), and after OK copies its working copy back under the lock. A
// component that went away while the dialog was open takes nothing back.

#include "editor/view/LabelDocument.h"
#include "properties/attrib/AttribContext.h"

namespace tk {

class CLabelView;

// What the dialog of one component is told: the names of the label's other
// components, the texts and barcodes that an object source of it may show
// without closing a circle (each with the names its own object sources
// show), in the label's order, and a copy of the label's database
// connections. The caller holds the document's lock.
AttribLabelContext BuildAttribLabelContext(const LabelDocument& doc, ComponentId id);

// Runs the dialog of the component's kind over the view, as above. True
// after OK, the working copy back on the component.
bool RunAttributeDialog(CLabelView& view, ComponentId id);

// The view's requests for a component's dialog (attributesRequested) run it
// through the view's EditAttributes. A second call adds nothing.
void InstallAttributeDialogs(CLabelView& view);

} // namespace tk
