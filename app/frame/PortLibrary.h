#pragma once
// The printer-port library as the program binds it at start-up: the fifteen
// functions it calls through pointers, taken by name from libPrentiq.so,
// which is loaded by its absolute path beside the program (never from the
// working folder). A null entry means the library, or that one function, is
// missing: the operation is then unavailable.

#include "editor/print/PrinterPort.h"
#include "portlib/Prentiq.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QObject;

namespace tk::frame {

struct PortLibraryTable
{
    JQX_FindActiveSerialPortFn findActiveSerialPort = nullptr;
    JQX_FindActiveUsbFn findActiveUsb = nullptr;
    JQX_EndFindActiveUsbFn endFindActiveUsb = nullptr;
    JQX_OpenUsbFn openUsb = nullptr;
    JQX_OpenUsbExFn openUsbEx = nullptr;
    JQX_CloseUsbFn closeUsb = nullptr;
    JQX_CloseDeviceFn closeDevice = nullptr;
    JQX_OpenNetFn openNet = nullptr;
    JQX_OpenComFn openCom = nullptr;
    JQX_SendCmdFn sendCmd = nullptr;
    JQX_SendBufferFn sendBuffer = nullptr;
    JQX_DeleteFn deleteFile = nullptr;
    JQX_CheckUsbLinkFn checkUsbLink = nullptr;
    JQX_DownloadFn download = nullptr;
    JQX_DownloadExFn downloadEx = nullptr;
    // The loaded module (null when it could not be loaded). It stays loaded
    // until the program ends: threads of the library may still be winding down.
    void* module = nullptr;

    // The number of bound entries (0 to 15).
    int boundCount() const;
};

// Looks up one export of a module by name (dlsym by default).
using SymbolLookup = std::function<void*(void* module, const char* name)>;

// Fills the table from the module, one export after the other in table order;
// every entry stays null without a module. The names that were not found go
// to *missing (all fifteen without a module).
void BindPortLibrary(PortLibraryTable& table, void* module, const SymbolLookup& lookup = {},
                     QStringList* missing = nullptr);

// libPrentiq.so in the program's folder.
QString PortLibraryPath(const QString& programDir);

// Opens the library at an absolute path (dlopen with RTLD_NOW); null when the
// path is not absolute or the library cannot be loaded.
void* LoadPortLibrary(const QString& path);

// The print path's functions from the table (the optional two looked up in
// the same module); every entry null when the table is empty.
print::PortFunctions PrintFunctionsOf(const PortLibraryTable& table,
                                      const SymbolLookup& lookup = {});

// The targets of the library's finder callback: its user value is a token of
// this table, never a pointer, so a report for a main frame that has gone is
// dropped. Tokens are made and dropped on the user-interface thread.
std::uintptr_t RegisterDeviceListReceiver(QObject* receiver);
void UnregisterDeviceListReceiver(std::uintptr_t token);

// The finder callback handed to JQX_FindActiveUsb. It runs on the library's
// finder thread: it copies the records and has WM_DEVICE_LIST_CHANGED sent to
// the token's receiver on that receiver's thread (wParam a pointer to the
// count, lParam the records), then returns at once. It never waits for the
// user-interface thread, which may itself be waiting for the finder to end.
void DeviceListCallback(std::uintptr_t user, std::int32_t count, const void* records);

} // namespace tk::frame
