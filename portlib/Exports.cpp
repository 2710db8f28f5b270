// The exported functions: thin wrappers over the library object. No
// exception leaves the library; a failure is -1 (an empty text for the
// manufacturer).

#include "portlib/Library.h"
#include "portlib/Prentiq.h"
#include "portlib/Text.h"
#include "portlib/UsbModelTable.h"

#include <cstdlib>
#include <cstring>
#include <string>

using prentiq::Library;

namespace {

std::string usbKey(const char16_t* path)
{
    return prentiq::Utf16ToUtf8(prentiq::fromWide(path, 1024));
}

std::string_view text(const char* p)
{
    return p ? std::string_view(p) : std::string_view();
}

template <class F> std::int32_t guarded(F f)
{
    try {
        return f();
    } catch (...) {
        return -1;
    }
}

} // namespace

extern "C" {

int32_t JQX_FindActiveSerialPort(JQX_SerialPortList* out)
{
    return guarded([&]() -> std::int32_t {
        if (!out)
            return -1;
        out->count = 0;
        out->ports = nullptr;
        const auto ports = Library::instance().serialPorts();
        if (ports.empty())
            return 0;
        auto* p = static_cast<int32_t*>(std::malloc(ports.size() * sizeof(int32_t)));
        if (!p)
            return -1;
        std::memcpy(p, ports.data(), ports.size() * sizeof(int32_t));
        out->ports = p;
        out->count = int32_t(ports.size());
        return out->count;
    });
}

int32_t JQX_FindActiveUsb(uintptr_t user, JQX_FinderCallback callback)
{
    return guarded([&] {
        Library::instance().findUsb(user, callback);
        return 0;
    });
}

int32_t JQX_EndFindActiveUsb(void)
{
    return guarded([&] {
        Library::instance().endFindUsb();
        return 0;
    });
}

int32_t JQX_OpenUsb(const char16_t* devicePath, JQX_DeviceCallback callback)
{
    return guarded([&] { return Library::instance().openUsb(0, usbKey(devicePath), callback); });
}

int32_t JQX_OpenUsbEx(uintptr_t user, const char16_t* devicePath, JQX_DeviceCallback callback)
{
    return guarded([&] { return Library::instance().openUsb(user, usbKey(devicePath), callback); });
}

int32_t JQX_CloseUsb(const char16_t* devicePath)
{
    return guarded([&] { return Library::instance().closeUsb(usbKey(devicePath)); });
}

int32_t JQX_CloseDevice(int32_t deviceId)
{
    return guarded([&] { return Library::instance().close(deviceId); });
}

int32_t JQX_OpenCom(uintptr_t ownerWindow, int32_t portNumber, int32_t baudRate, char16_t parity,
                    JQX_DeviceCallback callback)
{
    return guarded([&] {
        return Library::instance().openCom(ownerWindow, portNumber, baudRate, parity, callback);
    });
}

int32_t JQX_OpenNet(uintptr_t user, uint32_t ipv4, int32_t tcpPort, JQX_DeviceCallback callback)
{
    return guarded([&] { return Library::instance().openNet(user, ipv4, tcpPort, callback); });
}

int32_t JQX_SendCmd(int32_t deviceId, int32_t requestId, int32_t code, const char* parameter,
                    int32_t replyMode)
{
    return guarded([&] {
        return Library::instance().sendCommand(deviceId, requestId, code, text(parameter),
                                               replyMode);
    });
}

int32_t JQX_SendBuffer(int32_t deviceId, uintptr_t, const void* bytes, int32_t length)
{
    return guarded([&] { return Library::instance().sendBuffer(deviceId, bytes, length); });
}

int32_t JQX_WaitSent(int32_t deviceId, uint32_t maxWaiting, int32_t waitMs, JQX_SendProgress* out)
{
    return guarded([&]() -> std::int32_t {
        if (!out)
            return -1;
        prentiq::WriteCount c;
        const std::int32_t r = Library::instance().waitSent(deviceId, maxWaiting, waitMs, c);
        out->queued = c.queued;
        out->taken = c.taken;
        out->running = c.running ? 1 : 0;
        return r;
    });
}

int32_t JQX_Delete(int32_t deviceId, int32_t requestId, const char* fileType, const char* fileName,
                   int32_t replyMode)
{
    return guarded([&] {
        return Library::instance().deleteFile(deviceId, requestId, text(fileType), text(fileName),
                                              replyMode);
    });
}

int32_t JQX_DownloadEx(int32_t deviceId, int32_t requestId, const char* fileName, const void* bytes,
                       int32_t length, int32_t chunkSize, int32_t fontFlag)
{
    return guarded([&] {
        return Library::instance().download(deviceId, requestId, text(fileName), bytes, length,
                                            chunkSize, fontFlag != 0);
    });
}

int32_t JQX_Download(int32_t deviceId, int32_t requestId, const char* fileName, const void* bytes,
                     int32_t length)
{
    return JQX_DownloadEx(deviceId, requestId, fileName, bytes, length, 0x100000, 0);
}

int32_t JQX_Unsubscribe(int32_t deviceId, JQX_DeviceCallback callback, uintptr_t user)
{
    return guarded([&] { return Library::instance().unsubscribe(deviceId, callback, user); });
}

int32_t JQX_CheckUsbLink(const char16_t* devicePath)
{
    return guarded([&] { return Library::instance().usbLinkRunning(usbKey(devicePath)) ? 1 : 0; });
}

const char16_t* JQX_GetManufacturer(int32_t productId, int32_t vendorId)
{
    // One buffer per thread: a second caller cannot overwrite the text a
    // first caller is still reading.
    thread_local std::u16string result;
    try {
        const auto* m = prentiq::UsbModelTable::builtIn().findIds(vendorId, productId);
        result =
            m ? prentiq::cutUnits(prentiq::Utf8ToUtf16(m->manufacturer), 100) : std::u16string();
    } catch (...) {
        result.clear();
    }
    return result.c_str();
}

} // extern "C"
