#include "printing/firmware/UpdateFile.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace tk::firmware {

namespace {

// The text of a field: its bytes up to the first 0, within the field.
QByteArray field(const QByteArray& bytes, qsizetype from, qsizetype size)
{
    if (from >= bytes.size())
        return {};
    const QByteArray f = bytes.mid(from, std::min(size, bytes.size() - from));
    const qsizetype end = f.indexOf('\0');
    return end < 0 ? f : f.left(end);
}

bool safeUrlPart(const QByteArray& part)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9._-]{1,32}$"));
    return part != "." && part != ".." && re.match(QString::fromLatin1(part)).hasMatch();
}

} // namespace

std::optional<PrinterVersion> ParseVersionReply(const QByteArray& reply)
{
    if (reply.size() < kMinVersionReplyBytes)
        return std::nullopt;
    PrinterVersion v;
    v.first = field(reply, 0, 5);
    v.ident = field(reply, 5, 10);
    v.model = field(reply, 20, 60);
    v.version = field(reply, 80, 16);
    return v;
}

FileCheck CheckUpdateFile(const QByteArray& file, const PrinterVersion& printer)
{
    const QByteArray modelField = field(file, 0, 20);
    const qsizetype mark = modelField.indexOf('#');
    if (mark < 0)
        return FileCheck::NoVersionMark;
    if (file.size() < kHeaderBytes)
        return FileCheck::Short;
    if (modelField.mid(mark + 1) != printer.model)
        return FileCheck::WrongModel;
    const QByteArray version = field(file, 20, 20);
    const qsizetype n = std::min(version.size(), printer.version.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto a = std::uint8_t(version[i]), b = std::uint8_t(printer.version[i]);
        if (a != b)
            return a < b ? FileCheck::Older : FileCheck::Newer;
    }
    return FileCheck::Same;
}

int FileCheckTextId(FileCheck check)
{
    switch (check) {
    case FileCheck::Newer:
        return 0;
    case FileCheck::Older:
        return 47039;
    case FileCheck::Same:
        return 47040;
    case FileCheck::NoVersionMark:
        return 47036;
    case FileCheck::Short:
        return 47037;
    case FileCheck::WrongModel:
        return 47038;
    }
    return 47050;
}

int LoadLocalUpdateFile(const QString& path, QByteArray* file)
{
    if (!path.endsWith(QStringLiteral(".jqx"), Qt::CaseInsensitive))
        return 47033;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 47034;
    const QByteArray bytes = f.read(kMaxUpdateFileBytes + 1);
    if (bytes.size() <= kHeaderBytes || bytes.size() > kMaxUpdateFileBytes)
        return 47035;
    *file = bytes;
    return 0;
}

std::optional<QUrl> FirmwareUrl(const QUrl& base, const PrinterVersion& printer)
{
    if (!base.isValid() || base.isRelative())
        return std::nullopt;
    for (const QByteArray* part : {&printer.first, &printer.model, &printer.ident})
        if (!safeUrlPart(*part))
            return std::nullopt;
    const QString folder = QStringLiteral("uploads/soft/APP/");
    const QString tail = folder + QString::fromLatin1(QUrl::toPercentEncoding(printer.first)) +
                         '/' + QString::fromLatin1(QUrl::toPercentEncoding(printer.model)) + '/' +
                         QString::fromLatin1(QUrl::toPercentEncoding(printer.ident)) +
                         QStringLiteral(".jqx");
    const QUrl url = base.resolved(QUrl(tail));
    if (!url.toString().startsWith(base.resolved(QUrl(folder)).toString()))
        return std::nullopt;
    return url;
}

} // namespace tk::firmware
