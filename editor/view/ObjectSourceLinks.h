#pragma once
// The links that object data sources make between the components of one
// label: a component whose object source names another is in that one's
// dependent list, the other in its source list, and the source's live link
// holds the other's data-source handle. Links are made by name within the
// document; a component never links to itself.

namespace tk {

class CComponentManager;
class LabelDocument;

// Each object source of m linked to the first other component of its name,
// both lists kept in step, each link once. True when a link was made; m then
// pushes its sources again.
bool LinkOwnObjectSources(LabelDocument& doc, CComponentManager& m);

// The links of a component that was made anew: its own object sources as
// above, and the object sources of every other component that name it
// linked to it; each component that took a link pushes its sources again.
void ReconnectObjectSources(LabelDocument& doc, CComponentManager& m);

} // namespace tk
