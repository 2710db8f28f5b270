// Variable lines and content commands (TEXT, BARCODE, QRCODE, DMATRIX,
// PDF417): read into records with their variables looked up, malformed ones
// reported, and kept with the template they came in.

#include "tests/tools/printer-emulator/StreamHelpers.h"
#include "tools/printer-emulator/lib/LabelFiles.h"
#include "tools/printer-emulator/lib/ReplyFrames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace tk::emu::test {
namespace {

using Args = std::vector<std::string>;

// One line as it is sent, without its CR LF, and what must come of it. `value` holds raw bytes
// after the escapes are decoded, not Unicode text; `why` names the case when a check fails.
struct GoodAssignment
{
    std::string line;
    const char* name;
    std::string value;
    const char* why;
};

// Each line is a stream of its own, so exactly one assignment at offset 0 must come out, with no
// error and no unknown command.
TEST(ContentCommands, VariableLinesDecodeTheirEscapes)
{
    // An escape is a backslash followed by a bracketed mark: q\["]r\[R]l\[L] becomes q, a quote,
    // r, CR, l, LF. An unknown mark such as \[X], or a \[ that is never closed, stays byte for
    // byte. In D5 5C [R] the 5C is the second half of a two-byte character, so a search by single
    // bytes would wrongly turn the end into a CR. After the four-byte character the backslash is a
    // real one, and \[L] becomes LF.
    const GoodAssignment cases[] = {
        {"V1=\"plain\"", "V1", "plain", "a plain value"},
        {"A_$9=\"\"", "A_$9", "", "an empty value; every kind of name character"},
        {R"(V1="q\["]r\[R]l\[L]")", "V1", "q\"r\rl\n", "quote, CR and LF escapes"},
        {R"(V1="a\[X]b\[")", "V1", R"(a\[X]b\[)", "other backslashes stay as they are"},
        {"V1=\"a,b c=d\"", "V1", "a,b c=d", "commas, blanks and = inside the value"},
        {"V1=\"\xD5\x5C[R]\"", "V1", "\xD5\x5C[R]",
         "a GB18030 trail byte that is a backslash starts no escape"},
        {"V1=\"\x94\x39\xFC\x36\\[L]\"", "V1", "\x94\x39\xFC\x36\n", "a four-byte character"},
        {"TEXT=\"x\"", "TEXT", "x", "a variable may be named like a command"},
    };
    for (const GoodAssignment& c : cases) {
        SCOPED_TRACE(c.why);
        const Outcome out = runWhole(c.line + "\r\n");
        EXPECT_TRUE(out.session.errors.empty()) << errorsText(out.session);
        ASSERT_EQ(out.session.assignments.size(), 1u);
        EXPECT_EQ(out.session.assignments[0].name, c.name);
        EXPECT_EQ(out.session.assignments[0].value, c.value)
            << hex(out.session.assignments[0].value);
        // The offset is that of the line's first byte in the stream, not that of its value.
        EXPECT_EQ(out.session.assignments[0].offset, 0u);
        EXPECT_TRUE(out.session.unknownCommands.empty());
    }
}

// A command line and the record expected of it. `args` holds what stands between x, y and the
// final content argument, with quotes removed; a rotation among them appears there as text and
// again as a number in `rotation`. `variable` is empty when the content is written out in the
// line.
struct GoodCommand
{
    std::string line;
    const char* kind;
    int x, y, rotation;
    Args args;
    const char* variable;
    std::string content;
    bool resolved;
};

// The assignment and the command go through one run, so a variable has to be looked up while the
// stream is read. A variable without a value is no error: the command is still recorded, with
// empty content and `resolved` false.
TEST(ContentCommands, CommandsAreRecordedWithTheirVariablesValues)
{
    // V1 is assigned before each line; V9 never is.
    const std::string v1 = "V1=\"one, \\[\"]1\\[\"]\"\r\n";
    // What V1 holds once its two quote escapes are decoded. Its comma belongs to the value and
    // must not split the command's arguments.
    const std::string one = "one, \"1\"";
    // In the first row x is 16, y is 160, the quoted "0" loses its quotes, and the next 0 is the
    // rotation. DMATRIX has no rotation argument and is recorded with 0. The last row shows why
    // `resolved` is needed: an empty text written in the line is resolved, while V9 gives the same
    // empty content and is not.
    const GoodCommand cases[] = {
        {"TEXT 16,160,\"0\",0,12,12,V1", "TEXT", 16, 160, 0, Args{"0", "0", "12", "12"}, "V1", one,
         true},
        {R"(TEXT -8,0,"TSS24.BF2",270,2,2,"A,B \["]C\["]")", "TEXT", -8, 0, 270,
         Args{"TSS24.BF2", "270", "2", "2"}, "", "A,B \"C\"", true},
        {"TEXT 1,2,\"0\",90,1,1,V9", "TEXT", 1, 2, 90, Args{"0", "90", "1", "1"}, "V9", "", false},
        {"BARCODE 8,40,\"128\",64,2,90,2,2,V1", "BARCODE", 8, 40, 90,
         Args{"128", "64", "2", "90", "2", "2"}, "V1", one, true},
        {"BARCODE 0,0,\"39\",100,0,180,2,6,\"AB12\"", "BARCODE", 0, 0, 180,
         Args{"39", "100", "0", "180", "2", "6"}, "", "AB12", true},
        {"QRCODE 100,8,H,4,A,180,V1", "QRCODE", 100, 8, 180, Args{"H", "4", "A", "180"}, "V1", one,
         true},
        {"QRCODE 0,0,L,1,M,0,\"x\"", "QRCODE", 0, 0, 0, Args{"L", "1", "M", "0"}, "", "x", true},
        {"DMATRIX 100,120,80,80,x4,V1", "DMATRIX", 100, 120, 0, Args{"80", "80", "x4"}, "V1", one,
         true},
        {"PDF417 8,120,200,60,90,V1", "PDF417", 8, 120, 90, Args{"200", "60", "90"}, "V1", one,
         true},
        {"PDF417 8,120,200,60,270,\"\"", "PDF417", 8, 120, 270, Args{"200", "60", "270"}, "", "",
         true},
    };
    for (const GoodCommand& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string stream = v1 + c.line + "\r\n";
        const Outcome out = runWhole(stream);
        EXPECT_TRUE(out.session.errors.empty()) << errorsText(out.session);
        EXPECT_TRUE(out.session.unknownCommands.empty());
        ASSERT_EQ(out.session.commands.size(), 1u);
        const ContentCommand& got = out.session.commands[0];
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.x, c.x);
        EXPECT_EQ(got.y, c.y);
        EXPECT_EQ(got.rotation, c.rotation);
        EXPECT_EQ(got.args, c.args);
        EXPECT_EQ(got.variable, c.variable);
        EXPECT_EQ(got.content, c.content);
        EXPECT_EQ(got.resolved, c.resolved);
        // The command starts right after the 21 bytes of the V1 line, its CR LF included.
        EXPECT_EQ(got.offset, v1.size());
        EXPECT_EQ(got.text, c.line);
    }
}

// A line that must be refused, and the words that tell which rule it broke.
struct BadLine
{
    std::string line;
    const char* error; // a piece of the error's text
};

// A refused line gives exactly one error and leaves no record of any other kind, not even among
// the unknown commands.
TEST(ContentCommands, MalformedLinesAreProtocolErrors)
{
    // Arguments are counted by the commas outside quotes: a bare TEXT has one, empty, argument,
    // and a comma at the end adds another, making 8 of 7. Blanks are not trimmed, so " 2" is no
    // whole number. 99999999999 has only digits but is more than a 32-bit int holds. The control
    // byte's text is written in two pieces because \x01 would otherwise take the b after it as a
    // hex digit.
    const BadLine cases[] = {
        {"V1=\"abc", "unterminated quote"},
        {"V1=abc", "not a quoted text"},
        {"V1=", "not a quoted text"},
        {"V1=\"a\"b", "after the value's closing quote"},
        {"V1=\"a\"b\"", "after the value's closing quote"},
        {"V1=\"a\x01"
         "b\"",
         "control byte"},
        {"TEXT", "1 argument(s) where 7 belong"},
        {"TEXT 1,2,\"0\",0,12,12", "6 argument(s) where 7 belong"},
        {"TEXT 1,2,\"0\",0,12,12,V1,V2", "8 argument(s) where 7 belong"},
        {"TEXT 1,2,\"0\",0,12,12,V1,", "8 argument(s) where 7 belong"},
        {"TEXT 1,2,\"0,0,12,12,V1", "unterminated quote"},
        {"TEXT 1,2,\"0\",0,12,12,\"V1", "unterminated quote"},
        {"TEXT x,2,\"0\",0,12,12,V1", "argument 1 is not a whole number"},
        {"TEXT 1, 2,\"0\",0,12,12,V1", "argument 2 is not a whole number"},
        {"TEXT 1,2,0,0,12,12,V1", "argument 3 is not a quoted text"},
        {"TEXT 1,2,\"\",0,12,12,V1", "argument 3 is not a quoted text"},
        {"TEXT 1,2,\"0\",45,12,12,V1", "argument 4 is not a rotation"},
        {"TEXT 1,2,\"0\",0,0,12,V1", "argument 5 is not a number of 1 or more"},
        {"TEXT 1,2,\"0\",0,12,1.5,V1", "argument 6 is not a number of 1 or more"},
        {"TEXT 1,2,\"0\",0,12,12,V-1", "argument 7 is not a quoted text or a variable name"},
        {"TEXT 1,2,\"0\",0,12,12,", "argument 7 is not a quoted text or a variable name"},
        {"TEXT 1,2,\"0\",0,12,12,\"a\"b", "text after the quote of argument 7"},
        {"TEXT 1,2,\"0\"x,0,12,12,V1", "text after the quote of argument 3"},
        {"BARCODE 0,0,\"128\",64,4,0,2,2,V1", "argument 5 is not a readable-text mode"},
        {"BARCODE 0,0,128,64,2,0,2,2,V1", "argument 3 is not a quoted text"},
        {"BARCODE 0,0,\"128\",64,2,0,2,\"2\",V1", "argument 8 is not a number of 1 or more"},
        {"QRCODE 0,0,X,4,A,0,V1", "argument 3 is not an error correction level"},
        {"QRCODE 0,0,M,4,B,0,V1", "argument 5 is not an input mode"},
        {"QRCODE 0,0,M,4,A,0,V\"1", "a quote inside argument 7"},
        {"QRCODE 0,0,M,4,A,0,M2,S7,V1", "9 argument(s) where 7 belong"},
        {"DMATRIX 0,0,80,80,4,V1", "argument 5 is not x and a module size"},
        {"DMATRIX 0,0,80,80,x0,V1", "argument 5 is not x and a module size"},
        {"DMATRIX 0,0,80,80,x,V1", "argument 5 is not x and a module size"},
        {"PDF417 0,0,200,60,0", "5 argument(s) where 6 belong"},
        {"PDF417 0,0,200,99999999999,0,V1", "argument 4 is not a number of 1 or more"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.line);
        // The PRINT after the bad line shows that the reader finds the start of the next line
        // again, even after a quote left open.
        const std::string stream = c.line + "\r\nPRINT 1,1\r\n";
        const Outcome out = runWhole(stream);
        ASSERT_EQ(out.session.errors.size(), 1u) << errorsText(out.session);
        EXPECT_NE(out.session.errors[0].message.find(c.error), std::string::npos)
            << errorsText(out.session);
        EXPECT_EQ(out.session.errors[0].offset, 0u);
        EXPECT_TRUE(out.session.assignments.empty());
        EXPECT_TRUE(out.session.commands.empty());
        EXPECT_TRUE(out.session.unknownCommands.empty());
        // Reading goes on with the next line.
        EXPECT_EQ(out.session.labels.size(), 1u);
    }
}

TEST(ContentCommands, LabelsCarryTheCommandsDrawnSinceClsOrSize)
{
    // Four PRINT lines make four labels; PRINT 2,1 is one label, not two. The first two carry TEXT
    // and QRCODE, the third follows CLS, and the fourth follows a SIZE that drops the PDF417
    // command before it is printed.
    const Outcome out = runWhole("V1=\"a\"\r\nTEXT 0,0,\"0\",0,1,1,V1\r\n"
                                 "V1=\"b\"\r\nQRCODE 0,0,M,2,A,0,V1\r\nPRINT 1,1\r\n"
                                 "PRINT 2,1\r\nCLS\r\nPRINT 1,1\r\n"
                                 "PDF417 0,0,10,10,0,V1\r\nSIZE 2 mm,1 mm\r\nPRINT 1,1\r\n");
    EXPECT_TRUE(out.session.errors.empty()) << errorsText(out.session);
    const auto& labels = out.session.labels;
    ASSERT_EQ(labels.size(), 4u);
    // A command takes the value its variable has when it is read.
    ASSERT_EQ(labels[0].commands.size(), 2u);
    // V1 is already "b" when the label is printed, so looking variables up at PRINT would give "b"
    // twice.
    EXPECT_EQ(labels[0].commands[0].content, "a");
    EXPECT_EQ(labels[0].commands[1].content, "b");
    EXPECT_EQ(labels[1].commands, labels[0].commands); // they stay until CLS, as the picture
    EXPECT_TRUE(labels[2].commands.empty());
    EXPECT_TRUE(labels[3].commands.empty()); // a new SIZE is a new, blank label
    // The session's own list is a log of the whole stream: CLS and SIZE empty the label but not
    // this list, which keeps TEXT, QRCODE and PDF417.
    EXPECT_EQ(out.session.commands.size(), 3u);
    // Assigning V1 again adds a second entry and does not overwrite the first.
    EXPECT_EQ(out.session.assignments.size(), 2u);
}

TEST(ContentCommands, LabelFileListsTheCommandsWithTheirTexts)
{
    // The value is sent as four GB18030 bytes, two for each character, and has to arrive in the
    // JSON as Unicode.
    const Outcome out =
        runWhole("V1=\"\xB1\xEA\xC7\xA9\"\r\nTEXT 8,16,\"0\",90,12,12,V1\r\nPRINT 1,1\r\n");
    ASSERT_EQ(out.session.labels.size(), 1u);
    const QJsonObject j =
        QJsonDocument::fromJson(QByteArray::fromStdString(labelJson(out.session.labels[0])))
            .object();
    const QJsonArray commands = j["commands"].toArray();
    // JSON that cannot be parsed ends up here as an empty array, so this stops the test before the
    // first entry is read.
    ASSERT_EQ(commands.size(), 1);
    const QJsonObject c = commands[0].toObject();
    EXPECT_EQ(c["kind"].toString(), "TEXT");
    EXPECT_EQ(c["x"].toInt(), 8);
    EXPECT_EQ(c["y"].toInt(), 16);
    EXPECT_EQ(c["rotation"].toInt(), 90);
    EXPECT_EQ(c["variable"].toString(), "V1");
    EXPECT_EQ(c["content"].toString(), QStringLiteral("标签")); // read in the program's code page
    EXPECT_TRUE(c["resolved"].toBool());
}

TEST(ContentCommands, TemplateKeepsItsVariablesAndCommands)
{
    const std::string stream = readStream("template_variables.bin");
    ASSERT_FALSE(stream.empty());
    // The added TEXT line comes after the template's end and uses a name that the template
    // assigned, to show whether its variables leak out.
    const Outcome out = runWhole(stream + "TEXT 0,0,\"0\",0,1,1,V1\r\n");
    EXPECT_TRUE(out.session.errors.empty()) << errorsText(out.session);
    EXPECT_TRUE(out.session.unknownCommands.empty());
    // The template's own PRINT belongs to the template and must not count as a label printed by
    // the session.
    EXPECT_TRUE(out.session.labels.empty());
    EXPECT_EQ(out.replies, std::vector<std::string>{binaryFrame(kDataFrameCode, "OK")});
    ASSERT_EQ(out.session.templates.size(), 1u);
    const TemplateDownload& t = out.session.templates[0];
    EXPECT_EQ(t.name, "shelf.FRM");
    EXPECT_TRUE(t.complete);
    // The raw copy ends with the template: the TEXT line added above is not part of it.
    EXPECT_EQ(t.raw, stream);

    ASSERT_EQ(t.assignments.size(), 4u);
    EXPECT_EQ(t.assignments[0].name, "V1");
    // Both kinds of backslash in one value: escapes have become quotes, CR and LF, while the 5C
    // inside a two-byte character has left its [R] alone.
    EXPECT_EQ(t.assignments[0].value, "say \"hi\"\r\n\xD5\x5C[R]");
    EXPECT_EQ(t.assignments[2].value, "https://x.example/?a=1,b=2");
    EXPECT_EQ(t.assignments[3].value, "\xB1\xEA\xC7\xA9"); // 标签

    ASSERT_EQ(t.commands.size(), 5u);
    // In the order the commands have in the stream. The DMATRIX row has its text in the line
    // itself and so names no variable.
    const struct
    {
        const char* kind;
        int x, y, rotation;
        const char* variable;
        std::string content;
    } want[] = {
        {"TEXT", 8, 16, 0, "V1", t.assignments[0].value},
        {"BARCODE", 8, 40, 90, "V2", "12345678"},
        {"QRCODE", 100, 8, 0, "V3", "https://x.example/?a=1,b=2"},
        {"DMATRIX", 100, 120, 0, "", "fixed, \"quoted\""},
        {"PDF417", 8, 120, 0, "V4", "\xB1\xEA\xC7\xA9"},
    };
    // The count checked above keeps `k` inside `want`, which has five rows.
    for (std::size_t k = 0; k < t.commands.size(); ++k) {
        SCOPED_TRACE(t.commands[k].text);
        EXPECT_EQ(t.commands[k].kind, want[k].kind);
        EXPECT_EQ(t.commands[k].x, want[k].x);
        EXPECT_EQ(t.commands[k].y, want[k].y);
        EXPECT_EQ(t.commands[k].rotation, want[k].rotation);
        EXPECT_EQ(t.commands[k].variable, want[k].variable);
        EXPECT_EQ(t.commands[k].content, want[k].content);
        EXPECT_TRUE(t.commands[k].resolved);
    }
    ASSERT_EQ(t.labels.size(), 1u);
    // Three copies are one label with a count, and that label carries all five commands.
    EXPECT_EQ(t.labels[0].copies, 3);
    EXPECT_EQ(t.labels[0].commands, t.commands);
    EXPECT_EQ(t.labels[0].image.inkCount(), 2u);

    // Neither the template's commands nor its variables are the printer's
    // afterwards: the same variable read after EOP has no value.
    EXPECT_TRUE(out.session.assignments.empty());
    // Only the TEXT line after the template is the session's; the template's five commands are not
    // repeated here.
    ASSERT_EQ(out.session.commands.size(), 1u);
    EXPECT_FALSE(out.session.commands[0].resolved);
}

} // namespace
} // namespace tk::emu::test
