#pragma once
// The folders a run of the program starts with: its own settings folder in a
// folder of the whole test program, and the program's folder with the real
// port library beside the program.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace tk::test {

// One folder for every run of a test program, removed only when the program
// ends: the toolkit writes its settings once more at its very end, into the
// settings folder it read first. Each run has its own settings folder and
// file names in it.
inline QString processFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

inline int runNumber()
{
    static int runs = 0;
    return ++runs;
}

// The settings folder of a run: XDG_CONFIG_HOME points at it from use() to
// restore().
class SettingsFolder
{
public:
    // False when the folder cannot be made.
    bool use(const QString& folder)
    {
        if (!QDir().mkpath(folder))
            return false;
        const QByteArray old = qgetenv("XDG_CONFIG_HOME");
        had_ = !old.isNull();
        old_ = old;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
        return true;
    }
    void restore()
    {
        if (had_)
            qputenv("XDG_CONFIG_HOME", old_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

private:
    bool had_ = false;
    QByteArray old_;
};

// The program's folder `dir`/bin, with the real port library beside the
// program.
inline bool placePortLibrary(const QString& dir)
{
    return QDir(dir).mkpath(QStringLiteral("bin")) &&
           QFile::link(QStringLiteral(TK_BIN_DIR "/libPrentiq.so"),
                       QDir(dir).filePath(QStringLiteral("bin/libPrentiq.so")));
}

} // namespace tk::test
