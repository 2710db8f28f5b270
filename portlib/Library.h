#pragma once
// The state behind the exported functions: the open links (each named by an
// id that is never handed out twice), the USB finder, and a reaper thread
// that waits for the threads of links closed from a callback or lost.
//
// Every export looks a link up under the lock and works on its own reference
// afterwards, so a link is never freed while a call uses it. Opening is
// serialised: two callers opening the same printer at once get one link.

#include "portlib/Config.h"
#include "portlib/Link.h"
#include "portlib/UsbFinder.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace prentiq {

class Library
{
public:
    explicit Library(Config config);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // The library's one instance, with the settings of the environment.
    static Library& instance();

    std::int32_t openNet(std::uintptr_t user, std::uint32_t ipv4, int port,
                         JQX_DeviceCallback callback);
    std::int32_t openCom(std::uintptr_t owner, int port, int baud, char16_t parity,
                         JQX_DeviceCallback callback);
    std::int32_t openUsb(std::uintptr_t user, const std::string& key, JQX_DeviceCallback callback);
    std::int32_t close(std::int32_t id);
    std::int32_t closeUsb(const std::string& key);
    // Takes one caller off a link; the link stays open for the others.
    std::int32_t unsubscribe(std::int32_t id, JQX_DeviceCallback callback, std::uintptr_t user);
    bool usbLinkRunning(const std::string& key);

    std::int32_t sendCommand(std::int32_t id, std::int32_t requestId, int code,
                             std::string_view parameter, int replyMode);
    std::int32_t sendBuffer(std::int32_t id, const void* bytes, std::int32_t length);
    // Waits up to waitMs until at most maxWaiting bytes of the link are not
    // yet taken by the printer, or the link has gone. 0 when that holds, 1
    // when the time ran out first, -1 for an id no link had. A link that has
    // gone keeps its last counts for a while.
    std::int32_t waitSent(std::int32_t id, std::uint64_t maxWaiting, int waitMs, WriteCount& count);
    std::int32_t deleteFile(std::int32_t id, std::int32_t requestId, std::string_view type,
                            std::string_view name, int replyMode);
    std::int32_t download(std::int32_t id, std::int32_t requestId, std::string_view name,
                          const void* bytes, std::int32_t length, std::int32_t chunkSize,
                          bool fontFlag);

    void findUsb(std::uintptr_t user, JQX_FinderCallback callback)
    {
        finder_.start(user, callback);
    }
    void endFindUsb() { finder_.stop(); }
    bool finderActive() { return finder_.active(); }

    std::vector<std::int32_t> serialPorts() const;
    const Config& config() const { return config_; }
    std::size_t openLinks();

private:
    // Lookups of the open-device list: the first running link with that key.
    std::shared_ptr<Link> find(LinkKind kind, const std::string& key);
    std::shared_ptr<Link> FindComDevice(int port);
    std::shared_ptr<Link> FindNetDevice(std::uint32_t ipv4, int port);
    std::shared_ptr<Link> FindUsbDeviceByPath(const std::string& key);
    // The open link with this id, running or not.
    std::shared_ptr<Link> findById(std::int32_t id);
    // Takes the link out of the list; new opens of its printer make a new link.
    std::shared_ptr<Link> RemoveOpenDevice(std::int32_t id);

    // A new link over its transport, or -1 when the device did not open.
    std::int32_t CreateNetDevice(std::uintptr_t user, std::uint32_t ipv4, int port,
                                 JQX_DeviceCallback callback);
    std::int32_t CreateComDevice(std::uintptr_t owner, int port, int baud, char16_t parity,
                                 JQX_DeviceCallback callback);
    std::int32_t CreateUsbDevice(std::uintptr_t user, const std::string& key,
                                 JQX_DeviceCallback callback);
    std::int32_t add(LinkKind kind, const std::string& key, std::uintptr_t user,
                     JQX_DeviceCallback callback, std::unique_ptr<Transport> transport);
    std::int32_t reuse(const std::shared_ptr<Link>& link, std::uintptr_t user,
                       JQX_DeviceCallback callback);

    std::int32_t enqueue(std::int32_t id, PrinterRequest r, bool bounded = false);
    void retire(std::shared_ptr<Link> link);
    void lost(std::int32_t id);
    void reap();

    const Config config_;
    std::mutex openMutex_;
    std::mutex mutex_;
    std::map<std::int32_t, std::shared_ptr<Link>> openDevices_; // by device id
    std::map<std::int32_t, WriteCount> ended_; // the last counts of links that went, by id
    std::int32_t nextId_ = 1;

    std::mutex reapMutex_;
    std::condition_variable reapCv_;
    std::deque<std::shared_ptr<Link>> toReap_;
    bool reapStop_ = false;
    std::thread reaper_;

    UsbFinder finder_;
};

} // namespace prentiq
