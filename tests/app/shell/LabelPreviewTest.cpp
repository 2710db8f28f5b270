// Reading only the preview block in front of a label file, for both forms, and
// the files whose previews cannot be taken.

#include "LabelFileFixtures.h"

#include "app/shell/LabelPreview.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include <sys/stat.h>

namespace {

using tk::shell::ReadLabelFilePreview;
using tk::shell::test::NearColour;
using tk::shell::test::WriteLabelWithPreview;

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the file or replaces its contents. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Writes the low byte first, so 0xFFFFFFF0 is stored as F0 FF FF FF. The array must already reach
// four bytes past the position.
void putLe32(QByteArray& bytes, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((v >> (8 * i)) & 0xFF);
}

TEST(LabelPreview, BothFormsGiveTheirPreviewInAnyExtensionCase)
{
    QTemporaryDir dir;
    const struct
    {
        const char* name;
        QColor colour;
    } rows[] = {{"a.zrf", Qt::red}, {"b.ZRX", Qt::blue}, {"c.Zrt", Qt::green}};
    for (const auto& row : rows) {
        const QString path = dir.filePath(QString::fromLatin1(row.name));
        // The size differs from the fixture's default of 200 x 100, so the check below shows that
        // it comes from the file.
        WriteLabelWithPreview(path, row.colour, QSize(120, 60));
        const QImage preview = ReadLabelFilePreview(path);
        ASSERT_FALSE(preview.isNull()) << row.name;
        EXPECT_EQ(preview.size(), QSize(120, 60)) << row.name;
        EXPECT_TRUE(NearColour(preview.pixelColor(60, 30), row.colour)) << row.name;
    }
    // The XML form's tag is read in any case.
    QByteArray xml = readAll(dir.filePath("b.ZRX"));
    // In the XML form the tag stands at byte 400. The replacement has the same length, so the
    // count after it at 404 stays in place.
    xml.replace(400, 4, "jpeg");
    writeAll(dir.filePath("lower.ztx"), xml);
    EXPECT_FALSE(ReadLabelFilePreview(dir.filePath("lower.ztx")).isNull());
}

TEST(LabelPreview, FilesWithoutAPreviewOrWithADamagedOneGiveNone)
{
    QTemporaryDir dir;
    WriteLabelWithPreview(dir.filePath("a.zrf"), Qt::red);
    WriteLabelWithPreview(dir.filePath("b.zrx"), Qt::blue);
    const QByteArray binary = readAll(dir.filePath("a.zrf"));
    const QByteArray xml = readAll(dir.filePath("b.zrx"));

    // Works on its own copy and overwrites as many bytes as the text has, so later offsets do not
    // move and the other rows start from the undamaged file.
    const auto replaced = [](QByteArray bytes, qsizetype at, const char* text) {
        return bytes.replace(at, qsizetype(std::strlen(text)), text);
    };
    const auto counted = [](QByteArray bytes, qsizetype at, quint32 count) {
        putLe32(bytes, at, count);
        return bytes;
    };
    // The binary form has its tag at 0 and its count at 4, the XML form at 400 and 404. Cutting
    // the XML file at 402 leaves half a tag. Each huge count claims far more bytes than the file
    // holds; 0xFFFFFFF0 would even be negative as a signed number. A lower-case tag is refused in
    // the binary form only, and the last row shows that the extension decides which form is
    // expected.
    const struct
    {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"not-ours.txt", binary},
        {"no-extension", binary},
        {"empty.zrf", QByteArray()},
        {"short.zrf", binary.left(10)},
        {"cut.zrf", binary.left(40)},
        {"lower-tag.zrf", replaced(binary, 0, "jpeg")},
        {"huge-count.zrf", counted(binary, 4, 0xFFFFFFF0u)},
        {"zero-count.zrf", counted(binary, 4, 0)},
        {"not-jpeg.zrf", replaced(binary, 16, "XXXX")},
        {"no-magic.zrx", replaced(xml, 0, "abc")},
        {"short.zrx", xml.left(402)},
        {"huge-count.zrx", counted(xml, 404, 0x7FFFFFFFu)},
        {"binary-as.zrx", binary},
    };
    for (const auto& row : rows) {
        const QString path = dir.filePath(QString::fromLatin1(row.name));
        writeAll(path, row.bytes);
        EXPECT_TRUE(ReadLabelFilePreview(path).isNull()) << row.name;
    }
    EXPECT_TRUE(ReadLabelFilePreview(dir.filePath("missing.zrf")).isNull());
    // A folder or a pipe under a label file's name is not read (a pipe would
    // block the reader).
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.zrf"));
    EXPECT_TRUE(ReadLabelFilePreview(dir.filePath("folder.zrf")).isNull());
    // The system call takes the path as bytes in the local encoding, hence the conversion.
    ASSERT_EQ(::mkfifo(dir.filePath("pipe.zrf").toLocal8Bit().constData(), 0600), 0);
    EXPECT_TRUE(ReadLabelFilePreview(dir.filePath("pipe.zrf")).isNull());
}

} // namespace
