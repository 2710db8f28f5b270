#include "portlib/CommandSet.h"

#include <algorithm>
#include <charconv>

namespace prentiq {

namespace {

using F = CommandForm;

// The item names go out as they stand: "MILAGE", "DIRCTION" and "PEAR" are
// what the printer firmware expects, so they must not be corrected.
const CommandRow kRows[] = {
    {2, F::Report, "DPI"},
    {3, F::Report, "VERSION"},
    {4, F::Report, "MILAGE"},
    {5, F::Report, "CHECKSUM"},
    {6, F::Fixed, "OUT _SERIAL$"},
    {7, F::Report, "SPEED"},
    {8, F::Report, "DENSITY"},
    {9, F::Report, "DENSITYBASE"},
    {10, F::Report, "PAPERWIDTH"},
    {11, F::Report, "PAPERHEIGHT"},
    {12, F::Report, "SENSORMODE"},
    {13, F::Report, "GAPSIZE"},
    {14, F::Report, "GAPOFFSET"},
    {15, F::Report, "PRINTOUT"},
    {16, F::Report, "CUTTERPIECE"},
    {17, F::Report, "REFERENCEX"},
    {18, F::Report, "REFERENCEY"},
    {19, F::Report, "DIRCTION"},
    {20, F::Report, "MIRROR"},
    {21, F::Report, "OFFSET"},
    {22, F::Report, "OFFSETBASE"},
    {23, F::Report, "SHIFT"},
    {24, F::Report, "SHIFTBASE"},
    {25, F::Report, "RIBBON"},
    {26, F::Report, "CODEPAGE"},
    {27, F::Report, "COUNTRY"},
    {28, F::Report, "HEAD"},
    {29, F::Report, "GAPINTEN"},
    {30, F::Report, "BLINEINTEN"},
    {31, F::Report, "CONINTEN"},
    {32, F::Report, "BAUDRATE"},
    {33, F::Report, "DATABIT"},
    {34, F::Report, "PARITY"},
    {35, F::Report, "STOPBIT"},
    {36, F::Report, "REPRINT"},
    {37, F::Report, "SHIFTX"},
    {38, F::Report, "SHIFTXBASE"},
    {39, F::Report, "EDITION"},
    {40, F::Report, "ZDARKNESS"},
    {41, F::Report, "ZSPEED"},
    {42, F::Report, "ZPOSITION"},
    {43, F::Report, "ZPRINTMODE"},
    {44, F::Report, "ZLABELWIDTH"},
    {45, F::Report, "ZCONTROL"},
    {46, F::Report, "ZFORMAT"},
    {47, F::Report, "ZDELIMITER"},
    {48, F::Report, "ZFEEDPOWERUP"},
    {49, F::Report, "ZFEEDHEADCLOSE"},
    {50, F::Report, "ZLABELTOP"},
    {51, F::Report, "ZLABELSHIFT"},
    {52, F::Report, "DHEAT"},
    {53, F::Report, "DSPEED"},
    {54, F::Report, "DLABELWIDTH"},
    {55, F::Report, "DPRESENTSENSOR"},
    {56, F::Report, "DCUTTEREQUIPPED"},
    {57, F::Report, "DCONTROLCODES"},
    {58, F::Report, "DCOLUMNOFFSET"},
    {59, F::Report, "DROWOFFSET"},
    {60, F::Report, "CUTCOUNTER"},
    {61, F::Report, "MAXLENGTH"},
    {62, F::Report, "RESETMILAGE"},
    {63, F::Report, "RESETCUTCOUNTER"},
    {64, F::Report, "RIBBONSENSOR"},
    {65, F::Report, "RIBBONENCODER"},
    {66, F::Report, "AUTOTHRESHOLD"},
    {67, F::Report, "ISBT"},
    {68, F::Report, "BTPINCODE"},
    {69, F::Report, "BTNAME"},
    {70, F::Report, "ISWIFI"},
    {78, F::Report, "DPHYSPACE"},
    {79, F::Report, "DFREESPACE"},
    {80, F::Report, "DFILELIST"},
    {81, F::Report, "FPHYSPACE"},
    {82, F::Report, "FFREESPACE"},
    {83, F::Report, "FFILELIST"},
    {84, F::Report, "CPHYSPACE"},
    {85, F::Report, "CFREESPACE"},
    {86, F::Report, "CFILELIST"},
    {89, F::Report, "IP"},
    {90, F::Report, "NETMASK"},
    {91, F::Report, "GATEWAY"},
    {92, F::Report, "PORT"},
    {93, F::Report, "WIFISSID"},
    {94, F::Report, "WIFIKEY"},
    {96, F::Report, "BTNAME"},
    {97, F::Report, "BTKEY"},
    {119, F::Report, "REFLEX"},
    {120, F::Report, "THROUGH"},
    {121, F::Report, "RIBBONEND"},
    {128, F::Report, "FIRMWARE"},
    {129, F::Report, "STARTUP"},
    {130, F::Report, "SERNUM"},
    {131, F::Report, "ERRSTATUS"},
    {141, F::Set, "SPEED"},
    {142, F::Set, "DENSITY"},
    {144, F::Set, "SIZE"},
    {146, F::Set, "GAP"},
    {148, F::Set, "BLINE"},
    {150, F::Set, "PEAR"},
    {151, F::Set, "TEEL"},
    {152, F::Set, "CUTTER"},
    {154, F::Set, "AXISSET"},
    {155, F::Set, "DIRECTION"},
    {157, F::Set, "OFFSET"},
    {159, F::Set, "SHIFT"},
    {224, F::Set, "IP"},
    {225, F::Set, "NETMASK"},
    {226, F::Set, "GATEWAY"},
    {227, F::Set, "PORT"},
    {228, F::QuotedSet, "WIFISSID"},
    {229, F::QuotedSet, "WIFIKEY"},
    {231, F::QuotedSet, "BTNAME"},
    {233, F::BtCommand, "BTATDATA"},
    {234, F::QuotedSet, "BTKEY"},
    {258, F::Set, "REFLEX"},
    {259, F::Set, "THROUGH"},
    {260, F::Set, "RIBBONEND"},
    {261, F::Set, "RESTORETH"},
    {264, F::Set, "STARTUP"},
    {265, F::Interface, "USB"},
    {266, F::Interface, "NET"},
    {269, F::HexTail, "SHAKE"},
    {270, F::Set, "SERNUM"},
    {271, F::Report, "SWERRSTATUS"},
    {272, F::Set, "SWERRSTATUS"},
    {273, F::Fixed, "PRINT 1,1"},
    {280, F::Set, "INSIDETEMP"},
    {281, F::Report, "INSIDETEMP"},
    {282, F::Set, "OUTSIDETEMP"},
    {283, F::Report, "OUTSIDETEMP"},
    {284, F::Report, "PULLER"},
    {285, F::Report, "CARTONOPEN"},
    {286, F::Report, "INSTRUCTION"},
    {287, F::Set, "INSTRUCTION"},
    {288, F::Report, "WIRELESS"},
    {289, F::Set, "WIRELESS"},
    {290, F::Report, "USBPARA"},
    {291, F::HexTail, "USBPARA"},
    {292, F::Report, "RIBBONTYPE"},
    {293, F::Set, "RIBBONTYPE"},
    {294, F::FixedSet, "PRTSELF"},
    {295, F::FixedSet, "RESTORE"},
    {296, F::Report, "FREETYPE"},
    {297, F::Set, "FREETYPE"},
    {298, F::Set, "COMMODE"},
    {299, F::Report, "COMMODE"},
    {300, F::Set, "REMOTEIP"},
    {301, F::Report, "REMOTEIP"},
    {302, F::Set, "REMOTEPORT"},
    {303, F::Report, "REMOTEPORT"},
    {312, F::Report, "RUNSTATUS"},
    {313, F::FixedSet, "UPDATER"},
    {403, F::Set, "OUTPAPER"},
};
// Code 203 is a SHIFT setting whose command text our command set leaves
// open; it stays out of the table so that nothing guessed is sent.

std::string number(long v)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

} // namespace

const std::vector<CommandRow>& commandTable()
{
    static const std::vector<CommandRow> table(std::begin(kRows), std::end(kRows));
    return table;
}

const CommandRow* findCommand(int code)
{
    const auto& t = commandTable();
    auto it = std::lower_bound(t.begin(), t.end(), code,
                               [](const CommandRow& r, int c) { return r.code < c; });
    return (it != t.end() && it->code == code) ? &*it : nullptr;
}

bool isSafeParameter(std::string_view text, bool quoted)
{
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
        if (quoted && c == '"')
            return false;
    }
    return true;
}

bool appendsPercent(int code)
{
    return code == 80 || code == 83 || code == 86;
}

std::optional<std::string> ParseHexByteGroups(std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == ',') {
            ++i;
            continue;
        }
        int value = 0;
        std::size_t digits = 0;
        while (i < text.size() && text[i] != ' ' && text[i] != ',') {
            const int d = hexDigit(text[i]);
            if (d < 0 || ++digits > 2)
                return std::nullopt;
            value = value * 16 + d;
            ++i;
        }
        out.push_back(char(value));
    }
    return out;
}

std::optional<std::string> FormatDiagnosticCommand(int code, std::string_view parameter)
{
    const CommandRow* row = findCommand(code);
    if (!row)
        return std::nullopt;
    const std::string c = number(code);
    const std::string item = row->item;
    switch (row->form) {
    case F::Report:
        return "DIAGNOSTIC REPORT " + c + " " + item + "\r\n";
    case F::Set:
        if (!isSafeParameter(parameter, false))
            return std::nullopt;
        return "DIAGNOSTIC SET " + c + " " + item + " " + std::string(parameter) + "\r\n";
    case F::QuotedSet:
        if (!isSafeParameter(parameter, true))
            return std::nullopt;
        return "DIAGNOSTIC SET " + c + " " + item + " \"" + std::string(parameter) + "\"\r\n";
    case F::BtCommand:
        if (!isSafeParameter(parameter, true))
            return std::nullopt;
        return "DIAGNOSTIC BTCMD " + c + " " + item + " \"" + std::string(parameter) + "\"\r\n";
    case F::Fixed:
        return item + "\r\n";
    case F::FixedSet:
        return "DIAGNOSTIC SET " + c + " " + item + "\r\n";
    case F::Interface:
        // The doubled "SET" is what the printer expects.
        return "DIAGNOSTIC INTERFACE " + c + " " + item + "\r\nDIAGNOSTIC SET " + c +
               " SET RETSTATUS 1\r\n";
    case F::HexTail: {
        auto bytes = ParseHexByteGroups(parameter);
        if (!bytes)
            return std::nullopt;
        return "DIAGNOSTIC SET " + c + " " + item + " " + *bytes;
    }
    }
    return std::nullopt;
}

std::optional<std::string> formatDeletion(std::string_view fileType, std::string_view fileName)
{
    if (fileName.empty() || !isSafeParameter(fileName, true))
        return std::nullopt;
    const std::string name(fileName);
    if (fileType == "JQX")
        return "KILL \"" + name + "\"\r\n";
    if (fileType == "USER")
        return "KILL F," + name + "\r\n";
    if (fileType == "IMAGE")
        return "KILL E," + name + "\r\n";
    return std::nullopt;
}

std::optional<std::string> formatDownloadHeader(std::string_view fileName, std::uint32_t size,
                                                bool fontFlag)
{
    if (fileName.empty() || !isSafeParameter(fileName, true))
        return std::nullopt;
    std::string name(fileName);
    // Only the last point separates the extension; the printer's file system
    // takes no other, so earlier points become underscores.
    const std::size_t last = name.rfind('.');
    std::string_view ext;
    if (last != std::string::npos) {
        for (std::size_t i = 0; i < last; ++i)
            if (name[i] == '.')
                name[i] = '_';
        ext = std::string_view(name).substr(last + 1);
    }
    char hex[9];
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < 8; ++i)
        hex[i] = digits[(size >> (28 - 4 * i)) & 0xF];
    hex[8] = 0;
    std::string head;
    if (equalsNoCase(ext, "TTF") || equalsNoCase(ext, "DOT")) {
        head = fontFlag ? "FONT 1 " : "FONT 2 ";
    } else if (equalsNoCase(ext, "JQX")) {
        head = "SYSTEM ";
        if (name.size() > 16)
            name = name.substr(name.size() - 16);
    } else if (equalsNoCase(ext, "PCX") || equalsNoCase(ext, "BMP")) {
        head = "IMAGE ";
    }
    std::string out = head + hex + " " + name;
    out.push_back('\0');
    return out;
}

} // namespace prentiq
