// Registering our label files with the desktop, checked by the desktop's own
// tools: desktop-file-validate for the entry, update-mime-database and
// xdg-mime for the file types, all in a private data folder.

#include "platform/regedit/Regedit.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <string>

namespace {

using tk::regedit::RegisterResult;

// What came of one tool call; the code stays -1 if the tool did not start, did not finish in time
// or crashed.
struct ToolRun
{
    int code = -1;
    QString output;
};

// Runs a tool to its end and returns its exit code and trimmed output. With a dataHome the tool
// sees that folder as the user's data folder, plus the two standard system folders, so additional
// data folders set on the machine cannot change the answer.
ToolRun run(const QString& program, const QStringList& args, const QString& dataHome = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!dataHome.isEmpty()) {
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        env.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/local/share:/usr/share"));
    }
    // xdg-mime asks the desktop it detects; these tests ask the shared
    // database itself.
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID"})
        env.remove(QString::fromLatin1(name));
    p.setProcessEnvironment(env);
    // Error messages join the normal output, so a check for empty output covers both.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    ToolRun r;
    // On a timeout the QProcess destructor kills the tool, so none is left running.
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000))
        return r;
    // The exit code means something only after a normal exit.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = QString::fromUtf8(p.readAll()).trimmed();
    return r;
}

// The file is closed when f goes out of scope, so a tool started afterwards finds the bytes on
// disk. A failed ASSERT leaves only this helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so the comparison in the test fails instead.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test has its own temporary folder, removed at the end. The data folder inside it is not
// created in advance: Register has to make it, and a refused call must leave it absent.
class Regedit : public ::testing::Test
{
protected:
    QString home() const { return dir.path() + QStringLiteral("/data"); }
    QString desktopFile() const
    {
        return home() + QStringLiteral("/applications/tarnwick.desktop");
    }
    QString mimePackage() const { return home() + QStringLiteral("/mime/packages/tarnwick.xml"); }
    QTemporaryDir dir;
};

TEST_F(Regedit, DesktopEntryPassesTheValidatorForPlainAndAwkwardProgramPaths)
{
    for (const QString& program :
         {QStringLiteral("/opt/tarnwick/bin/tarnwick"),
          QStringLiteral("/home/a b/it's \"here\" $HOME `x` 100%/back\\slash/标签/tarnwick")}) {
        // Removes the files of the round before, so each path is registered from nothing.
        QDir(home()).removeRecursively();
        ASSERT_EQ(tk::regedit::Register(QStringLiteral(".ZRF"), program, home()),
                  RegisterResult::Written);
        const ToolRun v = run(QStringLiteral("desktop-file-validate"), {desktopFile()});
        EXPECT_EQ(v.code, 0) << v.output.toStdString();
        // The validator can print warnings and still exit with 0, so its output has to be empty as
        // well.
        EXPECT_TRUE(v.output.isEmpty()) << v.output.toStdString();
    }
    // The loop's last round used the awkward path, so that is the entry read here.
    const QString text = QString::fromUtf8(readFile(desktopFile()));
    // Two layers of escaping apply. Inside the quotes a backslash goes before each quote, dollar
    // sign, backtick and backslash, and the entry's own string rules then double every backslash.
    // A quote therefore has two backslashes before it in the file, and a single backslash becomes
    // four. The percent sign is doubled because a single one starts a field code such as %f.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/home/a b/it's \\\\\"here\\\\\" \\\\$HOME "
                                             "\\\\`x\\\\` 100%%/back\\\\\\\\slash/标签/"
                                             "tarnwick\" --open %f\n")))
        << text.toStdString();

    QDir(home()).removeRecursively();
    ASSERT_EQ(
        tk::regedit::Register(QStringLiteral(".zrx"), QStringLiteral("/usr/bin/tarnwick"), home()),
        RegisterResult::Written);
    const QString plain = QString::fromUtf8(readFile(desktopFile()));
    // A path without special characters is written without quotes.
    EXPECT_TRUE(plain.contains(QStringLiteral("\nExec=/usr/bin/tarnwick --open %f\n")));
    // All four types are listed although only one extension was passed.
    EXPECT_TRUE(plain.contains(
        QStringLiteral("\nMimeType=application/x-kestrove-zrf;application/x-kestrove-zrx;"
                       "application/x-kestrove-zrt;application/x-kestrove-ztx;\n")));
}

TEST_F(Regedit, TheDesktopKnowsOurFilesByExtensionInAnyCaseAndByTheXmlMagic)
{
    ASSERT_EQ(
        tk::regedit::Register(QStringLiteral(".ZRF"), QStringLiteral("/usr/bin/tarnwick"), home()),
        RegisterResult::Written);
    // The registration refreshed the shared database; the tools read it.
    ASSERT_TRUE(QFileInfo::exists(home() + QStringLiteral("/mime/mime.cache")));
    const QString files = dir.path() + QStringLiteral("/files/");
    ASSERT_TRUE(QDir().mkpath(files));
    // The three letters at the start are the mark that identifies the XML form; zeros fill the
    // rest up to 400 bytes.
    QByteArray xml("zrx");
    xml.append(397, '\0');
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* type;
    } rows[] = {
        {"a.ZRF", QByteArray("JPEG\0\0\0\0", 8), "application/x-kestrove-zrf"},
        {"b.zrx", xml, "application/x-kestrove-zrx"},
        {"c.Zrt", QByteArray("JPEG\0\0\0\0", 8), "application/x-kestrove-zrt"},
        {"d.ztx", xml, "application/x-kestrove-ztx"},
        {"label-without-extension", xml, "application/x-kestrove-zrx"},
        {"e.zrfx", QByteArray("plain words\n"), "text/plain"},
    };
    for (const auto& row : rows) {
        const QString path = files + QString::fromLatin1(row.name);
        writeFile(path, row.bytes);
        // Passing home() makes the tool read the database just written instead of the user's own.
        const ToolRun q = run(QStringLiteral("xdg-mime"),
                              {QStringLiteral("query"), QStringLiteral("filetype"), path}, home());
        EXPECT_EQ(q.code, 0) << row.name;
        EXPECT_EQ(q.output.toStdString(), row.type) << row.name;
    }
}

TEST_F(Regedit, RegisteringAgainWritesNothingAndMendsWhatDiffers)
{
    const QString program = QStringLiteral("/usr/bin/tarnwick");
    ASSERT_EQ(tk::regedit::Register(QStringLiteral(".ZRF"), program, home()),
              RegisterResult::Written);
    const QByteArray entry = readFile(desktopFile());
    const QByteArray package = readFile(mimePackage());
    const QDateTime entryTime = QFileInfo(desktopFile()).lastModified();
    // One registration covers every extension, so asking for another one, or for the same in lower
    // case, finds nothing to do.
    EXPECT_EQ(tk::regedit::Register(QStringLiteral(".ZRX"), program, home()),
              RegisterResult::Unchanged);
    EXPECT_EQ(tk::regedit::Register(QStringLiteral(".zrf"), program, home()),
              RegisterResult::Unchanged);
    // Equal content would not reveal a rewrite with the same bytes; the unchanged time does.
    EXPECT_EQ(QFileInfo(desktopFile()).lastModified(), entryTime);
    EXPECT_EQ(readFile(mimePackage()), package);

    // A moved program, or a package someone changed, is written afresh.
    EXPECT_EQ(
        tk::regedit::Register(QStringLiteral(".ZRF"), QStringLiteral("/opt/t/tarnwick"), home()),
        RegisterResult::Written);
    // The entry names the program, so a new path changes it.
    EXPECT_NE(readFile(desktopFile()), entry);
    // The entry already fits the moved program, so only this damaged package can make the next
    // call write.
    writeFile(mimePackage(), "<mime-info/>");
    EXPECT_EQ(
        tk::regedit::Register(QStringLiteral(".ZRF"), QStringLiteral("/opt/t/tarnwick"), home()),
        RegisterResult::Written);
    // The package does not depend on the program's path, so it equals the one from the first
    // registration.
    EXPECT_EQ(readFile(mimePackage()), package);
}

TEST_F(Regedit, RefusesWhatIsNotOursAndKeepsOldFilesWhenTheFolderCannotBeWritten)
{
    const QString program = QStringLiteral("/usr/bin/tarnwick");
    // In turn a foreign extension, an empty one, one without its dot, and one of ours with more
    // after it.
    for (const char* ext : {".txt", "", "ZRF", ".ZRF.bak"})
        EXPECT_EQ(tk::regedit::Register(QString::fromLatin1(ext), program, home()),
                  RegisterResult::Refused)
            << ext;
    // The program must be an absolute path without a line break, which would start a new line in
    // the entry.
    for (const QString& bad :
         {QStringLiteral("tarnwick"), QStringLiteral("/usr/bin/tark\nwick"), QString()})
        EXPECT_EQ(tk::regedit::Register(QStringLiteral(".ZRF"), bad, home()),
                  RegisterResult::Refused);
    EXPECT_EQ(tk::regedit::Register(QStringLiteral(".ZRF"), program, QStringLiteral("rel/dir")),
              RegisterResult::Refused);
    // The refused calls above have not even created the data folder.
    EXPECT_FALSE(QFileInfo::exists(home()));

    // A plain file where the applications folder belongs: the package is
    // written, the entry cannot be, and the call says so.
    ASSERT_TRUE(QDir().mkpath(home()));
    // A file of this name keeps the folder from being created, whatever rights the user running
    // the test has.
    writeFile(home() + QStringLiteral("/applications"), "not a folder");
    EXPECT_EQ(tk::regedit::Register(QStringLiteral(".ZRF"), program, home()),
              RegisterResult::Failed);
    // The file in the way is neither replaced nor removed.
    EXPECT_EQ(readFile(home() + QStringLiteral("/applications")), QByteArray("not a folder"));
}

// Reg_DDERegister takes no data folder, so the test points XDG_DATA_HOME at the private one before
// calling it.
TEST_F(Regedit, TheCallUsesTheUsersDataFolder)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home().toUtf8());
    EXPECT_EQ(tk::regedit::UserDataHome(), home());
    EXPECT_EQ(Reg_DDERegister(u".ZRF", u"/usr/bin/tarnwick", u"KestroveFile",
                              u"/usr/bin/tarnwick,1", u""),
              1);
    EXPECT_TRUE(QFileInfo::exists(desktopFile()));
    // Everything is already registered by the first call, and that counts as success too.
    EXPECT_EQ(Reg_DDERegister(u".ZRX", u"/usr/bin/tarnwick", u"KestroveFile",
                              u"/usr/bin/tarnwick,1", u""),
              1);
    // A foreign extension is reported as 0.
    EXPECT_EQ(Reg_DDERegister(u".doc", u"/usr/bin/tarnwick", u"KestroveFile", u"", u""), 0);
    qputenv("XDG_DATA_HOME", QByteArray("relative/path"));
    // A relative value is ignored in favour of the default folder in the user's home. Only the
    // lookup is called here, so nothing is written to the real home.
    EXPECT_EQ(tk::regedit::UserDataHome(), QDir::homePath() + QStringLiteral("/.local/share"));
    qputenv("XDG_DATA_HOME", saved);
}

} // namespace
