#include "platform/datasource/DataSource.h"

#include "platform/datasource/Counter.h"
#include "platform/datasource/Processing.h"

#include <algorithm>
#include <ctime>
#include <mutex>
#include <set>
#include <vector>

namespace tk {

namespace {

struct Manager
{
    std::u16string content;
    DataSourceList sources;
};

struct Library
{
    std::recursive_mutex mutex;
    HandleTable<Manager> managers;
    DsClock clock;
    DsDatabaseFieldReader databaseReader;
    DsObjectResolver objectResolver;
    // Managers whose content is being computed, and object names being
    // resolved, so that a cycle of object sources ends.
    std::set<Handle> updating;
    std::vector<std::u16string> resolving;
    // Managers computed during the outermost update: asked again through
    // another path, they are not computed again (so that shared sources cost
    // once, not once per path).
    std::set<Handle> done;
    int depth = 0;
};

Library& lib()
{
    static Library library;
    return library;
}

using Lock = std::lock_guard<std::recursive_mutex>;

ds::DateTime systemNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return ds::DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                        tm.tm_hour,        tm.tm_min,     std::min(tm.tm_sec, 59)};
}

ds::DateTime now()
{
    // A copy, so that a clock that replaces itself does not run freed code.
    const DsClock clock = lib().clock;
    return clock ? clock() : systemNow();
}

// A copy to hand out or keep: the slots of the original layout carry nothing.
DataSource cleanCopy(const DataSource& src)
{
    DataSource copy = src;
    copy.rec.clearSlots();
    return copy;
}

int copyOut(std::u16string_view text, char16_t* out, std::size_t capacity)
{
    if (!out || capacity == 0)
        return 0;
    const std::u16string_view cut = ds::cutUnits(text, capacity - 1);
    std::copy(cut.begin(), cut.end(), out);
    out[cut.size()] = 0;
    return int(cut.size());
}

// Removes an entry of a guard set when the scope ends, also when a hook throws.
template <class F> struct OnExit
{
    F f;
    ~OnExit() { f(); }
};
template <class F> OnExit(F) -> OnExit<F>;

std::u16string objectText(Handle asking, const ObjectSourceRecord& obj)
{
    Library& l = lib();
    const std::u16string name = obj.get(ObjectSourceRecord::ObjectName);
    if (const DsObjectResolver resolver = l.objectResolver) {
        if (std::find(l.resolving.begin(), l.resolving.end(), name) != l.resolving.end())
            return {};
        l.resolving.push_back(name);
        OnExit pop{[&] { l.resolving.pop_back(); }};
        return resolver(asking, name).value_or(std::u16string());
    }
    // The link names the source component's manager; its content as last
    // computed, none while it is being computed.
    const Handle link = obj.get(ObjectSourceRecord::Link);
    const Manager* target = l.managers.find(link);
    return target && !l.updating.count(link) ? target->content : std::u16string();
}

// The text a source produces before its processing.
std::u16string produce(Handle asking, const DataSource& src)
{
    Library& l = lib();
    switch (src.kind()) {
    case kSourceScreen:
        if (auto* r = src.typedAs<ScreenSourceRecord>())
            return r->get(ScreenSourceRecord::Text);
        break;
    case kSourceDatabase:
        if (auto* r = src.typedAs<DatabaseSourceRecord>()) {
            const std::int32_t connection = r->get(DatabaseSourceRecord::Connection);
            const DsDatabaseFieldReader reader = l.databaseReader;
            std::u16string value;
            if (connection != 0 && reader &&
                reader(connection, r->get(DatabaseSourceRecord::FieldName), value))
                return std::u16string(ds::cutUnits(value, ds::kMaxSourceUnits));
        }
        break;
    case kSourceDate:
        if (auto* r = src.typedAs<DateSourceRecord>()) {
            ds::DateTime t = now();
            if (r->get(DateSourceRecord::ShiftOn) != 0)
                t = ds::shiftDate(t, r->get(DateSourceRecord::Shift),
                                  r->get(DateSourceRecord::ShiftUnit));
            return ds::formatDate(r->get(DateSourceRecord::Format), t);
        }
        break;
    case kSourceTime:
        if (auto* r = src.typedAs<TimeSourceRecord>()) {
            ds::DateTime t = now();
            if (r->get(TimeSourceRecord::ShiftOn) != 0)
                t = ds::shiftTime(t, r->get(TimeSourceRecord::Shift),
                                  r->get(TimeSourceRecord::ShiftUnit));
            return ds::formatTime(r->get(TimeSourceRecord::Format), t);
        }
        break;
    case kSourceObject:
        if (auto* r = src.typedAs<ObjectSourceRecord>())
            return objectText(asking, *r);
        break;
    case kSourceSerial:
        if (auto* r = src.typedAs<SerialSourceRecord>())
            return r->get(SerialSourceRecord::CurrentValue);
        break;
    case kSourceAiCode:
        if (auto* r = src.typedAs<AiCodeSourceRecord>())
            return u"(" + r->get(AiCodeSourceRecord::Code) + u")";
        break;
    case kSourceKeyboard:
        if (auto* r = src.typedAs<KeyboardSourceRecord>())
            return r->get(KeyboardSourceRecord::Text);
        break;
    default:
        break;
    }
    return {};
}

} // namespace

Handle DS_CreateDataSourceManager(std::u16string_view initial)
{
    Library& l = lib();
    Lock lock(l.mutex);
    Manager m;
    DataSource screen;
    screen.rec.set(DataSourceRecord::Kind, kSourceScreen);
    AllocTypedSourceRecord(screen);
    screen.typedAs<ScreenSourceRecord>()->set(ScreenSourceRecord::Text, initial);
    m.sources.push_back(std::move(screen));
    m.content = std::u16string(ds::cutUnits(initial, ds::kMaxContentUnits));
    return l.managers.insert(std::move(m));
}

bool DS_ReleaseDataSourceManager(Handle h)
{
    Library& l = lib();
    Lock lock(l.mutex);
    return l.managers.erase(h);
}

bool DS_SetDataSourceList(Handle h, const DataSourceList& list)
{
    Library& l = lib();
    Lock lock(l.mutex);
    Manager* m = l.managers.find(h);
    if (!m)
        return false;
    DataSourceList copy;
    copy.reserve(list.size());
    for (const DataSource& src : list)
        copy.push_back(cleanCopy(src));
    m->sources = std::move(copy);
    return true;
}

bool DS_GetTextDataSourceList(Handle h, DataSourceList& list)
{
    Library& l = lib();
    Lock lock(l.mutex);
    const Manager* m = l.managers.find(h);
    if (!m)
        return false;
    for (const DataSource& src : m->sources)
        list.push_back(cleanCopy(src));
    return true;
}

void DS_ClearTextDataSourceList(DataSourceList& list)
{
    list.clear();
}

int DS_GetDataSourceCount(Handle h)
{
    Library& l = lib();
    Lock lock(l.mutex);
    const Manager* m = l.managers.find(h);
    return m ? int(m->sources.size()) : 0;
}

bool DS_UpdateContent(Handle h)
{
    Library& l = lib();
    Lock lock(l.mutex);
    Manager* m = l.managers.find(h);
    if (!m)
        return false;
    // Reached again through a cycle of object sources, or computed already
    // in this pass.
    if (m->sources.empty() || l.updating.count(h) || (l.depth > 0 && l.done.count(h)))
        return true;
    l.updating.insert(h);
    ++l.depth;
    OnExit finished{[&] {
        l.updating.erase(h);
        l.done.insert(h);
        if (--l.depth == 0)
            l.done.clear();
    }};

    // The hooks may call the library again, even release this manager, so the
    // sources are walked on a copy and the manager is looked up afresh.
    const DataSourceList sources = m->sources;
    std::u16string content;
    for (const DataSource& src : sources) {
        content += ds::processSourceText(src.rec, produce(h, src));
        if (content.size() > ds::kMaxContentUnits)
            break;
    }
    m = l.managers.find(h);
    if (!m)
        return false;
    m->content = std::u16string(ds::cutUnits(content, ds::kMaxContentUnits));
    return true;
}

int DS_GetObjectContent(Handle h, char16_t* buffer, std::size_t capacity)
{
    Library& l = lib();
    Lock lock(l.mutex);
    const Manager* m = l.managers.find(h);
    if (!m) {
        copyOut(u"", buffer, capacity);
        return -1;
    }
    // A component asked for its own content through a cycle has none yet.
    return copyOut(l.updating.count(h) ? u"" : m->content, buffer, capacity);
}

std::u16string DS_GetObjectContent(Handle h)
{
    Library& l = lib();
    Lock lock(l.mutex);
    const Manager* m = l.managers.find(h);
    return m && !l.updating.count(h) ? m->content : std::u16string();
}

bool DS_SetContent(Handle h, int index, std::u16string_view text)
{
    Library& l = lib();
    Lock lock(l.mutex);
    Manager* m = l.managers.find(h);
    if (!m)
        return false;
    if (m->sources.empty()) {
        m->content = std::u16string(ds::cutUnits(text, ds::kMaxContentUnits));
        return true;
    }
    int seen = 0;
    for (DataSource& src : m->sources) {
        auto* screen = src.kind() == kSourceScreen ? src.typedAs<ScreenSourceRecord>() : nullptr;
        if (!screen)
            continue;
        if (seen++ == index) {
            screen->set(ScreenSourceRecord::Text, text);
            return DS_UpdateContent(h);
        }
    }
    return false;
}

bool DS_ParameterIncrease(Handle h)
{
    Library& l = lib();
    Lock lock(l.mutex);
    Manager* m = l.managers.find(h);
    if (!m)
        return false;
    for (DataSource& src : m->sources)
        if (src.kind() == kSourceSerial)
            if (auto* counter = src.typedAs<SerialSourceRecord>())
                ds::stepCounter(*counter);
    return true;
}

std::u16string DS_GetDate(std::u16string_view entry)
{
    Lock lock(lib().mutex);
    return ds::formatDate(entry, now());
}

std::u16string DS_GetTime(std::u16string_view entry)
{
    Lock lock(lib().mutex);
    return ds::formatTime(entry, now());
}

int DS_GetDate(std::u16string_view entry, char16_t* out, std::size_t capacity)
{
    return copyOut(DS_GetDate(entry), out, capacity);
}

int DS_GetTime(std::u16string_view entry, char16_t* out, std::size_t capacity)
{
    return copyOut(DS_GetTime(entry), out, capacity);
}

int DS_GetScreenStructLen()
{
    return int(ScreenSourceRecord::kSize);
}
int DS_GetDatabaseStructLen()
{
    return int(DatabaseSourceRecord::kSize);
}
int DS_GetDateStructLen()
{
    return int(DateSourceRecord::kSize);
}
int DS_GetTimeStructLen()
{
    return int(TimeSourceRecord::kSize);
}
int DS_GetObjectStructLen()
{
    return int(ObjectSourceRecord::kSize);
}
int DS_GetSerialStructLen()
{
    return int(SerialSourceRecord::kSize);
}
int DS_GetAiCodeStructLen()
{
    return int(AiCodeSourceRecord::kSize);
}

void DS_SetClock(DsClock clock)
{
    Library& l = lib();
    Lock lock(l.mutex);
    l.clock = std::move(clock);
}

void DS_SetDatabaseFieldReader(DsDatabaseFieldReader reader)
{
    Library& l = lib();
    Lock lock(l.mutex);
    l.databaseReader = std::move(reader);
}

void DS_SetObjectResolver(DsObjectResolver resolver)
{
    Library& l = lib();
    Lock lock(l.mutex);
    l.objectResolver = std::move(resolver);
}

} // namespace tk
