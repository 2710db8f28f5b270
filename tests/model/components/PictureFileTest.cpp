#include "model/components/PictureFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <unistd.h>

using namespace tk;

namespace {

class PictureFile : public ::testing::Test
{
protected:
    std::u16string path(const char* name) const
    {
        return dir.filePath(QString::fromUtf8(name)).toStdU16String();
    }
    void write(const char* name, const QByteArray& bytes) const
    {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir{QString(TK_TEST_BINARY_DIR) + "/picture-XXXXXX"};
};

} // namespace

TEST_F(PictureFile, AnyReadableImageBecomesPng)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.filePath("red.bmp"), "BMP"));
    ASSERT_TRUE(image.save(dir.filePath("red.jpg.png"), "JPG")); // the name does not decide

    for (const char* name : {"red.bmp", "red.jpg.png"}) {
        SCOPED_TRACE(name);
        PictureSource src;
        ASSERT_EQ(LoadPictureFileAsPng(path(name), src), kPictureLoaded);
        ASSERT_GE(src.image.size(), 8u);
        EXPECT_EQ(src.image[0], 0x89);
        EXPECT_EQ(src.image[1], 'P');
        EXPECT_EQ(src.block.get(PictureSourceBlock::ImageByteCount), src.image.size());
        QImage back;
        ASSERT_TRUE(back.loadFromData(src.image.data(), int(src.image.size()), "PNG"));
        EXPECT_EQ(back.size(), QSize(3, 2));
    }
}

TEST_F(PictureFile, FailuresHaveTheirOwnCodesAndChangeNothing)
{
    write("empty.png", {});
    write("notes.png", "these are not the bytes of an image");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    {
        // One byte over the cap (a sparse file: nothing is written).
        QFile huge(dir.filePath("huge.png"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(qint64(kMaxPictureFileBytes) + 1));
    }

    struct Case
    {
        const char* name;
        int expected;
    };
    const Case cases[] = {
        {"missing.png", kPictureMissing},
        {"empty.png", kPictureMissing},
        {"notes.png", kPictureNotAnImage},
        {"folder.png", kPictureUnreadable},
        {"huge.png", kPictureUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureSource src;
        src.setImage({1, 2, 3});
        const PictureSource before = src;
        EXPECT_EQ(LoadPictureFileAsPng(path(c.name), src), c.expected);
        EXPECT_TRUE(src == before);
    }
    PictureSource src;
    EXPECT_EQ(LoadPictureFileAsPng(u"", src), kPictureMissing);
    // A device is not a picture file.
    EXPECT_EQ(LoadPictureFileAsPng(u"/dev/zero", src), kPictureUnreadable);
}

TEST_F(PictureFile, AFileThatCannotBeOpenedIsUnreadable)
{
    QImage image(1, 1, QImage::Format_RGB32);
    ASSERT_TRUE(image.save(dir.filePath("locked.png"), "PNG"));
    QFile::setPermissions(dir.filePath("locked.png"), QFileDevice::Permissions());
    if (::access(dir.filePath("locked.png").toLocal8Bit().constData(), R_OK) == 0)
        GTEST_SKIP() << "permissions do not stop this user from reading";
    PictureSource src;
    EXPECT_EQ(LoadPictureFileAsPng(path("locked.png"), src), kPictureUnreadable);
}
