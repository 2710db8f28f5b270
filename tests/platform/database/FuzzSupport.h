#pragma once
// Shared by the fuzz targets of the database readers.

#include "platform/database/DbBackend.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace tk::test {

// Limits far below those of the program, so that each input is quick.
inline tk::db::ReadLimits fuzzLimits()
{
    tk::db::ReadLimits limits;
    limits.maxCells = 100000;
    limits.maxTextBytes = std::size_t(8) << 20;
    limits.maxChildMemoryBytes = std::size_t(256) << 20;
    return limits;
}

// Reads every table the backend lists, as connections to it would; a
// backend that could not be opened is nothing to read.
inline void readEveryTable(tk::db::Backend* backend)
{
    if (!backend)
        return;
    std::u16string error;
    for (const auto& t : backend->tables()) {
        tk::db::TableData table;
        backend->readTable(t.name, table, error);
    }
}

// For readers that open a file by its path (libmdb, freexl): each input is
// written to one temporary file of the process, which is removed when the
// process ends.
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
