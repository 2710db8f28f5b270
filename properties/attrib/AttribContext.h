#pragma once
// What an attribute dialog needs to know of the label around the component it
// edits. The label view fills it when it opens a dialog; the dialog keeps a
// copy and hands nothing of it back.

#include "platform/records/DbConnectionRecord.h"

#include <QString>

#include <vector>

namespace tk {

// Another component of the label that an object source may show: its name
// and the names its own object sources show.
struct ObjectCandidate
{
    QString name;
    std::vector<QString> objectNames;
};

struct AttribLabelContext
{
    // The names of the label's other components: the edited component's
    // name must differ from each of them (empty names excepted).
    std::vector<QString> otherNames;
    // The components an object source of this one may show without closing
    // a circle, in the label's order.
    std::vector<ObjectCandidate> objectCandidates;
    // A copy of the label view's database connections.
    std::vector<DbConnectionRecord> connections;
};

} // namespace tk
