/*
 * Registers the label file kinds for the current user by writing two files under a data folder: a
 * MIME package that defines the types and a desktop entry that ties them to the program. One
 * table, kKinds, supplies both texts. Register checks its input, builds the texts, writes each
 * file only when its bytes differ and then runs the cache tool for each file that was written.
 * Reg_DDERegister wraps this for UTF-16 callers and reduces the result to 1 or 0.
 */
#include "platform/regedit/Regedit.h"

#include <array>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace tk::regedit {

namespace {

struct LabelFileKind
{
    const char* extension; // lower case, with its point
    const char* mimeType;
    const char* comment;
    // Copied byte for byte into XML declared as UTF-8, so the source must be compiled with UTF-8
    // as its narrow character set.
    const char* commentZh;
    bool xmlMagic; // the XML label form starts with "zrx"
};

// A new row here reaches the lookup, the MIME package and the desktop entry together. The strings
// go into the XML unescaped, so they must not contain "&", "<" or a double quote.
constexpr std::array kKinds{
    LabelFileKind{".zrf", "application/x-kestrove-zrf", "Kestrove label", "Kestrove 标签文件",
                  false},
    LabelFileKind{".zrx", "application/x-kestrove-zrx", "Kestrove XML label",
                  "Kestrove XML 标签文件", true},
    LabelFileKind{".zrt", "application/x-kestrove-zrt", "Kestrove label template",
                  "Kestrove 标签模板", false},
    LabelFileKind{".ztx", "application/x-kestrove-ztx", "Kestrove XML label template",
                  "Kestrove XML 标签模板", false},
};

const QString kDesktopFile = QStringLiteral("applications/tarnwick.desktop");
const QString kMimePackage = QStringLiteral("mime/packages/tarnwick.xml");

// Returns null for an unknown extension. The point is part of the match: ".ZRF" is found, "zrf" is
// not.
const LabelFileKind* kindOf(const QString& extension)
{
    const QString ext = extension.toLower();
    for (const LabelFileKind& k : kKinds) {
        if (ext == QLatin1String(k.extension))
            return &k;
    }
    return nullptr;
}

// One argument of an Exec line: quoted when it holds a reserved character,
// with the characters that stay special inside quotes escaped.
QString execArgument(const QString& arg)
{
    // The three escaping layers must run in this order. For /opt/a b$c/app the space and "$" force
    // quotes, giving "/opt/a b\$c/app"; the last step doubles the backslash, giving "/opt/a
    // b\\$c/app". Doubling backslashes earlier would miss those added for the quotes.
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (QChar c : arg)
        quote = quote || reserved.contains(c);
    QString out;
    for (QChar c : arg) {
        if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            out += u'\\';
        out += c;
    }
    if (quote)
        out = u'"' + out + u'"';
    // A field code starts with "%"; a literal one is doubled.
    out.replace(u'%', QStringLiteral("%%"));
    // The value of a desktop entry key is itself a string with escapes.
    out.replace(u'\\', QStringLiteral("\\\\"));
    return out;
}

// Writes `bytes` to `path` unless it already holds them; the old file stays
// whole when the write fails.
RegisterResult writeIfDifferent(const QString& path, const QByteArray& bytes)
{
    // A file that is absent or cannot be read counts as different and goes on to the write.
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.size() == bytes.size() && old.readAll() == bytes)
        return RegisterResult::Unchanged;
    old.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return RegisterResult::Failed;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so an early
    // return leaves the old content in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return RegisterResult::Failed;
    return RegisterResult::Written;
}

// Runs a desktop cache tool on a folder when the tool is installed.
void refresh(const QString& tool, const QString& folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {folder});
    if (process.waitForStarted(5000) && !process.waitForFinished(30000))
        process.kill();
    process.waitForFinished(1000);
}

} // namespace

QString UserDataHome()
{
    // A relative value is ignored like an empty one, since it would depend on the working
    // directory.
    const QString env = qEnvironmentVariable("XDG_DATA_HOME");
    if (!env.isEmpty() && QDir::isAbsolutePath(env))
        return QDir::cleanPath(env);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString MimeTypeOf(const QString& extension)
{
    const LabelFileKind* k = kindOf(extension);
    return k ? QString::fromLatin1(k->mimeType) : QString();
}

// Returns an empty string for a path it will not write, which Register turns into Refused.
QString DesktopEntryText(const QString& programPath)
{
    if (!QDir::isAbsolutePath(programPath))
        return {};
    // A line break in the path would end the Exec line and let the rest be read as further keys.
    for (QChar c : programPath) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return {};
    }
    QString mimeTypes;
    for (const LabelFileKind& k : kKinds)
        mimeTypes += QLatin1String(k.mimeType) + u';';
    // Both values go into a single arg() call, so a "%1" or "%2" inside the path is not taken for
    // a placeholder. "%f" has no digit and stays for the desktop to replace with the opened file.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Kestrove\n"
                          "GenericName=Label Designer\n"
                          "GenericName[zh_CN]=标签设计\n"
                          "Comment=Design labels and print them on thermal label printers\n"
                          "Comment[zh_CN]=设计标签并在热敏标签打印机上打印\n"
                          "Exec=%1 --open %f\n"
                          "Terminal=false\n"
                          "Categories=Office;\n"
                          "MimeType=%2\n")
        .arg(execArgument(programPath), mimeTypes);
}

QByteArray MimePackageText()
{
    QByteArray out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const LabelFileKind& k : kKinds) {
        out += "  <mime-type type=\"" + QByteArray(k.mimeType) + "\">\n";
        out += "    <comment>" + QByteArray(k.comment) + "</comment>\n";
        out += "    <comment xml:lang=\"zh_CN\">" + QByteArray(k.commentZh) + "</comment>\n";
        if (k.xmlMagic)
            out += "    <magic priority=\"50\">\n"
                   "      <match type=\"string\" offset=\"0\" value=\"zrx\"/>\n"
                   "    </magic>\n";
        // Globs match without regard to case: "a.ZRF" is ours.
        out += "    <glob pattern=\"*" + QByteArray(k.extension) + "\"/>\n";
        out += "  </mime-type>\n";
    }
    out += "</mime-info>\n";
    return out;
}

// The extension only has to be a known one; every kind in the table is registered whichever is
// passed.
RegisterResult Register(const QString& extension, const QString& programPath,
                        const QString& dataHome)
{
    const QString entry = DesktopEntryText(programPath);
    if (!kindOf(extension) || entry.isEmpty() || !QDir::isAbsolutePath(dataHome))
        return RegisterResult::Refused;
    const QString home = QDir::cleanPath(dataHome) + u'/';
    const RegisterResult mime = writeIfDifferent(home + kMimePackage, MimePackageText());
    if (mime == RegisterResult::Failed)
        return mime;
    const RegisterResult desktop = writeIfDifferent(home + kDesktopFile, entry.toUtf8());
    // Runs before a desktop failure is returned. The next call would find the package Unchanged
    // and skip the refresh, leaving the new types out of the cache.
    if (mime == RegisterResult::Written)
        refresh(QStringLiteral("update-mime-database"), home + QStringLiteral("mime"));
    if (desktop == RegisterResult::Written)
        refresh(QStringLiteral("update-desktop-database"), home + QStringLiteral("applications"));
    if (desktop == RegisterResult::Failed)
        return desktop;
    return mime == RegisterResult::Written || desktop == RegisterResult::Written
               ? RegisterResult::Written
               : RegisterResult::Unchanged;
}

} // namespace tk::regedit

// Returns 1 when the files are in place, whether written now or already identical, and 0 for
// Refused or Failed. The last three arguments have no effect; the descriptions come from the
// table.
int Reg_DDERegister(std::u16string_view extension, std::u16string_view programPath,
                    std::u16string_view /*typeName*/, std::u16string_view /*iconText*/,
                    std::u16string_view /*unused*/)
{
    using tk::regedit::RegisterResult;
    const RegisterResult r = tk::regedit::Register(
        QString::fromStdU16String(std::u16string(extension)),
        QString::fromStdU16String(std::u16string(programPath)), tk::regedit::UserDataHome());
    return r == RegisterResult::Written || r == RegisterResult::Unchanged ? 1 : 0;
}
