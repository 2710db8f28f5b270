#pragma once
// Every dialog a label view opens from the properties layer: the attribute
// dialog of a component (AttribDialogLaunch.h) and the database settings
// dialog of the label's connections (its database-settings command).
//
// Whoever makes the views calls it once for each, the work area's
// labelViewAdded telling of every view after the first.

namespace tk {

class CLabelView;

void InstallViewDialogs(CLabelView& view);

} // namespace tk
