// The printer template file: its lines and blocks in order, checked by the
// test printer, which reads the file as a template download; refused names,
// and the template's path beside the label file.

#include "editor/files/PrinterTemplate.h"
#include "editor/print/PrintCommands.h"
#include "model/Page.h"
#include "tools/printer-emulator/lib/EmulatedPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace tk::files {
namespace {

// Builds printer templates from a small page with one fixed box and one variable text, then checks
// them as plain text, through the emulated printer and as files on disk. SetUp fills the
// TemplateSource and creates the two engine components, which the fixture owns and TearDown
// releases; source only refers to them by handle. Tests may put further components into source but
// must release those themselves. The last test checks only how a template's path is derived and
// needs no fixture.
class PrinterTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source.page = CPage::defaultRecord();
        source.page.set(PageRecord::PageWidth, 40.0f);
        source.page.set(PageRecord::PageHeight, 30.0f);
        source.page.set(PageRecord::LabelWidth, 40.0f);
        source.page.set(PageRecord::LabelHeight, 30.0f);
        source.settings = PrintSettingsBlock::withDefaults();
        source.settings.set(PrintSettingsBlock::SameLabelCopies, 3);
        // Has to agree with the 8 given to JQX_SetDpi for each component, since the expected
        // positions are worked out in dots at this resolution.
        source.dotsPerMm = 8;

        box = JQX_AddBox(nullptr, 5.0f, 5.0f);
        // This is a copy of the record, so the changes reach the box only through JQX_SetBoxAttrib
        // below.
        BoxAttributeRecord rec = *JQX_GetBoxAttrib(box);
        rec.set(BoxAttributeRecord::Left, 5.0f);
        rec.set(BoxAttributeRecord::Top, 5.0f);
        rec.set(BoxAttributeRecord::Width, 20.0f);
        rec.set(BoxAttributeRecord::Height, 10.0f);
        rec.set(BoxAttributeRecord::Thickness, 1.0f);
        JQX_SetBoxAttrib(box, &rec);
        JQX_SetDpi(box, 8);
        text = JQX_AddText(nullptr, 2.0f, 20.0f);
        // Resolution and content are set before JQX_Encode, which lays the text out from them.
        JQX_SetDpi(text, 8);
        JQX_SetContent(text, u"A1");
        JQX_Encode(text);
        source.fixedComponents = {box};
        source.variableComponents = {text};
    }
    void TearDown() override
    {
        JQX_ReleaseComponent(box);
        JQX_ReleaseComponent(text);
    }

    TemplateSource source;
    JqxHandle box = 0;
    JqxHandle text = 0;
};

TEST_F(PrinterTemplateTest, LinesAndBlocksInOrder)
{
    std::vector<std::uint8_t> bytes;
    QString message;
    ASSERT_TRUE(BuildPrinterTemplate(QStringLiteral("lab.FRM"), source, bytes, &message))
        << message.toStdString();
    const std::string file(bytes.begin(), bytes.end());

    // The setup part comes from the same function that ordinary printing uses, so this checks that
    // the template opens with it, right after the DOWNLOAD line, and not how each command is
    // worded.
    const std::string head = "DOWNLOAD \"lab.FRM\"\r\n" + print::BuildSetupCommands(source.page, 8);
    ASSERT_EQ(file.substr(0, head.size()), head);
    // One set of three copies: the 3 is the SameLabelCopies value from SetUp. EOP closes the
    // template and must be the very last line.
    const std::string tail = "PRINT 1,3\r\nEOP\r\n";
    ASSERT_EQ(file.substr(file.size() - tail.size()), tail);

    std::vector<char> buf(4096);
    // Generates the text's commands separately, with number 1 and the pattern "V%d", which give
    // the name V1. The same bytes must stand directly before PRINT, so variable components come
    // after the fixed ones.
    ASSERT_GE(JQX_GeneratePrintInstruct(text, buf.data(), buf.size(), 1, "V%d"), 0);
    const std::string variable(buf.data());
    ASSERT_FALSE(variable.empty());
    EXPECT_EQ(file.substr(file.size() - tail.size() - variable.size(), variable.size()), variable);
    EXPECT_NE(variable.find("V1"), std::string::npos);
}

// Returns a handle that the caller must release.
JqxHandle addBarcode(int symbology, std::u16string_view content, float left, float top, float w,
                     float h)
{
    const JqxHandle b = JQX_AddCodebar(nullptr, left, top);
    // Unlike the box record in SetUp, this is a pointer to the component's own record, so the
    // values are set in place and need no call to hand them back.
    BarcodeAttributeRecord* r = JQX_GetCodebarAttrib(b);
    r->set(BarcodeAttributeRecord::symbology, symbology);
    r->set(BarcodeAttributeRecord::input_mode, 0);
    JQX_SetWidth(b, w);
    JQX_SetHeight(b, h);
    JQX_SetContent(b, content);
    JQX_SetDpi(b, 8);
    return b;
}

TEST_F(PrinterTemplateTest, TestPrinterTakesTheWholeFileAsATemplate)
{
    // A QR code whose content holds a quote and a line break, and a Code 128,
    // after the text: three variables, V1 to V3.
    const JqxHandle qr = addBarcode(58, u"Q\"R\r\nS", 25.0f, 2.0f, 12.0f, 12.0f);
    const JqxHandle code128 = addBarcode(20, u"ABC123", 2.0f, 2.0f, 20.0f, 8.0f);
    // The order here gives the numbers: the text becomes V1, the QR code V2 and the Code 128 V3.
    source.variableComponents = {text, qr, code128};
    std::vector<std::uint8_t> bytes;
    QString message;
    const bool built = BuildPrinterTemplate(QStringLiteral("lab.FRM"), source, bytes, &message);
    // Released before the result is asserted, because a failed ASSERT_TRUE returns at once and
    // would leave both handles unreleased. The bytes are already built and no longer need them.
    JQX_ReleaseComponent(qr);
    JQX_ReleaseComponent(code128);
    ASSERT_TRUE(built) << message.toStdString();
    const std::string file(bytes.begin(), bytes.end());

    // The printer takes the file as one template named as the DOWNLOAD line
    // says, every line of it understood, and prints nothing.
    emu::EmulatedPrinter printer;
    printer.feed(emu::Bytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    // Tells the printer that no more data follows, so anything left incomplete is settled before
    // the session is examined.
    printer.endOfStream();
    const emu::Session& s = printer.session();
    EXPECT_TRUE(s.errors.empty()) << (s.errors.empty() ? "" : s.errors[0].message);
    EXPECT_TRUE(s.unknownCommands.empty())
        << (s.unknownCommands.empty() ? "" : s.unknownCommands[0]);
    EXPECT_TRUE(s.labels.empty());
    ASSERT_EQ(s.templates.size(), 1u);
    const emu::TemplateDownload& t = s.templates[0];
    EXPECT_EQ(t.name, "lab.FRM");
    EXPECT_TRUE(t.complete);
    EXPECT_EQ(t.raw, file);

    // Each variable is assigned its component's content, then printed at the
    // top-left corner of the component's box, in dots.
    ASSERT_EQ(t.assignments.size(), 3u);
    // At 8 dots per mm the text at (2, 20) mm is expected at (16, 160), the QR code at (25, 2) at
    // (200, 16) and the barcode at (2, 2) at (16, 16). The values hold the quote and line break as
    // they were entered, so any escaping in the file must be undone by the printer.
    const struct
    {
        const char* name;
        std::string value;
        const char* kind;
        int x, y;
    } want[] = {
        {"V1", "A1", "TEXT", 16, 160},
        {"V2", "Q\"R\r\nS", "QRCODE", 200, 16},
        {"V3", "ABC123", "BARCODE", 16, 16},
    };
    ASSERT_EQ(t.commands.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(t.commands[k].text);
        EXPECT_EQ(t.assignments[k].name, want[k].name);
        EXPECT_EQ(t.assignments[k].value, want[k].value);
        const emu::ContentCommand& c = t.commands[k];
        EXPECT_EQ(c.kind, want[k].kind);
        EXPECT_EQ(c.x, want[k].x);
        EXPECT_EQ(c.y, want[k].y);
        EXPECT_EQ(c.rotation, 0);
        EXPECT_EQ(c.variable, want[k].name);
        EXPECT_TRUE(c.resolved);
        EXPECT_EQ(c.content, want[k].value);
    }
    EXPECT_EQ(t.commands[0].args.at(0), "0"); // the printer's scalable font
    EXPECT_EQ(t.commands[2].args.at(0), "128");

    // Its PRINT would print the box and the three variables in three copies.
    ASSERT_EQ(t.labels.size(), 1u);
    EXPECT_EQ(t.labels[0].sets, 1);
    EXPECT_EQ(t.labels[0].copies, 3);
    EXPECT_GT(t.labels[0].image.inkCount(), 0u);
    EXPECT_EQ(t.labels[0].commands, t.commands);
}

TEST_F(PrinterTemplateTest, NamesThatWouldBreakTheCommandAreRefused)
{
    QTemporaryDir dir;
    // A quote would end the name early in the DOWNLOAD line, and a line break would let the rest,
    // here PRINT 1,1, stand as a command of its own. The last name holds half of a surrogate pair,
    // which has no valid UTF-8 form.
    for (const QString& name :
         {QStringLiteral("a\"b.FRM"), QStringLiteral("a\r\nPRINT 1,1.FRM"),
          QStringLiteral("a\nb.FRM"),
          QStringLiteral("a") + QChar(char16_t(0xD800)) + QStringLiteral(".FRM")}) {
        const QString path = dir.path() + u'/' + name;
        QString message;
        EXPECT_EQ(SavePrinterTemplate(path, source, &message), -1) << name.toStdString();
        EXPECT_FALSE(message.isEmpty());
        EXPECT_FALSE(QFile::exists(path));
    }
    QString message;
    // Characters outside ASCII are accepted as long as they are valid text.
    const QString good = dir.filePath(QStringLiteral("标签.FRM"));
    EXPECT_EQ(SavePrinterTemplate(good, source, &message), 0) << message.toStdString();
    EXPECT_TRUE(QFile::exists(good));
    // A path without a folder gives 1 and writes nothing, while a folder that does not exist gives
    // -1 with the general save message: the name is fine there but the file cannot be created.
    EXPECT_EQ(SavePrinterTemplate(QStringLiteral("nofolder.FRM"), source, &message), 1);
    EXPECT_FALSE(QFile::exists(QStringLiteral("nofolder.FRM")));
    EXPECT_EQ(SavePrinterTemplate(dir.filePath("missing/x.FRM"), source, &message), -1);
    EXPECT_EQ(message, TemplateSaveFailedMessage());
}

TEST(PrinterTemplatePath, BesideTheLabelFile)
{
    // Only the last extension is replaced, in either case, so lab.x.zrf becomes lab.x.FRM. The dot
    // in the folder b.c is not taken for an extension, face 2 adds _2 before .FRM, and backslashes
    // stay as they are.
    const struct
    {
        const char* label;
        int face;
        const char* frm;
    } rows[] = {
        {"/a/b/lab.zrf", 1, "/a/b/lab.FRM"},   {"/a/b/lab.ZRX", 1, "/a/b/lab.FRM"},
        {"/a/b.c/lab", 1, "/a/b.c/lab.FRM"},   {"/a/b/lab.x.zrf", 1, "/a/b/lab.x.FRM"},
        {"/a/b/lab.zrf", 2, "/a/b/lab_2.FRM"}, {"C:\\d\\lab.zrf", 1, "C:\\d\\lab.FRM"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PrinterTemplatePath(QString::fromUtf8(row.label), row.face).toStdString(),
                  row.frm)
            << row.label;
}

} // namespace
} // namespace tk::files
