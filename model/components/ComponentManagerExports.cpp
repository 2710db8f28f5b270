/*
 * Creation and deletion are paired in this module, so both use its heap.
 */
#include "model/components/ComponentManagerExports.h"

tk::ComponentManagerImpl* CreateComponentManager()
{
    return new tk::ComponentAssemble;
}

void DestroyComponentManager(tk::ComponentManagerImpl* object)
{
    delete object;
}
