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

} // namespace tk::test
