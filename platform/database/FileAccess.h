#pragma once
// Database files are named by label files, which are outside input: they are
// opened only when they are regular files (a folder, a FIFO or a device could
// block or never end) and only up to a size.

#include <cstddef>
#include <string>

namespace tk::db {

// The message for a database file that is not there.
inline constexpr char16_t kMissingFileMessage[] = u"连接数据库文件不存在，请核对！";

// True when the path names a regular file of at most maxBytes.
bool checkRegularFile(const std::string& path, std::size_t maxBytes, std::u16string& error);
// Reads the whole regular file of at most maxBytes.
bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                     std::u16string& error);

} // namespace tk::db
