/*
 * Keeps the map from data-source handles to managers and answers the library when it asks for
 * another component's content. A request goes from the asking handle to its manager, on to the
 * named source, and ends with that source's updated content. The mutex is held only while the map
 * is touched, never during a library call, so an update that asks the resolver again does not
 * block on it.
 */
#include "model/components/ObjectSourceRegistry.h"

#include "model/components/ComponentManager.h"
#include "platform/datasource/DataSource.h"

#include <map>
#include <mutex>
#include <optional>

namespace tk::objectsources {

namespace {

struct Registry
{
    std::mutex mutex;
    std::map<Handle, CComponentManager*> byDataSource;
};

Registry& registry()
{
    static Registry r;
    return r;
}

std::u16string engineName(const CComponentManager& m)
{
    // The engine's name counts once there is a component; a detached manager answers with its own.
    return m.component() ? JQX_GetComponentName(m.component()) : m.GetName();
}

// The manager that the asking one reaches under `name`, or null.
CComponentManager* target(Handle asking, std::u16string_view name)
{
    CComponentManager* from = find(asking);
    if (!from)
        return nullptr;
    // Sources without a data-source manager are passed over, as there is no handle to read content
    // from.
    for (CComponentManager* source : from->GetSourceList())
        if (source && source->dataSourceManager() != 0 && engineName(*source) == name)
            return source;
    // A link written into the object source by the label view, without the
    // source list (the library's copy is the one in force).
    DataSourceList list;
    DS_GetTextDataSourceList(asking, list);
    for (const DataSource& src : list) {
        const auto* obj = src.typedAs<ObjectSourceRecord>();
        if (src.kind() != kSourceObject || !obj || obj->get(ObjectSourceRecord::ObjectName) != name)
            continue;
        // A link of 0 or one no longer listed finds nothing, and the search goes on with the next
        // object source.
        if (CComponentManager* linked = find(obj->get(ObjectSourceRecord::Link)))
            return linked;
    }
    return nullptr;
}

std::optional<std::u16string> resolve(Handle asking, std::u16string_view name)
{
    CComponentManager* source = target(asking, name);
    if (!source)
        return std::nullopt;
    const Handle h = source->dataSourceManager();
    DS_UpdateContent(h);
    return DS_GetObjectContent(h);
}

} // namespace

void installResolver()
{
    static std::once_flag once;
    std::call_once(once, [] { DS_SetObjectResolver(resolve); });
}

void add(Handle dataSource, CComponentManager* manager)
{
    if (dataSource == 0 || !manager)
        return;
    installResolver();
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.byDataSource[dataSource] = manager;
}

void remove(Handle dataSource, const CComponentManager* manager)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.byDataSource.find(dataSource);
    // Erases only the caller's own entry: if another manager has since been added under this
    // handle, its entry stays.
    if (it != r.byDataSource.end() && it->second == manager)
        r.byDataSource.erase(it);
}

CComponentManager* find(Handle dataSource)
{
    if (dataSource == 0)
        return nullptr;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.byDataSource.find(dataSource);
    return it == r.byDataSource.end() ? nullptr : it->second;
}

} // namespace tk::objectsources
