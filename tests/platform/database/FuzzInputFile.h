#pragma once
// For fuzz targets of readers that open a file by its path (libmdb, freexl):
// each input is written to one temporary file of the process, which is
// removed when the process ends.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace tk::test {

class FuzzInputFile
{
public:
    explicit FuzzInputFile(const char* suffix)
    {
        const char* dir = std::getenv("TMPDIR");
        path_ = std::string(dir && *dir ? dir : "/tmp") + "/tkfuzzXXXXXX" + suffix;
        fd_ = ::mkstemps(path_.data(), int(std::char_traits<char>::length(suffix)));
        if (fd_ < 0)
            std::abort();
    }
    ~FuzzInputFile()
    {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    // The file then holds exactly these bytes.
    const std::string& write(const std::uint8_t* data, std::size_t size)
    {
        if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0)
            std::abort();
        for (std::size_t done = 0; done < size;) {
            const ssize_t n = ::write(fd_, data + done, size - done);
            if (n <= 0)
                std::abort();
            done += std::size_t(n);
        }
        return path_;
    }

private:
    std::string path_;
    int fd_ = -1;
};

} // namespace tk::test
