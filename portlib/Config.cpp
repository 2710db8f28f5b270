#include "portlib/Config.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace prentiq {

namespace {

void readMs(const char* name, int& value)
{
    const char* text = std::getenv(name);
    if (!text)
        return;
    int v = 0;
    const char* end = text + std::strlen(text);
    auto r = std::from_chars(text, end, v);
    if (r.ec == std::errc() && r.ptr == end && v > 0)
        value = v;
}

void readPath(const char* name, std::string& value)
{
    const char* text = std::getenv(name);
    if (text && *text == '/')
        value = text;
}

} // namespace

Config Config::fromEnvironment()
{
    Config c;
    readMs("PRENTIQ_COMMAND_TIMEOUT_MS", c.commandTimeoutMs);
    readMs("PRENTIQ_CONNECT_TIMEOUT_MS", c.connectTimeoutMs);
    readMs("PRENTIQ_MAX_WAITING_BYTES", c.maxWaitingBytes);
    readPath("PRENTIQ_SYSFS_ROOT", c.sysfsRoot);
    readPath("PRENTIQ_DEV_ROOT", c.devRoot);
    return c;
}

} // namespace prentiq
