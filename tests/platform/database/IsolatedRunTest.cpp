// Work in a child process: its bytes come back when it finishes, and a crash,
// a hang or an answer beyond the limit is a failure of the call, not of the
// process.

#include "platform/database/IsolatedRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

TEST(IsolatedRun, HandsBackTheChildsBytes)
{
    std::string result;
    ASSERT_TRUE(tk::db::runIsolated([](std::string& out) { out.assign(200000, 'x'); }, 200000,
                                    60000, result));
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
        EXPECT_FALSE(tk::db::runIsolated(c.work, c.maxBytes, c.timeoutMs, result)) << c.why;
        EXPECT_TRUE(result.empty()) << c.why;
    }
}

} // namespace
