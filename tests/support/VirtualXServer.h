#pragma once
// A virtual X server of the test process's own: Xvfb on a free display,
// reachable only through the local socket and only with a cookie of its own,
// started before the QApplication and stopped when the process ends, also
// when it ends by a crash or a signal (the server is told when its parent
// dies). start() says in `error` why it could not.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tk::test {

class VirtualXServer
{
public:
    VirtualXServer() = default;
    ~VirtualXServer() { stop(); }
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    // Starts the server in a private folder under `parent` and waits until
    // it takes connections; then DISPLAY and XAUTHORITY name it.
    bool start(const std::string& parent, const std::string& screen, std::string* error)
    {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        std::string pattern = parent + "/x-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return fail(error, "no private folder for the X server in " + parent);
        dir_ = pattern;
        const std::string serverAuth = dir_ + "/server.auth";
        const std::string clientAuth = dir_ + "/client.auth";
        const std::string log = dir_ + "/Xvfb.log";
        const std::vector<char> cookie = randomCookie();
        // The server takes every cookie of its file whatever display it names.
        if (!writeAuthority(serverAuth, "0", cookie))
            return fail(error, "cannot write " + serverAuth);

        int ready[2];   // the display number, once the server listens
        int execErr[2]; // errno of a failed exec; closed by a good one
        if (::pipe(ready) != 0)
            return fail(error, std::string("pipe: ") + std::strerror(errno));
        if (::pipe2(execErr, O_CLOEXEC) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return fail(error, std::string("pipe: ") + std::strerror(errno));
        }
        const std::string fd = std::to_string(ready[1]);
        std::vector<std::string> args = {"Xvfb",     "-displayfd", fd,     "-nolisten", "tcp",
                                         "-auth",    serverAuth,   "-screen", "0",      screen,
                                         "-noreset"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parentPid = ::getpid();
        pid_ = ::fork();
        if (pid_ < 0) {
            pid_ = 0;
            return fail(error, std::string("fork: ") + std::strerror(errno));
        }
        if (pid_ == 0) {
            // The server ends with this process, however it ends.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parentPid)
                ::_exit(127);
            ::close(ready[0]);
            ::close(execErr[0]);
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out >= 0) {
                ::dup2(out, STDOUT_FILENO);
                ::dup2(out, STDERR_FILENO);
            }
            ::execvp("Xvfb", argv.data());
            const int e = errno;
            [[maybe_unused]] auto n = ::write(execErr[1], &e, sizeof e);
            ::_exit(127);
        }
        ::close(ready[1]);
        ::close(execErr[1]);
        int e = 0;
        const bool execFailed = ::read(execErr[0], &e, sizeof e) == sizeof e;
        ::close(execErr[0]);
        if (execFailed) {
            ::close(ready[0]);
            reap();
            return fail(error, std::string("Xvfb cannot be started (") + std::strerror(e) +
                                   "): install the package xvfb (scripts/install-deps.sh)");
        }
        // The server writes its display number once it listens; it closes
        // the pipe without one when it fails.
        std::string number;
        char c = 0;
        while (::read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(ready[0]);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            const std::string told = readFile(log);
            stop();
            return fail(error, "Xvfb did not start:\n" + told);
        }
        if (!writeAuthority(clientAuth, number, cookie)) {
            stop();
            return fail(error, "cannot write " + clientAuth);
        }
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        ::setenv("XAUTHORITY", clientAuth.c_str(), 1);
        return true;
    }

    // Ends the server and removes its folder.
    void stop()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            reap();
        }
        if (!dir_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
            dir_.clear();
        }
    }

private:
    static bool fail(std::string* error, const std::string& text)
    {
        if (error)
            *error = text;
        return false;
    }

    void reap()
    {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = 0;
    }

    static std::vector<char> randomCookie()
    {
        std::random_device random;
        std::vector<char> cookie(16);
        for (char& b : cookie)
            b = char(random() & 0xff);
        return cookie;
    }

    // One MIT-MAGIC-COOKIE-1 entry for any host on display `number`, in the
    // file form of X authority files: counted fields, lengths big-endian.
    static bool writeAuthority(const std::string& path, const std::string& number,
                               const std::vector<char>& cookie)
    {
        std::string bytes;
        auto put16 = [&bytes](std::size_t n) {
            bytes += char((n >> 8) & 0xff);
            bytes += char(n & 0xff);
        };
        auto field = [&](const std::string& s) {
            put16(s.size());
            bytes += s;
        };
        put16(0xffff); // FamilyWild: any address
        field({});
        field(number);
        field("MIT-MAGIC-COOKIE-1");
        field(std::string(cookie.begin(), cookie.end()));
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
        return ::close(fd) == 0 && written;
    }

    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    pid_t pid_ = 0;
    std::string dir_;
};

} // namespace tk::test
