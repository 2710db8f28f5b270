#pragma once
// The byte pipe under a link: a non-blocking file descriptor (a TCP socket, a
// serial line, a USB printer node) that the link's I/O thread polls.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <termios.h>

namespace prentiq {

enum class Io { Ok, WouldBlock, Lost };

class Transport
{
public:
    explicit Transport(int fd) : fd_(fd) {}
    virtual ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    int fd() const { return fd_; }
    virtual Io read(std::uint8_t* buf, std::size_t size, std::size_t& got);
    virtual Io write(const std::uint8_t* buf, std::size_t size, std::size_t& put);
    // False once the device has gone although its descriptor still looks open
    // (a USB printer unplugged); checked every `presenceIntervalMs`.
    virtual bool present() { return true; }
    // Of the `written` bytes this pipe has accepted, how many the device has
    // taken: all of them where the pipe cannot tell.
    virtual std::uint64_t taken(std::uint64_t written) { return written; }
    virtual int presenceIntervalMs() const { return -1; }

protected:
    int fd_;
};

// TCP to a printer. Refuses addresses that are no single remote host
// (0.0.0.0 would reach this machine) and ports outside 1..65535.
std::unique_ptr<Transport> openTcp(std::uint32_t ipv4, int port, int connectTimeoutMs);

// A serial line: raw 8 data bits, 1 stop bit, no flow control, opened for
// this process alone. Parity N, O, E, M or S. Only character devices.
std::unique_ptr<Transport> openSerial(const std::string& path, int baud, char16_t parity);
// The line settings of openSerial; customBaud when the rate has no B constant.
bool serialSettings(termios& tio, int baud, char16_t parity, bool& customBaud);
// The device node of a COM number: 1..100 ttyS(n-1), 101+k ttyUSBk, 201+k ttyACMk.
std::string comPath(const std::string& devRoot, int port);

// A USB printer node; `present` tells whether the printer is still plugged in.
std::unique_ptr<Transport> openUsbNode(const std::string& path, std::function<bool()> present,
                                       int presenceIntervalMs);

} // namespace prentiq
