/*
 * Checks the texts and raw bytes the library builds for the printer, with no link open. The
 * command list from the test data is expanded by a small interpreter here and compared byte for
 * byte with FormatDiagnosticCommand, and both sides must hold the same codes. Further tests pin
 * literal texts, the order and make-up of the table, deletions and download headers. The
 * formatters give an empty result when they refuse, so tests check for one before reading text
 * that might be missing. No state is shared between tests.
 */
#include "portlib/CommandSet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

using namespace prentiq;

namespace {

// The command list of tests/data/portlib/command-set.tsv: code -> text form.
std::map<int, std::string> commandList()
{
    std::map<int, std::string> rows;
    std::ifstream in(TK_TEST_DATA_DIR "/portlib/command-set.tsv");
    // With the file missing the loop reads nothing and the map stays empty; the size check in the
    // caller then stops the test.
    EXPECT_TRUE(in) << "command list missing";
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t tab = line.find('\t');
        EXPECT_NE(std::string::npos, tab) << line;
        // ASSERT macros need a function returning void, so the bad row is reported with EXPECT and
        // skipped by hand.
        if (tab == std::string::npos)
            continue;
        const int code = std::stoi(line.substr(0, tab));
        // emplace keeps the first row of a repeated code and reports the second through `.second`.
        EXPECT_TRUE(rows.emplace(code, line.substr(tab + 1)).second) << "twice: " << code;
    }
    return rows;
}

// The bytes a text form stands for with this code and parameter.
std::string expand(const std::string& form, int code, const std::string& parameter)
{
    // For example, the form "SET %d X %s\r\n" with 141 and "4" gives "SET 141 X 4" and a real CR
    // LF. The list holds line ends as backslash and letter, so they are decoded here.
    std::string out;
    for (std::size_t i = 0; i < form.size(); ++i) {
        const char c = form[i];
        // At the last character there is no next one; NUL matches no escape, so a trailing % or
        // backslash is copied as it is.
        const char next = i + 1 < form.size() ? form[i + 1] : '\0';
        if (c == '\\' && (next == 'r' || next == 'n')) {
            out.push_back(next == 'r' ? '\r' : '\n');
            ++i;
        } else if (c == '%' && next == 'd') {
            out += std::to_string(code);
            ++i;
        } else if (c == '%' && next == 's') {
            out += parameter;
            ++i;
        } else if (c == '%' && next == 'x') {
            // Dereferenced unchecked: the parameter has to be valid hexadecimal. The parser is the
            // library's own, which is why HexByteGroups tests it against literals.
            out += *ParseHexByteGroups(parameter);
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

TEST(PortCommandSet, EveryCodeSendsTheTextOfTheCommandList)
{
    const auto list = commandList();
    // Without this an empty list would let the loop over it pass with nothing compared.
    ASSERT_EQ(153u, list.size());
    std::set<int> ours;
    // This loop finds codes the list lacks; `ours` lets the next one find codes the table lacks.
    for (const CommandRow& row : commandTable()) {
        ours.insert(row.code);
        const auto it = list.find(row.code);
        EXPECT_NE(list.end(), it) << "not in the command list: " << row.code;
    }
    for (const auto& [code, form] : list) {
        EXPECT_TRUE(ours.count(code)) << "missing from the table: " << code;
        // A parameter that every form takes; forms without one ignore it.
        for (const std::string parameter : {"1B 40,0A", "7"}) {
            if (form.find("%x") != std::string::npos && parameter == "7")
                continue;
            const auto text = FormatDiagnosticCommand(code, parameter);
            ASSERT_TRUE(text) << code << " " << parameter;
            EXPECT_EQ(expand(form, code, parameter), *text) << code << " " << parameter;
        }
    }
    EXPECT_FALSE(FormatDiagnosticCommand(203, "1")); // no settled text
}

// The samples cover each kind of parameter: 228 puts it in quotes, 6 ignores it, and 269 and 291
// turn hexadecimal into raw bytes with no line end after them. 265 and 266 send two lines, each
// with the code in it.
TEST(PortCommandSet, TextsOfSampleCodes)
{
    struct Case
    {
        int code;
        const char* param;
        std::string expected;
    } cases[] = {
        {2, "", "DIAGNOSTIC REPORT 2 DPI\r\n"},
        {4, "", "DIAGNOSTIC REPORT 4 MILAGE\r\n"}, // the printer's spelling
        {19, "", "DIAGNOSTIC REPORT 19 DIRCTION\r\n"},
        {62, "", "DIAGNOSTIC REPORT 62 RESETMILAGE\r\n"},
        {312, "", "DIAGNOSTIC REPORT 312 RUNSTATUS\r\n"},
        {141, "4", "DIAGNOSTIC SET 141 SPEED 4\r\n"},
        {150, "1", "DIAGNOSTIC SET 150 PEAR 1\r\n"},
        {159, "-3", "DIAGNOSTIC SET 159 SHIFT -3\r\n"},
        {403, "1", "DIAGNOSTIC SET 403 OUTPAPER 1\r\n"},
        {228, "my net", "DIAGNOSTIC SET 228 WIFISSID \"my net\"\r\n"},
        {233, "AT+X", "DIAGNOSTIC BTCMD 233 BTATDATA \"AT+X\"\r\n"},
        {6, "ignored", "OUT _SERIAL$\r\n"},
        {273, "", "PRINT 1,1\r\n"},
        {294, "", "DIAGNOSTIC SET 294 PRTSELF\r\n"},
        {313, "", "DIAGNOSTIC SET 313 UPDATER\r\n"},
        {265, "", "DIAGNOSTIC INTERFACE 265 USB\r\nDIAGNOSTIC SET 265 SET RETSTATUS 1\r\n"},
        {266, "", "DIAGNOSTIC INTERFACE 266 NET\r\nDIAGNOSTIC SET 266 SET RETSTATUS 1\r\n"},
        {269, "1B 40,0A", std::string("DIAGNOSTIC SET 269 SHAKE \x1b\x40\x0a")},
        {291, "01", std::string("DIAGNOSTIC SET 291 USBPARA \x01")},
    };
    for (const Case& c : cases) {
        auto text = FormatDiagnosticCommand(c.code, c.param);
        ASSERT_TRUE(text) << c.code;
        EXPECT_EQ(c.expected, *text) << c.code;
    }
}

TEST(PortCommandSet, TableInvariants)
{
    const auto& table = commandTable();
    EXPECT_EQ(153u, table.size());
    std::map<CommandForm, int> forms;
    std::map<std::string, int> reportItems;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i > 0) {
            // Strictly ascending, which also rules out a code listed twice.
            EXPECT_LT(table[i - 1].code, table[i].code);
        }
        forms[table[i].form]++;
        if (table[i].form == CommandForm::Report)
            reportItems[table[i].item]++;
        // "1" suits every form; in a hexadecimal one it becomes the byte 0x01, so the check for a
        // missing line end below cannot be misled by the data.
        const auto text = FormatDiagnosticCommand(table[i].code, "1");
        ASSERT_TRUE(text) << table[i].code;
        const std::string code = std::to_string(table[i].code);
        if (table[i].form == CommandForm::HexTail) {
            EXPECT_NE('\n', text->back());
        } else {
            EXPECT_EQ("\r\n", text->substr(text->size() - 2)) << table[i].code;
        }
        if (table[i].form != CommandForm::Fixed) {
            // The spaces on both sides keep code 14 from being found inside 141. Fixed texts are
            // exempt, as "OUT _SERIAL$" for code 6 carries no number.
            EXPECT_NE(std::string::npos, text->find(" " + code + " ")) << table[i].code;
        }
    }
    // These four counts make 144 of the 153 rows; the other nine have forms not counted here. A
    // new row means changing the numbers here and the command list together.
    EXPECT_EQ(106, forms[CommandForm::Report]);
    EXPECT_EQ(33, forms[CommandForm::Set]);
    EXPECT_EQ(4, forms[CommandForm::QuotedSet]);
    EXPECT_EQ(1, forms[CommandForm::BtCommand]);
    for (const auto& [item, n] : reportItems)
        EXPECT_TRUE(n == 1 || item == "BTNAME") << item;
    EXPECT_EQ(2, reportItems["BTNAME"]);
}

TEST(PortCommandSet, RefusesWhatWouldChangeTheCommandStream)
{
    struct Case
    {
        int code;
        // A std::string, so that "4\0x" keeps its three bytes; as a plain pointer it would end at
        // the NUL and read as the valid "4".
        std::string param;
    } cases[] = {
        {203, ""}, // no settled text
        {999, ""}, // unknown
        {0, ""},
        {141, "4\r\nKILL \"X\""}, // a second command
        {141, "4\n"},
        {141, std::string("4\0x", 3)},
        {228, "a\"b"}, // leaves the quotes
        {234, "k\"\r\nDIAGNOSTIC SET 313 UPDATER"},
        {233, "x\""},
        {269, "1G"},  // not hexadecimal
        {269, "100"}, // more than a byte
        {269, "1B,,4\x01"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(FormatDiagnosticCommand(c.code, c.param)) << c.code << " " << c.param;
    // A quote is harmless where nothing is quoted.
    EXPECT_TRUE(FormatDiagnosticCommand(141, "4\""));
}

TEST(PortCommandSet, HexByteGroups)
{
    EXPECT_EQ(std::string("\x1b\x40\x0a"), *ParseHexByteGroups("1B 40,0A"));
    // Spaces and commas both separate groups, empty groups are skipped, and a single digit is a
    // whole byte: " 1 ,, ff " gives 01 FF.
    EXPECT_EQ(std::string("\x01\xff", 2), *ParseHexByteGroups(" 1 ,, ff "));
    // Empty input is a success with no bytes, not a refusal.
    EXPECT_EQ(std::string(), *ParseHexByteGroups(""));
    EXPECT_FALSE(ParseHexByteGroups("0x1B"));
}

// The kind selects the form: JQX quotes the name, USER and IMAGE put F or E before it unquoted,
// and an unknown kind is refused. The last USER case has no quote in it, so the line break alone
// must be enough to refuse it.
TEST(PortCommandSet, Deletion)
{
    EXPECT_EQ("KILL \"LABEL1\"\r\n", *formatDeletion("JQX", "LABEL1"));
    EXPECT_EQ("KILL F,LABEL1\r\n", *formatDeletion("USER", "LABEL1"));
    EXPECT_EQ("KILL E,LOGO\r\n", *formatDeletion("IMAGE", "LOGO"));
    EXPECT_FALSE(formatDeletion("FONT", "x"));
    EXPECT_FALSE(formatDeletion("JQX", ""));
    EXPECT_FALSE(formatDeletion("JQX", "a\"\r\nKILL \"*"));
    EXPECT_FALSE(formatDeletion("USER", "a\r\nKILL F,*"));
}

// The extension, in either case, picks the prefix, and the size is eight upper-case hexadecimal
// digits: 255 gives 000000FF. Dots before the last become underscores, and a long name keeps its
// last 16 characters, so "firmware-version-12.JQX" is sent as "e-version-12.JQX". For fonts the
// flag chooses 1 or 2.
TEST(PortCommandSet, DownloadHeader)
{
    using namespace std::string_literals;
    struct Case
    {
        const char* name;
        std::uint32_t size;
        bool font;
        // The closing NUL is part of the header; the s suffix keeps it in the expected text, where
        // a plain literal would lose it.
        std::string expected;
    } cases[] = {
        {"a.b.c.ttf", 16, false, "FONT 2 00000010 a_b_c.ttf\0"s},
        {"a.b.c.TTF", 16, true, "FONT 1 00000010 a_b_c.TTF\0"s},
        {"x.dot", 1, false, "FONT 2 00000001 x.dot\0"s},
        {"*.jqx", 0x1A2B, false, "SYSTEM 00001A2B *.jqx\0"s},
        {"firmware-version-12.JQX", 1, false, "SYSTEM 00000001 e-version-12.JQX\0"s},
        {"LOGO.BMP", 2, false, "IMAGE 00000002 LOGO.BMP\0"s},
        {"pic.pcx", 2, false, "IMAGE 00000002 pic.pcx\0"s},
        {"LABEL.FRM", 255, false, "000000FF LABEL.FRM\0"s},
        {"NOEXT", 255, false, "000000FF NOEXT\0"s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, *formatDownloadHeader(c.name, c.size, c.font)) << c.name;
    EXPECT_FALSE(formatDownloadHeader("", 1, false));
    EXPECT_FALSE(formatDownloadHeader("a\r\nPRINT 1.frm", 1, false));
    EXPECT_FALSE(formatDownloadHeader("a\".frm", 1, false));
}
