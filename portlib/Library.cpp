#include "portlib/Library.h"

#include "portlib/CommandSet.h"
#include "portlib/UsbDevices.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace prentiq {

namespace {

std::string netKey(std::uint32_t ip, int port)
{
    return "net:" + std::to_string(ip >> 24) + "." + std::to_string((ip >> 16) & 0xFF) + "." +
           std::to_string((ip >> 8) & 0xFF) + "." + std::to_string(ip & 0xFF) + ":" +
           std::to_string(port);
}

// How many ended links keep their counts.
constexpr std::size_t kEndedCounts = 64;

std::string comKey(int port)
{
    return "com:" + std::to_string(port);
}

bool isCharDevice(const std::string& path)
{
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// A request with its answer awaited as replyMode says; below 0 counts as 0 (none).
PrinterRequest answeredRequest(std::int32_t requestId, int code, int replyMode, int timeoutMs,
                               std::string out)
{
    PrinterRequest r;
    r.requestId = requestId;
    r.code = code;
    r.replyMode = replyMode < 0 ? 0 : replyMode;
    r.timeoutMs = timeoutMs;
    r.out = std::move(out);
    return r;
}

} // namespace

Library::Library(Config config) : config_(std::move(config)), finder_(config_)
{
    reaper_ = std::thread([this] { reap(); });
}

Library::~Library()
{
    finder_.stop();
    std::map<std::int32_t, std::shared_ptr<Link>> links;
    {
        std::lock_guard<std::mutex> l(mutex_);
        links.swap(openDevices_);
    }
    for (auto& [id, link] : links)
        link->stop();
    for (auto& [id, link] : links)
        link->join();
    {
        std::lock_guard<std::mutex> l(reapMutex_);
        reapStop_ = true;
    }
    reapCv_.notify_all();
    if (reaper_.joinable())
        reaper_.join();
}

Library& Library::instance()
{
    static Library library(Config::fromEnvironment());
    return library;
}

void Library::reap()
{
    std::unique_lock<std::mutex> l(reapMutex_);
    for (;;) {
        reapCv_.wait(l, [&] { return reapStop_ || !toReap_.empty(); });
        while (!toReap_.empty()) {
            auto link = std::move(toReap_.front());
            toReap_.pop_front();
            l.unlock();
            link->join();
            link.reset();
            l.lock();
        }
        if (reapStop_)
            return;
    }
}

std::size_t Library::openLinks()
{
    std::lock_guard<std::mutex> l(mutex_);
    return openDevices_.size();
}

std::shared_ptr<Link> Library::find(LinkKind kind, const std::string& key)
{
    std::lock_guard<std::mutex> l(mutex_);
    for (auto& [id, link] : openDevices_)
        if (link->kind() == kind && link->key() == key && link->running())
            return link;
    return nullptr;
}

std::shared_ptr<Link> Library::FindComDevice(int port)
{
    return find(LinkKind::Com, comKey(port));
}

std::shared_ptr<Link> Library::FindNetDevice(std::uint32_t ipv4, int port)
{
    return find(LinkKind::Net, netKey(ipv4, port));
}

std::shared_ptr<Link> Library::FindUsbDeviceByPath(const std::string& key)
{
    return find(LinkKind::Usb, key);
}

std::shared_ptr<Link> Library::RemoveOpenDevice(std::int32_t id)
{
    std::lock_guard<std::mutex> l(mutex_);
    auto it = openDevices_.find(id);
    if (it == openDevices_.end())
        return nullptr;
    auto link = std::move(it->second);
    openDevices_.erase(it);
    // Whoever sent on the link may still ask what reached the printer. Ids
    // only grow, so the oldest counts go first.
    WriteCount last = link->writeCount();
    last.running = false;
    ended_[id] = last;
    if (ended_.size() > kEndedCounts)
        ended_.erase(ended_.begin());
    return link;
}

std::int32_t Library::reuse(const std::shared_ptr<Link>& link, std::uintptr_t user,
                            JQX_DeviceCallback callback)
{
    // The printer is open already: the new caller hears its events too.
    link->subscribe(callback, user);
    return link->id();
}

std::int32_t Library::add(LinkKind kind, const std::string& key, std::uintptr_t user,
                          JQX_DeviceCallback callback, std::unique_ptr<Transport> transport)
{
    if (!transport)
        return -1;
    std::shared_ptr<Link> link;
    {
        std::lock_guard<std::mutex> l(mutex_);
        if (nextId_ == INT32_MAX)
            return -1;
        const std::int32_t id = nextId_++;
        link = std::make_shared<Link>(
            id, kind, key, std::move(transport), [this](std::int32_t lostId) { lost(lostId); },
            std::size_t(config_.maxWaitingBytes));
        if (!link->valid())
            return -1;
        link->subscribe(callback, user);
        openDevices_.emplace(id, link);
    }
    link->start();
    return link->id();
}

std::int32_t Library::CreateNetDevice(std::uintptr_t user, std::uint32_t ip, int port,
                                      JQX_DeviceCallback callback)
{
    return add(LinkKind::Net, netKey(ip, port), user, callback,
               openTcp(ip, port, config_.connectTimeoutMs));
}

std::int32_t Library::CreateComDevice(std::uintptr_t owner, int port, int baud, char16_t parity,
                                      JQX_DeviceCallback callback)
{
    const std::string path = comPath(config_.devRoot, port);
    if (path.empty())
        return -1;
    // The owner window is the user value: status of a serial printer then
    // reaches the window that opened it.
    return add(LinkKind::Com, comKey(port), owner, callback, openSerial(path, baud, parity));
}

std::int32_t Library::CreateUsbDevice(std::uintptr_t user, const std::string& key,
                                      JQX_DeviceCallback callback)
{
    const std::string sysfs = config_.sysfsRoot, dev = config_.devRoot;
    for (const UsbPrinter& p : scanUsbPrinters(sysfs, dev)) {
        if (p.key != key)
            continue;
        const std::string node = p.node;
        auto present = [sysfs, dev, key, node] {
            for (const UsbPrinter& q : scanUsbPrinters(sysfs, dev))
                if (q.key == key && q.node == node)
                    return true;
            return false;
        };
        return add(LinkKind::Usb, key, user, callback,
                   openUsbNode(node, present, config_.usbPollMs));
    }
    return -1;
}

// Opens are serialised: two callers opening the same printer at once get one link.
std::int32_t Library::openNet(std::uintptr_t user, std::uint32_t ip, int port,
                              JQX_DeviceCallback callback)
{
    std::lock_guard<std::mutex> serial(openMutex_);
    if (auto link = FindNetDevice(ip, port))
        return reuse(link, user, callback);
    return CreateNetDevice(user, ip, port, callback);
}

std::int32_t Library::openCom(std::uintptr_t owner, int port, int baud, char16_t parity,
                              JQX_DeviceCallback callback)
{
    std::lock_guard<std::mutex> serial(openMutex_);
    if (auto link = FindComDevice(port))
        return reuse(link, owner, callback);
    return CreateComDevice(owner, port, baud, parity, callback);
}

std::int32_t Library::openUsb(std::uintptr_t user, const std::string& key,
                              JQX_DeviceCallback callback)
{
    // Only the key of a printer present now is opened, never a path given by
    // the caller: paths come from label files.
    if (key.rfind("usb:", 0) != 0)
        return -1;
    std::lock_guard<std::mutex> serial(openMutex_);
    if (auto link = FindUsbDeviceByPath(key))
        return reuse(link, user, callback);
    return CreateUsbDevice(user, key, callback);
}

void Library::retire(std::shared_ptr<Link> link)
{
    link->stop();
    if (Link::onDispatcherThread()) {
        // A callback closing a link (perhaps its own) cannot wait for that
        // link's dispatcher; the reaper does.
        std::lock_guard<std::mutex> l(reapMutex_);
        toReap_.push_back(std::move(link));
        reapCv_.notify_all();
        return;
    }
    link->join();
}

void Library::lost(std::int32_t id)
{
    // Runs on the link's I/O thread as it ends; the dispatcher still delivers
    // the loss report, and the reaper waits for both.
    auto link = RemoveOpenDevice(id);
    if (!link)
        return; // closed at the same time: the closer joins it
    std::lock_guard<std::mutex> l(reapMutex_);
    toReap_.push_back(std::move(link));
    reapCv_.notify_all();
}

std::int32_t Library::close(std::int32_t id)
{
    auto link = RemoveOpenDevice(id);
    if (!link)
        return -1;
    retire(std::move(link));
    return 0;
}

std::int32_t Library::closeUsb(const std::string& key)
{
    auto link = FindUsbDeviceByPath(key);
    return link ? close(link->id()) : -1;
}

std::shared_ptr<Link> Library::findById(std::int32_t id)
{
    std::lock_guard<std::mutex> l(mutex_);
    auto it = openDevices_.find(id);
    return it == openDevices_.end() ? nullptr : it->second;
}

std::int32_t Library::unsubscribe(std::int32_t id, JQX_DeviceCallback callback, std::uintptr_t user)
{
    auto link = findById(id);
    return link && link->unsubscribe(callback, user) ? 0 : -1;
}

bool Library::usbLinkRunning(const std::string& key)
{
    return FindUsbDeviceByPath(key) != nullptr;
}

std::int32_t Library::enqueue(std::int32_t id, PrinterRequest r, bool bounded)
{
    auto link = findById(id);
    return link && link->enqueue(std::move(r), bounded) ? 0 : -1;
}

std::int32_t Library::sendCommand(std::int32_t id, std::int32_t requestId, int code,
                                  std::string_view parameter, int replyMode)
{
    auto text = FormatDiagnosticCommand(code, parameter);
    if (!text)
        return -1;
    PrinterRequest r =
        answeredRequest(requestId, code, replyMode, config_.commandTimeoutMs, std::move(*text));
    r.appendPercent = appendsPercent(code);
    return enqueue(id, std::move(r));
}

std::int32_t Library::sendBuffer(std::int32_t id, const void* bytes, std::int32_t length)
{
    if (!bytes || length <= 0)
        return -1;
    PrinterRequest r;
    r.code = -1;
    r.out.assign(static_cast<const char*>(bytes), std::size_t(length));
    return enqueue(id, std::move(r), true);
}

std::int32_t Library::waitSent(std::int32_t id, std::uint64_t maxWaiting, int waitMs,
                               WriteCount& count)
{
    std::shared_ptr<Link> link;
    {
        std::lock_guard<std::mutex> l(mutex_);
        auto it = openDevices_.find(id);
        if (it == openDevices_.end()) {
            auto ended = ended_.find(id);
            if (ended == ended_.end())
                return -1;
            count = ended->second;
            return 0;
        }
        link = it->second;
    }
    if (link->waitTaken(maxWaiting, waitMs, count) && count.running)
        return 0;
    if (count.running)
        return 1;
    // Gone while waiting: its last counts are those it left in the list.
    std::lock_guard<std::mutex> l(mutex_);
    auto ended = ended_.find(id);
    if (ended != ended_.end())
        count = ended->second;
    return 0;
}

std::int32_t Library::deleteFile(std::int32_t id, std::int32_t requestId, std::string_view type,
                                 std::string_view name, int replyMode)
{
    auto text = formatDeletion(type, name);
    if (!text)
        return -1;
    return enqueue(id, answeredRequest(requestId, kDeletionCode, replyMode,
                                       config_.deletionTimeoutMs, std::move(*text)));
}

std::int32_t Library::download(std::int32_t id, std::int32_t requestId, std::string_view name,
                               const void* bytes, std::int32_t length, std::int32_t chunkSize,
                               bool fontFlag)
{
    if (!bytes || length <= 0)
        return -1;
    auto header = formatDownloadHeader(name, std::uint32_t(length), fontFlag);
    if (!header)
        return -1;
    PrinterRequest r =
        answeredRequest(requestId, kDownloadCode, 1, config_.downloadTimeoutMs, std::move(*header));
    r.download = true;
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    r.file.assign(p, p + length);
    // A chunk of 0 would never finish; such callers get the usual size.
    r.chunk = chunkSize > 0 ? std::size_t(chunkSize) : 0x100000;
    return enqueue(id, std::move(r));
}

std::vector<std::int32_t> Library::serialPorts() const
{
    std::vector<std::int32_t> out;
    namespace fs = std::filesystem;
    for (int n = 1; n <= 300; ++n) {
        const std::string path = comPath(config_.devRoot, n);
        if (!isCharDevice(path))
            continue;
        if (n <= 100) {
            // The 8250 driver makes nodes for ports that are not fitted; the
            // serial core gives those the type 0.
            const fs::path type = fs::path(config_.sysfsRoot) / "class" / "tty" /
                                  ("ttyS" + std::to_string(n - 1)) / "type";
            std::error_code ec;
            if (fs::exists(type, ec)) {
                std::FILE* f = std::fopen(type.c_str(), "r");
                int t = 0;
                if (f) {
                    if (std::fscanf(f, "%d", &t) != 1)
                        t = 0;
                    std::fclose(f);
                }
                if (t == 0)
                    continue;
            }
        }
        out.push_back(n);
    }
    return out;
}

} // namespace prentiq
