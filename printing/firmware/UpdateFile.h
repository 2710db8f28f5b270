#pragma once
// Firmware update files and the printer's version reply.
//
// An update file starts with a header of 60 bytes: "#" and the model name (to
// its first 0 byte) in bytes 0 to 19, the version text in bytes 20 to 39, and
// 20 bytes not looked at. The bytes after the header are what the printer is
// sent. The printer's version reply (command 0x80) holds its first text in
// bytes 0 to 4, an identifier in bytes 5 to 14, the model from byte 20 and the
// version in bytes 80 to 95; every text ends at its first 0 byte or its field.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace tk::firmware {

inline constexpr qsizetype kHeaderBytes = 60;
inline constexpr qsizetype kMaxUpdateFileBytes = 0x100000;
// A version reply shorter than this cannot hold the version field.
inline constexpr qsizetype kMinVersionReplyBytes = 96;

struct PrinterVersion
{
    QByteArray first;   // bytes 0..4
    QByteArray ident;   // bytes 5..14
    QByteArray model;   // bytes 20..79
    QByteArray version; // bytes 80..95
};

// The reply's fields; nothing for a reply too short to hold them.
std::optional<PrinterVersion> ParseVersionReply(const QByteArray& reply);

enum class FileCheck {
    Newer,         // the file's version is later: go on
    Older,         // earlier: ask
    Same,          // the same: ask
    NoVersionMark, // no "#" in the model field
    Short,         // fewer than 60 bytes
    WrongModel,    // the file is for another model
};
FileCheck CheckUpdateFile(const QByteArray& file, const PrinterVersion& printer);

// The text id of a check's message (the question for Older and Same, the
// refusal for the others); 0 for Newer.
int FileCheckTextId(FileCheck check);

// Reads a local update file: the name must end in ".jqx" (any case) and the
// file must be longer than its header and not larger than the printer takes.
// The text id of the refusal, or 0 with the bytes in *file.
int LoadLocalUpdateFile(const QString& path, QByteArray* file);

// The firmware address on the update server for this printer:
// base + "uploads/soft/APP/" + first + "/" + model + "/" + ident + ".jqx".
// Each field must be 1 to 32 letters, digits, '.', '_' or '-' and not "." or
// "..", and the address must stay below the base's folder; nothing otherwise.
std::optional<QUrl> FirmwareUrl(const QUrl& base, const PrinterVersion& printer);

} // namespace tk::firmware
