/*
 * Gives the database tests throwaway folders, filled-in connection records and connections that
 * release themselves. A file's path goes from TempDir through makeRecord into a record, and
 * Connection restores its own copy of that record, keeping the result, the error and the handle.
 * Its reading methods pass that handle to the Ado calls, so they share one current record, which
 * allRecords moves. Declare the TempDir before the Connection: the handle is then released before
 * the folder is removed.
 */
#pragma once
// Shared by the database tests: temporary folders and files, and connections
// made the way the dialogs make them.

#include "platform/core/TextCodec.h"
#include "platform/database/Database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tk::test {

// Ends in a slash, so a file name is appended directly.
inline const std::string kDbData = std::string(TK_TEST_DATA_DIR) + "/db/";

class TempDir
{
public:
    TempDir()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "tkdbXXXXXX").string();
        // mkdtemp replaces the X's in the string's own buffer and creates the folder, so templ
        // holds the real name by the time it is copied.
        path_ = ::mkdtemp(templ.data()) ? templ : std::string();
        // EXPECT, because ASSERT returns from the function and can't be used in a constructor.
        EXPECT_FALSE(path_.empty());
    }
    ~TempDir()
    {
        std::error_code ec;
        // The error_code form reports a failure instead of throwing, which in a destructor would
        // end the program.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still
    // needs it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Folders within the name must already exist. The stream is closed on return, so the bytes are
    // in the file before the caller uses the path.
    std::string write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(file(name), std::ios::binary);
        out << bytes;
        return file(name);
    }

private:
    std::string path_;
};

// Expects well-formed UTF-8. The first byte gives the length and the top bits, each further byte
// six more: E8 BF 9E gives 8, then 0x23F, then 0x8FDE.
inline std::u16string u16(const std::string& utf8)
{
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t cp;
        int len;
        if (b < 0x80) {
            cp = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            len = 3;
        } else {
            cp = b & 0x07;
            len = 4;
        }
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + std::size_t(k)]) & 0x3F);
        i += std::size_t(len);
        // Beyond the 16-bit range a surrogate pair is needed: 0x1F600 less 0x10000 is 0xF600,
        // giving 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

// A connection record as the wizard finishes it, with the stepping defaults.
inline DbConnectionRecord makeRecord(std::int32_t kind, const std::string& path,
                                     const std::u16string& tableListOrDelimiter, int header = 1)
{
    DbConnectionRecord r;
    r.setSteppingDefaults();
    r.set(DbConnectionRecord::Kind, kind);
    r.set(DbConnectionRecord::Name, u"test");
    r.set(DbConnectionRecord::Path, u16(path));
    // One field, two uses: the table list for Access and Excel, the delimiters for a text file.
    r.set(DbConnectionRecord::TableList, tableListOrDelimiter);
    r.set(DbConnectionRecord::HeaderFlag, header);
    return r;
}

// Owns a connection for the length of a test.
class Connection
{
public:
    // Works on a copy, as restoring writes the new handle into the record; the caller's record
    // stays as it was.
    explicit Connection(const DbConnectionRecord& record) : record_(record)
    {
        result_ = DbRestoreConnection(record_, &error_);
    }
    // Runs after a failed restore too, since the handle is kept then.
    ~Connection() { Ado_ReleaseInstance(handle()); }
    // Two copies would release one handle twice.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    std::int32_t handle() const { return record_.get(DbConnectionRecord::Handle); }
    int result() const { return result_; }
    const std::u16string& error() const { return error_; }

    std::vector<std::u16string> fields() const
    {
        std::vector<DbFieldEntry> list;
        Ado_GetDbFieldList(handle(), list);
        std::vector<std::u16string> out;
        for (const auto& f : list)
            out.push_back(f.name);
        return out;
    }
    // Table names as listed, from the ANSI code page.
    std::vector<std::u16string> tables() const
    {
        std::vector<DbTableEntry> list;
        Ado_GetDbTablesList(handle(), list);
        std::vector<std::u16string> out;
        for (const auto& t : list)
            out.push_back(AnsiToWide(t.get(DbTableEntry::TableName)));
        return out;
    }
    // Every record from the current one on, stepping once per record.
    std::vector<std::vector<std::u16string>> allRecords() const
    {
        // Ends when no current record can be read, so the connection is left past its last record
        // although the method is const. Read single values before calling it, or through another
        // Connection.
        std::vector<std::vector<std::u16string>> out;
        const auto names = fields();
        while (Ado_UpdateRecord(handle()) == 0) {
            std::vector<std::u16string> row;
            for (const auto& n : names)
                row.push_back(Ado_GetFieldValue(handle(), n));
            out.push_back(row);
            Ado_IncreaseParameter(handle());
        }
        return out;
    }

private:
    DbConnectionRecord record_;
    int result_ = -1;
    std::u16string error_;
};

} // namespace tk::test
