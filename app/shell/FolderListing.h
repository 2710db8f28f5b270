#pragma once
// The file-system helpers of the start-up dialog and the label browser:
// special folders, the places to start browsing from, and folder listings with
// the desktop's icons.
//
// Listings hold entries in the order the file system gives them. Only folders
// and regular files are listed: pipes, devices and sockets are no label
// files, and opening one could block a reader. An empty or unreadable folder
// gives an empty listing.

#include <QIcon>
#include <QString>

#include <list>

namespace tk::shell {

struct FolderEntry
{
    int index = 0;     // places only, from 1
    QString name;      // the entry's name in its folder
    QString fullPath;  // folder and name
    QString caption;   // places only: what the browser shows
    int isFolder = 0;  // 1 folder, 0 file
    QIcon icon;        // the desktop's icon for the entry
    QString title;     // files only: the name without its extension
    QString extension; // files only: the rest of the name, from its last point
};

using FolderEntryList = std::list<FolderEntry>;

// Windows' numbers of the special folders that the browsers start from.
enum SpecialFolder {
    CSIDL_DESKTOP = 0x0000,
    CSIDL_PERSONAL = 0x0005,
    CSIDL_MYMUSIC = 0x000D,
    CSIDL_MYVIDEO = 0x000E,
    CSIDL_DESKTOPDIRECTORY = 0x0010,
    CSIDL_FONTS = 0x0014,
    CSIDL_APPDATA = 0x001A,
    CSIDL_LOCAL_APPDATA = 0x001C,
    CSIDL_MYPICTURES = 0x0027,
    CSIDL_PROFILE = 0x0028,
};

// The folder's path; empty for a number without a folder here, or when the
// system names none.
QString GetSpecialFolderPath(int csidl);

// Appends the places to browse from: the root folder, the home folder and
// every mounted disk the user can read, each once, numbered from 1, with a
// path that ends in "/" and the caption text 45010 followed by that path.
void ListLogicalDrives(FolderEntryList& list);

// Appends the sub-folders of `folder` (with name and full path). A folder
// path is taken with or without its closing "/".
void ListSubfolders(const QString& folder, FolderEntryList& list);

// Appends, in the file system's order, every sub-folder of `folder` (with the
// desktop's folder icon) and every regular file whose extension is `filter`
// (without regard to case; an empty filter takes every file) with its icon,
// title and extension.
void ScanDirectory(const QString& folder, const QString& filter, FolderEntryList& list);

// As ScanDirectory, for the files only.
void ListFiles(const QString& folder, const QString& filter, FolderEntryList& list);

// The two texts one after the other.
QString JoinPath(const QString& folder, const QString& name);

// The title and extension of a file name: the extension starts at the last
// point, unless that point begins the name (".profile" is all title).
void SplitFileName(const QString& name, QString* title, QString* extension);

} // namespace tk::shell
