#include "model/components/PictureFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "tests/support/WaitFor.h"

#include <atomic>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

// The sanitizers' runtimes probe memory through a pipe, so under them a
// process without a free descriptor reports false errors of its own.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kUnderSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(undefined_behavior_sanitizer)
constexpr bool kUnderSanitizer = true;
#else
constexpr bool kUnderSanitizer = false;
#endif
#else
constexpr bool kUnderSanitizer = false;
#endif

// Lowers the limit of open files to those open now, so that opening any file
// fails whichever user runs the test; the old limit is restored at the end.
class NoFileDescriptorLeft
{
public:
    NoFileDescriptorLeft()
    {
        ok_ = ::getrlimit(RLIMIT_NOFILE, &old_) == 0;
        const int lowestFree = ::dup(0);
        if (lowestFree < 0)
            ok_ = false;
        else
            ::close(lowestFree);
        rlimit none = old_;
        none.rlim_cur = rlim_t(lowestFree);
        ok_ = ok_ && ::setrlimit(RLIMIT_NOFILE, &none) == 0;
    }
    ~NoFileDescriptorLeft()
    {
        if (ok_)
            ::setrlimit(RLIMIT_NOFILE, &old_);
    }
    NoFileDescriptorLeft(const NoFileDescriptorLeft&) = delete;
    NoFileDescriptorLeft& operator=(const NoFileDescriptorLeft&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    bool ok_ = false;
};

// What no user can open as a picture file, root included. Each load runs on
// a thread of its own, so that a load that blocks (as opening a pipe with no
// writer does) fails the test instead of hanging it.
TEST_F(PictureFile, AFileThatCannotBeOpenedIsUnreadable)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(dir.filePath("plain.png"), "PNG"));
    ASSERT_TRUE(image.save(dir.filePath("locked.png"), "PNG"));
    QFile::setPermissions(dir.filePath("locked.png"), QFileDevice::Permissions());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    const QByteArray fifo = dir.filePath("pipe.png").toLocal8Bit();
    ASSERT_EQ(::mkfifo(fifo.constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(dir.filePath("pipe.png"), dir.filePath("to-pipe.png")));
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere.png"), dir.filePath("dangling.png")));
    ASSERT_TRUE(QFile::link(dir.filePath("loop.png"), dir.filePath("loop.png")));
    // Root reads a file without read permission; any other user may not.
    const bool lockedReadable =
        ::access(dir.filePath("locked.png").toLocal8Bit().constData(), R_OK) == 0;

    struct Case
    {
        const char* name;
        int expected;
        bool withoutDescriptors = false;
    };
    const Case cases[] = {
        {"folder.png", kPictureUnreadable},
        {"pipe.png", kPictureUnreadable},
        {"to-pipe.png", kPictureUnreadable},
        {"plain.png/inner.png", kPictureMissing}, // below a file, not a folder
        {"nowhere/inner.png", kPictureMissing},
        {"dangling.png", kPictureMissing},
        {"loop.png", kPictureMissing},
        {"plain.png", kPictureUnreadable, true},
        {"locked.png", lockedReadable ? kPictureLoaded : kPictureUnreadable},
    };
    for (const Case& c : cases) {
        if (c.withoutDescriptors && kUnderSanitizer)
            continue;
        SCOPED_TRACE(c.name);
        PictureSource src;
        src.setImage({1, 2, 3});
        const PictureSource before = src;
        std::optional<NoFileDescriptorLeft> limit;
        if (c.withoutDescriptors) {
            limit.emplace();
            ASSERT_TRUE(limit->ok());
        }
        std::atomic<int> result{-1};
        std::thread load([&] { result = LoadPictureFileAsPng(path(c.name), src); });
        const bool returned = tk::test::waitFor([&] { return result != -1; }, 5000);
        limit.reset();
        if (!returned) {
            ADD_FAILURE() << "the load did not return";
            // A load blocked on the pipe returns once a writer comes.
            const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
            load.join();
            if (writer >= 0)
                ::close(writer);
            continue;
        }
        load.join();
        EXPECT_EQ(result, c.expected);
        if (c.expected != kPictureLoaded) {
            EXPECT_TRUE(src == before);
        }
    }
}
