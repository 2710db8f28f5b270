#include "app/shell/FolderListing.h"

#include "platform/language/Language.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <array>
#include <set>

namespace tk::shell {

namespace {

struct SpecialFolderPlace
{
    int csidl;
    QStandardPaths::StandardLocation location;
};

constexpr std::array kSpecialFolders{
    SpecialFolderPlace{CSIDL_DESKTOP, QStandardPaths::DesktopLocation},
    SpecialFolderPlace{CSIDL_DESKTOPDIRECTORY, QStandardPaths::DesktopLocation},
    SpecialFolderPlace{CSIDL_PERSONAL, QStandardPaths::DocumentsLocation},
    SpecialFolderPlace{CSIDL_MYMUSIC, QStandardPaths::MusicLocation},
    SpecialFolderPlace{CSIDL_MYVIDEO, QStandardPaths::MoviesLocation},
    SpecialFolderPlace{CSIDL_MYPICTURES, QStandardPaths::PicturesLocation},
    SpecialFolderPlace{CSIDL_FONTS, QStandardPaths::FontsLocation},
    SpecialFolderPlace{CSIDL_APPDATA, QStandardPaths::GenericConfigLocation},
    SpecialFolderPlace{CSIDL_LOCAL_APPDATA, QStandardPaths::GenericDataLocation},
    SpecialFolderPlace{CSIDL_PROFILE, QStandardPaths::HomeLocation},
};

QString withSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QFileIconProvider& icons()
{
    static QFileIconProvider provider;
    return provider;
}

enum class What { FoldersOnly, FilesOnly, Both };

void listFolder(const QString& folder, const QString& filter, What what, FolderEntryList& list)
{
    if (folder.isEmpty())
        return;
    const QString base = withSeparator(folder);
    QDir::Filters filters = QDir::NoDotAndDotDot | QDir::Hidden;
    if (what != What::FilesOnly)
        filters |= QDir::Dirs;
    if (what != What::FoldersOnly)
        filters |= QDir::Files;
    const QFileInfoList entries = QDir(base).entryInfoList(filters, QDir::Unsorted);
    for (const QFileInfo& info : entries) {
        FolderEntry e;
        e.name = info.fileName();
        e.fullPath = JoinPath(base, e.name);
        if (info.isDir()) {
            e.isFolder = 1;
            if (what == What::Both)
                e.icon = icons().icon(QFileIconProvider::Folder);
        } else {
            SplitFileName(e.name, &e.title, &e.extension);
            if (!filter.isEmpty() && filter.compare(e.extension, Qt::CaseInsensitive) != 0)
                continue;
            e.icon = icons().icon(info);
        }
        list.push_back(std::move(e));
    }
}

} // namespace

QString GetSpecialFolderPath(int csidl)
{
    for (const SpecialFolderPlace& p : kSpecialFolders) {
        if (p.csidl == csidl)
            return QStandardPaths::writableLocation(p.location);
    }
    return {};
}

void ListLogicalDrives(FolderEntryList& list)
{
    QStringList roots{QStringLiteral("/"), withSeparator(QDir::homePath())};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Disks, not the system's own file systems (proc, tmpfs, overlays).
        if (volume.isValid() && volume.isReady() && volume.device().startsWith("/dev/"))
            roots.push_back(withSeparator(volume.rootPath()));
    }
    std::set<QString> seen;
    int index = 0;
    for (const QString& root : roots) {
        const QFileInfo info(root);
        if (!info.isDir() || !info.isReadable() || !seen.insert(root).second)
            continue;
        FolderEntry e;
        e.index = ++index;
        e.name = root;
        e.fullPath = root;
        e.caption = LangText(45010) + root;
        e.isFolder = 1;
        e.icon = icons().icon(QFileIconProvider::Drive);
        list.push_back(std::move(e));
    }
}

void ListSubfolders(const QString& folder, FolderEntryList& list)
{
    listFolder(folder, QString(), What::FoldersOnly, list);
}

void ScanDirectory(const QString& folder, const QString& filter, FolderEntryList& list)
{
    listFolder(folder, filter, What::Both, list);
}

void ListFiles(const QString& folder, const QString& filter, FolderEntryList& list)
{
    listFolder(folder, filter, What::FilesOnly, list);
}

QString JoinPath(const QString& folder, const QString& name)
{
    return folder + name;
}

void SplitFileName(const QString& name, QString* title, QString* extension)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0) {
        *title = name;
        extension->clear();
    } else {
        *title = name.left(dot);
        *extension = name.mid(dot);
    }
}

} // namespace tk::shell
