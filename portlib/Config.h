#pragma once
// Settings of the port library. The program starts the library with the
// defaults; the environment may change them before the first call (this is
// also how tests shorten the time-outs and point the USB and serial lookups
// at a fake device tree):
//   PRENTIQ_COMMAND_TIMEOUT_MS  reply time-out of numbered commands (5000)
//   PRENTIQ_CONNECT_TIMEOUT_MS  TCP connect time-out (5000)
//   PRENTIQ_MAX_WAITING_BYTES   raw bytes a link holds unwritten before a send waits (8 MiB)
//   PRENTIQ_SYSFS_ROOT          where sysfs is mounted (/sys)
//   PRENTIQ_DEV_ROOT            where the device nodes are (/dev)

#include <string>

namespace prentiq {

struct Config
{
    int commandTimeoutMs = 5000;
    int deletionTimeoutMs = 5000;
    int downloadTimeoutMs = 200000;
    int connectTimeoutMs = 5000;
    int maxWaitingBytes = 8 << 20;
    // How often the USB finder and open USB links look for unplugged printers.
    int usbPollMs = 250;
    std::string sysfsRoot = "/sys";
    std::string devRoot = "/dev";

    static Config fromEnvironment();
};

} // namespace prentiq
