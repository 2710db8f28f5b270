#include "app/frame/PortLibrary.h"

#include "platform/records/UsbPrinterRecord.h"
#include "platform/win/Message.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QPointer>

#include <dlfcn.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace tk::frame {

namespace {

struct Receivers
{
    std::mutex mutex;
    std::uintptr_t next = 1;
    std::map<std::uintptr_t, QPointer<QObject>> map;
};
Receivers& receivers()
{
    static Receivers r;
    return r;
}

void* defaultLookup(void* module, const char* name)
{
    return module ? ::dlsym(module, name) : nullptr;
}

template <class Fn>
void bindOne(Fn& slot, void* module, const char* name, const SymbolLookup& lookup,
             QStringList* missing)
{
    void* p = module ? (lookup ? lookup(module, name) : defaultLookup(module, name)) : nullptr;
    slot = reinterpret_cast<Fn>(p);
    if (!p && missing)
        missing->append(QString::fromLatin1(name));
}

} // namespace

int PortLibraryTable::boundCount() const
{
    const void* entries[] = {
        reinterpret_cast<const void*>(findActiveSerialPort),
        reinterpret_cast<const void*>(findActiveUsb),
        reinterpret_cast<const void*>(endFindActiveUsb),
        reinterpret_cast<const void*>(openUsb),
        reinterpret_cast<const void*>(openUsbEx),
        reinterpret_cast<const void*>(closeUsb),
        reinterpret_cast<const void*>(closeDevice),
        reinterpret_cast<const void*>(openNet),
        reinterpret_cast<const void*>(openCom),
        reinterpret_cast<const void*>(sendCmd),
        reinterpret_cast<const void*>(sendBuffer),
        reinterpret_cast<const void*>(deleteFile),
        reinterpret_cast<const void*>(checkUsbLink),
        reinterpret_cast<const void*>(download),
        reinterpret_cast<const void*>(downloadEx),
    };
    int n = 0;
    for (const void* e : entries)
        n += e != nullptr;
    return n;
}

const QStringList& PortLibraryExportNames()
{
    static const QStringList names = {
        QStringLiteral("JQX_FindActiveSerialPort"),
        QStringLiteral("JQX_FindActiveUsb"),
        QStringLiteral("JQX_EndFindActiveUsb"),
        QStringLiteral("JQX_OpenUsb"),
        QStringLiteral("JQX_OpenUsbEx"),
        QStringLiteral("JQX_CloseUsb"),
        QStringLiteral("JQX_CloseDevice"),
        QStringLiteral("JQX_OpenNet"),
        QStringLiteral("JQX_OpenCom"),
        QStringLiteral("JQX_SendCmd"),
        QStringLiteral("JQX_SendBuffer"),
        QStringLiteral("JQX_Delete"),
        QStringLiteral("JQX_CheckUsbLink"),
        QStringLiteral("JQX_Download"),
        QStringLiteral("JQX_DownloadEx"),
    };
    return names;
}

void BindPortLibrary(PortLibraryTable& t, void* module, const SymbolLookup& lookup,
                     QStringList* missing)
{
    t.module = module;
    bindOne(t.findActiveSerialPort, module, "JQX_FindActiveSerialPort", lookup, missing);
    bindOne(t.findActiveUsb, module, "JQX_FindActiveUsb", lookup, missing);
    bindOne(t.endFindActiveUsb, module, "JQX_EndFindActiveUsb", lookup, missing);
    bindOne(t.openUsb, module, "JQX_OpenUsb", lookup, missing);
    bindOne(t.openUsbEx, module, "JQX_OpenUsbEx", lookup, missing);
    bindOne(t.closeUsb, module, "JQX_CloseUsb", lookup, missing);
    bindOne(t.closeDevice, module, "JQX_CloseDevice", lookup, missing);
    bindOne(t.openNet, module, "JQX_OpenNet", lookup, missing);
    bindOne(t.openCom, module, "JQX_OpenCom", lookup, missing);
    bindOne(t.sendCmd, module, "JQX_SendCmd", lookup, missing);
    bindOne(t.sendBuffer, module, "JQX_SendBuffer", lookup, missing);
    bindOne(t.deleteFile, module, "JQX_Delete", lookup, missing);
    bindOne(t.checkUsbLink, module, "JQX_CheckUsbLink", lookup, missing);
    bindOne(t.download, module, "JQX_Download", lookup, missing);
    bindOne(t.downloadEx, module, "JQX_DownloadEx", lookup, missing);
}

QString PortLibraryPath(const QString& programDir)
{
    return QDir(programDir).absoluteFilePath(QStringLiteral("libPrentiq.so"));
}

void* LoadPortLibrary(const QString& path)
{
    if (!QDir::isAbsolutePath(path))
        return nullptr;
    return ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
}

print::PortFunctions PrintFunctionsOf(const PortLibraryTable& t, const SymbolLookup& lookup)
{
    print::PortFunctions f;
    f.openUsbEx = t.openUsbEx;
    f.openNet = t.openNet;
    f.openCom = t.openCom;
    f.sendCmd = t.sendCmd;
    f.sendBuffer = t.sendBuffer;
    f.closeDevice = t.closeDevice;
    if (t.module) {
        auto find = [&](const char* name) {
            return lookup ? lookup(t.module, name) : defaultLookup(t.module, name);
        };
        f.unsubscribe = reinterpret_cast<JQX_UnsubscribeFn>(find("JQX_Unsubscribe"));
        f.waitSent = reinterpret_cast<JQX_WaitSentFn>(find("JQX_WaitSent"));
    }
    return f;
}

std::uintptr_t RegisterDeviceListReceiver(QObject* receiver)
{
    Receivers& r = receivers();
    std::lock_guard<std::mutex> g(r.mutex);
    const std::uintptr_t token = r.next++;
    r.map[token] = receiver;
    return token;
}

void UnregisterDeviceListReceiver(std::uintptr_t token)
{
    Receivers& r = receivers();
    std::lock_guard<std::mutex> g(r.mutex);
    r.map.erase(token);
}

void DeviceListCallback(std::uintptr_t user, std::int32_t count, const void* records)
{
    QObject* app = QCoreApplication::instance();
    if (!app)
        return;
    auto list = std::make_shared<std::vector<UsbPrinterRecord>>();
    if (count > 0 && records) {
        const auto* bytes = static_cast<const unsigned char*>(records);
        list->resize(std::size_t(count));
        for (std::int32_t i = 0; i < count; ++i)
            std::memcpy((*list)[std::size_t(i)].data(),
                        bytes + std::size_t(i) * JQX_USB_PRINTER_RECORD_SIZE,
                        JQX_USB_PRINTER_RECORD_SIZE);
    }
    // The token is resolved on the receiver's thread, where it may have gone.
    QMetaObject::invokeMethod(
        app,
        [user, list] {
            QPointer<QObject> target;
            {
                Receivers& r = receivers();
                std::lock_guard<std::mutex> g(r.mutex);
                auto it = r.map.find(user);
                if (it != r.map.end())
                    target = it->second;
            }
            if (!target)
                return;
            std::int32_t n = std::int32_t(list->size());
            win::SendMessage(target, win::WM_DEVICE_LIST_CHANGED, win::toWParam(&n),
                             win::toLParam(list->data()));
        },
        Qt::QueuedConnection);
}

} // namespace tk::frame
