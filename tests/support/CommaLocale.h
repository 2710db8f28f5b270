#pragma once
// A decimal-comma locale for the C library, for tests of what must ignore the
// user's locale: an installed one, or one made with localedef in the suite's
// build folder when the system has none. False when none can be had.

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace tk::test {

inline bool setCommaLocale()
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name) != nullptr)
            return true;
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(TK_TEST_BINARY_DIR) / "locale";
    const fs::path made = dir / "de_DE.UTF-8";
    std::error_code ec;
    if (!fs::exists(made / "LC_NUMERIC", ec) && fs::exists("/usr/share/i18n/locales/de_DE", ec) &&
        ::access("/usr/bin/localedef", X_OK) == 0) {
        // Made under a name of its own and renamed, so that runs at the same
        // time never see half a locale.
        fs::create_directories(dir, ec);
        const fs::path temp = dir / ("de_DE.UTF-8.tmp" + std::to_string(::getpid()));
        const std::string cmd =
            "/usr/bin/localedef -i de_DE -f UTF-8 '" + temp.string() + "' >/dev/null 2>&1";
        (void)std::system(cmd.c_str());
        if (fs::exists(temp / "LC_NUMERIC", ec))
            fs::rename(temp, made, ec);
        fs::remove_all(temp, ec);
    }
    if (!fs::exists(made / "LC_NUMERIC", ec))
        return false;
    ::setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

} // namespace tk::test
