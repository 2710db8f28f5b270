#pragma once
// libPrentiq.so bound by name, as the program binds it, once per test process.
#include "editor/print/PrinterPort.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace tk::test {

inline const print::PortFunctions& boundPortLibrary()
{
    static print::PortFunctions port;
    static bool bound = false;
    if (!bound) {
        void* lib = ::dlopen(TK_BIN_DIR "/libPrentiq.so", RTLD_NOW | RTLD_LOCAL);
        std::string error = lib ? "" : ::dlerror();
        bound = port.bind(lib, &error);
        EXPECT_TRUE(bound) << error;
    }
    return port;
}

// The library's own listing of serial ports, as the program hands it to the
// port pages.
inline JQX_FindActiveSerialPortFn serialPortFinder()
{
    void* lib = ::dlopen(TK_BIN_DIR "/libPrentiq.so", RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(lib, nullptr) << ::dlerror();
    return lib ? reinterpret_cast<JQX_FindActiveSerialPortFn>(
                     ::dlsym(lib, "JQX_FindActiveSerialPort"))
               : nullptr;
}

} // namespace tk::test
