/*
 * Admits regular files up to a size limit and reads them whole. checkRegularFile asks about a path
 * without opening it, which suits readers that open the file themselves. readRegularFile opens
 * first and then tests the open descriptor, so the file tested is the file read.
 */
#include "platform/database/FileAccess.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk::db {

bool checkRegularFile(const std::string& path, std::size_t maxBytes, std::u16string& error)
{
    struct stat st
    {
    };
    // stat follows symbolic links, so a link to a regular file passes. A folder gets the same
    // message as a missing file.
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = kMissingFileMessage;
        return false;
    }
    if (std::size_t(st.st_size) > maxBytes) {
        error = u"数据库文件太大，无法打开";
        return false;
    }
    return true;
}

bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                     std::u16string& error)
{
    // O_NONBLOCK: should the file have been replaced by a FIFO since it was
    // checked, the open does not wait for a writer; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = kMissingFileMessage;
        return false;
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = kMissingFileMessage;
        return false;
    }
    if (std::size_t(st.st_size) > maxBytes) {
        ::close(fd);
        error = u"数据库文件太大，无法打开";
        return false;
    }
    // From here on a failure can leave part of the file in out, so its content counts only when
    // the result is true.
    out.clear();
    out.reserve(std::size_t(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            error = u"读取数据库文件失败";
            return false;
        }
        if (got == 0)
            break;
        // The file can grow after fstat, so the limit is applied again to the bytes actually read.
        if (out.size() + std::size_t(got) > maxBytes) {
            ::close(fd);
            error = u"数据库文件太大，无法打开";
            return false;
        }
        out.append(buf, std::size_t(got));
    }
    ::close(fd);
    return true;
}

} // namespace tk::db
