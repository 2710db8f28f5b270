// Label files on disk: the form by extension, reading real files, atomic
// saving, the settings a page takes when read, the warning about what a form
// cannot store, and the preview image.

#include "FileFixtures.h"

#include "editor/files/BinaryLabelFile.h"
#include "editor/files/LabelFileIo.h"
#include "editor/files/PreviewImage.h"
#include "model/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tk::files::test {
namespace {

LabelFileData oneLine()
{
    LabelFileData f;
    LabelViewData v;
    v.printSettings = PrintSettingsBlock::withDefaults();
    v.components.push_back(lineComponent(2.0f));
    f.views.push_back(v);
    return f;
}

// Gives an empty array when the file cannot be opened, so two failed reads compare equal; a caller
// should know first that the file is there.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(LabelFileIo, FormFollowsTheLastExtensionOfTheFileName)
{
    // Letter case does not matter, only the last extension counts (label.ZRX.txt is Other), a dot
    // in a folder name is ignored, and a backslash separates folders as well as a slash.
    const struct
    {
        const char* path;
        LabelFileForm form;
    } rows[] = {
        {"/a/b/label.zrf", LabelFileForm::Binary},
        {"/a/b/label.ZRT", LabelFileForm::BinaryTemplate},
        {"/a/b/label.ZrX", LabelFileForm::Xml},
        {"/a/b/label.ztx", LabelFileForm::XmlTemplate},
        {"/a/b/label.ZRX.txt", LabelFileForm::Other},
        {"/a/b.zrf/label", LabelFileForm::NoExtension},
        {"C:\\labels\\x.zrf", LabelFileForm::Binary},
        {"label", LabelFileForm::NoExtension},
    };
    for (const auto& row : rows)
        EXPECT_EQ(LabelFileFormOf(QString::fromUtf8(row.path)), row.form) << row.path;
    EXPECT_EQ(LabelFileTitle(QStringLiteral("/a/b/lab.zrf")), QStringLiteral("lab.zrf"));
    EXPECT_EQ(LabelFileTitle(QStringLiteral("C:\\x\\y.zrx")), QStringLiteral("y.zrx"));
    EXPECT_EQ(LabelFileTitle(QStringLiteral("lab.zrf")), QStringLiteral("Unknow"));
}

TEST(LabelFileIo, BothFormsAreWrittenAndReadOnDisk)
{
    QTemporaryDir dir;
    const LabelFileData f = oneLine();
    // ZRT is in the list because the binary template form can be written, while the XML template
    // form cannot; the .ztx file further down is therefore made by copying c.zrx.
    for (const char* name : {"a.zrf", "b.ZRT", "c.zrx"}) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QString message;
        ASSERT_TRUE(WriteLabelFile(path, f, &message)) << name << message.toStdString();
        LabelFileData back;
        ASSERT_TRUE(ReadLabelFile(path, back, &message)) << name << message.toStdString();
        ASSERT_EQ(back.views.size(), 1u);
        EXPECT_EQ(back.views[0].components, f.views[0].components) << name;
    }
    // An XML file under the template extension opens as well.
    QFile::copy(dir.filePath("c.zrx"), dir.filePath("d.ztx"));
    LabelFileData back;
    EXPECT_TRUE(ReadLabelFile(dir.filePath("d.ztx"), back, nullptr));
    EXPECT_TRUE(IsTemplateForm(LabelFileFormOf(dir.filePath("d.ztx"))));
}

TEST(LabelFileIo, FormsThatCannotBeWrittenWriteNothing)
{
    QTemporaryDir dir;
    // A form that can be read but not written (ztx), an unknown extension and none at all: each
    // must be refused with a message and leave no file behind.
    for (const char* name : {"a.ztx", "a.ZRX.txt", "noextension"}) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QString message;
        EXPECT_FALSE(WriteLabelFile(path, oneLine(), &message)) << name;
        EXPECT_FALSE(message.isEmpty()) << name;
        EXPECT_FALSE(QFile::exists(path)) << name;
    }
}

TEST(LabelFileIo, FailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.zrx");
    ASSERT_TRUE(WriteLabelFile(path, oneLine(), nullptr));
    const QByteArray before = readAll(path);
    QString message;
    EXPECT_FALSE(WriteLabelFile(path, LabelFileData{}, &message));
    EXPECT_EQ(message.toStdString(), kNoLabelToSaveMessage);
    EXPECT_EQ(readAll(path), before);

    EXPECT_FALSE(WriteLabelFile(dir.filePath("missing/folder/x.zrf"), oneLine(), &message));
    EXPECT_TRUE(message.startsWith(SaveFailedMessage()));
    // The one file is keep.zrx: neither failed save may leave a partly written or temporary file
    // beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(LabelFileIo, FilesThatCannotBeReadLeaveTheLabelAsItWas)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath("damaged.zrf");
    {
        std::vector<std::uint8_t> bytes = EncodeBinaryLabelFile(oneLine());
        // Leaves one byte of the last 4-byte word, the connection count, so the file breaks off
        // only at its very end, after all its records.
        bytes.resize(bytes.size() - 3);
        ASSERT_TRUE(SaveFileAtomically(damaged, bytes, nullptr));
    }
    // A folder with a label extension: the path exists but cannot be opened as a file.
    QDir(dir.path()).mkdir("folder.zrf");
    // noextension and other.txt are not created, yet neither gives the open-failed message: the
    // extension settles these two. An unknown extension is refused with an empty message.
    const struct
    {
        QString path;
        QString message;
    } rows[] = {
        {dir.filePath("nothing.zrf"), OpenFailedMessage(dir.filePath("nothing.zrf"))},
        {dir.filePath("folder.zrf"), OpenFailedMessage(dir.filePath("folder.zrf"))},
        {dir.filePath("noextension"), UnknownFileMessage()},
        {dir.filePath("other.txt"), QString()},
    };
    for (const auto& row : rows) {
        LabelFileData out;
        out.preview.width = 77;
        // Starts as x because other.txt expects an empty message, which a reader that never set it
        // would otherwise match.
        QString message = QStringLiteral("x");
        EXPECT_FALSE(ReadLabelFile(row.path, out, &message)) << row.path.toStdString();
        EXPECT_EQ(message, row.message);
        EXPECT_EQ(out.preview.width, 77);
    }
    LabelFileData out;
    QString message;
    EXPECT_FALSE(ReadLabelFile(damaged, out, &message));
    EXPECT_TRUE(message.contains(damaged)) << message.toStdString();
    EXPECT_TRUE(out.views.empty());
}

TEST(LabelFileIo, PageReadFromAFileTakesTheStoredSettings)
{
    QTemporaryDir dir;
    // The setters and the apply functions take no store argument; they share the one opened here,
    // so this has to succeed before they run. In a fresh folder the file does not exist yet, and
    // that must not count as a failure.
    ASSERT_NE(OpenSettingsFile(dir.filePath("Kestrove.xml").toStdString()),
              SettingsOpenResult::Failed);
    SetSettingSpeed(5);
    SetSettingDensity(11);
    SetSettingPrintShiftX(3);
    SetSettingPrintShiftY(-2);
    SetSettingPrintMode1(0);
    SetSettingPageType(2);
    SetSettingPrintOffset(4);
    SetSettingPagePI(1);
    SetSettingPageWidthPI(5000);
    SetSettingPageHeightPI(76);
    SetSettingCutterMode(2);

    PageRecord r = CPage::defaultRecord();
    // Page width, page height and label height all differ, so the checks below can tell which of
    // them a size fell back to.
    r.set(PageRecord::PageWidth, 90.0f);
    r.set(PageRecord::PageHeight, 95.0f);
    r.set(PageRecord::LabelHeight, 80.0f);
    // Copied before the binary call changes r, so that both forms start from the same record.
    PageRecord x = r;
    ApplyStoredSettingsBinary(r);
    EXPECT_EQ(r.get(PageRecord::Speed), 5);
    EXPECT_EQ(r.get(PageRecord::Density), 11);
    EXPECT_EQ(r.get(PageRecord::ReferenceX), 3.0f);
    EXPECT_EQ(r.get(PageRecord::ReferenceY), -2.0f);
    EXPECT_EQ(r.get(PageRecord::Ribbon), 0);
    EXPECT_EQ(r.get(PageRecord::GapKind), 2);
    EXPECT_EQ(r.get(PageRecord::Offset), 4);
    EXPECT_EQ(r.get(PageRecord::Orientation), 1);
    EXPECT_EQ(r.get(PageRecord::CutterMode), 2);
    // 5000 mm is beyond 3000, and a label 80 mm high does not fit 76 mm:
    // both become the page's size.
    EXPECT_EQ(r.get(PageRecord::SecondWidth), 90.0f);
    EXPECT_EQ(r.get(PageRecord::SecondHeight), 95.0f);

    ApplyStoredSettingsXml(x);
    EXPECT_EQ(x.get(PageRecord::Speed), 5);
    EXPECT_EQ(x.get(PageRecord::GapKind), 2);
    // The store holds 4 and 2 for these fields, but the XML form does not take them over and the
    // record ends with 0 in both.
    EXPECT_EQ(x.get(PageRecord::Offset), 0);
    EXPECT_EQ(x.get(PageRecord::CutterMode), 0);
    // Closed while dir still exists; its destructor then deletes the folder with the settings file
    // in it.
    CloseSettingsFile();
}

TEST(LabelFileIo, WarnsAboutWhatTheFormCannotStore)
{
    // The plain label gives no warning in either form, so each warning below comes from the one
    // component added to it.
    LabelFileData plain = oneLine();
    EXPECT_TRUE(UnstoredContentWarning(plain, LabelFileForm::Binary).isEmpty());
    EXPECT_TRUE(UnstoredContentWarning(plain, LabelFileForm::Xml).isEmpty());

    LabelFileData rfid = plain;
    ComponentData c;
    c.kind = ComponentKind::Rfid;
    rfid.views[0].components.push_back(c);
    EXPECT_TRUE(
        UnstoredContentWarning(rfid, LabelFileForm::Binary).contains(QStringLiteral("RFID")));
    EXPECT_TRUE(UnstoredContentWarning(rfid, LabelFileForm::Xml).contains(QStringLiteral("RFID")));

    LabelFileData keyboard = plain;
    ComponentData text;
    text.kind = ComponentKind::Text;
    text.sources = {source(kSourceKeyboard)};
    keyboard.views[0].components.push_back(text);
    EXPECT_FALSE(UnstoredContentWarning(keyboard, LabelFileForm::Binary).isEmpty());
    EXPECT_FALSE(UnstoredContentWarning(keyboard, LabelFileForm::Xml).isEmpty());
}

TEST(PreviewImage, ViewsSideBySideTenPixelsApart)
{
    QImage a(300, 120, QImage::Format_RGB32);
    a.fill(Qt::black);
    QImage b(200, 80, QImage::Format_RGB32);
    b.fill(Qt::black);
    // 300 + 10 + 200 = 510 wide, and as high as the taller image, 120. The gap covers x = 300 to
    // 309 and the second image starts at 310; both images are black, so white is background.
    const QImage preview = ComposePreviewImage({a, b});
    EXPECT_EQ(preview.width(), 510);
    EXPECT_EQ(preview.height(), 120);
    EXPECT_EQ(preview.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(qGray(preview.pixel(299, 0)), 0);
    EXPECT_EQ(qGray(preview.pixel(305, 0)), 255);   // the gap
    EXPECT_EQ(qGray(preview.pixel(310, 79)), 0);    // the second image, top-aligned
    EXPECT_EQ(qGray(preview.pixel(310, 100)), 255); // below the lower image
    EXPECT_TRUE(ComposePreviewImage({}).isNull());

    const PreviewData jpeg = EncodePreview(preview);
    // Has to stop the test when the data is too short, since the next two lines index its first
    // bytes; FF D8 opens a JPEG stream.
    ASSERT_GT(jpeg.jpeg.size(), 2u);
    EXPECT_EQ(jpeg.jpeg[0], 0xFF);
    EXPECT_EQ(jpeg.jpeg[1], 0xD8);
    EXPECT_EQ(jpeg.width, 510);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(jpeg.jpeg.data(), int(jpeg.jpeg.size()), "JPEG"));
    // Only the sizes are compared, because JPEG is lossy and pixel values may shift.
    EXPECT_EQ(decoded.size(), preview.size());
}

} // namespace
} // namespace tk::files::test
