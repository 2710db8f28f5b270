/*
 * Turns a printed label into a PNG and a JSON description with the same file stem. The JSON is
 * built in memory from the label's setup, bands and content commands, while the picture comes from
 * its dot image. Both files go through QSaveFile, which replaces the target only on commit.
 */
#include "tools/printer-emulator/lib/LabelFiles.h"

#include "platform/core/TextCodec.h"
#include "platform/core/Units.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace tk::emu {

namespace {

// Latin-1 maps each byte to one character, so any byte string converts without loss or failure.
QString text(const std::string& s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// Texts of content commands come in the code page the program sends (GB18030).
QString ansiText(const std::string& s)
{
    return QString::fromStdU16String(AnsiToWide(s));
}

// An early return drops the temporary file and leaves an existing target as it was. The error
// pointer may be null.
bool save(const QString& path, const QByteArray& bytes, std::string* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = "cannot write " + path.toStdString() + ": " + f.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace

void loadImageWriters()
{
    // A function-local static is initialised once, even when several threads call this, so later
    // calls cost nothing. The one-dot picture goes to memory and leaves no file behind.
    static const bool loaded = [] {
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        return QImage(1, 1, QImage::Format_Mono).save(&sink, "PNG");
    }();
    (void)loaded;
}

std::string labelJson(const PrintedLabel& label)
{
    // Optional parts are left out, not written as empty: the label size when none was set, and a
    // command's variable when it has no name. A reader of the JSON must allow for missing keys.
    const SetupState& s = label.setup;
    QJsonObject o;
    o["dpi"] = label.dpi;
    o["widthDots"] = label.image.width();
    o["heightDots"] = label.image.height();
    // QJsonValue has no constructor for size_t, so large counts go in as double, which is exact up
    // to 2^53.
    o["inkDots"] = static_cast<double>(label.image.inkCount());
    o["sets"] = label.sets;
    o["copies"] = label.copies;
    QJsonObject setup;
    if (s.sizeSet) {
        setup["widthMm"] = s.widthMm;
        setup["heightMm"] = s.heightMm;
    }
    setup["media"] = text(s.media);
    setup["gapMm"] = s.gapMm;
    setup["gapOffsetMm"] = s.gapOffsetMm;
    setup["speed"] = s.speed;
    setup["density"] = s.density;
    setup["referenceX"] = s.referenceX;
    setup["referenceY"] = s.referenceY;
    setup["direction"] = s.direction;
    setup["mirror"] = s.mirror;
    setup["offsetMm"] = s.offsetMm;
    setup["codepage"] = s.codepage;
    QJsonObject settings;
    for (const auto& [k, v] : s.settings)
        settings[text(k)] = text(v);
    setup["set"] = settings;
    o["setup"] = setup;
    QJsonArray bands;
    for (const BandRecord& b : label.bands) {
        QJsonObject j;
        j["keyword"] = text(b.keyword);
        j["x"] = static_cast<double>(b.x);
        j["y"] = static_cast<double>(b.y);
        j["placedY"] = static_cast<double>(b.placedY);
        j["widthDots"] = b.widthDots;
        j["rows"] = b.rows;
        j["count"] = static_cast<double>(b.count);
        bands.append(j);
    }
    o["bands"] = bands;
    QJsonArray commands;
    for (const ContentCommand& c : label.commands) {
        QJsonObject j;
        j["kind"] = text(c.kind);
        j["x"] = c.x;
        j["y"] = c.y;
        j["rotation"] = c.rotation;
        QJsonArray args;
        for (const std::string& a : c.args)
            args.append(ansiText(a));
        j["args"] = args;
        if (!c.variable.empty())
            j["variable"] = text(c.variable);
        j["content"] = ansiText(c.content);
        j["resolved"] = c.resolved;
        commands.append(j);
    }
    o["commands"] = commands;
    return QJsonDocument(o).toJson(QJsonDocument::Indented).toStdString();
}

// The picture is written first. If the JSON then fails, the result is false but the PNG stays on
// disk.
bool writeLabelFiles(const std::string& dir, int index, const PrintedLabel& label,
                     std::string* error)
{
    char stem[32];
    // Index 7 gives "label-0007". Four digits are a minimum, so 12345 is written in full.
    std::snprintf(stem, sizeof stem, "label-%04d", index);
    const QDir d(QString::fromStdString(dir));
    {
        QImage img = label.image.toQImage();
        // Dots per metre of any resolution the printer was given, within an int.
        const int dpm = int(std::min<long long>(tk::dotsPerMm(label.dpi) * 1000LL, INT_MAX));
        // This sets only the physical size stored in the PNG; the dots themselves stay the same.
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        QSaveFile f(d.filePath(QString::fromLatin1(stem) + ".png"));
        // Commit comes last, so a picture that fails to encode never replaces an older file.
        if (!f.open(QIODevice::WriteOnly) || !img.save(&f, "PNG") || !f.commit()) {
            if (error)
                *error = "cannot write " + f.fileName().toStdString();
            return false;
        }
    }
    return save(d.filePath(QString::fromLatin1(stem) + ".json"),
                QByteArray::fromStdString(labelJson(label)), error);
}

} // namespace tk::emu
