#pragma once
// Every test process gets its own settings and data folders under its suite's
// build folder, so tests never read or write the user's settings and
// parallel test processes never share a file. The folder is removed at exit.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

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
