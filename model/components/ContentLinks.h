#pragma once
// The content of components that show other components' content (object data
// sources), and the links between their managers.
//
// Links are made by name, and names change, so the links can form a cycle (a
// component renamed to the name its own object source uses, two components of
// one name, a crafted file). Every walk over them keeps the managers it has
// seen: a walk ends on a cycle, and refreshing reaches each manager once.

#include "model/components/ComponentManager.h"

namespace tk {

// The content of m computed again and handed to the engine, then the same for
// every manager that depends on it, depth first in list order; each manager
// once per call.
void RefreshComponentContent(CComponentManager* m);

// 1 when a is in b's chain of sources (or the chain holds a null entry, or
// runs in a circle, so that it cannot be shown to be free of a), else 0. The
// cycle check made before a component is offered or linked as the source of
// an object data source.
int IsInSourceChain(const CComponentManager* a, const CComponentManager* b);

// Before m is deleted: m leaves the dependent list of each of its sources,
// and its own source list is emptied.
void UnlinkFromSources(CComponentManager* m);

// Each dependant d of m: m leaves d's source list, d's object sources that
// name m lose their live link, and d pushes its attributes and refreshes its
// content. m's dependent list is emptied.
void UnlinkDependents(CComponentManager* m);

} // namespace tk
