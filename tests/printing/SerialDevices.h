#pragma once
// Serial devices for the port library in a folder of this test process: a
// pseudo-terminal of the test printer appears as /dev/ttyUSB0 (COM101). The
// folder is set before the library reads its settings and removed at exit.
#include "tools/printer-emulator/lib/PrinterEmulator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tk::test {

class SerialDeviceFolder
{
public:
    SerialDeviceFolder()
        : dir_(std::filesystem::temp_directory_path() /
               ("tk-serial-dev-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(dir_);
        ::setenv("PRENTIQ_DEV_ROOT", dir_.c_str(), 1);
    }
    ~SerialDeviceFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Links the printer's pseudo-terminal as ttyUSB0: COM101.
    void attach(const emu::PrinterEmulator& printer) const
    {
        const auto node = dir_ / "ttyUSB0";
        std::error_code ec;
        std::filesystem::remove(node, ec);
        std::filesystem::create_symlink(printer.ptyPath(), node);
    }

private:
    std::filesystem::path dir_;
};

// The one folder of this process; made (and the library pointed at it) on
// first use, which each suite does while it starts, before any test runs.
inline const SerialDeviceFolder& serialDevices()
{
    static const SerialDeviceFolder folder;
    return folder;
}

} // namespace tk::test
