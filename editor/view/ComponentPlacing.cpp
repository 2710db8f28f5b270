#include "editor/view/ComponentPlacing.h"

#include "model/components/ContentLinks.h"
#include "model/components/ObjectSourceRegistry.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace tk {

namespace {

constexpr int kDefaultFontSize = 20;
constexpr int kMaxFontSize = 1000;
constexpr int kNameCount = 10000;

std::u16string nameOf(const CComponentManager& m)
{
    return m.component() ? componentCalls().JQX_GetComponentName(m.component()) : m.GetName();
}

template <class List> void addOnce(List& list, CComponentManager* m)
{
    if (std::find(list.begin(), list.end(), m) == list.end())
        list.push_back(m);
}

void removeFrom(ComponentManagerList& list, const CComponentManager* m)
{
    std::erase(list, m);
}

// The object source `obj` names m: by its name, or by the handle stored in it.
bool names(const ObjectSourceRecord& obj, const CComponentManager& m, std::u16string_view name)
{
    const Handle link = obj.get(ObjectSourceRecord::Link);
    if (link != 0 && link == m.dataSourceManager())
        return true;
    return !name.empty() && obj.get(ObjectSourceRecord::ObjectName) == name;
}

void writeLink(ObjectSourceRecord& obj, const CComponentManager& to, std::u16string_view name)
{
    obj.set(ObjectSourceRecord::ObjectName, name);
    obj.set(ObjectSourceRecord::Link, std::uint32_t(to.dataSourceManager()));
}

template <class Fn> void forEachObjectSource(CComponentManager& m, Fn fn)
{
    for (DataSource& src : m.GetDataSourceList())
        if (src.kind() == kSourceObject)
            if (auto* obj = src.typedAs<ObjectSourceRecord>())
                fn(*obj);
}

// The source is linked to another live component of its own name, which
// keeps it: a second component of that name does not take it over.
bool linkedElsewhere(const ObjectSourceRecord& obj, const CComponentManager& m)
{
    const CComponentManager* linked = objectsources::find(obj.get(ObjectSourceRecord::Link));
    return linked && linked != &m && nameOf(*linked) == obj.get(ObjectSourceRecord::ObjectName);
}

} // namespace

int DefaultTextFontSize(float pageWidth, float pageHeight, float ratio)
{
    const double w = pageWidth;
    const double h = pageHeight;
    if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0)
        return kDefaultFontSize;
    double size = kDefaultFontSize;
    if (w / h >= ratio)
        size = std::floor(h * 2 / 1.0581);
    else if (h / w >= ratio)
        size = std::floor(w * 2 / 1.0581);
    return int(std::clamp(size, 1.0, double(kMaxFontSize)));
}

std::u16string_view DefaultNameStem(ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Text:
        return u"Text";
    case ComponentKind::Barcode:
        return u"CodeBar";
    case ComponentKind::Picture:
        return u"Picture";
    default:
        return {};
    }
}

std::optional<std::u16string> FreeDefaultName(const LabelDocument& doc, const CComponentManager& m)
{
    const std::u16string_view stem = DefaultNameStem(m.kind());
    if (stem.empty())
        return std::nullopt;
    std::unordered_set<std::u16string> taken;
    for (const LabelComponent& c : doc.components())
        if (c.manager && c.manager.get() != &m && c.manager->kind() == m.kind())
            taken.insert(nameOf(*c.manager));
    for (int n = 0; n < kNameCount; ++n) {
        std::u16string name(stem);
        for (char ch : std::to_string(n))
            name.push_back(char16_t(ch));
        if (!taken.contains(name))
            return name;
    }
    return std::nullopt;
}

bool AssignDefaultName(const LabelDocument& doc, CComponentManager& m)
{
    const std::optional<std::u16string> name = FreeDefaultName(doc, m);
    if (!name)
        return false;
    JQX_SetComponentName(m.component(), *name);
    // The manager's record follows the engine's, so that its next push keeps
    // the name.
    if (m.component())
        m.LoadAttributes();
    else
        m.SetName(*name);
    return true;
}

void RelinkObjectSources(LabelDocument& doc, CComponentManager& m)
{
    const std::u16string name = nameOf(m);
    std::unordered_set<CComponentManager*> changed;
    std::vector<CComponentManager*> dropped;

    // 1. m leaves its sources; its own links are made again below.
    UnlinkFromSources(&m);

    // 2. The dependants follow m's present name and handle.
    const ComponentManagerList dependants = m.GetDependentList();
    for (CComponentManager* d : dependants) {
        if (!d || d == &m)
            continue;
        bool still = false;
        forEachObjectSource(*d, [&](ObjectSourceRecord& obj) {
            if (names(obj, m, name) && !linkedElsewhere(obj, m)) {
                writeLink(obj, m, name);
                still = true;
            }
        });
        if (still) {
            changed.insert(d);
        } else {
            removeFrom(m.GetDependentList(), d);
            removeFrom(d->GetSourceList(), &m);
            dropped.push_back(d);
        }
    }
    removeFrom(m.GetDependentList(), nullptr);
    removeFrom(m.GetDependentList(), &m);

    // 3. m's own object sources, linked to the components they name.
    bool ownChanged = false;
    forEachObjectSource(m, [&](ObjectSourceRecord& obj) {
        const std::u16string wanted = obj.get(ObjectSourceRecord::ObjectName);
        const Handle stored = obj.get(ObjectSourceRecord::Link);
        const CComponentManager* first = nullptr;
        for (const LabelComponent& lc : doc.components()) {
            CComponentManager* c = lc.manager.get();
            if (!c || c == &m || c->dataSourceManager() == 0)
                continue;
            const std::u16string cname = nameOf(*c);
            const bool match = (stored != 0 && c->dataSourceManager() == stored) ||
                               (!wanted.empty() && cname == wanted);
            // c showing m's content already (however far round) would close
            // a circle.
            if (!match || IsInSourceChain(&m, c))
                continue;
            addOnce(m.GetSourceList(), c);
            addOnce(c->GetDependentList(), &m);
            if (!first) {
                first = c;
                writeLink(obj, *c, cname);
            }
        }
        if (!first)
            obj.set(ObjectSourceRecord::Link, 0u);
        ownChanged = true;
    });

    // 4. The other components that name m show its content.
    if (m.dataSourceManager() != 0) {
        for (const LabelComponent& lc : doc.components()) {
            CComponentManager* o = lc.manager.get();
            if (!o || o == &m)
                continue;
            bool links = false;
            forEachObjectSource(*o, [&](ObjectSourceRecord& obj) {
                if (!names(obj, m, name) || linkedElsewhere(obj, m))
                    return;
                // m showing o's content would close a circle.
                if (IsInSourceChain(o, &m))
                    return;
                writeLink(obj, m, name);
                links = true;
            });
            if (links) {
                addOnce(o->GetSourceList(), &m);
                addOnce(m.GetDependentList(), o);
                changed.insert(o);
            }
        }
    }

    // Only the sources changed: the records stay as the managers hold them.
    if (ownChanged)
        m.PushDataSources();
    for (CComponentManager* c : changed)
        c->PushDataSources();
    RefreshComponentContent(&m);
    for (CComponentManager* d : dropped)
        RefreshComponentContent(d);
}

void LinkDatabaseSources(const LabelDocument& doc, CComponentManager& m)
{
    const auto handleOf = [&doc](const std::u16string& name) {
        for (const DbConnectionRecord& c : doc.connections().records())
            if (c.get(DbConnectionRecord::Name) == name)
                return c.get(DbConnectionRecord::Handle);
        return std::int32_t(0);
    };
    bool changed = false;
    for (DataSource& s : m.GetDataSourceList()) {
        auto* db = s.kind() == kSourceDatabase ? s.typedAs<DatabaseSourceRecord>() : nullptr;
        if (!db)
            continue;
        const std::int32_t handle = handleOf(db->get(DatabaseSourceRecord::ConnectionName));
        if (db->get(DatabaseSourceRecord::Connection) != handle) {
            db->set(DatabaseSourceRecord::Connection, handle);
            changed = true;
        }
    }
    // Only the sources changed: the record stays as the manager holds it.
    if (changed)
        m.PushDataSources();
}

} // namespace tk
