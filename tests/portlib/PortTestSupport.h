#pragma once
// Test peers for the port library: a loopback TCP listener, a pseudo-terminal
// pair, a byte collector on the printer's side, and a recorder of callbacks.
// Waits are bounded by a generous limit and end as soon as the awaited thing
// happens; no test sleeps for a fixed time.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace porttest {

using namespace std::chrono_literals;
inline constexpr auto kWait = 10s;

inline std::string binaryFrame(std::uint16_t code, const std::string& payload)
{
    std::string f = "{";
    f.push_back(char(code >> 8));
    f.push_back(char(code & 0xFF));
    f.push_back(char(payload.size() >> 8));
    f.push_back(char(payload.size() & 0xFF));
    f += "|" + payload + "}";
    return f;
}

inline std::string textFrame(const std::string& payload)
{
    return "{" + std::to_string(payload.size()) + "|" + payload + "}";
}

inline std::uint32_t loopback()
{
    return 0x7F000001u;
}

// The printer's end of a connection: collects what the library sends.
class Peer
{
public:
    explicit Peer(int fd) : fd_(fd)
    {
        reader_ = std::thread([this] { run(); });
    }
    ~Peer() { close(); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    int fd() const { return fd_; }

    void send(const std::string& bytes)
    {
        std::size_t off = 0;
        while (off < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + off, bytes.size() - off);
            if (n <= 0) {
                if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                    pollfd p{fd_, POLLOUT, 0};
                    ::poll(&p, 1, 100);
                    continue;
                }
                return;
            }
            off += std::size_t(n);
        }
    }

    // Waits until the bytes received so far contain `needle`.
    bool waitFor(const std::string& needle, std::chrono::milliseconds limit = kWait)
    {
        std::unique_lock<std::mutex> l(m_);
        return cv_.wait_for(l, limit, [&] { return data_.find(needle) != std::string::npos; });
    }
    bool waitForSize(std::size_t n, std::chrono::milliseconds limit = kWait)
    {
        std::unique_lock<std::mutex> l(m_);
        return cv_.wait_for(l, limit, [&] { return data_.size() >= n; });
    }
    std::string received()
    {
        std::lock_guard<std::mutex> l(m_);
        return data_;
    }
    void clearReceived()
    {
        std::lock_guard<std::mutex> l(m_);
        data_.clear();
    }

    void close()
    {
        stop_ = true;
        if (reader_.joinable())
            reader_.join();
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    void run()
    {
        char buf[4096];
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) {
                if (n < 0 && (errno == EAGAIN || errno == EINTR))
                    continue;
                // A pty master reads EIO while no slave is open; keep waiting.
                if (n < 0 && errno == EIO) {
                    pollfd q{fd_, 0, 0};
                    ::poll(&q, 1, 10);
                    continue;
                }
                break;
            }
            {
                std::lock_guard<std::mutex> l(m_);
                data_.append(buf, std::size_t(n));
            }
            cv_.notify_all();
        }
    }

    int fd_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
    std::mutex m_;
    std::condition_variable cv_;
    std::string data_;
};

class TcpListener
{
public:
    TcpListener()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(loopback());
        a.sin_port = 0;
        EXPECT_EQ(0, ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a));
        EXPECT_EQ(0, ::listen(fd_, 8));
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~TcpListener()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int port() const { return port_; }
    // The next connection, or -1 when none came in time.
    int accept(std::chrono::milliseconds limit = kWait)
    {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, int(limit.count())) <= 0)
            return -1;
        return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    }
    // Closes the listening socket: the port then refuses connections.
    void shut()
    {
        ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A pseudo-terminal: the library opens the slave by its path, the test keeps
// the master as the printer's end.
struct Pty
{
    int master = -1;
    std::string slavePath;
    Pty()
    {
        int slave = -1;
        char name[128] = {};
        EXPECT_EQ(0, ::openpty(&master, &slave, name, nullptr, nullptr));
        slavePath = name;
        ::close(slave);
    }
    ~Pty()
    {
        if (master >= 0)
            ::close(master);
    }
    int release()
    {
        const int fd = master;
        master = -1;
        return fd;
    }
};

struct Call
{
    std::int32_t device;
    std::uintptr_t arg2;
    std::uint32_t codeAndLength;
    std::int32_t timeoutMs;
    bool hasData;
    std::string data;
    std::thread::id thread;

    std::uint32_t code() const { return codeAndLength >> 16; }
    std::uint32_t length() const { return codeAndLength & 0xFFFF; }
};

// Collects device callbacks. The callbacks are plain functions, so one
// recorder per process; each test resets it.
class Recorder
{
public:
    static Recorder& get()
    {
        static Recorder r;
        return r;
    }
    static void callback(std::int32_t device, std::uintptr_t arg2, std::uint32_t codeAndLength,
                         std::int32_t timeoutMs, const void* data)
    {
        get().add(device, arg2, codeAndLength, timeoutMs, data);
    }
    // A second callback function, to subscribe a second caller.
    static void otherCallback(std::int32_t device, std::uintptr_t arg2, std::uint32_t codeAndLength,
                              std::int32_t timeoutMs, const void* data)
    {
        get().add(device, arg2 | (std::uintptr_t(1) << 62), codeAndLength, timeoutMs, data);
    }

    void reset()
    {
        std::lock_guard<std::mutex> l(m_);
        calls_.clear();
        hook_ = nullptr;
    }
    // Runs inside the callback, on the library's thread.
    void setHook(std::function<void(const Call&)> hook)
    {
        std::lock_guard<std::mutex> l(m_);
        hook_ = std::move(hook);
    }
    std::vector<Call> calls()
    {
        std::lock_guard<std::mutex> l(m_);
        return calls_;
    }
    bool waitFor(const std::function<bool(const std::vector<Call>&)>& pred,
                 std::chrono::milliseconds limit = kWait)
    {
        std::unique_lock<std::mutex> l(m_);
        return cv_.wait_for(l, limit, [&] { return pred(calls_); });
    }
    // Waits for a call with this code in the upper half of the third argument.
    bool waitForCode(std::uint32_t code, std::size_t count = 1,
                     std::chrono::milliseconds limit = kWait)
    {
        return waitFor(
            [&](const std::vector<Call>& c) {
                std::size_t n = 0;
                for (const Call& x : c)
                    if (x.code() == code)
                        ++n;
                return n >= count;
            },
            limit);
    }
    std::size_t count(std::uint32_t codeAndLength)
    {
        std::lock_guard<std::mutex> l(m_);
        std::size_t n = 0;
        for (const Call& c : calls_)
            if (c.codeAndLength == codeAndLength)
                ++n;
        return n;
    }

private:
    void add(std::int32_t device, std::uintptr_t arg2, std::uint32_t codeAndLength,
             std::int32_t timeoutMs, const void* data)
    {
        Call c{device,
               arg2,
               codeAndLength,
               timeoutMs,
               data != nullptr,
               {},
               std::this_thread::get_id()};
        if (data) {
            std::size_t n = codeAndLength & 0xFFFF;
            if (codeAndLength == 0x02100000u)
                n = std::strlen(static_cast<const char*>(data));
            c.data.assign(static_cast<const char*>(data), n);
        }
        std::function<void(const Call&)> hook;
        {
            std::lock_guard<std::mutex> l(m_);
            hook = hook_;
        }
        if (hook)
            hook(c);
        {
            std::lock_guard<std::mutex> l(m_);
            calls_.push_back(std::move(c));
        }
        cv_.notify_all();
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::vector<Call> calls_;
    std::function<void(const Call&)> hook_;
};

// Puts the master side of a pty into raw mode, as a printer's USB node would
// behave: what is written comes out unchanged.
inline void makeRaw(int fd)
{
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
}

} // namespace porttest
