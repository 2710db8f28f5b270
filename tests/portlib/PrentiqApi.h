#pragma once
// libPrentiq.so bound as the program binds it: loaded by its path, each
// function taken by name. Nothing of the library is linked into the test.
#include "portlib/Prentiq.h"

#include <dlfcn.h>

#include <string>

namespace porttest {

struct PrentiqApi
{
    void* handle = nullptr;
    JQX_FindActiveSerialPortFn findActiveSerialPort = nullptr;
    JQX_FindActiveUsbFn findActiveUsb = nullptr;
    JQX_EndFindActiveUsbFn endFindActiveUsb = nullptr;
    JQX_OpenUsbFn openUsb = nullptr;
    JQX_OpenUsbExFn openUsbEx = nullptr;
    JQX_CloseUsbFn closeUsb = nullptr;
    JQX_CloseDeviceFn closeDevice = nullptr;
    JQX_OpenComFn openCom = nullptr;
    JQX_OpenNetFn openNet = nullptr;
    JQX_SendCmdFn sendCmd = nullptr;
    JQX_SendBufferFn sendBuffer = nullptr;
    JQX_DeleteFn deleteFile = nullptr;
    JQX_DownloadExFn downloadEx = nullptr;
    JQX_DownloadFn download = nullptr;
    JQX_CheckUsbLinkFn checkUsbLink = nullptr;
    JQX_GetManufacturerFn getManufacturer = nullptr;
    JQX_UnsubscribeFn unsubscribe = nullptr;

    // Loads the library from the build's program folder; the error text of
    // dlopen or the first missing name on failure.
    bool load(std::string& error)
    {
        handle = ::dlopen(TK_BIN_DIR "/libPrentiq.so", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            error = ::dlerror();
            return false;
        }
        return bind(findActiveSerialPort, "JQX_FindActiveSerialPort", error) &&
               bind(findActiveUsb, "JQX_FindActiveUsb", error) &&
               bind(endFindActiveUsb, "JQX_EndFindActiveUsb", error) &&
               bind(openUsb, "JQX_OpenUsb", error) && bind(openUsbEx, "JQX_OpenUsbEx", error) &&
               bind(closeUsb, "JQX_CloseUsb", error) &&
               bind(closeDevice, "JQX_CloseDevice", error) && bind(openCom, "JQX_OpenCom", error) &&
               bind(openNet, "JQX_OpenNet", error) && bind(sendCmd, "JQX_SendCmd", error) &&
               bind(sendBuffer, "JQX_SendBuffer", error) && bind(deleteFile, "JQX_Delete", error) &&
               bind(downloadEx, "JQX_DownloadEx", error) && bind(download, "JQX_Download", error) &&
               bind(checkUsbLink, "JQX_CheckUsbLink", error) &&
               bind(getManufacturer, "JQX_GetManufacturer", error) &&
               bind(unsubscribe, "JQX_Unsubscribe", error);
    }
    // Unloading ends the library's threads; the program never unloads it,
    // but a clean unload shows that nothing is left running.
    int unload()
    {
        const int r = handle ? ::dlclose(handle) : 0;
        handle = nullptr;
        return r;
    }

private:
    template <class T> bool bind(T& fn, const char* name, std::string& error)
    {
        fn = reinterpret_cast<T>(::dlsym(handle, name));
        if (!fn)
            error = std::string("missing ") + name;
        return fn != nullptr;
    }
};

} // namespace porttest
