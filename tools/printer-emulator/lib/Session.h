#pragma once
// What the test printer has received and done, as plain data.

#include "tools/printer-emulator/lib/MonoImage.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tk::emu {

// Status words of this printer, big-endian in status frames and ERRSTATUS replies.
// Which bit means what is this printer's choice; the program only maps the values.
namespace status {
inline constexpr uint32_t Ready = 0;
inline constexpr uint32_t HeadOpen = 0x01;
inline constexpr uint32_t PaperOut = 0x02;
inline constexpr uint32_t RibbonOut = 0x04;
inline constexpr uint32_t PaperJam = 0x08;
} // namespace status

struct SetupState
{
    bool sizeSet = false;
    double widthMm = 0, heightMm = 0;
    std::string media; // "GAP" or "BLINE"; empty until set
    double gapMm = 0, gapOffsetMm = 0;
    int referenceX = 0, referenceY = 0;
    int speed = 0, density = 0;
    int direction = 0, mirror = 0;
    double offsetMm = 0;
    int codepage = 0;
    std::map<std::string, std::string> settings; // SET <item> <value>, last value wins
    bool operator==(const SetupState&) const = default;
};

struct BandRecord
{
    std::string keyword;
    long long x = 0, y = 0; // as sent
    long long placedY = 0;  // where its first row went
    int widthDots = 0, rows = 0;
    long long count = 0; // GRAPH: byte count; BITMAP: mode
    std::size_t offset = 0;
    bool operator==(const BandRecord&) const = default;
};

// A variable's value line, NAME="value". The value is the bytes between the
// quotes with the escapes \["], \[R] and \[L] turned into the quote, CR and LF.
struct VariableAssignment
{
    std::string name;
    std::string value;
    std::size_t offset = 0;
    bool operator==(const VariableAssignment&) const = default;
};

// A printer-drawn content command (TEXT, BARCODE, QRCODE, DMATRIX, PDF417),
// recorded as read rather than drawn: this printer has no fonts or symbol
// encoders of its own.
struct ContentCommand
{
    std::string kind;
    int x = 0, y = 0;
    int rotation = 0; // 0 for DMATRIX, which has none
    // The arguments between the position and the content, as sent; a quoted
    // one without its quotes and with its escapes decoded.
    std::vector<std::string> args;
    std::string variable; // the variable the content names; empty for quoted content
    std::string content;  // what prints: the quoted text, or the variable's value
    bool resolved = true; // false: the variable named had no value yet
    std::size_t offset = 0;
    std::string text; // the whole line
    bool operator==(const ContentCommand&) const = default;
};

struct PrintedLabel
{
    SetupState setup;
    int dpi = 0;
    int sets = 1, copies = 1;
    MonoImage image; // 1 = ink, in the printer's orientation
    std::vector<BandRecord> bands;
    std::vector<ContentCommand> commands; // content commands since the last CLS or SIZE
    std::size_t offset = 0;               // of the PRINT command
    bool operator==(const PrintedLabel&) const = default;
};

struct ParameterCommand
{
    std::string verb; // REPORT, SET, INTERFACE, BTCMD
    int code = 0;
    std::string item;
    std::string value;
    std::string text; // the whole line
    bool operator==(const ParameterCommand&) const = default;
};

struct FileDownload
{
    std::string kind; // SYSTEM, FONT 1, FONT 2, IMAGE or empty
    std::string name;
    uint32_t declaredSize = 0;
    std::string data;
    bool complete = false;
    bool operator==(const FileDownload&) const = default;
};

struct TemplateDownload
{
    std::string name;
    std::string raw;                  // from DOWNLOAD to the end of EOP, as received
    std::vector<PrintedLabel> labels; // what its PRINT commands would print
    std::vector<VariableAssignment> assignments;
    std::vector<ContentCommand> commands;
    bool complete = false;
    bool operator==(const TemplateDownload&) const = default;
};

struct ProtocolError
{
    std::size_t offset = 0;
    std::string message;
    bool operator==(const ProtocolError&) const = default;
};

struct Session
{
    // The printed labels still kept, the last one last. A printer may be told
    // to keep only its last few (EmulatorOptions::keepLabels); labelsPrinted
    // counts them all, so labels[i] is label number
    // labelsPrinted - labels.size() + i + 1.
    std::vector<PrintedLabel> labels;
    std::size_t labelsPrinted = 0;
    std::vector<FileDownload> fileDownloads;
    std::vector<TemplateDownload> templates;
    std::vector<ParameterCommand> parameters;
    // Variable lines and content commands outside templates; those inside a
    // template are kept with the template.
    std::vector<VariableAssignment> assignments;
    std::vector<ContentCommand> commands;
    std::vector<std::string> deletions; // KILL lines, as sent
    std::vector<std::string> unknownCommands;
    std::vector<std::string> unansweredQueries;
    std::vector<ProtocolError> errors;
    int refusedPrints = 0; // PRINT while the status was not ready
    std::size_t bytesReceived = 0;
    int connections = 0;
    bool operator==(const Session&) const = default;
};

} // namespace tk::emu
