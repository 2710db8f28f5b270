#pragma once
// The printer command language spoken over every link: the numbered
// diagnostic commands, file deletion and the download header.
//
// Parameters and file names come from user input and label files. They are
// put into a line-based command stream, so a CR or LF would start a command of
// its own and a quote would end a quoted value early; such text is refused and
// nothing is sent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace prentiq {

enum class CommandForm {
    Report,    // DIAGNOSTIC REPORT <code> <item>
    Set,       // DIAGNOSTIC SET <code> <item> <parameter>
    QuotedSet, // DIAGNOSTIC SET <code> <item> "<parameter>"
    BtCommand, // DIAGNOSTIC BTCMD <code> <item> "<parameter>"
    Fixed,     // the item is the whole text
    FixedSet,  // DIAGNOSTIC SET <code> <item>
    Interface, // DIAGNOSTIC INTERFACE <code> <item> + DIAGNOSTIC SET <code> SET RETSTATUS 1
    HexTail,   // DIAGNOSTIC SET <code> <item> + bytes of hexadecimal groups, no line end
};

struct CommandRow
{
    int code;
    CommandForm form;
    const char* item;
};

// Every command code with its form; sorted by code.
const std::vector<CommandRow>& commandTable();
const CommandRow* findCommand(int code);

// The bytes of a numbered command, or nothing when the code is unknown or the
// parameter is refused.
std::optional<std::string> FormatDiagnosticCommand(int code, std::string_view parameter);

// File-list reports get a '%' after every reply frame.
bool appendsPercent(int code);

// "1B 40,0A" -> 1B 40 0A: groups split by commas, byte values by blanks, each
// one or two hexadecimal digits. Nothing for any other token.
std::optional<std::string> ParseHexByteGroups(std::string_view text);

// KILL text for a file type "JQX", "USER" or "IMAGE".
std::optional<std::string> formatDeletion(std::string_view fileType, std::string_view fileName);

// The header of a file download, with its terminating zero byte.
std::optional<std::string> formatDownloadHeader(std::string_view fileName, std::uint32_t size,
                                                bool fontFlag);

// True when the text may go into a command line (no CR, LF or NUL) and, when
// quoted, holds no double quote.
bool isSafeParameter(std::string_view text, bool quoted);

inline constexpr int kDownloadCode = 132;
inline constexpr int kDeletionCode = 133;
inline constexpr int kDeletionTimeoutMs = 5000;
inline constexpr int kDownloadTimeoutMs = 200000;

} // namespace prentiq
