#include "platform/database/IsolatedRun.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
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

// The child's data memory (VmData of /proc/self/status) in bytes, 0 when it
// cannot be read. Only open and read: the child of a threaded process may
// call nothing that takes a lock another thread of the parent held.
rlim_t dataBytesNow()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[4096];
    std::size_t size = 0;
    for (ssize_t n;
         size < sizeof text - 1 && (n = ::read(fd, text + size, sizeof text - 1 - size)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        size += std::size_t(n);
    }
    ::close(fd);
    text[size] = '\0';
    static constexpr char kKey[] = "\nVmData:";
    const char* p = text;
    for (; *p; ++p) {
        std::size_t i = 0;
        while (kKey[i] && p[i] == kKey[i])
            ++i;
        if (!kKey[i])
            break;
    }
    if (!*p)
        return 0;
    p += sizeof kKey - 1;
    while (*p == ' ' || *p == '\t')
        ++p;
    rlim_t kib = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        kib = kib * 10 + rlim_t(*p - '0');
    return kib * 1024;
}

// Data memory counts what malloc takes from the heap and from mappings of
// its own, under the sanitizers' allocators too, while the sanitizers'
// reserved shadow is already in the count when the child starts.
void limitMemory(std::size_t maxMemoryBytes)
{
    const rlim_t now = dataBytesNow();
    if (now == 0)
        return;
    rlimit limit{};
    if (::getrlimit(RLIMIT_DATA, &limit) != 0)
        return;
    const rlim_t wanted = now + rlim_t(maxMemoryBytes);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted)
        return;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted)
        return;
    limit.rlim_cur = wanted;
    ::setrlimit(RLIMIT_DATA, &limit);
}

void childMain(const std::function<void(std::string&)>& work, std::size_t maxMemoryBytes, int out)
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
    limitMemory(maxMemoryBytes);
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
                 int timeoutMs, std::size_t maxMemoryBytes, std::string& result)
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
        childMain(work, maxMemoryBytes, fds[1]);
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
