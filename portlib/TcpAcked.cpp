// The bytes a TCP peer has acknowledged, from the kernel's connection
// statistics. Apart from Transport.cpp: the kernel's header of these
// statistics and the C library's TCP header cannot be included together.
#include <cstddef>
#include <cstdint>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace prentiq {

bool tcpBytesAcked(int fd, std::uint64_t& acked)
{
    tcp_info info = {};
    socklen_t size = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
        return false;
    // Kernels before 4.2 do not fill the field in.
    if (size < offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked)
        return false;
    acked = info.tcpi_bytes_acked;
    return true;
}

} // namespace prentiq
