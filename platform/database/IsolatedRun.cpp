#include "platform/database/IsolatedRun.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define TK_ISOLATED_RUN_SANITIZED 1
#endif
#endif

namespace tk::db {

namespace {

void childMain(const std::function<void(std::string&)>& work, int out)
{
    // A crash ends the child with its signal, whatever handlers the process
    // had installed, and nothing it prints reaches the process's streams.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(sig, SIG_DFL);
#ifdef TK_ISOLATED_RUN_SANITIZED
    // In the sanitizer builds a fault in the child is reported (to nowhere)
    // and ends it; a fuzzing engine's own handler would keep it as a fault of
    // the engine's input.
    __sanitizer_set_death_callback(nullptr);
#endif
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    std::string bytes;
    work(bytes);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(out, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ::_exit(2);
        done += std::size_t(n);
    }
    ::_exit(0);
}

} // namespace

bool runIsolated(const std::function<void(std::string& out)>& work, std::size_t maxBytes,
                 int timeoutMs, std::string& result)
{
    result.clear();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        childMain(work, fds[1]);
    }
    ::close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool complete = false, tooLong = false;
    char buf[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            break;
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            complete = n == 0;
            break;
        }
        if (result.size() + std::size_t(n) > maxBytes) {
            tooLong = true;
            break;
        }
        result.append(buf, std::size_t(n));
    }
    ::close(fds[0]);
    if (!complete)
        ::kill(pid, SIGKILL);
    int status = 0;
    pid_t waited;
    while ((waited = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    const bool ok =
        waited == pid && complete && !tooLong && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok)
        result.clear();
    return ok;
}

} // namespace tk::db
