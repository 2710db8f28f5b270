#pragma once
// Object data sources (kind 11) show the content of another component. The
// data-source library asks the layer above for that content by name; this
// registry answers for the component managers.
//
// Every manager that holds a data-source manager is listed here by that
// handle. A name is looked up from the manager that asks: first among the
// managers in its source list (the links its label view made), then through
// the live link of its own object source of that name. So a label view's
// components only ever see each other: two label views never share links, and
// each view keeps its own list of components without telling this registry.
//
// The named component's content is brought up to date before it is read. The
// library ends cycles of names (a component that names itself after a rename,
// or a crafted file): a component whose content is being computed reads as
// empty.

#include "platform/core/HandleTable.h"

namespace tk {

class CComponentManager;

namespace objectsources {

// Lists a manager under its data-source handle, and installs the resolver in
// the data-source library the first time.
void add(Handle dataSource, CComponentManager* manager);
void remove(Handle dataSource, const CComponentManager* manager);
// The live manager holding that data-source handle, or null.
CComponentManager* find(Handle dataSource);
// Installs the resolver (done by add; callers may do it earlier).
void installResolver();

} // namespace objectsources
} // namespace tk
