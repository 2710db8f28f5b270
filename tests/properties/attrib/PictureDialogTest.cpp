// The picture dialog's source page: picture files of the formats Qt reads
// become PNG bytes of the picture, the size mode decides which sizes can be
// typed, and a file that is no usable picture is refused with a clear
// message and changes nothing.

#include "properties/attrib/CDlgChildImageSource.h"
#include "properties/attrib/CDlgImageAttrib.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "platform/language/Language.h"

#include "tests/properties/attrib/AttribFixtures.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace tk {
namespace {

using namespace tk::test;

// Answers the file dialog with one path while it lives.
class ChosenFile
{
public:
    explicit ChosenFile(QString path)
    {
        // The lambda keeps its own copy of the path, so the hook does not depend on the
        // constructor's argument.
        attrib::setPictureChooserHook([path](QWidget*, const QString&) { return path; });
    }
    // Clears the hook instead of restoring an earlier one, so two of these must not overlap: the
    // first to go would leave the other without its answer.
    ~ChosenFile() { attrib::setPictureChooserHook({}); }
};

// Bytes that cannot be read give a null image, whose size fails the caller's comparison.
QImage decodePng(const std::vector<std::uint8_t>& bytes)
{
    QImage img;
    img.loadFromData(bytes.data(), int(bytes.size()), "PNG");
    return img;
}

TEST(PictureDialog, BmpAndJpegFilesBecomePngBytesOfThePicture)
{
    for (const char* name : {"picture.bmp", "picture.jpg"}) {
        SCOPED_TRACE(name);
        const QString path = QStringLiteral(TK_TEST_DATA_DIR "/attrib/") + QLatin1String(name);
        auto component = arbitraryPicture();
        CDlgImageAttrib dialog(*component, {});
        showActive(dialog);
        // Has to be in place before the click, which asks for the file at once.
        ChosenFile chosen(path);
        QTest::mouseClick(control<QPushButton>(dialog, "1128"), Qt::LeftButton);
        const PictureSource& src = dialog.working().source();
        // Guards the next line, which reads the first eight bytes.
        ASSERT_GE(src.image.size(), 8u);
        EXPECT_EQ(std::string(src.image.begin(), src.image.begin() + 8), "\x89PNG\r\n\x1a\n");
        // The block's byte count must follow the image whenever the image is replaced.
        EXPECT_EQ(src.block.get(PictureSourceBlock::ImageByteCount), src.image.size());
        const QImage png = decodePng(src.image);
        EXPECT_EQ(png.size(), QSize(24, 16));
        // The left half of the fixture is black, the right white and red.
        EXPECT_LT(qGray(png.pixel(2, 8)), 40);
        // Column 20 lies in the right half of the 24 columns. White and red both have a high red
        // channel, and the wide limits leave room for JPEG loss.
        EXPECT_GT(qRed(png.pixel(20, 8)), 150);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        // The component gets the picture here, from the dialog's working copy.
        dialog.commitTo(*component);
        EXPECT_EQ(component->source().image, src.image);
    }
}

TEST(PictureDialog, TheSizeModeEnablesTheSizesItLetsThePersonSet)
{
    struct Case
    {
        const char* radio;
        bool width, height, lock;
    };
    auto component = arbitraryPicture();
    CDlgImageAttrib dialog(*component, {});
    showActive(dialog);
    // The first mode comes again at the end, to show that fields enabled by the other modes are
    // disabled once more.
    for (const Case& c : {Case{"1135", false, false, false}, Case{"1136", true, false, true},
                          Case{"1137", true, true, false}, Case{"1135", false, false, false}}) {
        SCOPED_TRACE(c.radio);
        click(control<QAbstractButton>(dialog, c.radio));
        EXPECT_EQ(control<CSpinEditEx>(dialog, "1121")->edit()->isEnabled(), c.width);
        EXPECT_EQ(control<CSpinEditEx>(dialog, "1119")->edit()->isEnabled(), c.height);
        EXPECT_EQ(control<QCheckBox>(dialog, "1152")->isEnabled(), c.lock);
    }
}

// The CRC-32 that PNG chunks carry, computed bit by bit: it starts from all ones and is
// complemented at the end, so empty input gives 0.
std::uint32_t crc32(const QByteArray& bytes)
{
    std::uint32_t c = 0xffffffffu;
    for (const char ch : bytes) {
        c ^= std::uint8_t(ch);
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is applied only when the bit shifted out is 1.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// PNG stores numbers with the high byte first: 30000 is 0x7530 and becomes 00 00 75 30. The shifts
// give this order on any host.
QByteArray be32(std::uint32_t v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}

// The length counts the data alone, while the CRC covers type and data. An empty IEND thus has
// length 0 but still a CRC over its four letters.
QByteArray chunk(const char* type, const QByteArray& data)
{
    const QByteArray body = QByteArray(type) + data;
    return be32(std::uint32_t(data.size())) + body + be32(crc32(body));
}

// A PNG whose header claims 30000 x 30000 pixels, with hardly any data after it.
QByteArray hugePngHeader()
{
    QByteArray ihdr = be32(30000) + be32(30000);
    // The explicit length is needed because the bytes contain zeros; without it the array would
    // end after two. With the two sizes, the header data has its 13 bytes.
    ihdr += QByteArray("\x08\x02\x00\x00\x00", 5);                // 8-bit RGB
    const QByteArray idat("\x78\x9c\x03\x00\x00\x00\x00\x01", 8); // an empty stream
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", idat) +
           chunk("IEND", {});
}

TEST(PictureDialog, AFileThatIsNoUsablePictureIsRefusedAndChangesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = dir.filePath("notes.png");
    const QString huge = dir.filePath("huge.png");
    const QString fifo = dir.filePath("pipe.png");
    const QString missing = dir.filePath("gone.png");
    {
        // The files close at the end of this block, so their contents are on disk before a dialog
        // reads them.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not a picture\n");
        QFile h(huge);
        ASSERT_TRUE(h.open(QIODevice::WriteOnly));
        h.write(hugePngHeader());
    }
    // Opening a pipe for reading waits until there is a writer, and this one has none: a dialog
    // that simply opened it would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    struct Case
    {
        QString path;
        QString message;
    };
    // Each kind of unusable path has its own message. The huge picture's names the sizes claimed
    // in its header, 900 million pixels that the file does not contain.
    const std::vector<Case> cases = {
        {text, LangText(32224).arg(text)},
        {huge, LangText(32223).arg(30000).arg(30000)},
        {dir.path(), LangText(32221).arg(dir.path())},
        {fifo, LangText(32222).arg(fifo)},
        {missing, LangText(32220).arg(missing)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        auto component = arbitraryPicture();
        CDlgImageAttrib dialog(*component, {});
        showActive(dialog);
        // Taken once the dialog is shown and before the click, so a difference can only come from
        // the refused file.
        const std::vector<std::uint8_t> before = snapshot(dialog.working());
        WarningRecorder warnings;
        ChosenFile chosen(c.path);
        QTest::mouseClick(control<QPushButton>(dialog, "1128"), Qt::LeftButton);
        ASSERT_EQ(warnings.texts.size(), 1u);
        EXPECT_EQ(warnings.texts[0], c.message);
        EXPECT_EQ(snapshot(dialog.working()), before);
    }
}

} // namespace
} // namespace tk
