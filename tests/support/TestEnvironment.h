#pragma once
// Every test process gets its own settings and data folders under its suite's
// build folder, so tests never read or write the user's settings and
// parallel test processes never share a file. The folder is removed at exit.
// Where no runtime folder is set (a build machine, a container), the process
// gets a private one there too, made before any QApplication asks for it.
// The main builds this first, also when test discovery lists the tests.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/stat.h>

namespace tk::test {

class TestEnvironment {
public:
    TestEnvironment()
    {
#ifdef TK_TEST_CONFIG_DIR
        std::error_code ec;
        std::filesystem::create_directories(TK_TEST_CONFIG_DIR, ec);
        std::string pattern = std::string(TK_TEST_CONFIG_DIR) + "/run-XXXXXX";
        if (mkdtemp(pattern.data())) {
            dir_ = pattern;
            setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
            setenv("XDG_DATA_HOME", (dir_ + "/data").c_str(), 1);
            // Qt takes a runtime folder only when it is the user's own and
            // closed to others (mode 0700); otherwise it warns and makes one.
            const char* runtime = std::getenv("XDG_RUNTIME_DIR");
            if (!runtime || !*runtime) {
                const std::string own = dir_ + "/runtime";
                if (::mkdir(own.c_str(), 0700) == 0 && ::chmod(own.c_str(), 0700) == 0)
                    setenv("XDG_RUNTIME_DIR", own.c_str(), 1);
            }
        }
#endif
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    ~TestEnvironment()
    {
        if (!dir_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
        }
    }
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

private:
    std::string dir_;
};

} // namespace tk::test
