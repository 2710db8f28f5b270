/*
 * Binds the printer-port library at run time and carries its printer reports to the user
 * interface. LoadPortLibrary gives a module, BindPortLibrary fills the table from it, and
 * PrintFunctionsOf picks out what printing needs. A failed load may be passed on as a null module,
 * which simply leaves the entries null. Reports take another path: a receiver is registered for a
 * token, and DeviceListCallback copies the records and posts them to the application's thread,
 * where the token is turned back into an object.
 */
#include "app/frame/PortLibrary.h"

#include "platform/records/UsbPrinterRecord.h"
#include "platform/win/Message.h"
#include "platform/win/ReceiverTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace tk::frame {

namespace {

win::ReceiverTable<>& receivers()
{
    static win::ReceiverTable<> r;
    return r;
}

// One export of a module through the lookup (dlsym without one); null
// without a module.
void* lookUp(const SymbolLookup& lookup, void* module, const char* name)
{
    // On Linux with glibc a null handle equals RTLD_DEFAULT, and dlsym would then search the whole
    // program instead of failing.
    if (!module)
        return nullptr;
    return lookup ? lookup(module, name) : ::dlsym(module, name);
}

// Calls fn(entry, export name) for every entry of the table, in table order.
template <class Table, class Fn> void forEachEntry(Table& t, Fn&& fn)
{
    // This is the one place that pairs a member with its export name. Binding and counting both go
    // through it, so a new function needs its line here. Table may be const, as in boundCount.
    fn(t.findActiveSerialPort, "JQX_FindActiveSerialPort");
    fn(t.findActiveUsb, "JQX_FindActiveUsb");
    fn(t.endFindActiveUsb, "JQX_EndFindActiveUsb");
    fn(t.openUsb, "JQX_OpenUsb");
    fn(t.openUsbEx, "JQX_OpenUsbEx");
    fn(t.closeUsb, "JQX_CloseUsb");
    fn(t.closeDevice, "JQX_CloseDevice");
    fn(t.openNet, "JQX_OpenNet");
    fn(t.openCom, "JQX_OpenCom");
    fn(t.sendCmd, "JQX_SendCmd");
    fn(t.sendBuffer, "JQX_SendBuffer");
    fn(t.deleteFile, "JQX_Delete");
    fn(t.checkUsbLink, "JQX_CheckUsbLink");
    fn(t.download, "JQX_Download");
    fn(t.downloadEx, "JQX_DownloadEx");
}

} // namespace

int PortLibraryTable::boundCount() const
{
    int n = 0;
    forEachEntry(*this, [&](const auto& entry, const char*) { n += entry != nullptr; });
    return n;
}

void BindPortLibrary(PortLibraryTable& t, void* module, const SymbolLookup& lookup,
                     QStringList* missing)
{
    t.module = module;
    forEachEntry(t, [&](auto& entry, const char* name) {
        void* p = lookUp(lookup, module, name);
        // decltype(entry) is a reference to the member's pointer type, hence the remove_reference.
        // The cast checks nothing, so the declared type must match the export. A name not found
        // writes null, so binding again leaves no old pointer behind.
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(p);
        // Names are appended; a list that already has entries keeps them.
        if (!p && missing)
            missing->append(QString::fromLatin1(name));
    });
}

QString PortLibraryPath(const QString& programDir)
{
    return QDir(programDir).absoluteFilePath(QStringLiteral("libPrentiq.so"));
}

void* LoadPortLibrary(const QString& path)
{
    // dlopen would look up a bare name in the system's library paths and a relative path from the
    // working folder.
    if (!QDir::isAbsolutePath(path))
        return nullptr;
    // RTLD_NOW makes an unresolved symbol fail here and not at a later call. RTLD_LOCAL keeps the
    // library's symbols from serving other libraries.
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
    // These two are not in PortLibraryTable, so boundCount does not count them and BindPortLibrary
    // does not list them as missing.
    f.unsubscribe =
        reinterpret_cast<JQX_UnsubscribeFn>(lookUp(lookup, t.module, "JQX_Unsubscribe"));
    f.waitSent = reinterpret_cast<JQX_WaitSentFn>(lookUp(lookup, t.module, "JQX_WaitSent"));
    return f;
}

std::uintptr_t RegisterDeviceListReceiver(QObject* receiver)
{
    return receivers().add(receiver);
}

void UnregisterDeviceListReceiver(std::uintptr_t token)
{
    receivers().remove(token);
}

void DeviceListCallback(std::uintptr_t user, std::int32_t count, const void* records)
{
    QObject* app = QCoreApplication::instance();
    if (!app)
        return;
    // Shared ownership keeps the copy alive until the posted call has run, long after the
    // library's own buffer may have changed.
    auto list = std::make_shared<std::vector<UsbPrinterRecord>>();
    if (count > 0 && records) {
        const auto* bytes = static_cast<const unsigned char*>(records);
        list->resize(std::size_t(count));
        // Record i starts i record sizes into the buffer. Copying bytes asks no alignment of the
        // source.
        for (std::int32_t i = 0; i < count; ++i)
            std::memcpy((*list)[std::size_t(i)].data(),
                        bytes + std::size_t(i) * JQX_USB_PRINTER_RECORD_SIZE,
                        JQX_USB_PRINTER_RECORD_SIZE);
    }
    // The token is resolved on the receiver's thread, where it may have gone.
    win::PostCall(app, [user, list] {
        const QPointer<QObject> target = receivers().find(user);
        if (!target)
            return;
        // n is a local and the records belong to list, so the receiver must copy both during
        // SendMessage, as CMainFrame::onMessage does. An empty list is sent too, with n at 0.
        std::int32_t n = std::int32_t(list->size());
        win::SendMessage(target, win::WM_DEVICE_LIST_CHANGED, win::toWParam(&n),
                         win::toLParam(list->data()));
    });
}

} // namespace tk::frame
