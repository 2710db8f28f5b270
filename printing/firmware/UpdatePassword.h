#pragma once
// The online update's password check: "password=" followed by what the user
// typed (its UTF-8 bytes) must equal the text the update server gave, with
// ASCII letters compared without regard to case. The comparison takes the
// same time wherever the texts differ; neither text is logged or shown.

#include <QByteArray>
#include <QString>

#include <string_view>

namespace tk::firmware {

// True when a and b hold the same bytes, ASCII letters without regard to
// case; the time taken does not tell where they differ.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

bool UpdatePasswordMatches(const QByteArray& serverText, const QString& typed);

// Overwrites the bytes before they are let go.
void Wipe(QByteArray& bytes);

} // namespace tk::firmware
