// Folder listings of the browsers on a real tree of files: filters, the kinds
// of entry listed, names split into title and extension, and the places.

#include "app/shell/FolderListing.h"

#include "platform/language/Language.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace tk::shell;

// name -> is-folder, for comparing listings whatever their order.
std::map<QString, int> byName(const FolderEntryList& list)
{
    std::map<QString, int> out;
    // Entries of the same name fold into one here, the last one winning, so the test of entry
    // details checks the list's size as well.
    for (const FolderEntry& e : list)
        out[e.name] = e.isFolder;
    return out;
}

// Builds a fresh tree for each test: six regular files, two folders, a link to a folder, a link to
// nothing and a pipe.
class FolderListing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Carries its closing separator, so that a name can be appended directly.
        root = dir.path() + u'/';
        for (const char* name : {"a.zrf", "b.txt", "C.ZRX", ".profile", "noext", "two.tar.gz"}) {
            QFile f(root + QString::fromLatin1(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("sub")));
        ASSERT_TRUE(QDir(root).mkdir(QStringLiteral(".hidden.sub")));
        // A link to a folder is expected among the folders, under the link's own name.
        ASSERT_EQ(::symlink((root + "sub").toLocal8Bit().constData(),
                            (root + "link-to-sub").toLocal8Bit().constData()),
                  0);
        // gone.zrf is never created. The link's name fits the .zrf filter, so it would show up if
        // names alone decided.
        ASSERT_EQ(::symlink((root + "gone.zrf").toLocal8Bit().constData(),
                            (root + "broken.zrf").toLocal8Bit().constData()),
                  0);
        // A pipe is no label file: a reader opening it would wait forever.
        ASSERT_EQ(::mkfifo((root + "pipe.zrf").toLocal8Bit().constData(), 0600), 0);
    }
    QTemporaryDir dir;
    QString root;
};

// Expected from every scan of the root whatever the filter, hidden folder included.
const std::map<QString, int> kFolders{{"sub", 1}, {".hidden.sub", 1}, {"link-to-sub", 1}};

TEST_F(FolderListing, ScanListsFoldersAndTheFilesOfTheFilterWithoutRegardToCase)
{
    // The filter is matched against the last extension: .gz finds two.tar.gz, and .ZRF finds
    // a.zrf. An empty filter takes all six regular files, yet still neither the broken link nor
    // the pipe.
    struct Row
    {
        const char* filter;
        std::map<QString, int> files;
    } rows[] = {
        {".ZRF", {{"a.zrf", 0}}},
        {".zrx", {{"C.ZRX", 0}}},
        {".gz", {{"two.tar.gz", 0}}},
        {".bak", {}},
        {"",
         {{"a.zrf", 0},
          {"b.txt", 0},
          {"C.ZRX", 0},
          {".profile", 0},
          {"noext", 0},
          {"two.tar.gz", 0}}},
    };
    for (const Row& row : rows) {
        const QString filter = QString::fromLatin1(row.filter);
        FolderEntryList scanned;
        ScanDirectory(root, filter, scanned);
        // A scan is the folders plus the matching files, so .bak gives three folders and no file,
        // while ListFiles below gives nothing.
        std::map<QString, int> expected = kFolders;
        expected.insert(row.files.begin(), row.files.end());
        EXPECT_EQ(byName(scanned), expected) << row.filter;

        FolderEntryList files;
        ListFiles(root, filter, files);
        EXPECT_EQ(byName(files), row.files) << row.filter;
    }
}

TEST_F(FolderListing, EntriesCarryPathTitleExtensionAndIcon)
{
    // Starts with one blank entry, to show that a scan adds to the list instead of clearing it.
    FolderEntryList list{FolderEntry{}};
    // Without its closing separator the folder lists the same paths.
    ScanDirectory(dir.path(), QString(), list);
    // 1 blank entry, 3 folders and 6 files make 10. Map comparisons would not notice a repeated
    // entry, but this count does.
    ASSERT_EQ(list.size(), 1u + kFolders.size() + 6u);
    EXPECT_TRUE(list.front().name.isEmpty()) << "appended after what the list held";
    for (const FolderEntry& e : list) {
        if (e.name.isEmpty())
            continue;
        EXPECT_EQ(e.fullPath, root + e.name);
        EXPECT_FALSE(e.icon.isNull()) << e.name.toStdString();
        // Numbers and captions are left unset in folder listings; the places list fills them in.
        EXPECT_EQ(e.index, 0);
        EXPECT_TRUE(e.caption.isEmpty());
        if (e.isFolder) {
            EXPECT_TRUE(e.title.isEmpty() && e.extension.isEmpty());
        } else {
            // The extension keeps its point, so the two parts join back into the name with nothing
            // lost, and letter case is preserved.
            EXPECT_EQ(e.title + e.extension, e.name);
        }
        if (e.name == "C.ZRX") {
            EXPECT_EQ(e.title, "C");
            EXPECT_EQ(e.extension, ".ZRX");
        }
    }
}

TEST_F(FolderListing, SubfoldersOnlyAndNothingForMissingOrEmptyFolders)
{
    FolderEntryList folders;
    ListSubfolders(root, folders);
    EXPECT_EQ(byName(folders), kFolders);
    for (const FolderEntry& e : folders)
        EXPECT_EQ(e.fullPath, root + e.name);

    // One list collects from all five calls, so a single stray entry from any of them fails the
    // check at the end. The cases are a missing folder, an empty one, a file given as a folder and
    // an empty path.
    FolderEntryList none;
    ScanDirectory(root + "no-such-folder/", QString(), none);
    ListSubfolders(root + "sub/", none);
    ListFiles(root + "sub/", QString(), none);
    ListFiles(root + "a.zrf", QString(), none);
    ScanDirectory(QString(), QString(), none);
    EXPECT_TRUE(none.empty());
}

TEST(FileNames, SplitIntoTitleAndExtensionAtTheLastPoint)
{
    // A point at the very start does not begin an extension, so .profile is all title. A point at
    // the end does, so the extension of ends. is the point alone.
    const struct
    {
        const char* name;
        const char* title;
        const char* extension;
    } rows[] = {
        {"a.zrf", "a", ".zrf"}, {"two.tar.gz", "two.tar", ".gz"}, {".profile", ".profile", ""},
        {"noext", "noext", ""}, {"ends.", "ends", "."},           {"标签.ZRX", "标签", ".ZRX"},
    };
    for (const auto& row : rows) {
        QString title, extension;
        SplitFileName(QString::fromUtf8(row.name), &title, &extension);
        EXPECT_EQ(title, QString::fromUtf8(row.title)) << row.name;
        EXPECT_EQ(extension, QString::fromUtf8(row.extension)) << row.name;
    }
    EXPECT_EQ(JoinPath(QStringLiteral("/a/"), QStringLiteral("b.zrf")), "/a/b.zrf");
    // The parts are simply put together with no separator added, so the folder must bring its own.
    EXPECT_EQ(JoinPath(QStringLiteral("/a"), QStringLiteral("b")), "/ab");
}

TEST(Places, RootAndHomeFirstNumberedOnceEachWithTheirCaption)
{
    for (const char16_t* language : {u"English", u"Chinese"}) {
        ASSERT_TRUE(Lang_LoadLanguage(language));
        FolderEntryList places;
        ListLogicalDrives(places);
        // Asserted because front() is used further down, which needs at least one place.
        ASSERT_GE(places.size(), 1u);
        std::set<QString> paths;
        int index = 0;
        for (const FolderEntry& e : places) {
            // Numbers start at 1 and follow the order of the list without gaps.
            EXPECT_EQ(e.index, ++index);
            EXPECT_TRUE(e.fullPath.endsWith(u'/'));
            EXPECT_EQ(e.caption, LangText(45010) + e.fullPath);
            EXPECT_EQ(e.isFolder, 1);
            // insert reports false for a path already in the set, which is how a place listed
            // twice is caught.
            EXPECT_TRUE(paths.insert(e.fullPath).second) << e.fullPath.toStdString();
        }
        EXPECT_EQ(places.front().fullPath, "/");
        // Where home is the root itself, it is already the first entry and is not expected a
        // second time.
        EXPECT_TRUE(paths.count(QDir::homePath() + u'/') || QDir::homePath() == "/");
    }
    // Chinese was the last language loaded by the loop, so this has to run before English is
    // restored. It shows that the caption text really changes with the language.
    EXPECT_TRUE(LangText(45010).startsWith(QStringLiteral("本地磁盘")));
    ASSERT_TRUE(Lang_LoadLanguage(u"English"));
}

TEST(SpecialFolders, FollowTheUsersFoldersAndNameNoneForUnknownNumbers)
{
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_PROFILE), QDir::homePath());
    // Compared with the variable itself, so the result depends on the environment the tests are
    // run in.
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_LOCAL_APPDATA), qEnvironmentVariable("XDG_DATA_HOME"));
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_PERSONAL),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Numbers that match no folder, negative ones included, give an empty path.
    EXPECT_TRUE(GetSpecialFolderPath(0x7777).isEmpty());
    EXPECT_TRUE(GetSpecialFolderPath(-1).isEmpty());
}

} // namespace
