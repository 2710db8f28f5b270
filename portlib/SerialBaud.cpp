// Rates without a B constant go through the kernel's termios2 interface,
// whose header cannot be combined with <termios.h>; hence a file of its own.
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace prentiq {

bool setCustomBaud(int fd, int baud)
{
    struct termios2 tio = {};
    if (::ioctl(fd, TCGETS2, &tio) != 0)
        return false;
    tio.c_cflag &= ~tcflag_t(CBAUD);
    tio.c_cflag |= BOTHER;
    tio.c_ispeed = speed_t(baud);
    tio.c_ospeed = speed_t(baud);
    return ::ioctl(fd, TCSETS2, &tio) == 0;
}

} // namespace prentiq
