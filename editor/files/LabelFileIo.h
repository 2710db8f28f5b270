#pragma once
// Label files on disk: the form chosen by extension, reading a whole file
// into plain data, and saving through a temporary file that replaces the old
// one only when everything was written.

#include "editor/files/LabelFileData.h"
#include "editor/files/XmlLabelFile.h"

#include <QString>

#include <cstdint>
#include <span>

namespace tk::files {

enum class LabelFileForm {
    NoExtension,    // the name has no "."
    Other,          // an extension that names no label file
    Binary,         // ZRF
    BinaryTemplate, // ZRT
    Xml,            // ZRX
    XmlTemplate,    // ZTX: opened, never written
};

// The form of a path by the text behind the last "." of its file name,
// compared without regard to case ("zrf" is a binary label file).
LabelFileForm LabelFileFormOf(const QString& path);
bool IsTemplateForm(LabelFileForm form);
// ZRX and ZTX.
bool IsXmlForm(LabelFileForm form);
bool IsWritableForm(LabelFileForm form);

// The file name behind the last "/" or "\" of the path, as the frame's title
// shows it; "Unknow" when the path has no separator.
QString LabelFileTitle(const QString& path);

// The texts shown when opening or saving fails.
QString UnknownFileMessage();                   // "未知文件,打开失败"
QString OpenFailedMessage(const QString& path); // "打开文件 <path> 失败!"
QString DamagedFileMessage(const QString& path, const FileError& error);
QString SaveFailedMessage(); // "保存失败!"

// Files larger than this are not read.
inline constexpr std::int64_t kMaxLabelFileBytes = 256LL * 1024 * 1024;

// Reads and decodes the file by its form. False with the message to show
// (empty for an extension that names no label file: nothing is opened), and
// `out` unchanged. Only regular files are read.
bool ReadLabelFile(const QString& path, LabelFileData& out, QString* message,
                   const XmlDecodeOptions& options = {});

// Writes the bytes to the path through a temporary file beside it, which
// replaces the old file only when every byte was written; on failure the
// old file stays as it was and the message says why.
bool SaveFileAtomically(const QString& path, std::span<const std::uint8_t> bytes, QString* message);

// Encodes the labels in the form of the path's extension and saves them.
// False, nothing written, for a form that cannot be written (no extension,
// another extension, ZTX) or when encoding or saving fails.
bool WriteLabelFile(const QString& path, const LabelFileData& file, QString* message);

// The settings a page record read from a file takes from the settings store
// in place of the file's values, as the binary form reads it: speed,
// density, reference point, ribbon, media kind, offset, orientation, the
// second size and the cutter; a second size that is smaller than the label
// or beyond 3000 mm becomes the page size.
void ApplyStoredSettingsBinary(PageRecord& record);
// As the XML form reads it: speed, density, reference point, ribbon and
// media kind.
void ApplyStoredSettingsXml(PageRecord& record);

// What a label holds that the form of the path cannot store: RFID
// components (both forms) and keyboard sources (the binary form keeps the
// source without its text and prompt, the XML form drops it). Empty when
// everything is stored; otherwise the warning to show once.
QString UnstoredContentWarning(const LabelFileData& file, LabelFileForm form);

} // namespace tk::files
