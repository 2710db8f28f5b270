#include "platform/datasource/DataSource.h"

#include "platform/datasource/Counter.h"
#include "platform/datasource/Processing.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

namespace tk {

namespace {

// One manager: its sources and content under its own lock, so that the
// managers of two labels printed at once are worked on at once. The lock is
// never held while a hook runs: a hook may call the library again, also on
// another thread that holds some other manager.
struct Manager
{
    std::mutex mutex;
    std::u16string content;
    DataSourceList sources;
};
using ManagerRef = std::shared_ptr<Manager>;

template <class Fn> using HookRef = std::shared_ptr<const Fn>;

struct Library
{
    // Guards the handle table alone; held only to find, add or drop a manager.
    std::mutex tableMutex;
    HandleTable<ManagerRef> managers;
    // Guards the hooks, which are handed out as shared copies.
    std::mutex hookMutex;
    HookRef<DsClock> clock;
    HookRef<DsDatabaseFieldReader> databaseReader;
    HookRef<DsObjectResolver> objectResolver;
};

Library& lib()
{
    static Library library;
    return library;
}

// The state of one update and the updates its hooks start, on this thread:
// managers whose content is being computed, and object names being resolved,
// so that a cycle of object sources ends; and the managers computed during
// the outermost update with the content computed, which are not computed
// again when asked through another path (so that shared sources cost once,
// not once per path) and read as computed in this update, whatever another
// thread computes for them meanwhile.
struct Pass
{
    std::vector<Handle> updating;
    std::vector<std::u16string> resolving;
    std::vector<std::pair<Handle, std::u16string>> done;
    int depth = 0;

    bool isUpdating(Handle h) const
    {
        return std::find(updating.begin(), updating.end(), h) != updating.end();
    }
    std::u16string* computed(Handle h)
    {
        for (auto& [handle, content] : done)
            if (handle == h)
                return &content;
        return nullptr;
    }
};
thread_local Pass tPass;

// The manager of a handle, kept alive while the caller works on it; null for
// a bad handle.
ManagerRef findManager(Handle h)
{
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.tableMutex);
    const ManagerRef* m = l.managers.find(h);
    return m ? *m : nullptr;
}

template <class Fn> HookRef<Fn> hook(HookRef<Fn> Library::*which)
{
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.hookMutex);
    return l.*which;
}

template <class Fn> void setHook(HookRef<Fn> Library::*which, Fn fn)
{
    HookRef<Fn> made = fn ? std::make_shared<const Fn>(std::move(fn)) : nullptr;
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.hookMutex);
    (l.*which).swap(made); // the old hook goes after the lock is let go
}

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
    const HookRef<DsClock> clock = hook(&Library::clock);
    return clock ? (*clock)() : systemNow();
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

// The content of a manager as this thread reads it: none while this thread
// computes it (a cycle), as computed when this thread's update computed it,
// else as last computed. Nothing for a bad handle.
std::optional<std::u16string> contentFor(Handle h)
{
    const ManagerRef m = findManager(h);
    if (!m)
        return std::nullopt;
    Pass& pass = tPass;
    if (pass.isUpdating(h))
        return std::u16string();
    if (const std::u16string* computed = pass.computed(h))
        return *computed;
    std::lock_guard<std::mutex> lock(m->mutex);
    return m->content;
}

std::u16string objectText(Handle asking, const ObjectSourceRecord& obj)
{
    Pass& pass = tPass;
    const std::u16string name = obj.get(ObjectSourceRecord::ObjectName);
    if (const HookRef<DsObjectResolver> resolver = hook(&Library::objectResolver)) {
        if (std::find(pass.resolving.begin(), pass.resolving.end(), name) != pass.resolving.end())
            return {};
        pass.resolving.push_back(name);
        OnExit pop{[&] { pass.resolving.pop_back(); }};
        return (*resolver)(asking, name).value_or(std::u16string());
    }
    // The link names the source component's manager; its content as last
    // computed, none while it is being computed.
    return contentFor(obj.get(ObjectSourceRecord::Link)).value_or(std::u16string());
}

// The text a source produces before its processing.
std::u16string produce(Handle asking, const DataSource& src)
{
    switch (src.kind()) {
    case kSourceScreen:
        if (auto* r = src.typedAs<ScreenSourceRecord>())
            return r->get(ScreenSourceRecord::Text);
        break;
    case kSourceDatabase:
        if (auto* r = src.typedAs<DatabaseSourceRecord>()) {
            const std::int32_t connection = r->get(DatabaseSourceRecord::Connection);
            const HookRef<DsDatabaseFieldReader> reader =
                connection != 0 ? hook(&Library::databaseReader) : nullptr;
            std::u16string value;
            if (reader && (*reader)(connection, r->get(DatabaseSourceRecord::FieldName), value))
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

// Whether every source's text comes from its own record, with no hook to
// call: the content is then computed under the manager's lock, on the sources
// themselves.
bool computedInPlace(const DataSourceList& sources)
{
    for (const DataSource& src : sources) {
        switch (src.kind()) {
        case kSourceScreen:
        case kSourceSerial:
        case kSourceAiCode:
        case kSourceKeyboard:
            break;
        default:
            return false;
        }
    }
    return true;
}

std::u16string contentOf(Handle h, const DataSourceList& sources)
{
    std::u16string content;
    for (const DataSource& src : sources) {
        content += ds::processSourceText(src.rec, produce(h, src));
        if (content.size() > ds::kMaxContentUnits)
            break;
    }
    return std::u16string(ds::cutUnits(content, ds::kMaxContentUnits));
}

} // namespace

Handle DS_CreateDataSourceManager(std::u16string_view initial)
{
    auto m = std::make_shared<Manager>();
    DataSource screen;
    screen.rec.set(DataSourceRecord::Kind, kSourceScreen);
    AllocTypedSourceRecord(screen);
    screen.typedAs<ScreenSourceRecord>()->set(ScreenSourceRecord::Text, initial);
    m->sources.push_back(std::move(screen));
    m->content = std::u16string(ds::cutUnits(initial, ds::kMaxContentUnits));
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.tableMutex);
    return l.managers.insert(std::move(m));
}

bool DS_ReleaseDataSourceManager(Handle h)
{
    ManagerRef last; // destroyed after the table's lock is let go
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.tableMutex);
    if (ManagerRef* m = l.managers.find(h))
        last = std::move(*m);
    return l.managers.erase(h);
}

bool DS_SetDataSourceList(Handle h, const DataSourceList& list)
{
    const ManagerRef m = findManager(h);
    if (!m)
        return false;
    DataSourceList copy;
    copy.reserve(list.size());
    for (const DataSource& src : list)
        copy.push_back(cleanCopy(src));
    std::lock_guard<std::mutex> lock(m->mutex);
    m->sources.swap(copy);
    return true;
}

bool DS_GetTextDataSourceList(Handle h, DataSourceList& list)
{
    const ManagerRef m = findManager(h);
    if (!m)
        return false;
    std::lock_guard<std::mutex> lock(m->mutex);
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
    const ManagerRef m = findManager(h);
    if (!m)
        return 0;
    std::lock_guard<std::mutex> lock(m->mutex);
    return int(m->sources.size());
}

bool DS_UpdateContent(Handle h)
{
    ManagerRef m = findManager(h);
    if (!m)
        return false;
    Pass& pass = tPass;
    // Reached again through a cycle of object sources, or computed already
    // in this pass.
    if (pass.isUpdating(h) || (pass.depth > 0 && pass.computed(h)))
        return true;
    DataSourceList sources;
    {
        std::lock_guard<std::mutex> lock(m->mutex);
        if (m->sources.empty())
            return true;
        if (computedInPlace(m->sources)) {
            m->content = contentOf(h, m->sources);
            if (pass.depth > 0)
                pass.done.emplace_back(h, m->content);
            return true;
        }
        // The hooks may call the library again, even release this manager,
        // so the sources are walked on a copy, without the manager's lock.
        sources = m->sources;
    }
    pass.updating.push_back(h);
    ++pass.depth;
    std::u16string content;
    OnExit finished{[&] {
        pass.updating.erase(std::find(pass.updating.begin(), pass.updating.end(), h));
        if (--pass.depth == 0)
            pass.done.clear();
        else
            pass.done.emplace_back(h, content);
    }};
    content = contentOf(h, sources);
    // Released meanwhile: the content has nowhere to go.
    if (findManager(h) != m)
        return false;
    std::lock_guard<std::mutex> lock(m->mutex);
    m->content = content;
    return true;
}

int DS_GetObjectContent(Handle h, char16_t* buffer, std::size_t capacity)
{
    const std::optional<std::u16string> content = contentFor(h);
    if (!content) {
        copyOut(u"", buffer, capacity);
        return -1;
    }
    return copyOut(*content, buffer, capacity);
}

std::u16string DS_GetObjectContent(Handle h)
{
    return contentFor(h).value_or(std::u16string());
}

bool DS_SetContent(Handle h, int index, std::u16string_view text)
{
    const ManagerRef m = findManager(h);
    if (!m)
        return false;
    {
        std::lock_guard<std::mutex> lock(m->mutex);
        if (m->sources.empty()) {
            m->content = std::u16string(ds::cutUnits(text, ds::kMaxContentUnits));
            if (std::u16string* computed = tPass.computed(h))
                *computed = m->content;
            return true;
        }
        int seen = 0;
        ScreenSourceRecord* target = nullptr;
        for (DataSource& src : m->sources) {
            auto* screen =
                src.kind() == kSourceScreen ? src.typedAs<ScreenSourceRecord>() : nullptr;
            if (screen && seen++ == index) {
                target = screen;
                break;
            }
        }
        if (!target)
            return false;
        target->set(ScreenSourceRecord::Text, text);
    }
    return DS_UpdateContent(h);
}

bool DS_ParameterIncrease(Handle h)
{
    const ManagerRef m = findManager(h);
    if (!m)
        return false;
    std::lock_guard<std::mutex> lock(m->mutex);
    for (DataSource& src : m->sources)
        if (src.kind() == kSourceSerial)
            if (auto* counter = src.typedAs<SerialSourceRecord>())
                ds::stepCounter(*counter);
    return true;
}

std::u16string DS_GetDate(std::u16string_view entry)
{
    return ds::formatDate(entry, now());
}

std::u16string DS_GetTime(std::u16string_view entry)
{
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
    setHook(&Library::clock, std::move(clock));
}

void DS_SetDatabaseFieldReader(DsDatabaseFieldReader reader)
{
    setHook(&Library::databaseReader, std::move(reader));
}

void DS_SetObjectResolver(DsObjectResolver resolver)
{
    setHook(&Library::objectResolver, std::move(resolver));
}

} // namespace tk
