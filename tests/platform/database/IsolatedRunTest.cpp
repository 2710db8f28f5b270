// Work in a child process: its bytes come back when it finishes, and a crash,
// a hang or an answer beyond the limit is a failure of the call, not of the
// process.

#include "platform/database/IsolatedRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr std::size_t kMemory = std::size_t(64) << 20;

TEST(IsolatedRun, HandsBackTheChildsBytes)
{
    std::string result;
    ASSERT_TRUE(tk::db::runIsolated([](std::string& out) { out.assign(200000, 'x'); }, 200000,
                                    60000, kMemory, result));
    EXPECT_EQ(result, std::string(200000, 'x'));
}

TEST(IsolatedRun, CrashHangAndOversizedAnswerFail)
{
    struct Case
    {
        const char* why;
        std::function<void(std::string&)> work;
        std::size_t maxBytes;
        int timeoutMs;
    };
    const std::vector<Case> cases = {
        {"a crash",
         [](std::string& out) {
             out = "partial";
             std::raise(SIGSEGV);
         },
         1000, 60000},
        {"a hang",
         [](std::string&) {
             for (;;)
                 ::pause();
         },
         1000, 100},
        {"more bytes than allowed", [](std::string& out) { out.assign(1001, 'x'); }, 1000, 60000},
    };
    for (const Case& c : cases) {
        std::string result = "stale";
        EXPECT_FALSE(tk::db::runIsolated(c.work, c.maxBytes, c.timeoutMs, kMemory, result))
            << c.why;
        EXPECT_TRUE(result.empty()) << c.why;
    }
}

TEST(IsolatedRun, TheChildGetsNoMoreMemoryThanAllowed)
{
    // Kept where the compiler cannot see that nothing uses it.
    static void* volatile taken;
    std::string result;
    const bool ran = tk::db::runIsolated(
        [](std::string& out) {
            taken = std::malloc(kMemory * 4);
            out = taken ? "got" : "refused";
        },
        100, 60000, kMemory, result);
    // An allocator may also end the child when it is refused: either way the
    // memory was not had.
    EXPECT_NE(ran ? result : std::string("ended"), "got");

    // Within the limit the child has what it asks for.
    ASSERT_TRUE(tk::db::runIsolated(
        [](std::string& out) {
            taken = std::malloc(kMemory / 4);
            out = taken ? "got" : "refused";
        },
        100, 60000, kMemory, result));
    EXPECT_EQ(result, "got");
}

} // namespace
