#pragma once
// File types with the desktop (the Reg_ calls).
//
// Our label files are made known to the user's desktop through the XDG
// standards, in the user's own data folder ($XDG_DATA_HOME, else
// ~/.local/share): a desktop entry "applications/tarnwick.desktop" that opens
// a file with "<program> --open <file>", and a shared-mime-info package
// "mime/packages/tarnwick.xml" that names the four kinds of label file (by
// extension, in any case, and the XML form also by its leading "zrx"). The
// desktop's caches are brought up to date when a file was written.
//
// Registering is idempotent: files that already hold what we would write are
// left alone, so a start after the first writes nothing and starts nothing.

#include <string_view>

#include <QString>

// Registers the label file kind of `extension` (".ZRF", ".ZRX", ".ZRT" or
// ".ZTX", in any case) for the program at `programPath`. The type name, the
// icon text and the last text are what the Windows registry took; the
// desktop's names and icons come from our own files, so they are not read.
// Returns 1 when the desktop knows the file kinds afterwards, 0 for an
// extension that is not ours, a program path that is not absolute or cannot
// be written into a desktop entry, or a data folder that cannot be written;
// a failed write leaves the file that was there as it was.
int Reg_DDERegister(std::u16string_view extension, std::u16string_view programPath,
                    std::u16string_view typeName, std::u16string_view iconText,
                    std::u16string_view unused);

namespace tk::regedit {

enum class RegisterResult { Written, Unchanged, Refused, Failed };

// Reg_DDERegister into the given data folder, saying what it did. The desktop
// caches are refreshed only after a write.
RegisterResult Register(const QString& extension, const QString& programPath,
                        const QString& dataHome);

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share.
QString UserDataHome();

// The text of our desktop entry for the program; empty for a path that is not
// absolute or holds a control character.
QString DesktopEntryText(const QString& programPath);

// The text of our shared-mime-info package.
QByteArray MimePackageText();

// The mime type of a label file kind, "application/x-kestrove-zrf" for
// ".zrf"; empty for an extension that is not ours.
QString MimeTypeOf(const QString& extension);

} // namespace tk::regedit
