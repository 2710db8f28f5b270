#include "TestEnvironment.h"
#include "VirtualXServer.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Under AddressSanitizer: what the X libraries do that is not ours to check.
extern "C" const char* __asan_default_options()
{
    return "suppressions=" TK_TEST_DATA_DIR "/../support/asan-x11.supp";
}

// The suite's windows on a real X server: a virtual one of this process's
// own, through Qt's xcb platform. Without the server the suite fails.
int main(int argc, char** argv)
{
    // Before QApplication, which looks up the settings and runtime folders.
    const tk::test::TestEnvironment environment;
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    // The server is stopped after the QApplication, whose connection to it
    // must not break while it lives.
    tk::test::VirtualXServer server;
    if (listing) {
        // Naming the tests shows no window.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    } else {
        std::string error;
        if (!server.start(TK_TEST_CONFIG_DIR, "1280x800x24", &error)) {
            std::fprintf(stderr, "no X server for the suite: %s\n", error.c_str());
            return 1;
        }
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
