#include "portlib/Transport.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace prentiq {

bool setCustomBaud(int fd, int baud);             // SerialBaud.cpp
bool tcpBytesAcked(int fd, std::uint64_t& acked); // TcpAcked.cpp

Transport::~Transport()
{
    if (fd_ >= 0)
        ::close(fd_);
}

Io Transport::read(std::uint8_t* buf, std::size_t size, std::size_t& got)
{
    got = 0;
    const ssize_t n = ::read(fd_, buf, size);
    if (n > 0) {
        got = std::size_t(n);
        return Io::Ok;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return Io::WouldBlock;
    return Io::Lost; // end of stream, EIO of a hung-up line, ENODEV of a pulled device
}

namespace {

// The outcome of a write or send that returned n, read before errno changes.
Io writeOutcome(ssize_t n, std::size_t& put)
{
    put = n >= 0 ? std::size_t(n) : 0;
    if (n >= 0)
        return Io::Ok;
    if (errno == EAGAIN || errno == EINTR)
        return Io::WouldBlock;
    return Io::Lost;
}

} // namespace

Io Transport::write(const std::uint8_t* buf, std::size_t size, std::size_t& put)
{
    return writeOutcome(::write(fd_, buf, size), put);
}

namespace {

class TcpTransport : public Transport
{
public:
    using Transport::Transport;
    Io write(const std::uint8_t* buf, std::size_t size, std::size_t& put) override
    {
        // No SIGPIPE for a peer that went away: it is reported as a loss.
        return writeOutcome(::send(fd_, buf, size, MSG_NOSIGNAL), put);
    }
    // What the printer acknowledged; bytes still in this machine's send
    // queue, or lost with the connection, have not reached it. The count
    // stays readable after the connection was reset.
    std::uint64_t taken(std::uint64_t written) override
    {
        std::uint64_t acked = 0;
        if (!tcpBytesAcked(fd_, acked))
            return written;
        return acked < written ? acked : written;
    }
};

class UsbTransport : public Transport
{
public:
    UsbTransport(int fd, std::function<bool()> present, int interval)
        : Transport(fd), present_(std::move(present)), interval_(interval)
    {
    }
    Io read(std::uint8_t* buf, std::size_t size, std::size_t& got) override
    {
        got = 0;
        const ssize_t n = ::read(fd_, buf, size);
        if (n > 0) {
            got = std::size_t(n);
            return Io::Ok;
        }
        // The printer driver reports an empty transfer as 0 bytes; the device
        // is gone only when the driver says so.
        if (n == 0 || errno == EAGAIN || errno == EINTR)
            return Io::WouldBlock;
        return Io::Lost;
    }
    bool present() override { return !present_ || present_(); }
    int presenceIntervalMs() const override { return interval_; }

private:
    std::function<bool()> present_;
    int interval_;
};

bool isCharDevice(int fd)
{
    struct stat st = {};
    return ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode);
}

speed_t standardSpeed(int baud)
{
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    case 460800:
        return B460800;
    case 921600:
        return B921600;
    default:
        return B0;
    }
}

} // namespace

std::unique_ptr<Transport> openTcp(std::uint32_t ip, int port, int connectTimeoutMs)
{
    if (port < 1 || port > 65535)
        return nullptr;
    if (ip == 0 || ip == 0xFFFFFFFFu || (ip >> 28) == 0xE)
        return nullptr;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    auto t = std::make_unique<TcpTransport>(fd);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(std::uint16_t(port));
    addr.sin_addr.s_addr = htonl(ip);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (errno != EINPROGRESS)
            return nullptr;
        pollfd p{fd, POLLOUT, 0};
        int r;
        do
            r = ::poll(&p, 1, connectTimeoutMs);
        while (r < 0 && errno == EINTR);
        if (r <= 0)
            return nullptr; // time-out
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0)
            return nullptr;
    }
    // A printer that is switched off or unplugged from the network is noticed
    // by keep-alive probes while the link is idle. No limit is put on data
    // waiting to be taken: a printer out of paper stops reading until it is
    // reloaded, and its link must survive that.
    int on = 1, idle = 10, interval = 5, count = 3;
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
    return t;
}

std::string comPath(const std::string& devRoot, int port)
{
    if (port >= 1 && port <= 100)
        return devRoot + "/ttyS" + std::to_string(port - 1);
    if (port >= 101 && port <= 200)
        return devRoot + "/ttyUSB" + std::to_string(port - 101);
    if (port >= 201 && port <= 300)
        return devRoot + "/ttyACM" + std::to_string(port - 201);
    return {};
}

bool serialSettings(termios& tio, int baud, char16_t parity, bool& customBaud)
{
    if (baud <= 0)
        return false;
    tcflag_t parityFlags = 0;
    switch (parity) {
    case u'N':
    case u'n':
        parityFlags = 0;
        break;
    case u'O':
    case u'o':
        parityFlags = PARENB | PARODD;
        break;
    case u'E':
    case u'e':
        parityFlags = PARENB;
        break;
    case u'M':
    case u'm':
        parityFlags = PARENB | PARODD | CMSPAR;
        break;
    case u'S':
    case u's':
        parityFlags = PARENB | CMSPAR;
        break;
    default:
        return false;
    }
    // Raw bytes both ways: bitmap bands hold CR, LF, XON and XOFF bytes.
    ::cfmakeraw(&tio);
    tio.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY | INPCK | ISTRIP);
    tio.c_cflag &= ~tcflag_t(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD | parityFlags;
    // With the descriptor non-blocking, VMIN 1 makes an empty line read as
    // "no data yet" and only a hang-up as the end.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    const speed_t speed = standardSpeed(baud);
    customBaud = speed == B0;
    if (!customBaud) {
        ::cfsetispeed(&tio, speed);
        ::cfsetospeed(&tio, speed);
    }
    return true;
}

std::unique_ptr<Transport> openSerial(const std::string& path, int baud, char16_t parity)
{
    termios tio{};
    bool customBaud = false;
    if (path.empty() || !serialSettings(tio, baud, parity, customBaud))
        return nullptr;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    auto t = std::make_unique<Transport>(fd);
    if (!isCharDevice(fd) || ::tcgetattr(fd, &tio) != 0 || ::ioctl(fd, TIOCEXCL) != 0)
        return nullptr;
    serialSettings(tio, baud, parity, customBaud);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0)
        return nullptr;
    if (customBaud && !setCustomBaud(fd, baud))
        return nullptr;
    ::tcflush(fd, TCIOFLUSH);
    return t;
}

std::unique_ptr<Transport> openUsbNode(const std::string& path, std::function<bool()> present,
                                       int presenceIntervalMs)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    auto t = std::make_unique<UsbTransport>(fd, std::move(present), presenceIntervalMs);
    if (!isCharDevice(fd))
        return nullptr;
    return t;
}

} // namespace prentiq
