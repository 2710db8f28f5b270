// The test printer as a program, run as a tester runs it: options on the
// command line, what it receives told on standard output, signals to steer it.

#include "tests/tools/printer-emulator/LinkHelpers.h"
#include "tests/tools/printer-emulator/StreamHelpers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

extern char** environ;

namespace tk::emu::test {
namespace {

using namespace std::chrono_literals;

// The program started with its standard output on a pipe read here. It is
// started with posix_spawn: the sanitizer trees do not follow the process
// cloning that QProcess does.
class Program
{
public:
    explicit Program(std::vector<std::string> args)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        args.insert(args.begin(), TK_BIN_DIR "/printer-emulator");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~Program()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0)
            ::close(out_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return pid_ > 0; }
    const std::string& output() const { return output_; }

    // Reads the output until it holds `text`, the program closes it, or the time is up.
    bool waitForOutput(const std::string& text)
    {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (output_.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char buf[4096];
            const ssize_t n = ::read(out_, buf, sizeof buf);
            if (n <= 0)
                return false;
            output_.append(buf, static_cast<std::size_t>(n));
        }
        return true;
    }

    void signal(int sig)
    {
        if (pid_ > 0)
            ::kill(pid_, sig);
    }

    // The exit code once the program has ended by itself, or -1 when a signal ended it.
    int wait()
    {
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_)
            return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

uint16_t portFrom(const std::string& output)
{
    const std::string key = "listening on 127.0.0.1:";
    const std::size_t at = output.find(key);
    if (at == std::string::npos)
        return 0;
    return static_cast<uint16_t>(std::stoul(output.substr(at + key.size())));
}

// A stall set on the command line lasts until the tester sends SIGUSR1; then
// the printer reads on and prints what it was sent.
TEST(Program, StallFromTheCommandLineEndsOnSigusr1)
{
    Program program({"--port", "0", "--stall-after", "5", "--seconds", "60"});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.waitForOutput("listening on")) << program.output();
    const uint16_t port = portFrom(program.output());
    ASSERT_NE(port, 0) << program.output();

    Fd client(connectTo(port));
    ASSERT_GE(client.get(), 0);
    ASSERT_TRUE(writeAll(client.get(), readStream("single_dot.bin")));
    // The program tells how to end the stall.
    EXPECT_TRUE(program.waitForOutput("kill -USR1")) << program.output();
    program.signal(SIGUSR1);
    EXPECT_TRUE(program.waitForOutput("reading resumed")) << program.output();
    EXPECT_TRUE(program.waitForOutput("label 1:")) << program.output();

    program.signal(SIGTERM);
    EXPECT_TRUE(program.waitForOutput("1 label(s)")) << program.output();
    EXPECT_EQ(program.wait(), 0);
}

} // namespace
} // namespace tk::emu::test
